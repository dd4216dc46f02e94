#pragma once
// "Aggiungi definizioni a database": the word and clue of every entry of a
// finished puzzle, and their store in the clue database.

#include <QString>
#include <QVector>

namespace tessaro {

struct PuzzleDocument;
class ClueDatabase;

struct CluePair
{
    QString word;
    QString clue;
};

// The pairs of the puzzle in list order, across then down: each entry's
// clue (trimmed) with the word of its slot as the grid reads it. Entries
// without a clue, and slots with an empty cell, give no pair.
QVector<CluePair> collectPuzzleClues(const PuzzleDocument &doc);

struct AddCluesResult
{
    bool ok = false;
    int offered = 0;    // pairs handed to the database
    int added = 0;      // pairs stored
    qint64 total = -1;  // records afterwards
    QString error;      // the database error, when one stopped the store
};

// Stores the pairs with Database_Fill(word, clue, false), in one
// transaction; on an engine error nothing is stored.
AddCluesResult AddPuzzleClues(ClueDatabase &db, const QVector<CluePair> &pairs);

} // namespace tessaro
