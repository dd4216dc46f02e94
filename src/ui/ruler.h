#pragma once
// One of the work area's two rulers ("Righelli"): a strip along the top or
// the left of the grid, in millimetres from the grid picture's edge, that
// follows the scrolling.

#include <QWidget>

namespace tessaro {

class Ruler : public QWidget
{
    Q_OBJECT
public:
    Ruler(Qt::Orientation orientation, QWidget *parent = nullptr);
    // The grid picture's edge in the ruler's own coordinates, how far the
    // grid (or the Senza schema number strip) extends from it, and the
    // work area's zoom (a millimetre of the grid is zoom times as long).
    void setScale(int origin, int extent, double zoom = 1.0);
    double zoom() const { return zoom_; }
    int origin() const { return origin_; }
    int extent() const { return extent_; }
    static int thickness();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Qt::Orientation orientation_;
    int origin_ = 0;
    int extent_ = 0;
    double zoom_ = 1.0;
};

} // namespace tessaro
