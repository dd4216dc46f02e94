#pragma once
// The ".puz" file of Across Lite, the most common file of crossword solving
// apps: a binary header with checksums, the solution and the solver's grid
// one byte per cell, then title, author, copyright, the clues in the order
// of their numbers (across before down for the same number) and the notes,
// in ISO-8859-1. Cells of several letters go into the rebus sections. The
// format keeps no appearance, no picture and no variant: a grid read back
// gets its variant from its cells.

#include "puzzleformat.h"

#include <QByteArray>

namespace tessaro {

class PuzFormat final : public PuzzleFormat
{
public:
    QStringList extensions() const override { return {QStringLiteral("puz")}; }
    QString description() const override { return QStringLiteral("Across Lite"); }
    bool keepsEverything() const override { return false; }
    bool keepsInformation() const override { return true; }
    // A file whose checksums do not match is read all the same, with the
    // warning notice 1022; a scrambled (locked) solution is refused with
    // 1066 and 1022.
    ReadOutcome readBytes(const QByteArray &data, PuzzleDocument &doc) const override;
    // 1024 for a variant other than Classico and the syllabic ones, for cells
    // outside the shape and for text that ISO-8859-1 cannot hold; 1016 when
    // the grid is not completely filled (the solution must be whole).
    int checkWrite(const PuzzleDocument &doc) const override;
    QByteArray writeBytes(const PuzzleDocument &doc) const override;
};

// Largest ".puz" file read: the grids take at most 2 x 255 x 255 bytes.
constexpr qint64 kMaxPuzFileSize = 2 * 1024 * 1024;

} // namespace tessaro
