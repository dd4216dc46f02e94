#pragma once
// The region marked on the grid with the mouse for "Riempimento automatico
// > Zona": a rectangle of cells dragged across with the left button, or
// spanned from the cursor to a cell Ctrl+clicked (further Ctrl+clicks move
// the corner opposite the first). Esc or a plain click
// clears it; a new or resized puzzle drops it. The grid input feeds it,
// the fill reads it, an overlay draws it.

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

namespace tessaro {

class RegionSelection : public QObject
{
    Q_OBJECT
public:
    // allowed: whether the puzzle shown takes a region now (design mode of
    // a variant with autofill); asked at each press.
    explicit RegionSelection(std::function<bool()> allowed, QObject *parent = nullptr);

    // The marked cells: columns as x, rows as y, from 1; null when none.
    QRect region() const { return region_; }
    bool marked() const { return !region_.isNull(); }

    // The left button went down on a cell (column x, row y): a drag may start.
    void press(const QPoint &cell);
    // The pointer, button held, is over cell: once it leaves the cell
    // pressed the rectangle follows it. True while a drag is under way.
    bool dragTo(const QPoint &cell);
    // The button came up: true when it ended a drag (the click is not a
    // click then).
    bool release();
    bool pressed() const { return pressed_; }

    // Marks the rectangle with corners a and b; a is the fixed corner.
    void span(const QPoint &a, const QPoint &b);
    // A Ctrl+click on cell: the rectangle from the fixed corner of the
    // region marked, or from cursor when none is, to cell.
    void spanTo(const QPoint &cursor, const QPoint &cell);
    // Keeps the mark inside a grid of rows x cols (after a size change).
    void clip(int rows, int cols);
    void clear();
    bool allowed() const { return allowed_ && allowed_(); }

Q_SIGNALS:
    void changed();

private:
    void set(const QRect &r);

    std::function<bool()> allowed_;
    QRect region_;
    QPoint anchor_;
    bool pressed_ = false;
    bool dragging_ = false;
};

} // namespace tessaro
