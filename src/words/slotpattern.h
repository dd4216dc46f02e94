#pragma once
// From the slot at the cursor to a search pattern: what a double click on a
// cell (or "Trova termine") puts into the search box before it presses the
// run button. The window reads the slot with GetWord and the key state;
// this turns them into the pattern, or says that the selection is invalid.

#include "core/variant.h"
#include <QString>

namespace tessaro {

struct SlotPatternInput
{
    QString slotText;           // GetWord: letters, "?" for empty cells, chr(8) for blank-marked ones
    Variant puzzleType = Variant::Classico;
    bool playMode = false;
    bool ctrl = false, shift = false, alt = false;
    bool cursorCellBlocked = false; // the cursor cell is a black square or a void cell
};

struct SlotPattern
{
    enum Kind {
        Search,           // put pattern into the search box and press the run button
        InvalidSelection, // status message 1030 and a beep
        Nothing,          // Alt or Shift without Ctrl, or a syllabic slot of one cell
    };
    Kind kind = Nothing;
    QString pattern;
};

SlotPattern slotSearchPattern(const SlotPatternInput &input);

} // namespace tessaro
