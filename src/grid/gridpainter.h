#pragma once
// Drawing the grid into its off-screen picture, the image that the work area
// shows and that printing reuses: the empty grid (SchemaDisegna), the
// contents (SchemaAggiorna) and the numbers. The cursor is not part of it.

#include "core/gridgeometry.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

class QPainter;

namespace tessaro {

struct PuzzleDocument;
struct Appearance;



// Prepares the picture for the grid's size (cleared, screen resolution set).
// Sizes are in picture pixels; the image holds gridPixelRatio() device
// pixels for each of them.
void PicResize(QImage &img, const GridGeometry &g);
// The picture's size in device pixels at gridPixelRatio().
QSize pictureDeviceSize(const GridGeometry &g);



// Every drawing routine comes in two forms: onto the grid picture, and onto
// any painter whose coordinates are the picture's pixels (its transform maps
// them to the device: a printer or a PDF gets vector lines and text at its
// own resolution).

// The empty grid; refreshes the MirrorGrid of the shaped variants.
void SchemaDisegna(QImage &img, PuzzleDocument &doc, const Appearance &a);
void SchemaDisegna(QPainter &p, PuzzleDocument &doc, const Appearance &a);
// The grid with its contents (black squares, letters, Kakuro sums).
void SchemaAggiorna(QImage &img, PuzzleDocument &doc, const Appearance &a, bool bLettere, bool bCaselle,
                    bool bTrasparente);
void SchemaAggiorna(QPainter &p, PuzzleDocument &doc, const Appearance &a, bool bLettere, bool bCaselle,
                    bool bTrasparente);
// A clue or cipher number in the corner of cell (r, c).
void drawCellNumber(QImage &img, const Appearance &a, const GridGeometry &g, int r, int c, int number,
                    bool letterFont = false);
void drawCellNumber(QPainter &p, const Appearance &a, const GridGeometry &g, int r, int c, int number,
                    bool letterFont = false);
// Many numbers at once: cells as (column, row).
void drawCellNumbers(QImage &img, const Appearance &a, const GridGeometry &g, const QVector<QPoint> &cells,
                     const QVector<int> &numbers);
void drawCellNumbers(QPainter &p, const Appearance &a, const GridGeometry &g, const QVector<QPoint> &cells,
                     const QVector<int> &numbers);

// Where a printed number starts in its cell: its digits' top-left corner
// from the cell's corner, in picture pixels.
QPointF printedNumberInset(const GridGeometry &g);

// The row and column numbers of "Senza schema", drawn on a strip that lies
// behind the grid and sticks out by margin on the left and at the top.
struct NumberStrip
{
    QImage image;
    int margin = 0;
    bool bold = false;
};
void drawNumberStrip(NumberStrip &strip, const PuzzleDocument &doc, const Appearance &a, const QSize &gridSize);
// The strip's texts onto a painter whose origin is the strip's top-left corner.
void drawNumberStrip(QPainter &p, const PuzzleDocument &doc, const Appearance &a, int margin, bool bold);
// The strip's margin: the width of "999" in its font, in picture pixels.
int numberStripMargin(const Appearance &a, bool bold);

QFont gridLetterFont(const Appearance &a);
QFont gridNumberFont(const Appearance &a);
QFont stripFont(const Appearance &a, bool bold);
// The picture's resolution (the screen's), in dots per metre.
int gridDotsPerMeter();
// A font for painter p whose point size comes out in picture pixels.
QFont onDevice(QFont f, const QPainter &p);

} // namespace tessaro
