#pragma once
// "Aggiungi definizioni a database": the word and clue of every entry of a
// finished puzzle, and their store in the clue database with the puzzle
// they came from (the archive's history, cluearchive.h).

#include "cluearchive.h"
#include "core/direction.h"

#include <QPoint>
#include <QString>
#include <QVector>

namespace tessaro {

struct PuzzleDocument;
class ClueDatabase;

struct CluePair
{
    QString word;
    QString clue;
    int number = 0; // the entry's place in the puzzle (0: not known)
    Direction direction = Direction::Across;
};

// The pairs of the puzzle in list order, across then down: each entry's
// clue (trimmed) with the word of its slot as the grid reads it. Entries
// without a clue, and slots with an empty cell, give no pair.
QVector<CluePair> collectPuzzleClues(const PuzzleDocument &doc);

// Every filled entry of the puzzle in list order, across then down, with
// its clue (trimmed, may be empty) and its first cell (column, row from 1).
struct PuzzleEntry
{
    ArchiveEntry entry;
    QPoint first;
};
QVector<PuzzleEntry> collectPuzzleEntries(const PuzzleDocument &doc);
QVector<ArchiveEntry> archiveEntries(const QVector<PuzzleEntry> &entries);

// The puzzle as the archive knows it: title, author and the file's name.
ArchivePuzzle archivePuzzleOf(const PuzzleDocument &doc, const QDate &added = QDate());

struct AddCluesResult
{
    bool ok = false;
    int offered = 0;    // pairs handed to the database
    int added = 0;      // pairs stored
    qint64 total = -1;  // records afterwards
    int uses = -1;      // uses recorded for the puzzle; -1 when it was not recorded
    QString error;      // the database error, when one stopped the store
};

// Stores the pairs with Database_Fill(word, clue, false) and, with a
// puzzle that can be told from others, records it and its uses (its
// earlier uses replaced), all in one transaction; on an engine error
// nothing is stored. A transaction another setter's broke is run again.
AddCluesResult AddPuzzleClues(ClueDatabase &db, const QVector<CluePair> &pairs,
                              const ArchivePuzzle *puzzle = nullptr);

} // namespace tessaro
