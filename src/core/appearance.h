#pragma once
// The appearance in use for the open puzzle: grid and clue fonts, colours,
// cell size, block style. Each value is the puzzle's own GraphicSettings
// entry when set, else the default of its puzzle type from the settings
// (section "<type>PREDEF"), else the built-in default.

#include "variant.h"
#include <QColor>
#include <QFont>
#include <QString>

namespace tessaro {

// The symmetry that repeats black squares ("Simmetria").
enum SymmetryMode { Nessuna = 0, Normale = 1, Doppia = 2, Speculare = 3, DestraSinistra = 4, AltoBasso = 5 };

class WRini;
struct PuzzleDocument;

// Colours are kept as the program stores them: red + green*256 + blue*65536.
QColor colorFromRgbInt(qint64 v);
qint64 rgbIntFromColor(const QColor &c);

struct FontSetting
{
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = true;
    bool italic = false;
    qint64 color = 0;
    // "name|size|bold|italic|colour"
    static FontSetting parse(const QString &text, const FontSetting &def);
    QString toText() const;
    QFont font() const;
};

struct Appearance
{
    FontSetting gridFont;                                     // letters; colour = letter colour
    FontSetting clueFont{QStringLiteral("Arial"), 8, false, false, 0}; // clue print font and colour
    int numSize = 7;
    bool blockStyle = true;    // true: filled squares, false: ellipses
    int blockSetRaw = 4;       // block margin at 96 dpi
    int cellYRaw = 25;         // cell height at 96 dpi
    int blockSet = 4;          // scaled
    int cellY = 25;            // scaled cell height H
    int cellX = 25;            // cell width W = H x rate
    bool border = true;
    qint64 backColor = 16777215;
    qint64 blocksColor = 0;
    qint64 lineColor = 0;
    qint64 cursorColor = 255;
    qint64 highlighter = 65535;
    int wHighlighter = 1;
    bool rndSelColor = true;
    bool invertNumbers = false;
    bool kakuroSumMode = false; // true: sums are the clue texts
    bool justify = true;
    int symmetry = 0;

    // Inverse of the line colour, used on dark cells.
    QColor inverseLineColor() const;
    QColor numberColor() const;

    // Recomputes the scaled sizes and the cell width for a puzzle type.
    void updateCellSize(Variant puzzleType);
};

// Builds the appearance of the open puzzle (entries of the puzzle, then the
// defaults of its type from the settings).
Appearance LoadAppearance(const PuzzleDocument &doc, WRini &ini);
// The largest cell height (pixels at 96 dpi) for a grid of this size: 80,
// or more for a small grid, up to a picture about 3000 pixels across.
int maxCellYRaw(int rows, int cols);
// Writes the appearance in use back into the puzzle's GraphicSettings, as it
// is done just before a save. Entries 24..27 are left alone.
void RefillGraphicSettings(PuzzleDocument &doc, const Appearance &a);
// Writes the appearance as the defaults of the puzzle's type.
void SaveTypeDefaults(WRini &ini, Variant puzzleType, const Appearance &a);

QString boolEntry(bool b); // "-1" / "0"

} // namespace tessaro
