/*
 * Maps between picture pixels and grid cells, builds the geometry from an appearance and a puzzle,
 * and keeps the process-wide pixel ratio the grid is drawn at.
 */
#include "gridgeometry.h"
#include "appearance.h"
#include "puzzledocument.h"

#include <algorithm>

namespace tessaro {

QPoint GridGeometry::cellAt(const QPoint &p) const
{
    // Cell sizes below 1 count as 1, which avoids a division by zero; e.g. with W 25, x 60 falls
    // in column 60/25 + 1 = 3.
    int c = p.x() / std::max(1, W) + 1;
    int r = p.y() / std::max(1, H) + 1;
    if (p.x() < 0)
        c = 1;
    if (p.y() < 0)
        r = 1;
    return QPoint(std::min(c, cols), std::min(r, rows));
}

GridGeometry geometryOf(const PuzzleDocument &doc, const Appearance &a)
{
    GridGeometry g;
    g.W = a.cellX;
    g.H = a.cellY;
    g.rows = doc.RowCount;
    g.cols = doc.ColCount;
    return g;
}

namespace {
qreal gPixelRatio = 1.0;
}

void setGridPixelRatio(qreal ratio)
{
    gPixelRatio = std::clamp(ratio, 0.25, 16.0);
}

qreal gridPixelRatio()
{
    return gPixelRatio;
}

QRect pictureFrameRect(const GridGeometry &g, const PictureRect &r)
{
    if (r.isEmpty())
        return QRect();
    // The offsets of 2 and the minus 1 leave out the frame lines around the covered cells; with W
    // 25, left 1 and width 2 give x 27 and a width of 49.
    return QRect(r.left * g.W + 2, r.top * g.H + 2, std::max(1, r.width * g.W - 1), std::max(1, r.height * g.H - 1));
}

PictureRect clampToGrid(PictureRect r, int rows, int cols)
{
    r.left = std::clamp(r.left, 0, std::max(0, cols));
    r.top = std::clamp(r.top, 0, std::max(0, rows));
    // Width and height are clamped after left and top, so the placement never reaches past the
    // last column or row.
    r.width = std::clamp(r.width, 0, cols - r.left);
    r.height = std::clamp(r.height, 0, rows - r.top);
    return r;
}

bool fitsGrid(const PictureRect &r, int rows, int cols)
{
    // The sums are taken in qint64 so that a large left plus width cannot overflow int.
    return !r.isEmpty() && r.left >= 0 && r.top >= 0 && qint64(r.left) + r.width <= cols &&
           qint64(r.top) + r.height <= rows;
}

} // namespace tessaro
