#pragma once
// The ".ipuz" file, the open JSON format of crossword players and editors
// (crossword kind, version 2): size, the numbered puzzle grid with its
// blocks and cells outside the shape, the solution, the across and down
// clues, title, author and notes, in UTF-8. It keeps no appearance and no
// picture. Tessaro writes the variant it saved under a key of its own, so
// that a syllabic grid comes back as the same variant; a file of another
// program gets its variant from its cells.

#include "puzzleformat.h"

namespace tessaro {

class IpuzFormat final : public PuzzleFormat
{
public:
    QStringList extensions() const override { return {QStringLiteral("ipuz")}; }
    QString description() const override { return QStringLiteral("ipuz"); }
    bool keepsEverything() const override { return false; }
    bool keepsInformation() const override { return true; }
    ReadOutcome readBytes(const QByteArray &data, PuzzleDocument &doc) const override;
    // 1024 for a variant the crossword kind cannot hold (word lists, word
    // search, magic square, Segreto, Senza schema, Kakuro, Sudoku, Cifrato)
    // and for a Classico grid with cells cut out of it.
    int checkWrite(const PuzzleDocument &doc) const override;
    QByteArray writeBytes(const PuzzleDocument &doc) const override;
};

// Largest ".ipuz" file read: a 50 x 50 crossword with long clues takes a
// few hundred kilobytes.
constexpr qint64 kMaxIpuzFileSize = 4 * 1024 * 1024;

// The key under which the variant is written, and its values.
inline constexpr char kIpuzVariantKey[] = "io.github.tessaro:variant";

} // namespace tessaro
