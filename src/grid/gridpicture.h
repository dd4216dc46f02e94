#pragma once
// The picture laid over a rectangle of whole cells of the grid. The cells
// under it are black squares while it is in place, so that words run around
// it. GridPictureTool carries out placing the rectangle (insert mode and the
// rubber band), loading, pasting and removing the picture, and keeps the
// covered cells in step; it reaches the grid editor only through the small
// PictureHost interface and reports the questions it needs answered as
// results, so that the window asks them and tests answer them directly.

#include "gridpainter.h"
#include "core/puzzledocument.h"
#include "files/picturecodec.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

class QPainter;

namespace tessaro {

class PuzzleEditor;

// What the picture needs from the grid editor.
class PictureHost
{
public:
    virtual ~PictureHost() = default;
    virtual PuzzleDocument &document() = 0;
    virtual GridGeometry gridGeometry() const = 0;
    // The cells changed: renumber (clue lists kept when keepLists or while
    // the clue protection is on) and refresh the cursor's word.
    virtual void cellsChanged(bool keepLists) = 0;
    virtual void recordUndo() = 0;
    virtual void setModified() = 0;
    // The puzzle has clue texts (FilledDefin).
    virtual bool hasClueTexts() const = 0;
};

// The grid editor as a picture host.
class EditorPictureHost : public PictureHost
{
public:
    explicit EditorPictureHost(PuzzleEditor &editor) : editor_(editor) {}
    PuzzleDocument &document() override;
    GridGeometry gridGeometry() const override;
    void cellsChanged(bool keepLists) override;
    void recordUndo() override;
    void setModified() override;
    bool hasClueTexts() const override;

private:
    PuzzleEditor &editor_;
};

// ---- geometry and drawing -----------------------------------------------------

// Draws the picture stretched into its frame (grid background behind it) at
// origin, the grid picture's top-left in p's coordinates.
void drawGridPicture(QPainter &p, const QPoint &origin, const GridGeometry &g, const PuzzleDocument &doc,
                     const QColor &background);

// ---- the tool -------------------------------------------------------------------

class GridPictureTool : public QObject
{
    Q_OBJECT
public:
    explicit GridPictureTool(PictureHost &host, QObject *parent = nullptr);

    // ---- state ------------------------------------------------------------
    bool insertMode() const { return insertMode_; }
    bool dragging() const { return dragging_; }
    // The frame is placed (with or without a picture) and not being redrawn.
    bool frameShown() const;
    // Frame of the placement in grid-picture pixels (empty when none).
    QRect frameRect() const;
    // The rubber band in grid-picture pixels: while dragging, and as the
    // outline of a frame that waits for its picture. Empty when hidden.
    QRect band() const;
    // "Elimina immagine" applies: a picture is loaded or a frame is shown.
    bool canErase() const;

    // ---- insert mode ("Inserisci/conferma immagine") ---------------------
    // Entering empties the cells under the picture and turns the clue
    // protection on when the puzzle has clues; leaving confirms: the cells
    // under a placed picture become black squares (one undo step) and the
    // protection is restored.
    void setInsertMode(bool on);
    // The left button on the grid in insert mode (grid-picture pixels).
    void pressAt(const QPoint &pos);
    void dragTo(const QPoint &pos);
    void releaseAt(const QPoint &pos);

    // ---- the picture ------------------------------------------------------
    // "Aggiungi...": reads a picture file. On failure nothing changes and
    // the problem is returned.
    PictureProblem addFromFile(const QString &path);
    // The same with bytes read elsewhere; path may be empty.
    PictureProblem addFromBytes(const QByteArray &bytes, const QString &path);
    // "Incolla": a picture from the clipboard (stored as a bitmap file).
    PictureProblem paste(const QImage &image);
    // "Copia": the picture as the frame shows it.
    QImage frameImage() const;

    // "Elimina": whether the question "Proteggo le definizioni dalla
    // cancellazione?" (1023) must be asked first.
    bool eraseAsksProtection() const;
    // EraseImage: without Forza the covered cells are emptied (the clues
    // kept when protectClues, the answer to 1023, or when no question was
    // due) and one undo step is recorded; then the picture and its frame go.
    void EraseImage(bool Forza, bool protectClues = true);

    // Writes "" (Canc) or black squares into the cells under the frame and
    // renumbers, the lists kept in play mode and in Senza schema. With
    // Check the clue protection is set from the cells before they change.
    void FillBack(bool Canc, bool Check);

    // The puzzle was replaced (new, opened): insert mode ends without
    // confirming and the picture is fitted to its frame.
    void documentReset();
    // The grid changed size or cell size: the placement is kept inside the
    // grid and the picture refitted.
    void gridResized();
    // Brings the picture in memory to the size its frame needs (re-read
    // from the file bytes when the frame grew or shrank).
    void fitPicture();

Q_SIGNALS:
    void changed();                              // repaint the frame and band
    void bandMoved(const QRect &before, const QRect &after);
    void insertModeChanged(bool on);
    void protectionChanged(bool on);             // the clue-protection toggle
    void cellsChanged();                         // covered cells written

private:
    PuzzleDocument &doc() { return host_.document(); }
    const PuzzleDocument &doc() const { return host_.document(); }
    PictureProblem install(const DecodedPicture &picture, const QByteArray &bytes, const QString &path);
    QSize keepSizeFor(const PictureRect &r) const;
    QRect cellBand(const QPoint &a, const QPoint &b) const;
    void setProtection(bool on);

    PictureHost &host_;
    bool insertMode_ = false;
    bool dragging_ = false;
    bool savedProtection_ = false;
    QPoint pressPoint_;
    QRect band_;
};

} // namespace tessaro
