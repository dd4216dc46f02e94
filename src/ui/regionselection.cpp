/*
 * Tracks a rectangle of grid cells made by presses, drags and Ctrl+clicks, and emits changed()
 * whenever the stored rectangle differs. press() arms a drag, dragTo() stretches the rectangle
 * from anchor_, and release() reports whether a drag took place. span() and set() are the only
 * path that writes region_.
 */
#include "regionselection.h"

namespace tessaro {

RegionSelection::RegionSelection(std::function<bool()> allowed, QObject *parent)
    : QObject(parent)
    , allowed_(std::move(allowed))
{
}

void RegionSelection::press(const QPoint &cell)
{
    // Cells count from 1, so a press on column or row 0 or less arms nothing.
    pressed_ = allowed() && cell.x() > 0 && cell.y() > 0;
    dragging_ = false;
    anchor_ = cell;
}

bool RegionSelection::dragTo(const QPoint &cell)
{
    if (!pressed_ || cell.x() <= 0 || cell.y() <= 0)
        return dragging_;
    // Moving inside the pressed cell is not yet a drag, so a plain click stays a click.
    if (!dragging_ && cell == anchor_)
        return false;
    dragging_ = true;
    span(anchor_, cell);
    return true;
}

bool RegionSelection::release()
{
    const bool dragged = pressed_ && dragging_;
    pressed_ = false;
    dragging_ = false;
    return dragged;
}

void RegionSelection::spanTo(const QPoint &cursor, const QPoint &cell)
{
    span(marked() ? anchor_ : cursor, cell);
}

void RegionSelection::span(const QPoint &a, const QPoint &b)
{
    anchor_ = a;
    set(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
              QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
}

void RegionSelection::clip(int rows, int cols)
{
    // The rectangle is cut to the grid: (3,3)-(8,8) in a 5x5 grid becomes (3,3)-(5,5), and one
    // wholly outside becomes empty and so null.
    if (marked())
        set(region_.intersected(QRect(1, 1, cols, rows)));
}

void RegionSelection::clear()
{
    pressed_ = false;
    dragging_ = false;
    set(QRect());
}

void RegionSelection::set(const QRect &r)
{
    // Empty rectangles are stored as a null QRect, so marked() turns false, and an unchanged value
    // emits nothing.
    const QRect next = r.isEmpty() ? QRect() : r;
    if (next == region_)
        return;
    region_ = next;
    Q_EMIT changed();
}

} // namespace tessaro
