#pragma once
// The clue archive's history: which puzzles the pairs of the clue database
// came from, and where in them. "Aggiungi definizioni a database" and
// `tessaro-cli clues add-puzzle` record the puzzle (table Puzzles: title,
// author, file name, the date of adding) and each of its entries (table
// Uses: the puzzle, the number and direction, the word and the clue with
// their keys, the date). A puzzle is known by its title and author, or by
// its file name when both are empty; adding it again replaces its uses.
//
// A use names its pair by the pair's keys (the unique key of Explanation),
// not by a record id: the database editor may change or delete a record,
// and the store rule may keep a pair out of Explanation (its clue stands
// under another word), yet the history of what was published stays.
//
// From the history: the reuse report of a puzzle (its entries and clues
// found in archived puzzles), the stored clues of a word with how often and
// when each was used, the archive's figures, and the uses as CSV.

#include "core/direction.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QIODevice;
class QSqlQuery;

namespace tessaro {

class ClueDatabase;

// The puzzle the entries came from.
struct ArchivePuzzle
{
    QString title;
    QString author;
    QString fileName; // the file's name, without its folder
    QDate added;      // the date of adding (today when not set)

    // True when the puzzle can be told from others: a title, an author or a file name.
    bool identified() const;
    // What the puzzle is known by: the folded title and author, or the
    // folded file name when both are empty.
    QString key() const;
    // The name shown for it: the title, else the file name.
    QString shownName() const;
};

// One entry of a puzzle: its place, its word and its clue (the clue may be
// empty in a report).
struct ArchiveEntry
{
    int number = 0;
    Direction direction = Direction::Across;
    QString word;
    QString clue;
};

// An entry of a puzzle and what the archive says of it.
struct ReuseLine
{
    ArchiveEntry entry;
    // The word in archived puzzles: how often, the last date, the puzzles'
    // names (most recent first, at most kShownPuzzles).
    int wordUses = 0;
    QDate wordLast;
    QStringList wordPuzzles;
    // The clue used before: how often, the last date, and the words it was
    // used for (this entry's word among them when sameWord).
    int clueUses = 0;
    QDate clueLast;
    QStringList clueWords;
    bool sameWord = false;

    bool used() const { return wordUses > 0 || clueUses > 0; }
};

struct ReuseReport
{
    bool ok = false;
    QString error;
    QVector<ReuseLine> lines; // one for each entry, in the order given
};

// A stored clue of a word, with its uses.
struct StoredClue
{
    QString clue;
    int uses = 0;
    QDate last; // null when never used
};

struct ArchiveStats
{
    qint64 pairs = 0;
    qint64 words = 0;
    qint64 puzzles = 0;
    qint64 uses = 0;
    QDate first, last; // the first and last date of adding
    QVector<QPair<QString, qint64>> topEntries;     // the entries used most often, with their uses
    QVector<QPair<QString, qint64>> puzzlesByMonth; // "YYYY-MM" and the puzzles added in it
};

class ClueArchive
{
public:
    static constexpr int kShownPuzzles = 3;

    explicit ClueArchive(ClueDatabase &db)
        : db_(db)
    {
    }

    // Records the puzzle and its entries: the puzzle is added or, when it is
    // known, brought up to date; each entry's use is added or replaced, and
    // uses of slots the puzzle no longer has go. Runs in the caller's
    // transaction (AddPuzzleClues). The number of uses recorded, -1 on error
    // (the database's error is set).
    int recordPuzzle(const ArchivePuzzle &puzzle, const QVector<ArchiveEntry> &entries);

    // The report of a puzzle's entries: each entry's word and clue in the
    // archived puzzles added on or after since (a null date: all), leaving
    // out the puzzle itself when it is archived.
    ReuseReport report(const QVector<ArchiveEntry> &entries, const ArchivePuzzle &self, const QDate &since = QDate());

    // The clues stored for word, least recently used first (never used
    // ones first, in the database's order). False on error or when there is none.
    bool storedClues(const QString &word, QVector<StoredClue> &out);

    bool stats(ArchiveStats &out, int top = 20);

    // Every use as CSV (header line; date, title, author, file, number,
    // direction, word, clue), oldest first. The number of uses written, -1
    // on error (error set).
    qint64 exportCsv(QIODevice &out, QString *error);

    // Text for the CSV of one field: quoted when it holds a comma, a quote or a line break.
    static QString csvField(const QString &text);
    // "orizzontale" / "verticale", as the lists name them.
    static QString directionName(Direction d);

private:
    bool fail(QSqlQuery &q);
    bool ready(bool write);
    qint64 puzzleId(const QString &key);

    ClueDatabase &db_;
};

} // namespace tessaro
