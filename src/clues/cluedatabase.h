#pragma once
// The clue database (an SQLite file of word and clue pairs). For now the
// program only probes whether it can be used: the commands that need it are
// enabled from this answer.

#include <QString>

namespace tessaro {

// True when the SQLite driver is present, so the clue database can be opened.
bool ClueDatabaseAvailable();

} // namespace tessaro
