#pragma once
// What the crossword exchange formats (".ipuz", ".puz") share: which
// variants a plain crossword file can carry, how the variant of a foreign
// grid is recognised from its cells, and how clue texts found in a file are
// laid into the clue arrays in the order of the grid's own numbering.

#include "core/variant.h"
#include "core/grid.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaro {

struct PuzzleDocument;

// The variants whose grid and clues a crossword file holds: Classico,
// Cruci forma (cells outside the shape) and the syllabic ones (several
// letters in a cell).
bool isCrosswordExchangeType(Variant type);
// What forbids writing doc as a crossword file: 1024 for a variant it cannot
// hold and for cells cut out of a grid other than Cruci forma; 0 otherwise.
int crosswordWriteCheck(const PuzzleDocument &doc);

// The name Tessaro writes its variant under in an exchange file ("sillabico"),
// so that a syllabic grid comes back as the same variant; empty for a
// variant a crossword file does not hold. And the variant of such a name.
QString exchangeVariantName(Variant type);
std::optional<Variant> exchangeVariantOfName(QStringView name);

// The variant of a grid read from a foreign file: Cruci forma when cells lie
// outside the shape, Biletterale or Triletterale when every filled cell
// holds two or three letters, Sillabico for any other mix with cells of
// several letters, Classico otherwise.
Variant recogniseCrosswordType(const CellLayer &grid);

// One clue found in a file: the start cell of its word (row, column from 1)
// or, when the file names none, only its number.
struct FoundClue
{
    int row = 0;
    int col = 0;
    int number = 0;
    QString text;
};

// Lays the clues into doc's AcrossClues and DownClues, element k for the
// k-th entry of the list that the numbering of doc's CellGrid builds. A
// clue whose start cell is given goes to the word that starts there; one
// with only a number to the entry with that number. Clues that find no
// word are handed back in lostAcross and lostDown, so that nothing of the
// file is lost.
void placeClues(PuzzleDocument &doc, const QList<FoundClue> &across, const QList<FoundClue> &down,
                QList<FoundClue> &lostAcross, QList<FoundClue> &lostDown);

// The content of a white cell read from a file: the text without spaces
// around it, or EmptyCell when nothing printable is left (control
// characters and the program's own cell markers are no letters).
QString cellFromText(const QString &text);

// A clue as one line: line breaks and tabs become spaces, the ends trimmed.
QString oneLineText(const QString &text);

// The notes of a foreign file with what else it said: its copyright and
// publisher lines, the clues that found no word ("Orizzontali 12: text"),
// and the lines of clue lists other than across and down ("Rows 1: text"),
// each on a line of its own.
QString notesWithExtras(const QString &notes, const QStringList &extraLines, const QList<FoundClue> &lostAcross,
                        const QList<FoundClue> &lostDown,
                        const QStringList &otherClues = {});

} // namespace tessaro
