#pragma once
// The program's own puzzle file: ".scm" for puzzles and ".tcm" for models,
// with the same content. Version 2 is read and written; the older version 1,
// which has no header, is still read.

#include "puzzleformat.h"
#include "core/puzzledocument.h"

namespace tessaro {

class ScmFormat final : public PuzzleFormat
{
public:
    QStringList extensions() const override { return {QStringLiteral("scm"), QStringLiteral("tcm")}; }
    bool keepsEverything() const override { return true; }
    ReadOutcome readBytes(const QByteArray &data, PuzzleDocument &doc) const override;
    int checkWrite(const PuzzleDocument &) const override { return 0; }
    QByteArray writeBytes(const PuzzleDocument &doc) const override;
};

constexpr int kScmVersion = 2;

// Reads a version 2 or version 1 file into doc: size, type, information,
// appearance record, layers, clue arrays, picture and, for Cruci Puzzle,
// WordSearchText. A file saved in play mode gives PlayMode 1 with the
// player's entries in CellGrid and the solution in SolutionGrid, as play
// mode keeps them. A version 1 file reports notice 1068.
ReadOutcome ImportaScm(const QByteArray &data, PuzzleDocument &doc);

// The bytes of a version 2 file for doc. The solution grid is written when
// GraphicSettings entry 30 is "1" (the caller refills the record first).
QByteArray scmFileBytes(const PuzzleDocument &doc);

// The image bytes stored with the puzzle: the bytes the picture was read
// with (the picture in memory may be a reduced copy of them), so that a file
// opened and saved again keeps its image byte for byte; a picture without
// bytes is stored as a bitmap file.
QByteArray pictureFileBytes(const PuzzleDocument &doc);

// Keeps a picture rectangle inside a grid of the given size.
PictureRect clampPictureRect(PictureRect p, int rows, int cols);

} // namespace tessaro
