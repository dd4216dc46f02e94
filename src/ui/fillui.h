#pragma once
// The autofill's side of the main window: the dead-end marks and the region
// marked for "Zona" laid over the grid, the guard that keeps the window still while a fill runs, the small
// dialog of the region to fill, and the autofill block of the options.

#include <QColor>
#include <QDialog>
#include <QObject>
#include <QRect>
#include <QVector>
#include <QWidget>
#include "core/gridgeometry.h"

#include <functional>

class QSpinBox;

namespace tessaro {

class PuzzleEditor;
class WorkArea;

// A transparent layer over the work area's viewport that draws marks on
// cells: it reads the cell geometry and the grid's place from the work area
// at each paint, follows scrolling and resizing, and never takes input.
class GridOverlay : public QWidget
{
    Q_OBJECT
public:
    // geometry: the cells' place in the grid picture, read at each paint.
    GridOverlay(WorkArea *area, std::function<GridGeometry()> geometry);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    // The viewport rectangle of the cells from first to last (column x,
    // row y, from 1), and the pen width that suits the zoom.
    QRect cellsRect(const GridGeometry &g, const QPoint &first, const QPoint &last) const;
    qreal penWidth(const GridGeometry &g) const;

    WorkArea *area_;
    std::function<GridGeometry()> geometry_;
};

// Marks over the grid: a frame around each slot that no word can fill.
class DeadEndOverlay : public GridOverlay
{
    Q_OBJECT
public:
    DeadEndOverlay(WorkArea *area, std::function<GridGeometry()> geometry);
    // The slots to mark, each as its first and last cell (column, row from 1).
    void setSlots(const QVector<QPair<QPoint, QPoint>> &slots);
    const QVector<QPair<QPoint, QPoint>> &markedSlots() const { return slots_; }
    // The marks' colour (red at first); other marks use the same layer kind.
    void setColor(const QColor &c) { color_ = c; update(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QVector<QPair<QPoint, QPoint>> slots_;
    QColor color_{220, 30, 30};
};

// The region marked with the mouse for "Zona": a dashed frame and a light
// tint over its cells.
class RegionOverlay : public GridOverlay
{
    Q_OBJECT
public:
    RegionOverlay(WorkArea *area, std::function<GridGeometry()> geometry);
    // Columns as x, rows as y, from 1; a null rectangle for none.
    void setRegion(const QRect &cells);
    QRect region() const { return region_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QRect region_;
};

// While a fill runs, the window handles its events (so that it repaints and
// the stop button answers) but takes no other input: keys, clicks and
// shortcuts are swallowed, Esc and Pause and a click on the stop button
// stop the fill, and closing the window is refused until it has ended.
class FillInputGuard : public QObject
{
    Q_OBJECT
public:
    FillInputGuard(QWidget *window, QWidget *stopButton, std::function<void()> stop);
    ~FillInputGuard() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *window_;
    QWidget *stopButton_;
    std::function<void()> stop_;
};

// "Zona da riempire": the rows and columns of the region to fill.
class FrmFillRegion : public QDialog
{
    Q_OBJECT
public:
    FrmFillRegion(QWidget *parent, int rows, int cols, const QRect &initial);
    // Columns as x, rows as y, from 1.
    QRect region() const;

private:
    QSpinBox *rowFrom_, *rowTo_, *colFrom_, *colTo_;
};

// The autofill settings as a block of the options dialog: minimum score,
// the ban list file and the dead-end marks switch. Changes are kept in the
// settings at once; changed is called after each.
QWidget *createFillOptions(QWidget *parent, std::function<void()> changed);

} // namespace tessaro
