#pragma once
// The text form of the clue database: one pair a line, the word, a comma and
// the clue, a field in double quotes when it holds a comma or a quote (a
// quote inside is doubled). Import reads such a file line by line, whatever
// its size, and stores the pairs it takes in one transaction; export writes
// the records in the order given. Windows-1252 is written unless a text
// needs more, then UTF-8 with its mark; both are read.

#include "cluedatabase.h"
#include "words/workhooks.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tessaro {

// Splits one line into its comma-separated fields; false for a quote that
// is never closed or text after a closing quote.
bool splitClueLine(const QString &line, QStringList &fields);
// A field as written: in quotes when it holds a comma or a quote.
QString quoteClueField(const QString &text);

// A line read as a pair: the word upper-cased, trimmed and without spaces,
// the clue trimmed. False when the line is not such a pair or its word (2 to
// 50 characters) or clue (1 to 150) is out of bounds.
bool parseCluePair(const QString &line, QString &word, QString &clue);

struct ClueImportResult
{
    bool readable = false;   // the file could be opened and read
    bool format = false;     // at least one line holds two fields
    qint64 lines = 0;        // lines that were not empty
    qint64 taken = 0;        // pairs within bounds, offered to the database
    qint64 added = 0;        // pairs stored
    qint64 skipped = 0;      // lines that are not a pair or out of bounds
    qint64 total = -1;       // records after the import
    bool stopped = false;    // the stop button ended it
    QString error;           // a database or file error, its text
};

// Imports a text file into the database: each pair taken goes through
// Database_Fill(word, clue, false). Outside a transaction it runs in one of
// its own, committed at the end.
ClueImportResult importClueText(ClueDatabase &db, const QString &path, const WorkHooks &hooks = {});

struct ClueExportResult
{
    bool ok = false;
    qint64 written = 0;
    QString error;
};

// Source of the records to export, in order: calls fn for each one until it
// returns false; false on a read error.
using ClueSource = std::function<bool(const std::function<bool(const ClueRecord &)> &fn)>;

// Writes the records that have a word of two or more characters and a clue
// (both trimmed) to path, replacing it only once the whole file is written.
ClueExportResult exportClueText(const ClueSource &source, const QString &path);

} // namespace tessaro
