#pragma once
// Edits of the grid's structure rather than its letters: black squares and
// deleted cells under the six symmetry modes, the bulk commands of the grid
// menu, and adding or removing rows and columns. Pure functions of the
// document; the editor records undo steps and renumbers around them.

#include "core/variant.h"
#include "core/appearance.h"
#include "core/grid.h"

#include <QPoint>
#include <QVector>

namespace tessaro {

struct PuzzleDocument;

// Cells written by a symmetric edit of (r, c), the edited cell first, as
// (row, column); partners outside the grid are left out.
QVector<QPoint> symmetryCells(int mode, int rows, int cols, int r, int c);
// Writes value into (row YY, column xx) and its partners.
void SetSimmetria(CellLayer &grid, int mode, const QString &value, int xx, int YY);

// "Riempie vuote": every empty cell becomes a black square; true when any did.
bool fillEmpties(CellLayer &grid);
// "Cancella vuote": every "" cell becomes deleted (or, when there is none,
// every blank-marked cell); true when any changed.
bool eraseEmpties(CellLayer &grid);
// "Cancella lettere": letters and numbers become empty (filler in Cruci Puzzle).
bool eraseLetters(CellLayer &grid, Variant puzzleType);
// "Cancella nere": black squares become empty (filler in Cruci Puzzle,
// deleted in Quadrato magico).
bool eraseBlacks(CellLayer &grid, Variant puzzleType);

// Adds (delta 1) or removes (delta -1) a row or a column at the bottom or the
// right edge within 3..50; false when the count is already at its limit.
bool changeRows(PuzzleDocument &doc, int delta);
bool changeCols(PuzzleDocument &doc, int delta);

} // namespace tessaro
