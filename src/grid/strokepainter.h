#pragma once
// The highlighter's strokes of a word search drawn over the grid, with the
// grid painting (the strokes themselves are found in placement/wordsearch).

#include "placement/wordsearch.h"

#include <QVector>

class QPainter;

namespace tessaro {

struct GridGeometry;

// Stroke width in pixels: the height of "A" in the grid font times the
// highlighter width in tenths, rounded.
int strokeWidth(int letterHeight, int wHighlighter);
// Draws the strokes over the grid, leaving the letters readable.
void paintStrokes(QPainter &p, const GridGeometry &g, const QVector<Stroke> &strokes, int width);

} // namespace tessaro
