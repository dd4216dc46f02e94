#pragma once
// Drawing the grid into its off-screen picture, the image that the work area
// shows and that printing reuses: the empty grid (SchemaDisegna), the
// contents (SchemaAggiorna) and the numbers. The cursor is not part of it.

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

namespace tessaro {

struct PuzzleDocument;
struct Appearance;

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

// Prepares the picture for the grid's size (cleared, screen resolution set).
// Sizes are in picture pixels; the image holds gridPixelRatio() device
// pixels for each of them.
void PicResize(QImage &img, const GridGeometry &g);

// Device pixels per picture pixel of the grid picture and the number strip:
// the screen's device pixel ratio, so that lines and letters stay sharp on a
// high-density screen. 1 unless the window sets it.
void setGridPixelRatio(qreal ratio);
qreal gridPixelRatio();

// The empty grid; refreshes the MirrorGrid of the shaped variants.
void SchemaDisegna(QImage &img, PuzzleDocument &doc, const Appearance &a);
// The grid with its contents (black squares, letters, Kakuro sums).
void SchemaAggiorna(QImage &img, PuzzleDocument &doc, const Appearance &a, bool bLettere, bool bCaselle,
                    bool bTrasparente);
// A clue or cipher number in the corner of cell (r, c).
void drawCellNumber(QImage &img, const Appearance &a, const GridGeometry &g, int r, int c, int number,
                    bool letterFont = false);
// Many numbers at once: cells as (column, row).
void drawCellNumbers(QImage &img, const Appearance &a, const GridGeometry &g, const QVector<QPoint> &cells,
                     const QVector<int> &numbers);

// The row and column numbers of "Senza schema", drawn on a strip that lies
// behind the grid and sticks out by margin on the left and at the top.
struct NumberStrip
{
    QImage image;
    int margin = 0;
    bool bold = false;
};
void drawNumberStrip(NumberStrip &strip, const PuzzleDocument &doc, const Appearance &a, const QSize &gridSize);

QFont gridLetterFont(const Appearance &a);
QFont gridNumberFont(const Appearance &a);

} // namespace tessaro
