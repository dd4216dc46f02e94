#pragma once
// The small typing aids of some variants in play mode: FillEqual (Cifrato:
// a letter goes into every cell of the same cipher number), MoveNext
// (Cruci Puzzle: typing a letter jumps to the next cell that holds it) and
// Suggerisci (Kakuro: one random empty cell is revealed).

#include "core/grid.h"

#include <QPoint>
#include <QString>
#include <random>

namespace tessaro {

// Writes letter into every cell whose cipher number equals that of cell
// (row, col); nothing when the cell has no number. True when any changed.
bool FillEqual(CellLayer &grid, const NumberLayer &cipher, int row, int col, const QString &letter);

// The next cell after (row, col), reading row by row and wrapping, whose
// solution letter is letter (case ignored), as (column, row) from 1; a
// null point when no cell holds it.
QPoint MoveNext(const CellLayer &solution, int row, int col, const QString &letter);

// Suggerisci: up to rows x cols random draws of a cell; the first empty
// one is returned as (column, row) from 1, a null point when none was met.
QPoint Suggerisci(const CellLayer &grid, std::mt19937_64 &random);

} // namespace tessaro
