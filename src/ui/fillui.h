#pragma once
// The autofill's side of the main window: the dead-end marks laid over the
// grid, the guard that keeps the window still while a fill runs, the small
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

// Marks over the grid: a frame around each slot that no word can fill.
// A transparent layer over the work area's viewport; it reads the cell
// geometry and the grid's place from the work area and never takes input.
class DeadEndOverlay : public QWidget
{
    Q_OBJECT
public:
    // geometry: the cells' place in the grid picture, read at each paint.
    DeadEndOverlay(WorkArea *area, std::function<GridGeometry()> geometry);
    // The slots to mark, each as its first and last cell (column, row from 1).
    void setSlots(const QVector<QPair<QPoint, QPoint>> &slots);
    const QVector<QPair<QPoint, QPoint>> &markedSlots() const { return slots_; }
    // The marks' colour (red at first); other marks use the same layer kind.
    void setColor(const QColor &c) { color_ = c; update(); }

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    WorkArea *area_;
    std::function<GridGeometry()> geometry_;
    QVector<QPair<QPoint, QPoint>> slots_;
    QColor color_{220, 30, 30};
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
