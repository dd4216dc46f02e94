#pragma once
// "Impaginazione automatica": the page laid out the way a magazine lays out
// a puzzle, with nothing placed by hand. Given the paper, its printable area,
// the grid and the clue texts, it picks the cell size (6 to 9 mm where the
// page allows it), the grid's place (centred over the clues, or at the top
// left with clue columns beside it and below it) and the clue columns (two
// to four, the largest type from 10 pt down that lets the puzzle fit one
// page, never under 7 pt), with the columns balanced. A puzzle that cannot
// fit one page goes on over the following pages with its heading repeated.
// The word-list variants lay their list in the same columns; the number
// puzzles (Sudoku, Kakuro) have their grid centred.

#include "printpuzzle.h"

namespace tessaro {

// What the automatic layout chose, for the tests and the set-up's notice.
struct AutoLayoutChoice
{
    double cellMm = 0;
    double fontPt = 0;
    int columns = 0;       // below the grid
    int besideColumns = 0; // beside the grid
    int pages = 0;
};

PrintLayout layoutPuzzleAutomatic(const PrintSource &src, PrintSetup &setup, const PageGeometry &geometry,
                                  bool forPrinter, AutoLayoutChoice *choice = nullptr);

} // namespace tessaro
