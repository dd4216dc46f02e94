#pragma once
// The grid's geometry in the pixels of its picture (cell size from the
// appearance, the puzzle's size), and the density the picture is drawn at.
// Plain numbers: files, printing and the windows all measure with it.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tessaro {

struct PuzzleDocument;
struct Appearance;
struct PictureRect;

struct GridGeometry
{
    int W = 25; // cell width
    int H = 25; // cell height
    int rows = 10;
    int cols = 10;
    QSize pictureSize() const { return QSize(cols * W + 3, rows * H + 3); }
    // Cell (r, c), 1-based: frames of neighbours share one pixel line.
    QRect cellRect(int r, int c) const { return QRect((c - 1) * W + 1, (r - 1) * H + 1, W + 1, H + 1); }
    // Cell under a picture point, clamped to the grid; (0, 0) left of/above it.
    QPoint cellAt(const QPoint &p) const;
};

GridGeometry geometryOf(const PuzzleDocument &doc, const Appearance &a);

// Device pixels per picture pixel of the grid picture and the number strip:
// the screen's device pixel ratio times the work area's zoom, so that lines
// and letters stay sharp on a high-density screen and when zoomed. 1 unless
// the window sets it.
void setGridPixelRatio(qreal ratio);
qreal gridPixelRatio();

// The frame of a picture's placement, in grid-picture pixels: the covered
// cells less their outer frame lines.
QRect pictureFrameRect(const GridGeometry &g, const PictureRect &r);
// A placement in cells, kept inside a grid of the given size.
PictureRect clampToGrid(PictureRect r, int rows, int cols);
// True when the placement is not empty and lies wholly inside the grid.
bool fitsGrid(const PictureRect &r, int rows, int cols);

} // namespace tessaro
