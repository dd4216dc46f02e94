/*
 * Shows a print preview of a set of pages in a dialog. PreviewArea stacks the pages top to bottom
 * with a gap and scrolls them with its own two scroll bars. It paints each page from an image
 * cache that is rebuilt when the zoom changes, and can add centimetre rulers. FrmPreview builds
 * the toolbar and restores the zoom index and ruler state from the PREVIEW section of the ini
 * file, then saves them again in done. Zoom is first applied in showEvent, once the area has its
 * real size. After that, combo changes and resizes run applyZoom, which computes z_, then
 * refreshFrame for the bar ranges, then repaints.
 */
#include "frmpreview.h"
#include "icons.h"
#include "language.h"
#include "core/messages.h"
#include "core/wrini.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace tessaro {

namespace {
// Also used as the gap between stacked pages and as the slack at each end of the scroll range.
constexpr double kMarginMm = 5.0;  // the page's place from the area's corner
constexpr double kRulerMm = 4.5;   // the rulers' thickness
// In the same order as the zoom combo's items. Values of 2 and up are percentages, 1 fits the
// whole page and -1 fits the page width.
const int kZoomValues[] = {200, 150, 100, 75, 50, 25, 1, -1};
} // namespace

// ---------------------------------------------------------------------------
// The viewing area

