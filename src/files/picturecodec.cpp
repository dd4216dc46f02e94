/*
 * Decodes picture bytes into an image no larger than a requested keep size, and writes images back
 * as bitmap bytes. Every decode goes through decodeWith. It asks QImageReader for the format and
 * stored size, and hands SVG to decodeSvg, whether the reader names it or a sniff of the leading
 * bytes suggests it. It refuses too many pixels before any are decoded and asks the reader to
 * scale while reading when it can. Cut BMP and GIF files are found from their bytes before
 * reading, cut JPEGs from a warning caught during reading. The exported functions are thin
 * wrappers over these helpers.
 */
#include "picturecodec.h"
#include "core/appearance.h"
#include "core/puzzledocument.h"
#include "core/wrini.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>

#include <atomic>
#include <cmath>

namespace tessaro {

// ---------------------------------------------------------------------------
// Reading pictures

namespace {

// libjpeg reports a cut file only as a warning and fills the rest of the
// picture with grey; the warning is caught while a picture decodes.
std::atomic_bool gCutJpeg{false};
// The handler installed before a JpegWatch; it is restored when the watch ends and receives every
// message not caught here.
QtMessageHandler gPreviousHandler = nullptr;

// Only the jpeg category's "premature end" warning sets the flag and is swallowed; every other
// message goes on to the previous handler, so ordinary logging keeps working while a picture
// decodes.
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

// Scoped watch: it must be created just before the read and queried before it is destroyed,
// because construction clears the flag and destruction puts the old handler back.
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

// Asked only when no image plugin recognises the data. A gzip header counts as compressed SVG and
// a byte-order mark is skipped. Any XML-looking start is accepted, and QSvgRenderer then decides
// whether it really is a drawing.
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
    // 54 bytes is the 14-byte file header plus a 40-byte info header; shorter or non-"BM" data is
    // not judged here.
    if (b.size() < 54 || !b.startsWith("BM"))
        return false;
    const auto byte = [&](int at) { return quint32(uchar(b.at(at))); };
    const auto u16 = [&](int at) { return quint16(byte(at) | byte(at + 1) << 8); };
    const auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    // A declared file size of zero means the field is unset, so only a non-zero size larger than
    // the data proves a cut file.
    const quint32 fileSize = u32(2);
    if (fileSize != 0 && fileSize > quint32(b.size()))
        return true;
    const quint32 offBits = u32(10);
    const quint32 headerSize = u32(14);
    // Smaller (older) headers lack the width, depth and compression fields read below, so such a
    // file is not checked further.
    if (headerSize < 40)
        return false;
    const qint64 width = qint32(u32(18));
    // A negative height marks rows stored top-down, so only its magnitude counts.
    const qint64 height = std::abs(qint64(qint32(u32(22))));
    const int bpp = u16(28);
    const quint32 compression = u32(30);
    if (compression != 0 && compression != 3) // run-length data has no fixed size
        return false;
    // Rows are padded to whole 32-bit words, e.g. 24 bpp and width 10: (240 + 31) / 32 = 8 words,
    // 32 bytes per row.
    const qint64 rowBytes = ((qint64(bpp) * width + 31) / 32) * 4;
    return width > 0 && qint64(offBits) + rowBytes * height > b.size();
}

// A GIF ends with its trailer byte.
bool gifIsCut(const QByteArray &b)
{
    // Only the last 16 bytes are searched, so a few bytes of padding after the trailer are
    // tolerated.
    const QByteArray tail = b.right(16);
    return !tail.contains('\x3B');
}

// The picture's size as shown: a photograph turned by its camera data
// reports its stored size.
bool turnedByReader(const QImageReader &reader)
{
    // Only the quarter-turn bit swaps width and height; half turns and flips keep them.
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

QSize shownSize(const QImageReader &reader)
{
    const QSize stored = reader.size();
    // E.g. 4000×3000 stored with a quarter turn reports 4000 wide as 3000×4000.
    return stored.isValid() && turnedByReader(reader) ? stored.transposed() : stored;
}

QImage forDrawing(QImage img)
{
    const QImage::Format f = img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return img.format() == f ? img : img.convertToFormat(f);
}

// Never enlarges. E.g. 4000×3000 into keep 1000×1000 gives 1000×750 with aspect kept, 1000×1000
// without; expandedTo keeps a sliver such as 10000×1 (→100×0) at least 1 pixel high.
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
    // A drawing with no size of its own is given 256×256.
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
    // A null image here means the allocation failed, which is reported as too large.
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
    // With auto-transform the EXIF orientation is applied on reading, so every size below is taken
    // in the turned orientation.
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
        // Three bounds: a non-positive declared size is damage; the buffer actually decoded must
        // fit kMaxPicturePixels; and even a JPEG reduced on reading is refused beyond sixteen
        // times that limit.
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
    // When the reader could not tell the size in advance, the full and target sizes come from the
    // decoded image.
    if (!full.isValid()) {
        out.fullSize = img.size();
        target = targetSize(img.size(), keepSize, mode);
    }
    // Formats that could not scale while reading are scaled here; the target already carries the
    // right proportions, so the aspect ratio is not applied again.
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
// The keep size used when the picture has no frame in the grid.
constexpr QSize kUnplacedKeepSize(1024, 1024);
} // namespace

// Frame size in device pixels, rounded up so the picture is never kept smaller than it is drawn,
// e.g. 201 px at ratio 1.5 → 301.5 → 302.
QSize pictureKeepSizeOfFrame(const GridGeometry &g, const PictureRect &r)
{
    const QRect frame = pictureFrameRect(g, r);
    if (frame.isEmpty())
        return kUnplacedKeepSize;
    const qreal ratio = gridPixelRatio();
    return QSize(int(std::ceil(frame.width() * ratio)), int(std::ceil(frame.height() * ratio)));
}

QSize pictureKeepSize(const PuzzleDocument &doc)
{
    // The document's own appearance decides the grid geometry, so the keep size matches the grid
    // as this puzzle is drawn.
    const Appearance a = LoadAppearance(doc, WRini::instance());
    return pictureKeepSizeOfFrame(geometryOf(doc, a), doc.pictureRect);
}

QByteArray bitmapFileBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Pictures with alpha are converted to non-premultiplied ARGB32 before saving; others are
    // saved as they are.
    const QImage flat = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32) : image;
    flat.save(&buffer, "BMP");
    return bytes;
}

DecodedPicture decodePictureAt(const QByteArray &bytes, const QSize &keepSize, Qt::AspectRatioMode mode)
{
    return decodeWith(bytes, keepSize, mode);
}

QSize pictureTargetSize(const QSize &full, const QSize &keepSize, Qt::AspectRatioMode mode)
{
    return targetSize(full, keepSize, mode);
}

QImage pictureForDrawing(QImage img)
{
    return forDrawing(std::move(img));
}

QSize pictureShownSize(const QImageReader &reader)
{
    return shownSize(reader);
}

} // namespace tessaro
