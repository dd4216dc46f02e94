#pragma once
// Numbering and word slots: which cells begin an across or a down word, the
// clue numbers, the skeleton of the two clue lists, and the lookups through
// which every other part reads a slot (GetWord, GetNumber, GetPrimo).
// These are pure functions of the grid; drawing the numbers is the painter's.

#include "core/direction.h"
#include "core/variant.h"
#include "core/grid.h"

#include <QPoint>
#include <QString>
#include <QVector>

namespace tessaro {

struct PuzzleDocument;

struct NumberedCell
{
    int row = 0;
    int col = 0;
    int number = 0;
    bool across = false;
    bool down = false;
};

struct NumberingResult
{
    NumberLayer numbers;          // number of each cell, 0 where none
    QVector<int> acrossNumbers;   // entries of the across list, in order
    QVector<int> downNumbers;     // entries of the down list, in order
    QVector<NumberedCell> cells;  // where numbers are drawn (all variants)
    bool numbered = true;         // false for the variants that are not numbered
};

// Whether a type is numbered at all (Cruci Puzzle, Sudoku, Kakuro with
// automatic sums are not).
bool isNumberedType(Variant type, bool kakuroSumsAsClues);

// The full numbering of a grid. scan is the grid that is read: the
// MirrorGrid in Cruci forma, the CellGrid otherwise.
NumberingResult computeNumbering(const CellLayer &scan, Variant type, bool kakuroSumsAsClues);

// The locate pass: the cell (column, row) of the num-th start cell, or (0, 0).
QPoint locateNumber(const CellLayer &scan, Variant type, int num);

// Text of the slot of direction modus through cell (column x, row y), 1-based.
// Empty cells read "?", blank-marked cells their backspace character.
// firstCell receives the (column, row) where the slot starts.
QString GetWord(const CellLayer &arr, Direction modus, int x, int y, QPoint *firstCell = nullptr);
// The layer the cursor's word is read from: the MirrorGrid of a shaped
// design (Cruci forma, Linotipia), else the CellGrid.
const CellLayer &wordSourceOf(const PuzzleDocument &doc);
// Cells of that slot as (column, row), in reading order.
QVector<QPoint> slotCells(const CellLayer &arr, Direction modus, int x, int y);

// Clue number of the slot of direction dir through the cursor cell (0-based
// column cx, row cy): -1 on a black or deleted cell, 0 when the slot's first
// cell has no number.
int GetNumber(const CellLayer &arr, const NumberLayer &numbers, Variant type, int cx, int cy, Direction dir);
// (column, row) of the first cell carrying num, or (0, 0).
QPoint GetPrimo(const NumberLayer &numbers, int num);

// The clue-list entry text "12. " / "12. clue".
QString clueEntry(int number, const QString &clue = QString());
// Number and clue of an entry (the text up to and after the first ". ").
int entryNumber(const QString &entry);
QString entryClue(const QString &entry);
// Position of the first entry beginning with "<number>. ", or -1.
int findEntry(const QStringList &list, int number);

} // namespace tessaro
