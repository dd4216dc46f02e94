#pragma once
// Helpers shared by the two engines of ClueDatabase.

#include <QString>
#include <QStringList>

namespace tessaro {

// A word of 1 to 50 characters and a clue of 1 to 150.
bool validPair(const QString &word, const QString &clue);

// The statements that make the archive's tables and indexes (Puzzles and
// Uses) on SQLite or on the server; run inside the caller's transaction.
QStringList archiveSchemaStatements(bool server);

} // namespace tessaro
