#pragma once
// The grid in print form: drawn by the grid painter with the print flags of
// the puzzle's type (letters only for a solution, black squares and numbers
// only with the grid, the ciphered grid with its starting word, Segreto's
// lone number 1), the picture laid over it, and for Senza schema the row and
// column numbers beside it. It paints onto any painter at the device's own
// resolution, so a PDF holds vector lines and a fine printer sharp ones.
// It works on its own copy of the puzzle: printing changes nothing.

#include "core/appearance.h"
#include "core/direction.h"
#include "core/puzzledocument.h"
#include "placement/wordsearch.h"
#include "printsetup.h"

#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

namespace tessaro {

class PrintGrid
{
public:
    // cursorCol and cursorRow from 1; the cursor's slot (the word drawn
    // in clear for Cifrato, Intarsio and Linotipia).
    PrintGrid(const PuzzleDocument &doc, const Appearance &look, const PrintSetup &setup, int cursorCol,
              int cursorRow, Direction cursorDir);

    // The highlighter's strokes of a word search, drawn over the letters
    // (width in picture pixels).
    void setStrokes(const QVector<Stroke> &strokes, int width);

    // The grid picture's size in its pixels (the screen's).
    QSize pictureSize() const;
    // Senza schema: the width of the number strip in picture pixels; else 0.
    int stripMargin() const { return strip_; }

    // Paints the grid into rect (device units of p) and, for Senza schema,
    // the numbers in the strip left of and above rect.
    void paint(QPainter &p, const QRectF &rect) const;
    // The grid (with its strip) as an image at dpi for a size of widthMm.
    QImage image(double widthMm, double dpi) const;

    // Black and white printing: colours as grey levels.
    static QColor grey(const QColor &c);
    static QImage greyImage(const QImage &img);

private:
    mutable PuzzleDocument doc_;
    Appearance look_;
    PrintSetup setup_;
    int cursorCol_, cursorRow_;
    Direction cursorDir_;
    int strip_ = 0;
    QVector<Stroke> strokes_;
    int strokeWidth_ = 1;
};

} // namespace tessaro
