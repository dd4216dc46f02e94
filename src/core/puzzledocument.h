#pragma once
// PuzzleDocument: the one open puzzle with all its layers. The main window
// owns it; every part of the program reads and writes it directly. Opening,
// importing or creating a puzzle overwrites these fields in place.

#include "cells.h"
#include "grid.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QVector>
#include <QString>
#include <QStringList>
#include <array>

#include "variant.h"

namespace tessaro {

// The size limits of a grid, for both counts (files, rows and columns).
constexpr int kMinGridSize = 3;
constexpr int kMaxGridSize = 50;

// Placement of the picture over the grid, in cells (left and top from 0).
struct PictureRect
{
    qint32 left = 0, top = 0, width = 0, height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PictureRect &o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

// The picture with its placement as one value: undo keeps it with the cells
// it covers, so that stepping back over a placement moves the picture too.
struct PictureState
{
    PictureRect rect;
    QImage image;
    QByteArray bytes;
    QString path;
};

// Indexes of GraphicSettings entries.
namespace gs {
enum {
    GridFontName = 0, GridFontSize = 1, NumSize = 2, GridBold = 3, GridItalic = 4,
    ClueFontName = 5, ClueFontSize = 6, ClueBold = 7, ClueItalic = 8,
    BlockStyle = 9, BlockSet = 10, CellY = 11, BackColor = 12, LetterColor = 13,
    BlocksColor = 14, LineColor = 15, CursorColor = 16, ClueColor = 17, Justify = 18,
    Highlighter = 19, WHighlighter = 20, RndSelColor = 21, InvertNumbers = 22, KakuroSumMode = 23,
    Border = 28, Symmetry = 29, PlayFlag = 30,
};
}

// Where a clue list entry's slot was: its start cell (column, row from 1)
// and its length; no start when the entry had no slot.
struct SlotAnchor
{
    QPoint start;
    int length = 0;
    bool operator==(const SlotAnchor &o) const { return start == o.start && length == o.length; }
};

struct PuzzleDocument
{
    int RowCount = 10;
    int ColCount = 10;
    CellLayer CellGrid;     // the puzzle, or the player's entries in play mode
    CellLayer SolutionGrid; // the solution while in play mode
    CellLayer MirrorGrid;   // the displayed shape of the shaped variants
    NumberLayer NumberGrid; // clue number of each cell, from numbering
    NumberLayer CipherGrid; // cipher number of each cell (Cifrato)
    Variant PuzzleType = Variant::Classico;

    // Clue texts, element k (from 1) at index k-1. A reset array holds one
    // empty element; an array with no element is "absent".
    QStringList AcrossClues{QString()};
    QStringList DownClues{QString()};
    // The clue lists as shown: "12. clue text", in numbering order.
    QStringList AcrossList;
    QStringList DownList;
    bool ClueProtection = false;
    // The slot of each list entry when the lists last followed the grid
    // (not saved): with the protection on, the entries whose slot moved or
    // changed length are shown, and "Riallinea definizioni" uses them.
    QVector<SlotAnchor> AcrossAnchors;
    QVector<SlotAnchor> DownAnchors;

    std::array<QString, 4> PuzzleInfo;       // author, title, notes, spare
    std::array<QString, 31> GraphicSettings; // the puzzle's own appearance

    // The placement may be set without a picture (an empty frame waiting
    // for one). GridPicture is the picture in memory, kept no larger than it
    // is drawn when the file is large; pictureBytes, when not empty, are the
    // image file itself, saved back exactly as they were read.
    PictureRect pictureRect;
    QByteArray pictureBytes;
    QImage GridPicture;
    QString picturePath;
    bool hasPicture() const { return !GridPicture.isNull(); }
    PictureState pictureState() const { return PictureState{pictureRect, GridPicture, pictureBytes, picturePath}; }
    void setPictureState(const PictureState &s)
    {
        pictureRect = s.rect;
        GridPicture = s.image;
        pictureBytes = s.bytes;
        picturePath = s.path;
    }

    QString WordSearchText;
    QStringList FoundWords{QString()};

    bool Dirty = false;
    bool GraphicsChanged = false;
    int PlayMode = 0;
    qint16 FileVersion = 2;
    QString CurrentFileName;

    // Re-creates every layer as RowCount x ColCount empty cells.
    void createLayers();
    // An empty grid of a size: the layers made anew, no clue lists, the
    // clue arrays reset (the start of a new puzzle).
    void startEmptyGrid(int cols, int rows);
    // Clears the content for a new puzzle: text, appearance, picture, layers.
    void clearContent();
    // A layer of the current size, or of the given size.
    CellLayer emptyLayer() const { return CellLayer(RowCount, ColCount); }

    static void resetClues(QStringList &arr) { arr = QStringList{QString()}; }
};

// Replaces every cell equal to from (case ignored) by to; true when any was.
bool ArrReplace(CellLayer &layer, const QString &from, const QString &to);

// Counts the cells equal to marker (case ignored).
int ContaNere(const CellLayer &layer, const QString &marker);
// True when any cell is empty ("" or the blank mark).
bool CaselleVuote(const CellLayer &layer);

} // namespace tessaro
