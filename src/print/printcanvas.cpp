/*
 * Records drawing as items per page in millimetres, measuring text against one fixed 1200 dpi
 * image so widths do not depend on the target device. paintPrintPage later replays these items
 * onto any painter. Font metrics come from a static cache keyed by font, and each entry memoises
 * its text widths; the static measure functions share this cache with every canvas. Items refer to
 * fonts and pictures by index into PrintPages: fontIndex registers a font and its ascent the first
 * time text uses it, and setFont forgets the cached indices. take hands over the pages and leaves
 * the canvas with one empty page.
 */
#include "printcanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace tessaro {

namespace {

// Text is measured on one fine reference surface whatever the target is.
constexpr double kReferenceDpi = 1200.0;

const QImage &referenceSurface()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // 1200 dpi is about 47244.1 dots per metre; adding 0.5 rounds this to 47244.
        const int dpm = int(kReferenceDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

double toMm(double referencePixels)
{
    // For example, 1200 reference pixels are 25.4 mm.
    return referencePixels * 25.4 / kReferenceDpi;
}

struct FontMetricsEntry
{
    explicit FontMetricsEntry(const QFont &f)
        : metrics(f, &referenceSurface())
    {
    }
    QFontMetricsF metrics;
    QHash<QString, double> widths;
};

FontMetricsEntry &metricsOf(const QFont &f)
{
    // A handful of fonts make a page; copies of one font compare at once.
    static QVector<QPair<QFont, std::shared_ptr<FontMetricsEntry>>> cache;
    static int last = -1;
    // The font matched by the previous call is checked first, since consecutive measurements
    // mostly use the same font; otherwise the cache is scanned in order.
    if (last >= 0 && last < cache.size() && cache[last].first == f)
        return *cache[last].second;
    for (int i = 0; i < cache.size(); ++i) {
        if (cache[i].first == f) {
            last = i;
            return *cache[i].second;
        }
    }
    // Past 64 fonts, the whole cache starts over rather than evicting single entries.
    if (cache.size() > 64)
        cache.clear();
    cache.append({f, std::make_shared<FontMetricsEntry>(f)});
    last = int(cache.size() - 1);
    return *cache.last().second;
}

} // namespace

QFont PrintCanvas::printFont(const QFont &f)
{
    QFont g = f;
    // Hinting is off and kerning on for every font the canvas uses or measures.
    g.setHintingPreference(QFont::PreferNoHinting);
    g.setKerning(true);
    return g;
}

QFont PrintCanvas::printFont(const FontSetting &f)
{
    return printFont(f.font());
}

PrintCanvas::PrintCanvas(const PageGeometry &geometry, bool marginTest)
    : geometry_(geometry)
    , marginTest_(marginTest)
{
    out_.geometry = geometry;
    out_.pages.resize(1);
    // The starting font is Arial 8 pt.
    setFont(FontSetting{QStringLiteral("Arial"), 8, false, false, 0}.font());
}

void PrintCanvas::checkMargin(bool outside) const
{
    if (marginTest_ && outside)
        throw PrintMarginError();
}

void PrintCanvas::setFont(const QFont &f)
{
    const QFont g = printFont(f);
    // Setting the same font again keeps the cached indices. A new font resets both, so the next
    // drawText looks them up again.
    if (g == font_)
        return;
    font_ = g;
    bold_ = g;
    bold_.setBold(true);
    fontIndex_ = boldIndex_ = -1;
}

double PrintCanvas::measureWidth(const QString &text, const QFont &f)
{
    // Empty text measures 0 without touching the cache.
    if (text.isEmpty())
        return 0;
    FontMetricsEntry &m = metricsOf(f);
    auto it = m.widths.constFind(text);
    if (it != m.widths.constEnd())
        return *it;
    const double w = toMm(m.metrics.horizontalAdvance(text));
    // A font's width memo is dropped whole once it holds more than 100000 texts.
    if (m.widths.size() > 100000)
        m.widths.clear();
    m.widths.insert(text, w);
    return w;
}

double PrintCanvas::measureHeight(const QFont &f)
{
    return toMm(metricsOf(f).metrics.height());
}

double PrintCanvas::width(const QString &text, const QFont &f) const
{
    return measureWidth(text, f);
}

double PrintCanvas::height(const QFont &f) const
{
    return measureHeight(f);
}

void PrintCanvas::setPage(int page)
{
    // A negative page becomes 0. Missing pages are added, so items() always finds the current
    // page.
    page_ = std::max(0, page);
    while (out_.pages.size() <= page_)
        out_.pages.append(QVector<PageItem>());
}

void PrintCanvas::newPage()
{
    setPage(page_ + 1);
}

QVector<PageItem> &PrintCanvas::items()
{
    return out_.pages[page_];
}

int PrintCanvas::fontIndex(const QFont &f)
{
    for (int i = 0; i < out_.fonts.size(); ++i)
        if (out_.fonts[i] == f)
            return i;
    out_.fonts.append(f);
    // The ascent is stored beside the font, letting the painter turn a line's top into its
    // baseline.
    out_.ascents.append(toMm(metricsOf(f).metrics.ascent()));
    return int(out_.fonts.size() - 1);
}

void PrintCanvas::drawText(double x, double y, const QString &text)
{
    drawText(x, y, text, false);
}

void PrintCanvas::drawText(double x, double y, const QString &text, bool bold)
{
    const QFont &f = bold ? bold_ : font_;
    // The current position moves even for empty text, to x itself, but no item is recorded.
    currentX = x + width(text, f);
    currentY = y;
    if (text.isEmpty())
        return;
    int &index = bold ? boldIndex_ : fontIndex_;
    if (index < 0)
        index = fontIndex(f);
    PageItem item;
    item.kind = PageItem::Text;
    item.pos = QPointF(x, y);
    item.text = text;
    item.font = index;
    item.color = color_;
    items().append(item);
}

void PrintCanvas::drawLine(const QPointF &a, const QPointF &b, double lineWidth, const QColor &c)
{
    PageItem item;
    item.kind = PageItem::Line;
    item.pos = a;
    item.end = b;
    item.width = lineWidth;
    item.color = c;
    items().append(item);
}

void PrintCanvas::drawPicture(const QRectF &r, PicturePainter painter)
{
    PageItem item;
    item.kind = PageItem::Picture;
    item.pos = r.topLeft();
    item.end = r.bottomRight();
    // The item's picture index is the painter's position in pictures, taken before appending.
    item.picture = int(out_.pictures.size());
    out_.pictures.append(std::move(painter));
    items().append(item);
}

PrintPages PrintCanvas::take()
{
    PrintPages p = std::move(out_);
    out_ = PrintPages();
    // The fonts list starts empty again, so the cached indices must be forgotten too.
    fontIndex_ = boldIndex_ = -1;
    out_.geometry = geometry_;
    out_.pages.resize(1);
    page_ = 0;
    return p;
}

void paintPrintPage(QPainter &p, const PrintPages &pages, int n, double d)
{
    // A page number out of range paints nothing.
    if (n < 0 || n >= pages.count())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Item coordinates are relative to the printable area, so the origin moves to its top-left
    // corner in dots.
    p.translate(pages.geometry.printable.topLeft() * d);
    // Point sizes are turned into the device's dots by its own resolution:
    // scaled so that the text comes out at d dots per millimetre.
    const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
    // On a 300 dpi printer, d is about 11.81 and factor = 11.81 × 25.4 / 300 = 1. For a 96 dpi
    // preview drawn at d = 4, factor is about 1.06. When there is no device, sizes stay as they
    // are.
    const double factor = dpi > 0 ? d * 25.4 / dpi : 1.0;
    QVector<QFont> fonts;
    fonts.reserve(pages.fonts.size());
    for (QFont f : pages.fonts) {
        f.setPointSizeF(f.pointSizeF() * factor);
        fonts.append(f);
    }
    int currentFont = -1;
    for (const PageItem &item : pages.pages[n]) {
        switch (item.kind) {
        case PageItem::Text:
            if (item.font != currentFont) {
                p.setFont(fonts[item.font]);
                currentFont = item.font;
            }
            p.setPen(item.color);
            // pos is the top of the line, so the ascent is added to reach the baseline.
            p.drawText(QPointF(item.pos.x() * d, (item.pos.y() + pages.ascents[item.font]) * d), item.text);
            break;
        case PageItem::Line: {
            QPen pen(item.color, item.width * d, Qt::SolidLine, Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(item.pos * d, item.end * d);
            break;
        }
        case PageItem::Picture:
            if (item.picture >= 0 && item.picture < pages.pictures.size() && pages.pictures[item.picture]) {
                p.save();
                // The picture gets its rectangle in dots and may change painter state, so it is
                // bracketed by save and restore, and the font is set again for the next text.
                pages.pictures[item.picture](p, QRectF(item.pos * d, item.end * d));
                p.restore();
                currentFont = -1;
            }
            break;
        }
    }
    p.restore();
}

} // namespace tessaro
