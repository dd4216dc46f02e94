#pragma once
// The words of the grid (CercaNuoviTermini): every run of cells of a row
// (then of a column) between black squares and void cells. The new-terms
// scan, the statistics, printing and the word lists of Intarsio and
// Linotipia collect them; the find mode locates a word in the grid.

#include "core/direction.h"
#include "core/grid.h"

#include <QPoint>
#include <QString>
#include <QStringList>

namespace tessaro {

struct GridRun
{
    QString text;   // letters; an empty cell adds a space
    int cells = 0;  // cells that added a letter, a digit or a space
    int row = 0;    // first cell, from 1
    int col = 0;
    Direction dir = Direction::Across; // a row run or a column run
};

// Every run, rows first then columns. withIncomplete keeps the runs with
// empty cells (statistics, printing); otherwise runs of one character or
// with an empty cell are dropped (the new-terms scan).
QList<GridRun> collectGridRuns(const CellLayer &grid, bool withIncomplete);
// The texts of the runs longer than one character (the word-list mode).
QStringList gridWords(const CellLayer &grid, bool withIncomplete);
// The first run that matches pattern (a word or a wildcard pattern, case
// ignored); false when none.
bool findWordInGrid(const CellLayer &grid, const QString &pattern, GridRun *found);

} // namespace tessaro
