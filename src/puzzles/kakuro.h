#pragma once
// Kakuro rules on the document: the runs of digit cells and their sums, the
// digit combinations that can fill the cursor's run (shown in the word list
// on every cursor move), and the text a double click on a run hands to the
// combination search.

#include "core/direction.h"

#include <QString>
#include <QStringList>

namespace tessaro {

struct PuzzleDocument;

// The combination list of the run through the cursor cell (column x and
// row y from 0, direction dir): a header "target/cells", an empty line and
// one line per combination that fits, with its mark. shown is false when
// the run is shorter than two cells or has no target; the list is then
// empty and the status counter cleared.
struct KakuroList
{
    QStringList lines;
    int count = 0;   // combination lines
    bool shown = false;
    QString status;  // "2  Combinazioni", empty when not shown
};
KakuroList KakuroCombinationList(const PuzzleDocument &doc, bool sumsAsClues, int x, int y, Direction dir);

// The sum a run must make: with sums as clues the clue text of its entry
// when that is a whole number, otherwise the digit sum of runText.
int kakuroTarget(const PuzzleDocument &doc, bool sumsAsClues, int x, int y, Direction dir, const QString &runText);

// The search text of a double click on a run: its length, "=|" and its
// digits sorted ascending ("3=|15").
QString kakuroRunSearchText(const PuzzleDocument &doc, int x, int y, Direction dir);

// A combination as shown: its digits each followed by a space ("1 2 3 ").
QString spacedDigits(const QString &digits);

} // namespace tessaro
