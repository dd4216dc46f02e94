#pragma once
// PrintCanvas: the surface the page layout writes on. It measures text in
// millimetres with the same metrics for every target (so the preview breaks
// lines exactly where the paper does), keeps the current page, position,
// font and colour, and records what is drawn as a list of items per page.
// The pages are painted afterwards onto any device at its own resolution:
// a printer, a PDF, an SVG, an image, the preview.

#include "printsetup.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QPainter;

namespace tessaro {

// Raised by a layout step that would print outside the printable area.
struct PrintMarginError
{
};

struct PageItem
{
    enum Kind { Text, Line, Picture };
    Kind kind = Text;
    QPointF pos;      // text: top-left of its line; line: start; picture: top-left
    QPointF end;      // line: end; picture: bottom-right
    double width = 0; // line width
    QString text;
    int font = 0;     // index into PrintPages::fonts
    QColor color;
    int picture = 0;  // index into PrintPages::pictures
};

// A picture drawn by a routine of its own (the grid), given the rectangle
// in device units.
using PicturePainter = std::function<void(QPainter &, const QRectF &)>;

struct PrintPages
{
    PageGeometry geometry;          // sheet and printable area
    QVector<QVector<PageItem>> pages;
    QVector<QFont> fonts;
    QVector<double> ascents;        // of each font, millimetres
    QVector<PicturePainter> pictures;
    int count() const { return int(pages.size()); }
};

class PrintCanvas
{
public:
    PrintCanvas(const PageGeometry &geometry, bool marginTest);

    // ---- the printable area (origin at its top-left corner) ----------
    double printableWidth() const { return geometry_.printable.width(); }
    double printableHeight() const { return geometry_.printable.height(); }
    bool marginTest() const { return marginTest_; }
    // Where text stops and goes on on the next page: the bottom of the
    // printable area, above the footer when there is one.
    double textBottom() const { return printableHeight() - bottomReserve_; }
    void reserveBottom(double mm) { bottomReserve_ = mm; }
    // Raises PrintMarginError when testing margins and outside is true.
    void checkMargin(bool outside) const;

    // ---- font and colour ----------------------------------------------
    void setFont(const QFont &f);
    const QFont &font() const { return font_; }
    // The current font in bold (the clue numbers).
    const QFont &boldFont() const { return bold_; }
    void setColor(const QColor &c) { color_ = c; }
    QColor color() const { return color_; }
    double width(const QString &text) const { return width(text, font_); }
    double width(const QString &text, const QFont &f) const;
    // The height of a text line in the font (the height of "A").
    double height() const { return height(font_); }
    double height(const QFont &f) const;

    // ---- pages and position -------------------------------------------
    int page() const { return page_; }
    int pageCount() const { return int(out_.pages.size()); }
    void setPage(int page);
    // The next page (made when it does not exist yet).
    void newPage();
    double currentX = 0;
    double currentY = 0;

    // ---- drawing -------------------------------------------------------
    // Text with its line's top-left corner at (x, y) in the current font and
    // colour; the current position moves to its end.
    void drawText(double x, double y, const QString &text);
    // The same in the current font or its bold form.
    void drawText(double x, double y, const QString &text, bool bold);
    void drawLine(const QPointF &a, const QPointF &b, double lineWidth, const QColor &c);
    void drawPicture(const QRectF &r, PicturePainter painter);

    // The finished pages.
    PrintPages take();

    // Measures with the canvas's metrics, without a canvas (millimetres).
    static double measureWidth(const QString &text, const QFont &f);
    static double measureHeight(const QFont &f);

    // Print fonts ignore the screen's hinting, so that their widths scale
    // with the resolution.
    static QFont printFont(const QFont &f);
    static QFont printFont(const FontSetting &f);

private:
    int fontIndex(const QFont &f);
    QVector<PageItem> &items();

    PageGeometry geometry_;
    bool marginTest_;
    double bottomReserve_ = 0;
    PrintPages out_;
    int page_ = 0;
    QFont font_;
    QFont bold_;
    int fontIndex_ = -1; // of font_ and bold_ in out_.fonts, once used
    int boldIndex_ = -1;
    QColor color_ = Qt::black;
};

// Paints page n of pages onto p, whose device has dotsPerMm dots per
// millimetre and whose origin is the sheet's top-left corner.
void paintPrintPage(QPainter &p, const PrintPages &pages, int n, double dotsPerMm);

} // namespace tessaro
