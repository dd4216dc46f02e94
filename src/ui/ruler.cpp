/*
 * Paints a millimetre ruler whose tick marks come from rulerMarks() for the current extent and
 * zoom. setScale() stores the offset of the grid edge, the extent and the zoom, and repaints only
 * when one of them changes. paintEvent() draws every mark relative to origin_, then a shadow line
 * along the side that faces the grid.
 */
#include "ruler.h"
#include "core/appearance.h"
#include "core/options.h"
#include "grid/rulermarks.h"

#include <QPainter>

namespace tessaro {

Ruler::Ruler(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , orientation_(orientation)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("RulerH") : QStringLiteral("RulerV"));
    // The background is filled over the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int Ruler::thickness()
{
    return scaled(16);
}

void Ruler::setScale(int origin, int extent, double zoom)
{
    // An exact match of all three values skips the repaint that scrolling would otherwise trigger
    // again and again.
    if (origin == origin_ && extent == extent_ && zoom == zoom_)
        return;
    origin_ = origin;
    extent_ = extent;
    zoom_ = zoom;
    update();
}

void Ruler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool across = orientation_ == Qt::Horizontal;
    const int t = across ? height() : width();
    p.fillRect(rect(), palette().color(QPalette::Base).darker(103));
    const QColor ink = palette().color(QPalette::WindowText);
    const QFont font = FontSetting{QStringLiteral("Small Fonts"), 6, false, false, 0}.font();
    p.setFont(font);
    const QFontMetrics fm(font, this);
    p.setPen(ink);
    // The marks are computed from screen pixels per millimetre times the zoom, with the strip's
    // thickness passed in for their lengths.
    for (const RulerMark &m : rulerMarks(extent_, screenPixelsPerMm() * zoom_, t)) {
        const int at = origin_ + m.offset;
        // Marks more than 40 pixels beyond either end are skipped; the margin lets a label whose
        // mark lies just outside still show in part.
        if (at < -40 || at > (across ? width() : height()) + 40)
            continue;
        // A mark with label 0 is a plain tick that grows from the grid-side edge inward by its
        // length.
        if (m.label == 0) {
            if (across)
                p.drawLine(at, t - 1 - m.length, at, t - 2);
            else
                p.drawLine(t - 1 - m.length, at, t - 2, at);
            continue;
        }
        const QString text = QString::number(m.label);
        const int w = fm.horizontalAdvance(text);
        // On the top ruler a number ends just before its mark; on the left ruler it is centred on
        // the mark.
        if (across)
            p.drawText(QRect(at - w - 1, 0, w + 2, t - 1), Qt::AlignRight | Qt::AlignVCenter, text);
        else
            p.drawText(QRect(0, at - fm.height() / 2, t - 2, fm.height()), Qt::AlignCenter, text);
    }
    // The shadow line that closes the ruler towards the grid.
    p.setPen(palette().color(QPalette::Dark));
    if (across)
        p.drawLine(0, t - 1, width(), t - 1);
    else
        p.drawLine(t - 1, 0, t - 1, height());
}

} // namespace tessaro
