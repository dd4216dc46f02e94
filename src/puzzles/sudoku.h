#pragma once
// Sudoku rules on a grid: the symbols of the 9 x 9 and 16 x 16 forms, the
// symbols still possible in a cell (Possibili), the aids of the word list,
// and the fill that places forced symbols pass after pass. Grids of other
// sizes have no rules: no symbol is possible and nothing is placed.

#include "core/grid.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tessaro {

// "123456789" for 9 rows and columns, "123456789ABCDEFG" for 16, else "".
QString sudokuSymbols(const CellLayer &grid);

// Check mode: true when symbol may be typed into cell (r, c): it belongs to
// the alphabet (case ignored) and is absent from the cell's row, column
// and box.
bool sudokuAllows(const CellLayer &grid, int r, int c, QChar symbol);

// The symbols still possible in cell (r, c), in symbol order.
QString sudokuPossibleSymbols(const CellLayer &grid, int r, int c);

// Status mode: the status text of cell (r, c) ("Possibili : 1 5 9 ", with
// " -" and the cell's symbol when it holds one; "SOLUZIONE IMPOSSIBILE"
// for an empty cell with no possible symbol; empty for other sizes). With
// ctrlHeld an empty cell with one possible symbol receives it: placed.
struct PossibiliResult
{
    QString status;
    bool placed = false;
    bool impossible = false; // an empty cell with no possible symbol
};
PossibiliResult Possibili(CellLayer &grid, int r, int c, bool ctrlHeld);

// The aids of the word list for cell (r, c): the symbols missing from the
// row, right-aligned in ColCount + 1 characters, then each symbol missing
// from the column on its own line, indented by the cell's column number.
QStringList sudokuAids(const CellLayer &grid, int r, int c);

// The fill (Ctrl+Enter): passes over the cells column by column while the
// previous pass placed a symbol and empty cells remain; while ctrlHeld
// answers true every empty cell with one possible symbol is filled.
struct SudokuFillHooks
{
    std::function<void()> yield;            // at each cell: let pending events run
    std::function<bool()> ctrlHeld;         // the Ctrl key is still down
    std::function<void(int r, int c)> placed; // a symbol was written
    std::function<bool()> stop;             // after each yield: end the fill now
};
struct SudokuFillResult
{
    enum Outcome {
        NotSudoku,   // a grid of another size: nothing done
        Impossible,  // an empty cell with no possible symbol (row, col)
        MoreThanOne, // nothing more is forced while Ctrl stays down (1098)
        Interrupted, // Ctrl was released, or the stop hook ended it (1099)
        Finished,    // no empty cell remains (1100)
    };
    Outcome outcome = NotSudoku;
    int row = 0;
    int col = 0;
    int placed = 0;
    int passes = 0;
};
SudokuFillResult SudokuFill(CellLayer &grid, const SudokuFillHooks &hooks);

} // namespace tessaro
