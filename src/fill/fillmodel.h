#pragma once
// FillModel: the word slots of a grid as the autofill sees them. A slot is
// a run of two or more cells between black squares, void cells and the
// edges, read as SetWord writes it: one letter per cell, two in the
// two-letter variant, three in the three-letter variant. Cells shared by an
// across and a down slot become letter links: the letters at the two
// positions must agree. Letters already in the grid fix their positions.
//
// Slots are derived from the grid on demand, like every other reader of
// slots in the program; nothing here is stored with the puzzle.

#include "core/direction.h"
#include "core/variant.h"
#include "core/grid.h"

#include <QPoint>
#include <QString>
#include <vector>

namespace tessaro {

// Whether a variant offers the autofill: the ones with word slots written
// the way SetWord writes them. Cruci Puzzle, Kakuro and Sudoku have no
// slots; the syllabic variant takes no word from a list (SetWord refuses it).
bool fillSupportedType(Variant puzzleType);
// Letters per cell for the fill (2 Biletterale, 3 Triletterale, else 1).
int fillLettersPerCell(Variant puzzleType);

struct FillSlot
{
    Direction dir = Direction::Across;
    int row = 0, col = 0; // first cell, from 1
    int cells = 0;
    int length = 0;       // letters: cells x letters per cell
    int number = 0;       // clue number of the first cell, 0 when none
    std::vector<QPoint> cellPos; // (column, row) of each cell, in reading order
    // Letter code (wildcard.h) fixed at each letter position, -1 when empty.
    std::vector<qint8> fixed;
    bool complete = false;  // every cell holds letters: the word is in place
    bool malformed = false; // a cell holds something no word can match
    QString placed;         // the word in place when complete (lower case)
};

// One letter position of a slot.
struct SlotLetter
{
    int slot = -1;
    int pos = -1;
};

struct FillModel
{
    int rows = 0, cols = 0;
    Variant puzzleType = Variant::Classico;
    int perCell = 1;
    std::vector<FillSlot> slots;
    // For each slot and letter position, the other positions that must hold
    // the same letter (the crossing slot's position, or in the magic square
    // the transposed cell's).
    std::vector<std::vector<std::vector<SlotLetter>>> links;
    // Slot through cell (row r, column c) in each direction, or -1:
    // slotAt[((r-1)*cols + (c-1))*2 + listIndex(dir)].
    std::vector<int> slotAt;

    int slotThrough(int r, int c, Direction dir) const
    {
        if (r < 1 || c < 1 || r > rows || c > cols)
            return -1;
        return slotAt[size_t(((r - 1) * cols + (c - 1)) * 2 + listIndex(dir))];
    }
    // Slots sharing a letter with slot s (each once).
    std::vector<int> crossers(int s) const;
};

// Builds the model of grid for a puzzle type. numbers, when given and of
// the grid's size, names the slots (the NumberGrid); otherwise slots are
// numbered as the numbering pass would number them.
FillModel buildFillModel(const CellLayer &grid, Variant puzzleType, const NumberLayer *numbers = nullptr);

// Writes word (lower case, slot.length letters) into the slot's cells of
// grid, in capitals, grouped by letters per cell.
void writeSlotWord(CellLayer &grid, const FillModel &model, int slot, const QString &word);

} // namespace tessaro
