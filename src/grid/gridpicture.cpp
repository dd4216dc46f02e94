#include "gridpicture.h"
#include "editor.h"
#include "core/appearance.h"
#include "core/cells.h"
#include "core/wrini.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>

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
    editor_.MuoviPunto(editor_.cursor.x, editor_.cursor.y, 0, 1);
}

void EditorPictureHost::recordUndo()
{
    editor_.AddUndo();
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
// Reading pictures

namespace {

// libjpeg reports a cut file only as a warning and fills the rest of the
// picture with grey; the warning is caught while a picture decodes.
std::atomic_bool gCutJpeg{false};
QtMessageHandler gPreviousHandler = nullptr;

void watchJpegWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "qt.gui.imageio.jpeg") == 0 &&
        message.contains(QLatin1String("premature end"), Qt::CaseInsensitive)) {
        gCutJpeg = true;
        return;
    }
    if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}

struct JpegWatch
{
    JpegWatch()
    {
        gCutJpeg = false;
        gPreviousHandler = qInstallMessageHandler(watchJpegWarnings);
    }
    ~JpegWatch() { qInstallMessageHandler(gPreviousHandler); }
    bool cut() const { return gCutJpeg; }
};

bool looksLikeSvg(const QByteArray &bytes)
{
    if (bytes.startsWith("\x1f\x8b")) // svgz
        return true;
    const QByteArray head = bytes.left(512).trimmed();
    const QByteArray start = head.startsWith("\xEF\xBB\xBF") ? head.mid(3).trimmed() : head;
    return start.startsWith("<?xml") || start.startsWith("<svg") || start.startsWith("<!DOCTYPE svg") ||
           start.startsWith("<!--");
}

// A bitmap file whose header promises more pixel data than it holds.
bool bitmapIsCut(const QByteArray &b)
{
    if (b.size() < 54 || !b.startsWith("BM"))
        return false;
    const auto byte = [&](int at) { return quint32(uchar(b.at(at))); };
    const auto u16 = [&](int at) { return quint16(byte(at) | byte(at + 1) << 8); };
    const auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    const quint32 fileSize = u32(2);
    if (fileSize != 0 && fileSize > quint32(b.size()))
        return true;
    const quint32 offBits = u32(10);
    const quint32 headerSize = u32(14);
    if (headerSize < 40)
        return false;
    const qint64 width = qint32(u32(18));
    const qint64 height = std::abs(qint64(qint32(u32(22))));
    const int bpp = u16(28);
    const quint32 compression = u32(30);
    if (compression != 0 && compression != 3) // run-length data has no fixed size
        return false;
    const qint64 rowBytes = ((qint64(bpp) * width + 31) / 32) * 4;
    return width > 0 && qint64(offBits) + rowBytes * height > b.size();
}

// A GIF ends with its trailer byte.
bool gifIsCut(const QByteArray &b)
{
    const QByteArray tail = b.right(16);
    return !tail.contains('\x3B');
}

