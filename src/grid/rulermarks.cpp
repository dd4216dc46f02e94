/*
 * Computes the millimetre tick marks of the work area's rulers, and the screen density they are
 * measured in.
 */
#include "rulermarks.h"
#include "core/options.h"

#include <cmath>

namespace tessaro {

double screenPixelsPerMm()
{
    // Assumes 96 pixels per inch times the program's scale factor; at factor 1 that is about 3.78
    // pixels per millimetre.
    return 96.0 * ScaleFactor() / 25.4;
}

QVector<RulerMark> rulerMarks(int extent, double pixelsPerMm, int thickness)
{
    QVector<RulerMark> marks;
    if (extent <= 0 || pixelsPerMm <= 0)
        return marks;
    // The small epsilon keeps an exact multiple from losing its last mark to rounding: 37.795 px
    // at 3.7795 px/mm gives 10 marks.
    const int count = int(std::floor(extent / pixelsPerMm + 1e-9));
    marks.reserve(count);
    for (int mm = 1; mm <= count; ++mm) {
        RulerMark m;
        m.offset = int(std::lround(mm * pixelsPerMm));
        // Every tenth millimetre carries only a label, and its length stays 0.
        if (mm % 10 == 0)
            m.label = mm / 10;
        else
            m.length = mm % 5 == 0 ? thickness / 2 : thickness / 3;
        marks << m;
    }
    return marks;
}

} // namespace tessaro