PreviewArea::PreviewArea(const PrintPages &pages, QWidget *parent)
    : QWidget(parent)
    , pages_(pages)
{
    setObjectName(QStringLiteral("Picture1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    hbar_->setObjectName(QStringLiteral("HScroll"));
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName(QStringLiteral("VScroll"));
    corner_ = new QWidget(this);
    corner_->setAutoFillBackground(true);
    // pageOrigin reads the bar values, so any scroll only needs a repaint.
    connect(hbar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(vbar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    // One image slot per page, filled lazily by pageImage.
    cache_.resize(pages_.count());
}

double PreviewArea::pixelsPerMm() const
{
    // Logical DPI over 25.4 mm per inch: at 96 DPI this gives about 3.78 pixels per millimetre.
    return logicalDpiX() / 25.4;
}

QSizeF PreviewArea::displayedPageSize() const
{
    // Paper size is in millimetres, so at z_ = 1 an A4 page at 96 DPI is about 794 by 1123 pixels.
    return pages_.geometry.paper * (z_ * pixelsPerMm());
}

QPointF PreviewArea::pageOrigin(int n) const
{
    const double gap = kMarginMm * pixelsPerMm();
    // Page n sits n page heights plus n gaps below page 0, shifted up and left by the scroll
    // values.
    return QPointF(-hbar_->value(), -vbar_->value() + n * (displayedPageSize().height() + gap));
}

void PreviewArea::setZoomValue(int value)
{
    zoomValue_ = value;
    applyZoom();
}

void PreviewArea::setRulers(bool on)
{
    rulers_ = on;
    update();
}

void PreviewArea::applyZoom()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QSizeF page = pages_.geometry.paper;
    const double viewW = mm(width()), viewH = mm(height());
    // A percentage maps directly, so 75 gives z_ = 0.75.
    if (zoomValue_ >= 2) {
        z_ = zoomValue_ / 100.0;
    } else if (zoomValue_ == 1) {
        // Fit whole page: with a 200 by 150 mm view and a 210 by 297 mm page this is min(190/210,
        // 140/297), about 0.47.
        z_ = std::min((viewW - 2 * kMarginMm) / page.width(), (viewH - 2 * kMarginMm) / page.height());
    } else {
        z_ = (viewW - 3 * kMarginMm) / page.width();
    }
    // Floor so a tiny or collapsed area never gives a zero or negative zoom.
    z_ = std::max(z_, 0.02);
    refreshFrame();
    // In fit-whole-page mode the view returns to the top so the first page is shown entirely.
    if (zoomValue_ == 1)
        vbar_->setValue(vbar_->minimum());
    update();
    QApplication::restoreOverrideCursor();
}

const QImage &PreviewArea::pageImage(int n)
{
    // Any zoom change discards every cached page, because their pixel sizes no longer match.
    if (cachedZoom_ != z_) {
        cache_.fill(QImage());
        cachedZoom_ = z_;
    }
    QImage &img = cache_[n];
    if (img.isNull()) {
        const double d = z_ * pixelsPerMm();
        // At least 1 pixel in each direction, so a very small zoom still yields a valid image.
        const QSize size(std::max(1, int(std::lround(pages_.geometry.paper.width() * d))),
                         std::max(1, int(std::lround(pages_.geometry.paper.height() * d))));
        img = QImage(size, QImage::Format_RGB32);
        // Dots per metre is pixels per millimetre times 1000, so the image reports the resolution
        // it was drawn at.
        img.setDotsPerMeterX(int(std::lround(d * 1000)));
        img.setDotsPerMeterY(int(std::lround(d * 1000)));
        img.fill(Qt::white);
        QPainter p(&img);
        paintPrintPage(p, pages_, n, d);
    }
    return img;
}

void PreviewArea::refreshFrame()
{
    // A bar shows when the pages are larger than the area less the margin;
    // it runs from -margin to the far edge plus the margin.
    const double m = kMarginMm * pixelsPerMm();
    const QSizeF page = displayedPageSize();
    // At least one page, so with no pages the content height is one page height and not negative.
    const int n = std::max(1, pages_.count());
    const double contentW = page.width();
    const double contentH = n * page.height() + (n - 1) * m;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool showH = contentW > width() - m;
    const bool showV = contentH > height() - m;
    hbar_->setVisible(showH);
    vbar_->setVisible(showV);
    corner_->setVisible(showH || showV);
    hbar_->setGeometry(0, height() - bar, width() - (showV ? bar : 0), bar);
    vbar_->setGeometry(width() - bar, 0, bar, height() - (showH ? bar : 0));
    corner_->setGeometry(width() - bar, height() - bar, bar, bar);
    // The range starts at -m, so at the minimum pageOrigin puts the page m pixels in from the
    // corner. The maximum lets the far edge show m more beyond the bar. For example, m = 19,
    // content 800, width 600 and bar 16 give 800 - 600 + 16 + 19 = 235.
    hbar_->setRange(int(std::lround(-m)), showH ? int(std::lround(contentW - width() + bar + m)) : int(std::lround(-m)));
    vbar_->setRange(int(std::lround(-m)), showV ? int(std::lround(contentH - height() + bar + m)) : int(std::lround(-m)));
    hbar_->setPageStep(std::max(1, width() - bar));
    vbar_->setPageStep(std::max(1, height() - bar));
    hbar_->setSingleStep(std::max(1, int(m)));
    vbar_->setSingleStep(std::max(1, int(m)));
    // A hidden bar is reset to its minimum so the content keeps the margin and cannot stay
    // scrolled out of reach.
    if (!showH)
        hbar_->setValue(hbar_->minimum());
    if (!showV)
        vbar_->setValue(vbar_->minimum());
}

void PreviewArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    const QSizeF page = displayedPageSize();
    const double d = z_ * pixelsPerMm();
    for (int n = 0; n < pages_.count(); ++n) {
        const QPointF at = pageOrigin(n);
        const QRectF r(at, page);
        // Pages outside the widget are skipped, so their images are never rendered.
        if (!r.intersects(QRectF(rect())))
            continue;
        p.drawImage(at, pageImage(n));
        // The printable area.
        const QRectF printable = pages_.geometry.printable;
        p.setPen(QPen(Qt::red, 1));
        p.setBrush(Qt::NoBrush);
        // The printable rectangle is in paper millimetres, scaled by d and offset from the page's
        // corner.
        p.drawRect(QRectF(at + printable.topLeft() * d, printable.size() * d));
    }
    if (rulers_)
        drawRulers(p);
}

void PreviewArea::drawRulers(QPainter &p)
{
    const double ppm = pixelsPerMm();
    // The band keeps a fixed screen thickness of 4.5 mm at any zoom. Only the tick spacing follows
    // z_.
    const int band = int(std::lround(kRulerMm * ppm));
    const double step = z_ * ppm; // one millimetre of paper
    const QColor back = palette().color(QPalette::Button);
    const QColor shadow = palette().color(QPalette::Shadow);
    QFont f = font();
    f.setPointSizeF(6);
    p.setFont(f);
    const QFontMetrics fm(f);
    p.setPen(palette().color(QPalette::ButtonText));

    // Horizontal ruler.
    p.fillRect(QRect(0, 0, width(), band), back);
    const double x0 = pageOrigin(0).x();
    const int maxMm = int(pages_.geometry.paper.width()) + 1;
    for (int k = 1; k <= maxMm; ++k) {
        const double x = x0 + k * step;
        if (x < 0 || x > width())
            continue;
        // Every 10 mm the centimetre number is drawn, shifted left by two thirds of its width.
        // Every 5 mm a short tick is drawn instead.
        if (k % 10 == 0) {
            const QString t = QString::number(k / 10);
            p.drawText(QPointF(x - fm.horizontalAdvance(t) * 2.0 / 3.0, 1 + fm.ascent()), t);
        } else if (k % 5 == 0) {
            p.drawLine(QPointF(x, band - 1 - ppm), QPointF(x, band - 2));
        }
    }
    p.setPen(shadow);
    p.drawLine(0, band - 1, width(), band - 1);

    // Vertical ruler, page by page.
    p.fillRect(QRect(0, band, band, height() - band), back);
    p.setPen(palette().color(QPalette::ButtonText));
    const int maxH = int(pages_.geometry.paper.height()) + 1;
    // Numbering restarts at each page's top, because the pages are stacked vertically.
    for (int n = 0; n < pages_.count(); ++n) {
        const double y0 = pageOrigin(n).y();
        for (int k = 1; k <= maxH; ++k) {
            const double y = y0 + k * step;
            if (y < band || y > height())
                continue;
            if (k % 10 == 0) {
                const QString t = QString::number(k / 10);
                p.drawText(QPointF(1, y + (fm.ascent() - fm.descent()) / 2.0), t);
            } else if (k % 5 == 0) {
                p.drawLine(QPointF(band - 1 - ppm, y), QPointF(band - 2, y));
            }
        }
    }
    p.setPen(shadow);
    p.drawLine(band - 1, band, band - 1, height());
    // "Cm" in the corner.
    p.fillRect(QRect(0, 0, band, band), back);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(QRect(0, 0, band, band), Qt::AlignCenter, QStringLiteral("Cm"));
}

void PreviewArea::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    applyZoom();
}

void PreviewArea::wheelEvent(QWheelEvent *e)
{
    // Shift moves the horizontal bar. Each 120-unit notch scrolls three single steps up or down.
    QScrollBar *bar = (e->modifiers() & Qt::ShiftModifier) ? hbar_ : vbar_;
    bar->setValue(bar->value() - e->angleDelta().y() / 120 * bar->singleStep() * 3);
    e->accept();
}

// ---------------------------------------------------------------------------
// The window

int FrmPreview::zoomValueAt(int index)
{
    // An index outside the eight entries falls back to 100%.
    return index >= 0 && index < 8 ? kZoomValues[index] : 100;
}

FrmPreview::FrmPreview(const PrintPages &pages, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , pages_(pages)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(caption);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    auto *label = new QLabel(QStringLiteral("Zoom"), this);
    label->setObjectName(QStringLiteral("LblZoom"));
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("CboZoom"));
    zoom_->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75"),
                     QStringLiteral("50%"), QStringLiteral("25%"), Msg(1050), Msg(1051)});
    rulersButton_ = new QToolButton(this);
    rulersButton_->setObjectName(QStringLiteral("ChkRulers"));
    rulersButton_->setText(QStringLiteral("Righelli"));
    rulersButton_->setIcon(toolIcon(QStringLiteral("rulers")));
    rulersButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    rulersButton_->setCheckable(true);
    auto *print = new QPushButton(toolIcon(QStringLiteral("print")), QStringLiteral("Stampa"), this);
    print->setObjectName(QStringLiteral("CmdPrint"));
    auto *close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("CmdClose"));
    notices_ = new QLabel(this);
    notices_->setObjectName(QStringLiteral("LblNotices"));
    bar->addWidget(label);
    bar->addWidget(zoom_);
    bar->addSpacing(12);
    bar->addWidget(rulersButton_);
    bar->addWidget(print);
    bar->addWidget(notices_, 1);
    bar->addWidget(close);
    layout->addLayout(bar);
    area_ = new PreviewArea(pages_, this);
    layout->addWidget(area_, 1);

    WRini &ini = WRini::instance();
    // The default index 2 is 100%. The stored value is clamped to the combo's eight entries.
    const int zi = std::clamp(ini.readInt(QStringLiteral("PREVIEW"), QStringLiteral("Zoom"), 2), 0, 7);
    zoom_->setCurrentIndex(zi);
    rulersButton_->setChecked(ini.readBool(QStringLiteral("PREVIEW"), QStringLiteral("Ruler"), false));
    area_->setRulers(rulersButton_->isChecked());

    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index changes before the first show, including the restore above, are ignored. showEvent
        // applies the zoom then.
        if (zoomApplied_)
            area_->setZoomValue(zoomValueAt(i));
    });
    connect(rulersButton_, &QToolButton::toggled, area_, &PreviewArea::setRulers);
    connect(print, &QPushButton::clicked, this, [this] {
        // The print callback is optional and is called only when it has been set.
        if (printRequested)
            printRequested();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Three quarters of the screen, then maximised.
    if (QScreen *s = QGuiApplication::primaryScreen())
        resize(s->availableGeometry().size() * 3 / 4);
    // The earlier resize gives the size used when the window is restored from maximised.
    setWindowState(windowState() | Qt::WindowMaximized);
    ApplyLanguage(this, objectName());
    // The title is set again after ApplyLanguage, so the caption given by the caller is the one
    // kept.
    setWindowTitle(caption);
}

void FrmPreview::setNotices(const QStringList &notices)
{
    notices_->setText(notices.join(QLatin1Char(' ')));
}

void FrmPreview::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first show applies the zoom. Later shows keep the current one.
    if (!zoomApplied_) {
        zoomApplied_ = true;
        area_->setZoomValue(zoomValueAt(zoom_->currentIndex()));
    }
}

void FrmPreview::done(int r)
{
    WRini &ini = WRini::instance();
    // The two settings are written in one batch. Every way of closing, including the Close
    // button's reject, passes through done.
    ini.beginBatch();
    ini.write(QStringLiteral("PREVIEW"), QStringLiteral("Zoom"), QString::number(zoom_->currentIndex()));
    ini.write(QStringLiteral("PREVIEW"), QStringLiteral("Ruler"), WRini::boolText(rulersButton_->isChecked()));
    ini.endBatch();
    QDialog::done(r);
}

} // namespace tessaro
