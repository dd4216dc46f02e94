#pragma once
// A booklet: several puzzles in one file, each starting on a new page with
// the automatic layout, their solutions gathered on the last pages under
// the puzzles' titles, the pages numbered in the footer.

#include "printpuzzle.h"

#include <QVector>

namespace tessaro {

struct BookletPuzzle
{
    PrintSource source;
    PrintSetup setup;  // the puzzle's own (its variant's print selection, its clue font)
    QString title;     // under its solution: the title, or the file's name
};

PrintLayout layoutBooklet(QVector<BookletPuzzle> &puzzles, const PageGeometry &geometry, bool forPrinter);

// Appends the pages of from after those of to (fonts and pictures merged).
void appendPages(PrintPages &to, const PrintPages &from);

} // namespace tessaro
