/*
 * Implements the grid editor's side of the picture over the grid and the tool that places, loads,
 * fits and removes that picture. Press, drag and release build the rubber band in picture pixels
 * snapped to whole cells; release turns it into a cell rectangle in the document and refits the
 * decoded image to it. The covered cells follow the picture: they are emptied while it is being
 * placed or removed and become black squares once it is confirmed or installed. Each of these
 * writes goes through FillBack, which renumbers through the host. All document state is reached
 * through the host, while insertMode_, dragging_ and band_ belong to the tool.
 */
#include "gridpicture.h"
#include "editor.h"
#include "edittexts.h"
#include "core/appearance.h"
#include "core/cells.h"
#include "core/wrini.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <atomic>

namespace tessaro {

// ---------------------------------------------------------------------------
// The editor as host

PuzzleDocument &EditorPictureHost::document()
{
    return editor_.doc();
}

GridGeometry EditorPictureHost::gridGeometry() const
{
    return editor_.geometry();
}

void EditorPictureHost::cellsChanged(bool keepLists)
{
    editor_.renumber(keepLists);
    // Moving the cursor to the cell it already occupies, keeping its direction, recomputes its
    // word after the renumbering.
    editor_.MuoviPunto(editor_.cursor.x, editor_.cursor.y, kKeepDirection, 1);
}

void EditorPictureHost::recordUndo()
{
    editor_.recordChange(editText(EditText::Picture));
}

void EditorPictureHost::setModified()
{
    editor_.setDirty(true);
}

bool EditorPictureHost::hasClueTexts() const
{
    return editor_.FilledDefin();
}

// ---------------------------------------------------------------------------
// Geometry and drawing

void drawGridPicture(QPainter &p, const QPoint &origin, const GridGeometry &g, const PuzzleDocument &doc,
                     const QColor &background)
{
    // Nothing is drawn without both a picture and a placed frame.
    if (!doc.hasPicture() || doc.pictureRect.isEmpty())
        return;
    const QRect frame = pictureFrameRect(g, doc.pictureRect).translated(origin);
    // The background fills the frame first, so transparent parts of the picture show it.
    p.fillRect(frame, background);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The whole image is stretched into the frame, so its aspect ratio follows the frame's cells.
    p.drawImage(QRectF(frame), doc.GridPicture, QRectF(doc.GridPicture.rect()));
    p.restore();
}

// ---------------------------------------------------------------------------
// The tool

GridPictureTool::GridPictureTool(PictureHost &host, QObject *parent)
    : QObject(parent)
    , host_(host)
{
}

bool GridPictureTool::frameShown() const
{
    // While a new band is being dragged the old frame is hidden.
    return !doc().pictureRect.isEmpty() && !dragging_;
}

QRect GridPictureTool::frameRect() const
{
    return frameShown() ? pictureFrameRect(host_.gridGeometry(), doc().pictureRect) : QRect();
}

QRect GridPictureTool::band() const
{
    if (dragging_)
        return band_;
    if (frameShown() && !doc().hasPicture()) {
        const GridGeometry g = host_.gridGeometry();
        const PictureRect &r = doc().pictureRect;
        // The same cell-to-pixel formula as cellBand: for example, left 2, width 3 and W 20 give x
        // 41 and width 61.
        return QRect(r.left * g.W + 1, r.top * g.H + 1, r.width * g.W + 1, r.height * g.H + 1);
    }
    return QRect();
}

bool GridPictureTool::canErase() const
{
    return doc().hasPicture() || frameShown();
}

void GridPictureTool::setProtection(bool on)
{
    if (doc().ClueProtection == on)
        return;
    doc().ClueProtection = on;
    Q_EMIT protectionChanged(on);
}

void GridPictureTool::FillBack(bool Canc, bool Check)
{
    PuzzleDocument &d = doc();
    // The stored rectangle is clamped first, so a grid that shrank never makes the loops leave
    // CellGrid.
    const PictureRect r = clampToGrid(d.pictureRect, d.RowCount, d.ColCount);
    if (r.isEmpty())
        return;
    if (Check) {
        bool anyBlack = false;
        // PictureRect counts cells from 0 while CellGrid is indexed from 1: top 0 with height 2
        // covers rows 1 and 2.
        for (int row = r.top + 1; row <= r.top + r.height && !anyBlack; ++row)
            for (int col = r.left + 1; col <= r.left + r.width && !anyBlack; ++col)
                anyBlack = d.CellGrid.at(row, col) == BlackCell;
        // Covering cells that were not black changes the slots: the clues
        // are kept as they are. A puzzle without clue texts has nothing to
        // keep and gets its lists rebuilt.
        if (!anyBlack && host_.hasClueTexts())
            d.ClueProtection = true;
    }
    // Erasing writes FillerCell in word-search variants and EmptyCell in the others.
    const QString value = Canc ? (traitsOf(d.PuzzleType).wordSearch ? FillerCell : EmptyCell) : BlackCell;
    for (int row = r.top + 1; row <= r.top + r.height; ++row)
        for (int col = r.left + 1; col <= r.left + r.width; ++col)
            d.CellGrid.at(row, col) = value;
    host_.cellsChanged(d.PlayMode != 0 || d.PuzzleType == Variant::SenzaSchema);
    Q_EMIT cellsChanged();
}

void GridPictureTool::setInsertMode(bool on)
{
    if (on == insertMode_)
        return;
    PuzzleDocument &d = doc();
    if (on) {
        insertMode_ = true;
        // Restored when insert mode ends, whatever setProtection changes meanwhile.
        savedProtection_ = d.ClueProtection;
        if (host_.hasClueTexts())
            setProtection(true);
        // An existing placement is emptied so it can be drawn again.
        if (!d.pictureRect.isEmpty()) {
            FillBack(true, false);
            host_.setModified();
        }
    } else {
        // Leaving mid-drag commits the band as it stands, at its own bottom-right corner.
        if (dragging_)
            releaseAt(band_.bottomRight());
        if (d.hasPicture() && frameShown()) {
            // FillBack with Check may turn protection on for its own renumbering; the earlier
            // value is put back right after.
            const bool toggle = d.ClueProtection;
            FillBack(false, true);
            d.ClueProtection = toggle;
            host_.recordUndo();
            host_.setModified();
        }
        insertMode_ = false;
        setProtection(savedProtection_);
    }
    Q_EMIT insertModeChanged(insertMode_);
    Q_EMIT changed();
}

QRect GridPictureTool::cellBand(const QPoint &a, const QPoint &b) const
{
    const GridGeometry g = host_.gridGeometry();
    // Cell sizes of at least 1 keep the divisions below from dividing by zero.
    const int W = std::max(1, g.W), H = std::max(1, g.H);
    const QPoint lo(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QPoint hi(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
    // Outward to whole cells: the cells the two corners fall in, and all
    // between them.
    const auto cellOf = [](int v, int size) { return v <= 1 ? 0 : (v - 1) / size; };
    // For W 20, x 41 falls in column 2 and x 40 in column 1. The far corner is clamped no lower
    // than the near one, so the band is never inverted.
    const int c0 = std::clamp(cellOf(lo.x(), W), 0, g.cols - 1);
    const int r0 = std::clamp(cellOf(lo.y(), H), 0, g.rows - 1);
    const int c1 = std::clamp(cellOf(hi.x(), W), c0, g.cols - 1);
    const int r1 = std::clamp(cellOf(hi.y(), H), r0, g.rows - 1);
    return QRect(c0 * W + 1, r0 * H + 1, (c1 - c0 + 1) * W + 1, (r1 - r0 + 1) * H + 1);
}

void GridPictureTool::pressAt(const QPoint &pos)
{
    if (!insertMode_)
        return;
    // Pressing empties the cells under the previous placement before a new one is drawn.
    FillBack(true, false);
    pressPoint_ = pos;
    dragging_ = true;
    const QRect before = band_;
    band_ = cellBand(pos, pos);
    Q_EMIT changed();
    // The old and new rectangles are both reported, so the view can repaint each.
    Q_EMIT bandMoved(before, band_);
}

void GridPictureTool::dragTo(const QPoint &pos)
{
    if (!dragging_)
        return;
    const QRect next = cellBand(pressPoint_, pos);
    // A move inside the same cells changes nothing and emits nothing.
    if (next == band_)
        return;
    const QRect before = band_;
    band_ = next;
    Q_EMIT bandMoved(before, band_);
}

void GridPictureTool::releaseAt(const QPoint &pos)
{
    if (!dragging_)
        return;
    PuzzleDocument &d = doc();
    const GridGeometry g = host_.gridGeometry();
    band_ = cellBand(pressPoint_, pos);
    PictureRect r;
    // Reverses cellBand: (41 - 1) / 20 gives column 2, and a band width of 61 gives (61 - 1) / 20,
    // which is 3 cells.
    r.left = (band_.left() - 1) / std::max(1, g.W);
    r.top = (band_.top() - 1) / std::max(1, g.H);
    r.width = (band_.width() - 1) / std::max(1, g.W);
    r.height = (band_.height() - 1) / std::max(1, g.H);
    d.pictureRect = clampToGrid(r, d.RowCount, d.ColCount);
    // Clearing dragging_ makes frameShown true again for the new placement.
    dragging_ = false;
    fitPicture();
    // A bare frame without a picture does not mark the puzzle modified.
    if (d.hasPicture())
        host_.setModified();
    Q_EMIT changed();
}

QSize GridPictureTool::keepSizeFor(const PictureRect &r) const
{
    return pictureKeepSizeOfFrame(host_.gridGeometry(), r);
}

void GridPictureTool::fitPicture()
{
    PuzzleDocument &d = doc();
    // Refitting re-decodes from the stored bytes, so both the image and its bytes are needed.
    if (!d.hasPicture() || d.pictureBytes.isEmpty())
        return;
    const bool placed = !d.pictureRect.isEmpty();
    const QSize keep = keepSizeFor(d.pictureRect);
    // The size the picture should have in memory: the frame's size when the
    // picture is larger, its own size otherwise.
    QBuffer buffer;
    buffer.setData(d.pictureBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.canRead() ? pictureShownSize(reader) : QSize();
    // Unreadable data is treated like SVG. Its target is the frame size once placed; otherwise the
    // current size is kept.
    const bool vector = !reader.canRead() || reader.format().toLower().startsWith("svg");
    QSize want;
    // A placed picture is stretched to its frame; an unplaced one keeps its own proportions.
    if (vector)
        want = placed ? keep : d.GridPicture.size();
    else if (full.isValid())
        want = pictureTargetSize(full, keep, placed ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
    else
        return;
    // An image already at the wanted size is not decoded again.
    if (d.GridPicture.size() == want)
        return;
    // If decoding fails, the previous image stays.
    const DecodedPicture pic = decodePictureAt(d.pictureBytes, keep, placed ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
    if (pic.ok())
        d.GridPicture = pic.image;
}

PictureProblem GridPictureTool::install(const DecodedPicture &picture, const QByteArray &bytes, const QString &path)
{
    // A failed decode returns its problem and leaves the document untouched.
    if (!picture.ok())
        return picture.problem;
    PuzzleDocument &d = doc();
    d.GridPicture = picture.image;
    d.pictureBytes = bytes;
    d.picturePath = path;
    if (!d.pictureRect.isEmpty()) {
        // The covered cells become black squares; the clues survive.
        const bool protection = d.ClueProtection;
        // Protection is forced on so that renumbering after blackening keeps the clues, and the
        // previous value comes back afterwards.
        d.ClueProtection = true;
        FillBack(false, false);
        d.ClueProtection = protection;
    }
    host_.setModified();
    // In insert mode, the undo step is recorded when the mode is left.
    if (!insertMode_ && !d.pictureRect.isEmpty())
        host_.recordUndo();
    Q_EMIT changed();
    return PictureProblem::None;
}

PictureProblem GridPictureTool::addFromBytes(const QByteArray &bytes, const QString &path)
{
    const PictureRect &r = doc().pictureRect;
    const DecodedPicture pic =
        decodePictureAt(bytes, keepSizeFor(r), r.isEmpty() ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    return install(pic, bytes, path);
}

PictureProblem GridPictureTool::addFromFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened is reported as not a picture.
    if (!f.open(QIODevice::ReadOnly))
        return PictureProblem::NotAPicture;
    // Refuse what cannot be a picture we keep before reading it whole.
    if (f.size() > qint64(512) * 1024 * 1024)
        return PictureProblem::TooLarge;
    const QByteArray bytes = f.readAll();
    return addFromBytes(bytes, path);
}

PictureProblem GridPictureTool::paste(const QImage &image)
{
    if (image.isNull())
        return PictureProblem::NotAPicture;
    // The product is taken in 64 bits so large sides cannot overflow int.
    if (qint64(image.width()) * image.height() > kMaxPicturePixels)
        return PictureProblem::TooLarge;
    // The clipboard image is kept as bitmap file bytes so that fitPicture can re-decode it later.
    const QByteArray bytes = bitmapFileBytes(image);
    const PictureRect &r = doc().pictureRect;
    DecodedPicture pic;
    pic.fullSize = image.size();
    // Scaled to the same target size fitPicture would choose, then prepared for drawing.
    pic.image = pictureForDrawing(image.scaled(pictureTargetSize(image.size(), keepSizeFor(r),
                                                   r.isEmpty() ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return install(pic, bytes, QString());
}

QImage GridPictureTool::frameImage() const
{
    const PuzzleDocument &d = doc();
    if (!d.hasPicture())
        return QImage();
    const QRect frame = pictureFrameRect(host_.gridGeometry(), d.pictureRect);
    // Without a frame the image is returned at its size in memory.
    if (frame.isEmpty())
        return d.GridPicture;
    return d.GridPicture.scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool GridPictureTool::eraseAsksProtection() const
{
    // The question is due only when protection is off, the puzzle has clue texts and it is not a
    // word search.
    return !doc().ClueProtection && host_.hasClueTexts() && !traitsOf(doc().PuzzleType).wordSearch;
}

void GridPictureTool::EraseImage(bool Forza, bool protectClues)
{
    PuzzleDocument &d = doc();
    const bool placed = !d.pictureRect.isEmpty();
    // With Forza the cells are left as they are, and neither a modification nor an undo step is
    // recorded.
    if (!Forza && placed) {
        if (!d.ClueProtection && host_.hasClueTexts()) {
            // Word searches always keep their clues; otherwise the answer to the question decides.
            const bool yes = traitsOf(d.PuzzleType).wordSearch || protectClues;
            if (yes) {
                d.ClueProtection = true;
                FillBack(true, false);
                // This branch runs only with protection off, so false restores its earlier value.
                d.ClueProtection = false;
            } else {
                FillBack(true, false);
            }
        } else {
            FillBack(true, false);
        }
    }
    d.GridPicture = QImage();
    d.pictureBytes.clear();
    d.picturePath.clear();
    // The frame goes together with the picture.
    d.pictureRect = PictureRect();
    dragging_ = false;
    band_ = QRect();
    if (!Forza) {
        host_.setModified();
        if (!insertMode_)
            host_.recordUndo();
    }
    Q_EMIT changed();
}

void GridPictureTool::documentReset()
{
    // Any drag is dropped without being committed, and insert mode ends without blackening cells.
    dragging_ = false;
    band_ = QRect();
    if (insertMode_) {
        insertMode_ = false;
        Q_EMIT insertModeChanged(false);
    }
    gridResized();
}

void GridPictureTool::gridResized()
{
    PuzzleDocument &d = doc();
    // An empty result is replaced by a default PictureRect before refitting.
    d.pictureRect = clampToGrid(d.pictureRect, d.RowCount, d.ColCount);
    if (d.pictureRect.isEmpty())
        d.pictureRect = PictureRect();
    fitPicture();
    Q_EMIT changed();
}

} // namespace tessaro
