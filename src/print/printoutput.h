#pragma once
// The laid-out pages written to files: PDF (vector, through QPdfWriter), SVG
// (QSvgGenerator) or PNG (300 dpi). Every page is rendered before anything
// is written, and each file goes through a temporary file and a rename, so a
// target that cannot be written reports the error and leaves no half file.

#include "printcanvas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaro {

enum class PrintFileKind { None, Pdf, Svg, Png };
PrintFileKind printFileKind(const QString &path);

// The bytes of each target; one PDF holds every page, SVG and PNG give one
// file per page.
QByteArray renderPdf(const PrintPages &pages, const QString &title);
QList<QByteArray> renderSvg(const PrintPages &pages, const QString &title);
QList<QByteArray> renderPng(const PrintPages &pages, double dpi = 300);
// Page n (from 0) of a page-per-file target: the path itself for the first,
// "name-2.ext", "name-3.ext"... for the others.
QString pageFileName(const QString &path, int n);

struct PrintFileResult
{
    bool ok = false;
    int message = 0;    // a message number (1026: cannot be written)
    QString errorText;  // or the system's text
    QStringList files;  // the files written
};
PrintFileResult writePrintFile(const QString &path, const PrintPages &pages, const QString &title);

// Paints every page through a paged device (a printer, a PDF writer) whose
// painter origin is the sheet's top-left corner; newPage starts the next.
template <typename Device>
void paintPages(Device &device, QPainter &p, const PrintPages &pages, double dotsPerMm)
{
    for (int n = 0; n < pages.count(); ++n) {
        if (n > 0)
            device.newPage();
        paintPrintPage(p, pages, n, dotsPerMm);
    }
}

} // namespace tessaro
