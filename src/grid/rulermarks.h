#pragma once
// The marks of the work area's rulers: millimetres measured from the grid
// picture's edge, a tick every millimetre, a longer one every fifth and the
// centimetre number instead of every tenth. Computed apart from the widget
// that draws them, so that they can be checked without a window.

#include <QVector>

namespace tessaro {

struct RulerMark
{
    int offset = 0; // from the grid picture's edge, in pixels
    int length = 0; // tick length; 0 for a centimetre number
    int label = 0;  // centimetres, on every tenth millimetre
};

// Screen pixels per millimetre at the program's scale.
double screenPixelsPerMm();

// The marks along extent pixels (the grid picture's width or height) on a
// ruler thickness pixels thick.
QVector<RulerMark> rulerMarks(int extent, double pixelsPerMm, int thickness);

} // namespace tessaro
