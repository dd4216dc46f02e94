/*
 * Shows a tenth-size picture of the work area while the corner button is held down. On press, the
 * button creates the miniature once, refreshes its image and places it at the window's
 * bottom-right corner. Moves while held keep the pointer on the miniature and scroll the work area
 * to the matching point. Release hides it and gives focus back to the grid.
 */
#include "overview.h"
#include "workarea.h"
#include "core/options.h"

#include <QCursor>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

namespace tessaro {

OverviewMiniature::OverviewMiniature(WorkArea *area, QWidget *window)
    : QWidget(window)
    , area_(area)
{
    setObjectName(QStringLiteral("PicTutto"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The miniature lets the mouse pass through, so moves and the release keep reaching the button
    // that took the press.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void OverviewMiniature::refresh()
{
    image_ = area_->contentImage(1.0 / kScale);
    if (isVisible())
        popUp();
}

void OverviewMiniature::popUp()
{
    if (image_.isNull())
        image_ = area_->contentImage(1.0 / kScale);
    // One pixel of border on each side explains the extra 2: a 100×60 image gives a 102×62 widget.
    const QSize size = image_.deviceIndependentSize().toSize() + QSize(2, 2);
    QWidget *w = parentWidget();
    const int margin = scaled(4);
    setGeometry(w->width() - size.width() - margin, w->height() - size.height() - margin, size.width(), size.height());
    raise();
    show();
    update();
}

QRect OverviewMiniature::globalRect() const
{
    // The offset (1,1) skips the border, so the rectangle covers the image only.
    return QRect(mapToGlobal(QPoint(1, 1)), image_.deviceIndependentSize().toSize());
}

QPoint OverviewMiniature::contentPointAt(const QPoint &globalPos) const
{
    const QRect r = globalRect();
    const QPoint inside(std::clamp(globalPos.x(), r.left(), r.right()), std::clamp(globalPos.y(), r.top(), r.bottom()));
    // A pointer 7 pixels right of and 3 below the image's corner maps to content point (70, 30).
    // Outside points are first clamped to the image's edge.
    return (inside - r.topLeft()) * kScale;
}

void OverviewMiniature::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawImage(QPoint(1, 1), image_);
    // The part of the grid the work area shows.
    const QRect seen = area_->visibleContentRect();
    // The visible rectangle is divided by kScale and shifted one pixel past the border. It is then
    // clipped to the inside of the border.
    const QRectF r(1 + seen.x() / double(kScale), 1 + seen.y() / double(kScale), seen.width() / double(kScale),
                   seen.height() / double(kScale));
    p.setPen(QPen(QColor(220, 0, 0), 1));
    p.drawRect(r.intersected(QRectF(rect()).adjusted(0, 0, -1, -1)));
}

OverviewButton::OverviewButton(WorkArea *area)
    : QToolButton(area)
    , area_(area)
{
    setObjectName(QStringLiteral("CmdTutto"));
    setText(QStringLiteral("Tutto"));
    setToolTip(QStringLiteral("Tutto"));
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
    // The corner is as small as a scroll bar is thick: a drawn miniature
    // says what the button does; the caption stays as its tool tip.
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    const int side = 16;
    // The icon is drawn at twice its 16 logical pixels with ratio 2, so it stays sharp on
    // high-density screens.
    QPixmap icon(side * 2, side * 2);
    icon.setDevicePixelRatio(2);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette().color(QPalette::ButtonText), 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(QRectF(1.5, 1.5, side - 3, side - 3));
    p.setPen(QPen(QColor(220, 0, 0), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.5, 4.5, 6, 5));
    p.end();
    setIcon(QIcon(icon));
    setIconSize(QSize(side - 4, side - 4));
}

void OverviewButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QToolButton::mousePressEvent(e);
        return;
    }
    setDown(true);
    held_ = true;
    if (!miniature_)
        miniature_ = new OverviewMiniature(area_, window());
    miniature_->refresh();
    miniature_->popUp();
    e->accept();
}

void OverviewButton::follow(const QPoint &globalPos)
{
    if (!miniature_ || !miniature_->isVisible())
        return;
    // The pointer stays on the miniature while the button is held.
    const QRect r = miniature_->globalRect();
    // Only a pointer outside the miniature is moved back to the nearest point inside.
    if (!r.contains(globalPos)) {
        const QPoint kept(std::clamp(globalPos.x(), r.left(), r.right()), std::clamp(globalPos.y(), r.top(), r.bottom()));
        QCursor::setPos(kept);
    }
    area_->scrollContentTo(miniature_->contentPointAt(globalPos));
    miniature_->update();
}

void OverviewButton::mouseMoveEvent(QMouseEvent *e)
{
    // Moves without a left press are ignored.
    if (held_)
        follow(e->globalPosition().toPoint());
    e->accept();
}

void OverviewButton::mouseReleaseEvent(QMouseEvent *e)
{
    // Releases that did not start with a held left press go to the normal button handling.
    if (!held_) {
        QToolButton::mouseReleaseEvent(e);
        return;
    }
    held_ = false;
    setDown(false);
    if (miniature_)
        miniature_->hide();
    area_->focusGrid();
    e->accept();
}

} // namespace tessaro
