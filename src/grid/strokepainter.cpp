/*
 * Sizes and draws word-search highlighter strokes: each stroke is a line between the centres of
 * its two cells, drawn in multiply mode so the letters stay visible.
 */
#include "strokepainter.h"
#include "gridpainter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tessaro {

int strokeWidth(int letterHeight, int wHighlighter)
{
    // Example: letters 30 px high at highlighter width 4 give 12 px; the result is never below 1.
    return std::max(1, int(std::lround(letterHeight * wHighlighter / 10.0)));
}

void paintStrokes(QPainter &p, const GridGeometry &g, const QVector<Stroke> &strokes, int width)
{
    if (strokes.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Multiplying keeps dark letters dark under a light stroke.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    auto centre = [&g](const QPoint &cell) {
        // Cells are 1-based, so with W = 20 the centre of column 1 lies at x = 11.
        return QPointF((cell.x() - 1) * g.W + g.W / 2 + 1, (cell.y() - 1) * g.H + g.H / 2 + 1);
    };
    for (const Stroke &s : strokes) {
        // A stroke without a valid colour falls back to yellow.
        QPen pen(s.color.isValid() ? s.color : QColor(Qt::yellow));
        pen.setWidth(std::max(1, width));
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(centre(s.from), centre(s.to));
    }
    p.restore();
}

} // namespace tessaro
