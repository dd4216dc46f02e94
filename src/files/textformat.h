#pragma once
// The ".txt" exchange form: the grid drawn with characters (the block
// character for black squares), an empty line, then the clue lists as shown
// on screen, the word list of a word search, or the grid's words of the
// Intarsio and Linotipia variants.

#include "puzzleformat.h"

#include <QStringList>

namespace tessaro {

class TextFormat final : public PuzzleFormat
{
public:
    QStringList extensions() const override { return {QStringLiteral("txt")}; }
    bool keepsEverything() const override { return false; }
    ReadOutcome readBytes(const QByteArray &data, PuzzleDocument &doc) const override;
    int checkWrite(const PuzzleDocument &) const override { return 0; }
    QByteArray writeBytes(const PuzzleDocument &doc) const override;
};

// At most this many grid rows can be read back (a grid of 50 rows cannot).
constexpr int kTextMaxCandidateRows = 49;

// The file's bytes for doc, with the block character, the clue headings and
// the "no clue" text of the options.
QByteArray SalvaTesto(const PuzzleDocument &doc);
// Reads a ".txt" file: size, CellGrid, clue arrays; a file with the word
// list marker line ("=Termini=") gives type 9 and WordSearchText.
ReadOutcome ImportaTxt(const QByteArray &data, PuzzleDocument &doc);

} // namespace tessaro