// The picture's size as shown: a photograph turned by its camera data
// reports its stored size.
bool turnedByReader(const QImageReader &reader)
{
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

QSize shownSize(const QImageReader &reader)
{
    const QSize stored = reader.size();
    return stored.isValid() && turnedByReader(reader) ? stored.transposed() : stored;
}

QImage forDrawing(QImage img)
{
    const QImage::Format f = img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return img.format() == f ? img : img.convertToFormat(f);
}

QSize targetSize(const QSize &full, const QSize &keepSize, Qt::AspectRatioMode mode)
{
    if (!keepSize.isValid() || keepSize.isEmpty())
        return full;
    if (full.width() <= keepSize.width() && full.height() <= keepSize.height())
        return full;
    return mode == Qt::IgnoreAspectRatio ? keepSize : full.scaled(keepSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

DecodedPicture decodeSvg(const QByteArray &bytes, const QSize &keepSize, Qt::AspectRatioMode mode)
{
    DecodedPicture out;
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid()) {
        out.problem = PictureProblem::NotAPicture;
        return out;
    }
    QSize full = renderer.defaultSize();
    if (full.isEmpty())
        full = QSize(256, 256);
    out.fullSize = full;
    // A drawing has no pixels of its own: it is drawn at the size needed.
    QSize size = keepSize.isValid() && !keepSize.isEmpty()
                     ? (mode == Qt::IgnoreAspectRatio ? keepSize : full.scaled(keepSize, Qt::KeepAspectRatio))
                     : full;
    size = size.expandedTo(QSize(1, 1));
    if (qint64(size.width()) * size.height() > kMaxPicturePixels) {
        out.problem = PictureProblem::TooLarge;
        return out;
    }
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull()) {
        out.problem = PictureProblem::TooLarge;
        return out;
    }
    img.fill(Qt::transparent);
    QPainter p(&img);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    out.image = img;
    return out;
}

DecodedPicture decodeWith(const QByteArray &bytes, const QSize &keepSize, Qt::AspectRatioMode mode)
{
    DecodedPicture out;
    if (bytes.isEmpty()) {
        out.problem = PictureProblem::NotAPicture;
        return out;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        if (looksLikeSvg(bytes))
            return decodeSvg(bytes, keepSize, mode);
        out.problem = PictureProblem::NotAPicture;
        return out;
    }
    const QByteArray format = reader.format().toLower();
    if (format == "svg" || format == "svgz")
        return decodeSvg(bytes, keepSize, mode);
    const QSize full = shownSize(reader);
    const bool turned = turnedByReader(reader);
    const bool scalable = reader.supportsOption(QImageIOHandler::ScaledSize);
    QSize target;
    if (full.isValid()) {
        out.fullSize = full;
        const qint64 pixels = qint64(full.width()) * full.height();
        target = targetSize(full, keepSize, mode);
        // Only JPEG is decoded at a reduced size without the whole picture
        // in memory first; other formats need room for all of it.
        const bool reducedRead = scalable && (format == "jpeg" || format == "jpg");
        const qint64 decoded = reducedRead ? qint64(target.width()) * target.height() : pixels;
        if (pixels <= 0 || decoded > kMaxPicturePixels || pixels > 16 * kMaxPicturePixels) {
            out.problem = pixels <= 0 ? PictureProblem::Damaged : PictureProblem::TooLarge;
            return out;
        }
        if (scalable && target != full)
            reader.setScaledSize(turned ? target.transposed() : target);
    }
    if ((format == "bmp" || format == "dib") && bitmapIsCut(bytes)) {
        out.problem = PictureProblem::Damaged;
        return out;
    }
    if (format == "gif" && gifIsCut(bytes)) {
        out.problem = PictureProblem::Damaged;
        return out;
    }
    QImage img;
    bool cut = false;
    {
        JpegWatch watch;
        img = reader.read();
        cut = watch.cut();
    }
    if (img.isNull() || cut) {
        out.problem = PictureProblem::Damaged;
        return out;
    }
    if (!full.isValid()) {
        out.fullSize = img.size();
        target = targetSize(img.size(), keepSize, mode);
    }
    if (img.size() != target && target.isValid())
        img = img.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.image = forDrawing(img);
    return out;
}

} // namespace

DecodedPicture decodePicture(const QByteArray &bytes, const QSize &keepSize, bool keepAspect)
{
    return decodeWith(bytes, keepSize, keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
}

namespace {
constexpr QSize kUnplacedKeepSize(1024, 1024);

QSize keepSizeOfFrame(const GridGeometry &g, const PictureRect &r)
{
    const QRect frame = pictureFrameRect(g, r);
    if (frame.isEmpty())
        return kUnplacedKeepSize;
    const qreal ratio = gridPixelRatio();
    return QSize(int(std::ceil(frame.width() * ratio)), int(std::ceil(frame.height() * ratio)));
}
} // namespace

QSize pictureKeepSize(const PuzzleDocument &doc)
{
    const Appearance a = LoadAppearance(doc, WRini::instance());
    return keepSizeOfFrame(geometryOf(doc, a), doc.pictureRect);
}

QByteArray bitmapFileBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage flat = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32) : image;
    flat.save(&buffer, "BMP");
    return bytes;
}

