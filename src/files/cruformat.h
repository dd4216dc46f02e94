#pragma once
// The ".cru" file of the Lumetta crossword program: the grid as lines of
// letters and spaces, then the across and down clues, each under the number
// of its word's first cell counted row by row over the whole grid.

#include "puzzleformat.h"

#include <QStringList>

namespace tessaro {

class CruFormat final : public PuzzleFormat
{
public:
    QStringList extensions() const override { return {QStringLiteral("cru")}; }
    bool keepsEverything() const override { return false; }
    ReadOutcome readBytes(const QByteArray &data, PuzzleDocument &doc) const override;
    // 1024 unless a Classico without picture, 1025 past 13 rows or 14
    // columns, 1016 when the grid is not completely filled.
    int checkWrite(const PuzzleDocument &doc) const override;
    QByteArray writeBytes(const PuzzleDocument &doc) const override;
};

constexpr int kCruMaxRows = 13;
constexpr int kCruMaxCols = 14;

// The grid rows as written: one character per cell, a space for a black or
// deleted cell. False when a cell is empty or holds more than one character.
bool cruRows(const PuzzleDocument &doc, QStringList &rows);

// The file's bytes (the grid must pass cruRows).
QByteArray SalvaCru(const PuzzleDocument &doc);
// Reads a ".cru" file: size, CellGrid and the clue arrays; the type is 0.
ReadOutcome ImportaCru(const QByteArray &data, PuzzleDocument &doc);

} // namespace tessaro
