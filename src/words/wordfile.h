#pragma once
// Reading and writing word files (dictionaries, themes, imported lists).
// A word file is 8-bit text in Windows-1252, or UTF-8 (with a BOM or valid
// UTF-8 throughout); a line break or a comma ends an entry, spaces around an
// entry are dropped, and an entry in double quotes may hold commas.
// Readers take any file: empty, huge, binary; an entry longer than
// WordStore::kMaxEntryLength characters is skipped, and whatever was read
// before a problem stays in the store.

#include "words/wordstore.h"

#include <QString>
#include <QStringList>

namespace tessaro {

// How reading went, for the caller's messages and for tessaro-cli.
struct WordFileReport
{
    bool ok = false;        // every file was read
    QString error;          // why not
    qint64 entries = 0;     // entries stored (empty ones included)
    qint64 changes = 0;     // special characters met by the normalisation
    qint64 duplicates = 0;  // entries blanked as duplicates
    qint64 skipped = 0;     // overlong entries left out
    bool stopped = false;   // the stop flag ended the reading
};

// Fills store from the files, in order.
// Fast mode (sortingMode off): the files are taken to be sorted by length
// already; each entry is lower-cased and the length groups are closed
// wherever the length rises. Sorting mode: entries holding a space, "-" or
// an apostrophe are reduced to their letters, then everything is sorted
// (SortWords) and indexed. With normalise (always in sorting mode) every
// entry then goes through the normalisation of NormaliseWord, and when it
// met anything, adjacent duplicates are blanked.
// A store that received no entry holds one empty entry.
WordFileReport readWordFiles(WordStore &store, const QStringList &paths, bool sortingMode, bool normalise,
                             const WorkHooks &hooks = {});

// Writes every non-empty entry, trimmed, one per line ended by CR LF, in
// Windows-1252, through a temporary file in the same folder that then
// replaces path: a failed write leaves the old file as it was. An entry
// holding a comma is written in double quotes so it reads back whole.
// False with the reason in error when it failed.
bool writeWordFile(const WordStore &store, const QString &path, QString *error, const WorkHooks &hooks = {});

} // namespace tessaro