// ---------------------------------------------------------------------------
// Geometry and drawing

QRect pictureFrameRect(const GridGeometry &g, const PictureRect &r)
{
    if (r.isEmpty())
        return QRect();
    return QRect(r.left * g.W + 2, r.top * g.H + 2, std::max(1, r.width * g.W - 1), std::max(1, r.height * g.H - 1));
}

PictureRect clampToGrid(PictureRect r, int rows, int cols)
{
    r.left = std::clamp(r.left, 0, std::max(0, cols));
    r.top = std::clamp(r.top, 0, std::max(0, rows));
    r.width = std::clamp(r.width, 0, cols - r.left);
    r.height = std::clamp(r.height, 0, rows - r.top);
    return r;
}

bool fitsGrid(const PictureRect &r, int rows, int cols)
{
    return !r.isEmpty() && r.left >= 0 && r.top >= 0 && qint64(r.left) + r.width <= cols &&
           qint64(r.top) + r.height <= rows;
}

void drawGridPicture(QPainter &p, const QPoint &origin, const GridGeometry &g, const PuzzleDocument &doc,
                     const QColor &background)
{
    if (!doc.hasPicture() || doc.pictureRect.isEmpty())
        return;
    const QRect frame = pictureFrameRect(g, doc.pictureRect).translated(origin);
    p.fillRect(frame, background);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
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
    const PictureRect r = clampToGrid(d.pictureRect, d.RowCount, d.ColCount);
    if (r.isEmpty())
        return;
    if (Check) {
        bool anyBlack = false;
        for (int row = r.top + 1; row <= r.top + r.height && !anyBlack; ++row)
            for (int col = r.left + 1; col <= r.left + r.width && !anyBlack; ++col)
                anyBlack = d.CellGrid.at(row, col) == BlackCell;
        // Covering cells that were not black changes the slots: the clues
        // are kept as they are. A puzzle without clue texts has nothing to
        // keep and gets its lists rebuilt.
        if (!anyBlack && host_.hasClueTexts())
            d.ClueProtection = true;
    }
    const QString value = Canc ? (d.PuzzleType == CruciPuzzle ? FillerCell : EmptyCell) : BlackCell;
    for (int row = r.top + 1; row <= r.top + r.height; ++row)
        for (int col = r.left + 1; col <= r.left + r.width; ++col)
            d.CellGrid.at(row, col) = value;
    host_.cellsChanged(d.PlayMode != 0 || d.PuzzleType == SenzaSchema);
    Q_EMIT cellsChanged();
}

