#pragma once
// The "Tutto" button in the work area's corner and the miniature it shows
// while it is held: the whole grid at a tenth of its size at the window's
// bottom-right corner. Dragging over the miniature scrolls the grid there;
// releasing the button hides it.

#include <QImage>
#include <QPointer>
#include <QToolButton>

namespace tessaro {

class WorkArea;

class OverviewMiniature : public QWidget
{
    Q_OBJECT
public:
    explicit OverviewMiniature(WorkArea *area, QWidget *window);
    static constexpr int kScale = 10;
    // Places itself at the window's bottom-right corner with a fresh image.
    void popUp();
    // The content point (grid picture with its number strip) under a
    // global position, kept inside the miniature.
    QPoint contentPointAt(const QPoint &globalPos) const;
    // The miniature's rectangle on the screen.
    QRect globalRect() const;
    void refresh();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    WorkArea *area_;
    QImage image_;
};

class OverviewButton : public QToolButton
{
    Q_OBJECT
public:
    explicit OverviewButton(WorkArea *area);
    OverviewMiniature *miniature() const { return miniature_; }

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void follow(const QPoint &globalPos);
    WorkArea *area_;
    QPointer<OverviewMiniature> miniature_;
    bool held_ = false;
};

} // namespace tessaro
