/*
 * Turns laid-out pages into file bytes and writes them to disk. printFileKind picks PDF, SVG or
 * PNG from the path's suffix. writePrintFile renders every page into memory first through
 * renderPdf, renderSvg or renderPng, then writes each buffer with writeFileSafely under a name
 * from pageFileName. The renderers size their output from the paper in millimetres with no
 * margins, using sheetLayout and sheetPixels, and pass a dots-per-millimetre scale to
 * paintPrintPage or paintPages. If any render or write fails, every file already written by the
 * run is removed.
 */
#include "printoutput.h"
#include "files/safefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

namespace tessaro {

namespace {

// The PDF painting scale is kPdfDpi / 25.4, about 47.24 dots per millimetre.
constexpr int kPdfDpi = 1200;
constexpr int kSvgDpi = 254; // ten dots per millimetre: the sheet's size comes out exact

// ExactMatch takes a standard paper only when the size matches it exactly; any other size becomes
// a custom page of these exact dimensions.
QPageLayout sheetLayout(const PrintPages &pages)
{
    // The painter's origin is the sheet's corner: no margins here, the
    // printable area is placed by the pages themselves.
    const QSizeF paper = pages.geometry.paper;
    return QPageLayout(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSize sheetPixels(const PrintPages &pages, double dpi)
{
    // Converts millimetres to whole pixels: an A4 width of 210 mm at 300 dpi gives lround(210 /
    // 25.4 * 300) = 2480. The floor of 1 stops a zero or tiny paper from giving an empty image.
    return QSize(std::max(1, int(std::lround(pages.geometry.paper.width() / 25.4 * dpi))),
                 std::max(1, int(std::lround(pages.geometry.paper.height() / 25.4 * dpi))));
}

} // namespace

PrintFileKind printFileKind(const QString &path)
{
    // Only the suffix counts, and case is ignored, so "Out.PNG" is Png; a missing or other suffix
    // gives None.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return PrintFileKind::Pdf;
    if (ext == QLatin1String("svg"))
        return PrintFileKind::Svg;
    if (ext == QLatin1String("png"))
        return PrintFileKind::Png;
    return PrintFileKind::None;
}

QByteArray renderPdf(const PrintPages &pages, const QString &title)
{
    // The painter is ended and the writer destroyed inside the inner scope, before the buffer is
    // closed and its bytes are returned.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(sheetLayout(pages));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tessaro"));
        QPainter p(&writer);
        // paintPages starts a new PDF page before each page after the first, so one document holds
        // every page.
        paintPages(writer, p, pages, kPdfDpi / 25.4);
        p.end();
    }
    buffer.close();
    return bytes;
}

QList<QByteArray> renderSvg(const PrintPages &pages, const QString &title)
{
    QList<QByteArray> out;
    // Every page shares one sheet size, and the view box equals it, so one SVG unit is one dot; an
    // A4 sheet is 2100 x 2970.
    const QSize px = sheetPixels(pages, kSvgDpi);
    for (int n = 0; n < pages.count(); ++n) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setResolution(kSvgDpi);
            svg.setSize(px);
            svg.setViewBox(QRect(QPoint(0, 0), px));
            svg.setTitle(title);
            QPainter p(&svg);
            // The white fill goes in first, so the page is not transparent under the painting.
            p.fillRect(QRect(QPoint(0, 0), px), Qt::white);
            paintPrintPage(p, pages, n, kSvgDpi / 25.4);
        }
        buffer.close();
        out << bytes;
    }
    return out;
}

QList<QByteArray> renderPng(const PrintPages &pages, double dpi)
{
    QList<QByteArray> out;
    const QSize px = sheetPixels(pages, dpi);
    // The PNG resolution header needs dots per metre: 300 dpi gives lround(300 / 0.0254) = 11811.
    const int dpm = int(std::lround(dpi / 0.0254));
    for (int n = 0; n < pages.count(); ++n) {
        QImage img(px, QImage::Format_RGB32);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        // RGB32 has no alpha channel; the white fill supplies the sheet colour.
        img.fill(Qt::white);
        {
            // The painter ends with its scope, before the image is encoded.
            QPainter p(&img);
            paintPrintPage(p, pages, n, dpi / 25.4);
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // If encoding fails the bytes stay empty, and writePrintFile reports that page as one that
        // could not be rendered.
        img.save(&buffer, "PNG");
        out << bytes;
    }
    return out;
}

QString pageFileName(const QString &path, int n)
{
    // Page 0 keeps the path itself. With n = 1, "out/a.b.svg" becomes "out/a.b-2.svg", because
    // completeBaseName keeps all but the last suffix.
    if (n <= 0)
        return path;
    const QFileInfo fi(path);
    const QString name = fi.completeBaseName() + QStringLiteral("-%1").arg(n + 1) +
                         (fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix());
    return fi.dir().filePath(name);
}

PrintFileResult writePrintFile(const QString &path, const PrintPages &pages, const QString &title)
{
    PrintFileResult result;
    QList<QByteArray> files;
    // Every page is rendered before any file is written.
    switch (printFileKind(path)) {
    case PrintFileKind::Pdf:
        files << renderPdf(pages, title);
        break;
    case PrintFileKind::Svg:
        files = renderSvg(pages, title);
        break;
    case PrintFileKind::Png:
        // PNG output uses renderPng's default resolution.
        files = renderPng(pages);
        break;
    case PrintFileKind::None:
        result.errorText = QStringLiteral("unknown output type: %1").arg(path);
        return result;
    }
    for (int n = 0; n < files.size(); ++n) {
        // An empty buffer ends the run in the same way as a failed write.
        if (files[n].isEmpty()) {
            result.errorText = QStringLiteral("the page could not be rendered");
        } else {
            const QString name = pageFileName(path, n);
            const WriteOutcome w = writeFileSafely(name, files[n]);
            if (w.ok()) {
                result.files << name;
                continue;
            }
            // Only a positive message number is passed on; errorText carries the write's own text.
            result.message = w.message > 0 ? w.message : 0;
            result.errorText = w.errorText;
        }
        // Nothing half done: the pages written so far go too.
        for (const QString &f : std::as_const(result.files))
            QFile::remove(f);
        result.files.clear();
        return result;
    }
    // ok is set only when every buffer was written.
    result.ok = true;
    return result;
}

} // namespace tessaro