void GridPictureTool::setInsertMode(bool on)
{
    if (on == insertMode_)
        return;
    PuzzleDocument &d = doc();
    if (on) {
        insertMode_ = true;
        savedProtection_ = d.ClueProtection;
        if (host_.hasClueTexts())
            setProtection(true);
        if (!d.pictureRect.isEmpty()) {
            FillBack(true, false);
            host_.setModified();
        }
    } else {
        if (dragging_)
            releaseAt(band_.bottomRight());
        if (d.hasPicture() && frameShown()) {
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
    const int W = std::max(1, g.W), H = std::max(1, g.H);
    const QPoint lo(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QPoint hi(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
    // Outward to whole cells: the cells the two corners fall in, and all
    // between them.
    const auto cellOf = [](int v, int size) { return v <= 1 ? 0 : (v - 1) / size; };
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
    FillBack(true, false);
    pressPoint_ = pos;
    dragging_ = true;
    const QRect before = band_;
    band_ = cellBand(pos, pos);
    Q_EMIT changed();
    Q_EMIT bandMoved(before, band_);
}

void GridPictureTool::dragTo(const QPoint &pos)
{
    if (!dragging_)
        return;
    const QRect next = cellBand(pressPoint_, pos);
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
    r.left = (band_.left() - 1) / std::max(1, g.W);
    r.top = (band_.top() - 1) / std::max(1, g.H);
    r.width = (band_.width() - 1) / std::max(1, g.W);
    r.height = (band_.height() - 1) / std::max(1, g.H);
    d.pictureRect = clampToGrid(r, d.RowCount, d.ColCount);
    dragging_ = false;
    fitPicture();
    if (d.hasPicture())
        host_.setModified();
    Q_EMIT changed();
}

QSize GridPictureTool::keepSizeFor(const PictureRect &r) const
{
    return keepSizeOfFrame(host_.gridGeometry(), r);
}

void GridPictureTool::fitPicture()
{
    PuzzleDocument &d = doc();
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
    const QSize full = reader.canRead() ? shownSize(reader) : QSize();
    const bool vector = !reader.canRead() || reader.format().toLower().startsWith("svg");
    QSize want;
    if (vector)
        want = placed ? keep : d.GridPicture.size();
    else if (full.isValid())
        want = targetSize(full, keep, placed ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
    else
        return;
    if (d.GridPicture.size() == want)
        return;
    const DecodedPicture pic = decodeWith(d.pictureBytes, keep, placed ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
    if (pic.ok())
        d.GridPicture = pic.image;
}

PictureProblem GridPictureTool::install(const DecodedPicture &picture, const QByteArray &bytes, const QString &path)
{
    if (!picture.ok())
        return picture.problem;
    PuzzleDocument &d = doc();
    d.GridPicture = picture.image;
    d.pictureBytes = bytes;
    d.picturePath = path;
    if (!d.pictureRect.isEmpty()) {
        // The covered cells become black squares; the clues survive.
        const bool protection = d.ClueProtection;
        d.ClueProtection = true;
        FillBack(false, false);
        d.ClueProtection = protection;
    }
    host_.setModified();
    if (!insertMode_ && !d.pictureRect.isEmpty())
        host_.recordUndo();
    Q_EMIT changed();
    return PictureProblem::None;
}

PictureProblem GridPictureTool::addFromBytes(const QByteArray &bytes, const QString &path)
{
    const PictureRect &r = doc().pictureRect;
    const DecodedPicture pic =
        decodeWith(bytes, keepSizeFor(r), r.isEmpty() ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    return install(pic, bytes, path);
}

PictureProblem GridPictureTool::addFromFile(const QString &path)
{
    QFile f(path);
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
    if (qint64(image.width()) * image.height() > kMaxPicturePixels)
        return PictureProblem::TooLarge;
    const QByteArray bytes = bitmapFileBytes(image);
    const PictureRect &r = doc().pictureRect;
    DecodedPicture pic;
    pic.fullSize = image.size();
    pic.image = forDrawing(image.scaled(targetSize(image.size(), keepSizeFor(r),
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
    if (frame.isEmpty())
        return d.GridPicture;
    return d.GridPicture.scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool GridPictureTool::eraseAsksProtection() const
{
    return !doc().ClueProtection && host_.hasClueTexts() && doc().PuzzleType != CruciPuzzle;
}

void GridPictureTool::EraseImage(bool Forza, bool protectClues)
{
    PuzzleDocument &d = doc();
    const bool placed = !d.pictureRect.isEmpty();
    if (!Forza && placed) {
        if (!d.ClueProtection && host_.hasClueTexts()) {
            const bool yes = d.PuzzleType == CruciPuzzle || protectClues;
            if (yes) {
                d.ClueProtection = true;
                FillBack(true, false);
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
    d.pictureRect = clampToGrid(d.pictureRect, d.RowCount, d.ColCount);
    if (d.pictureRect.isEmpty())
        d.pictureRect = PictureRect();
    fitPicture();
    Q_EMIT changed();
}

} // namespace tessaro
