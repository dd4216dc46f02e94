/*
 * Shares the colour dialog's sixteen custom colours with the CUSTOM_COLORS settings section, and
 * draws a tool button that shows a colour: a click opens that dialog, while pressing it and
 * dragging outside its window shows the screen pixel under the pointer and takes it on release.
 */
#include "colorpicker.h"
#include "core/appearance.h"
#include "core/wrini.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace tessaro {

QColor customColor(int i)
{
    // With no stored value, or one outside 0..16777215, entry i gets 16777215 - i * 1052688:
    // 16777215 for i = 0, 14671839 for i = 2.
    const qint64 def = 16777215 - qint64(i) * 1052688;
    const int v = WRini::instance().readInt(QStringLiteral("CUSTOM_COLORS"), QString::number(i), int(def));
    return colorFromRgbInt(v < 0 || v > 16777215 ? def : v);
}

bool chooseColor(QWidget *parent, QColor &color)
{
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, customColor(i));
    const QColor c = QColorDialog::getColor(color, parent);
    if (!c.isValid())
        return false;
    // Custom colours are written back only after a confirmed choice, so edits made to them are
    // lost on cancel.
    WRini &ini = WRini::instance();
    ini.beginBatch();
    for (int i = 0; i < 16; ++i)
        ini.write(QStringLiteral("CUSTOM_COLORS"), QString::number(i),
                  QString::number(rgbIntFromColor(QColorDialog::customColor(i))));
    ini.endBatch();
    color = c;
    return true;
}

ColorSwatch::ColorSwatch(const QString &caption, QWidget *parent)
    : QToolButton(parent)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMinimumWidth(150);
    // Without tracking, move events come only while a mouse button is held, which is when a drag
    // can be under way.
    setMouseTracking(false);
}

void ColorSwatch::setColor(const QColor &c)
{
    color_ = c;
    shown_ = c;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.text.clear(); // the caption is drawn beside the colour below
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    const int h = height() - 8;
    // The swatch is as tall as the button less 8 and half again as wide; at height 30 it is 33 by
    // 22 at (4,4), and the caption starts at x 44.
    const QRect sw(4, 4, h * 3 / 2, h);
    p.fillRect(sw, shown_);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(sw.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(rect().adjusted(sw.right() + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void ColorSwatch::mousePressEvent(QMouseEvent *e)
{
    dragging_ = true;
    outside_ = false;
    QToolButton::mousePressEvent(e);
}

void ColorSwatch::mouseMoveEvent(QMouseEvent *e)
{
    if (!dragging_)
        return;
    const QPoint g = e->globalPosition().toPoint();
    QWidget *dialog = window();
    outside_ = !dialog->frameGeometry().contains(g);
    if (outside_) {
        // grabWindow takes screen-local coordinates, so the global point is shifted by the
        // screen's origin; a point on no screen keeps the last colour shown.
        if (QScreen *s = QGuiApplication::screenAt(g)) {
            const QImage px = s->grabWindow(0, g.x() - s->geometry().x(), g.y() - s->geometry().y(), 1, 1).toImage();
            if (!px.isNull())
                shown_ = px.pixelColor(0, 0);
        }
    } else {
        shown_ = color_;
    }
    update();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *e)
{
    const bool wasDragging = dragging_;
    dragging_ = false;
    // The base release handler is not called, so the pressed look is cleared here.
    setDown(false);
    if (wasDragging && outside_) {
        outside_ = false;
        color_ = shown_;
        update();
        Q_EMIT colorChosen(color_);
        return;
    }
    shown_ = color_;
    if (rect().contains(e->position().toPoint())) {
        QColor c = color_;
        if (chooseColor(this, c)) {
            setColor(c);
            Q_EMIT colorChosen(c);
        }
    }
    update();
}

} // namespace tessaro
