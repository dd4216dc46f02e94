// tessaro-cli clues: the clue database from the command line.
//   lookup WORD        the clues stored for WORD, one a line
//   add-puzzle FILE    the clues of a puzzle, as "Aggiungi definizioni a database",
//                      with the puzzle and its entries in the archive's history
//   report FILE        each entry of a puzzle: where and when its word and its
//                      clue were used in archived puzzles
//   stats              the archive's figures
//   uses-csv FILE      every use of the archive as CSV
//   import FILE        a text file of word,clue lines, as the database editor imports
//   export FILE        every record as such a text file
//   copy FROM TO       every record of one clue database into another (a
//                      file or a server, either way); pairs already in TO
//                      are left as they are
// --db PATH names the database (default: the program's, from its settings);
// a postgresql://user@host:port/database address names a server. The
// server's password comes from PGPASSWORD or ~/.pgpass (libpq's own
// sources), else from the desktop's secret store when the program kept it.

#include "cli_commands.h"
#include "clues/cluearchive.h"
#include "clues/cluedatabase.h"
#include "clues/cluelists.h"
#include "clues/clueserver.h"
#include "clues/secretstore.h"
#include "clues/cluetextfile.h"
#include "clues/puzzleclues.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/wrini.h"
#include "files/puzzlefiles.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace tessaro::cli {

namespace {

// The action is the first operand. parseCli only checks that there are one to three operands;
// clues() checks which count each action takes.
const CliCommand kSpec{
    "clues",
    "lookup WORD | add-puzzle FILE | report FILE | stats | uses-csv FILE | import FILE | export FILE | copy FROM TO",
    1,
    3,
    {{"--db", "PATH|postgresql://...", "the clue database (default: the program's)"},
     {"--since", "YYYY-MM-DD", "report: only uses added on or after this date"},
     {"--date", "YYYY-MM-DD", "add-puzzle: the date of adding (default: today)"}},
    "  lookup WORD      the clues stored for WORD, one a line\n"
    "  add-puzzle FILE  the clues of a puzzle, as \"Aggiungi definizioni a database\",\n"
    "                   with the puzzle and its entries in the archive's history\n"
    "  report FILE      one line per entry of the puzzle: its word and its clue in\n"
    "                   archived puzzles (how often, last date, which puzzles)\n"
    "  stats            pairs, words, puzzles and uses; the entries used most; the\n"
    "                   puzzles added by month\n"
    "  uses-csv FILE    every use (date, puzzle, number, direction, word, clue) as CSV\n"
    "  import FILE      a text file of word,clue lines\n"
    "  export FILE      every record as such a text file\n"
    "  copy FROM TO     every record of one database into another (a file or a\n"
    "                   postgresql:// address, either way); no --db"};

bool parseDay(const QString &text, QDate &day)
{
    // An impossible day such as 2023-02-30 gives an invalid date, so the option is refused.
    day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return day.isValid();
}

// "3 uses, last 2026-11-02 (Title A; Title B)"
QString usesText(int uses, const QDate &last)
{
    // Only a count of exactly 1 drops the "s"; 0 or 2 both read "uses".
    return QStringLiteral("%1 use%2, last %3")
        .arg(uses)
        .arg(uses == 1 ? QString() : QStringLiteral("s"))
        .arg(last.toString(QStringLiteral("yyyy-MM-dd")));
}

QString reportLine(const ReuseLine &l)
{
    // The line begins with the entry's number, the direction name and the word, e.g. "12 across
    // ALBA: ".
    QString line = QStringLiteral("%1 %2 %3: ")
                       .arg(l.entry.number)
                       .arg(ClueArchive::directionName(l.entry.direction), l.entry.word);
    // With no uses there is no date and no puzzle list for the word.
    if (l.wordUses == 0)
        line += QStringLiteral("word not used");
    else
        line += QStringLiteral("word ") + usesText(l.wordUses, l.wordLast) + QStringLiteral(" (") +
                l.wordPuzzles.join(QStringLiteral("; ")) + QLatin1Char(')');
    // An entry without a clue ends after the word part.
    if (l.entry.clue.isEmpty())
        return line;
    line += QStringLiteral("; clue ");
    if (l.clueUses == 0)
        return line + QStringLiteral("not used");
    // For example "; clue 2 uses, last 2025-01-10, for ALBA, ALBE (another word)", where sameWord
    // picks the closing note.
    return line + usesText(l.clueUses, l.clueLast) + QStringLiteral(", for ") +
           l.clueWords.join(QStringLiteral(", ")) +
           (l.sameWord ? QStringLiteral(" (this word)") : QStringLiteral(" (another word)"));
}

QString countsReport(qint64 added, qint64 total)
{
    // Two lines: the number of records added, then the total in the database, each in brackets and
    // followed by its message-table text.
    return QStringLiteral("[ ") + QString::number(added) + QStringLiteral(" ] ") + Msg(1111) +
           QStringLiteral("\n[ ") + QString::number(total) + QStringLiteral(" ] ") + Msg(1112);
}

// A file that is not a clue database is bad input; anything else a failure.
int openFailureCode(const ClueDbError &e)
{
    // Exit code 2 marks input that is not a usable clue database: the two listed error numbers, a
    // foreign or newer schema, or a missing server database. Any other open error gives 1.
    return e.number == 26 || e.number == 11 || e.number == ClueDbErrors::ForeignSchema ||
                   e.number == ClueDbErrors::NewerSchema || e.number == ClueDbErrors::NoSuchDatabase
               ? 2
               : 1;
}

// A file path or a server address; a server without a password in hand
// takes the one the program kept in the secret store, if any.
bool locate(const QString &text, ClueLocation &l)
{
    QString why;
    if (!ClueLocation::parse(text, l, &why)) {
        printError(text + QStringLiteral(": ") + why);
        return false;
    }
    // The secret store is asked only when neither the address nor PGPASSWORD gives a password; it
    // is looked up by the address's display form.
    if (l.server && l.address.password.isEmpty() && qEnvironmentVariableIsEmpty("PGPASSWORD"))
        l.address.password = lookupSecret(l.address.display());
    return true;
}

bool driverFor(const ClueLocation &l)
{
    // A server needs Qt's QPSQL driver and a file needs QSQLITE; each side of a copy is checked
    // for its own driver.
    if (l.server ? ClueServerAvailable() : ClueDatabaseAvailable())
        return true;
    printError(l.server ? QStringLiteral("the PostgreSQL driver of Qt (QPSQL) is not installed")
                        : QStringLiteral("the SQLite driver of Qt (QSQLITE) is not installed"));
    return false;
}


// The checks run in order: both locations must parse (exit 2), both drivers must be present (1),
// the source file must exist (2), the two sides must differ (2) and both must open. Only then are
// the records copied, in batches, inside one transaction on each side.
int copy(const QString &fromText, const QString &toText)
{
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    ClueLocation from, to;
    if (!locate(fromText, from) || !locate(toText, to))
        return 2;
    if (!driverFor(from) || !driverFor(to))
        return 1;
    // Only the source must already exist; whether a missing target file is acceptable is left to
    // Database_Open.
    if (!from.server && !QFileInfo(from.path).isFile()) {
        printError(Msg(1019) + QLatin1Char('\n') + from.path);
        return 2;
    }
    // Two files also count as the same when their canonical paths match, so "./a.db" and "a.db"
    // are refused.
    if (from.display() == to.display() ||
        (!from.server && !to.server && QFileInfo(from.path).canonicalFilePath() == QFileInfo(to.path).canonicalFilePath())) {
        printError(QStringLiteral("the two databases are the same"));
        return 2;
    }
    ClueDatabase source, target;
    if (!source.Database_Open(from)) {
        printError(source.lastError().text());
        return openFailureCode(source.lastError());
    }
    if (!target.Database_Open(to)) {
        printError(target.lastError().text());
        return openFailureCode(target.lastError());
    }
    // One transaction on each side: the copy is whole or not at all, and
    // the source is read as it stood when the copy began.
    if (!source.BeginTrans() || !target.BeginTrans()) {
        // The error shown is the source's if it set one, otherwise the target's.
        printError((source.lastError().isSet() ? source : target).lastError().text());
        return 1;
    }
    // added sums what addRecords reports for each batch, so pairs already in the target do not
    // count.
    qint64 added = 0;
    bool failed = false;
    QVector<ClueRecord> batch;
    // The batch is cleared even when adding fails; a negative count means failure.
    auto flush = [&] {
        const qint64 n = target.addRecords(batch);
        batch.clear();
        if (n < 0)
            return false;
        added += n;
        return true;
    };
    const bool read = source.forEachRecord(ClueOrder(), {}, [&](const ClueRecord &r) {
        batch << r;
        // Batches of 4096 records keep memory bounded; returning false stops forEachRecord.
        if (batch.size() >= 4096 && !flush()) {
            failed = true;
            return false;
        }
        return true;
    });
    // The final flush sends the rest, which is fewer than 4096 records and possibly none. When the
    // read itself failed, the source's error is shown; when adding failed, the target's.
    if (!read || failed || !flush()) {
        printError(failed || read ? target.lastError().text() : source.lastError().text());
        target.Rollback();
        return 1;
    }
    // The source was only read, so its transaction is ended by a rollback rather than a commit.
    source.Rollback();
    if (!target.CommitTrans()) {
        printError(target.lastError().text());
        return 1;
    }
    // The total is the target's record count after the commit.
    out << countsReport(added, target.RecordCount()) << "\n";
    return 0;
}

int clues(const QStringList &argsIn)
{
    const CliArgs a = parseCli(kSpec, argsIn);
    if (!a.ok)
        return a.exitCode;
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const QStringList &args = a.operands;
    const QString dbPath = a.value("--db");
    // Three operands are allowed only for copy, and copy takes its two locations from the
    // operands, so it refuses --db.
    if (args.size() == 3 && (args[0] != QLatin1String("copy") || !dbPath.isEmpty()))
        return usageError(kSpec);
    // Exactly one operand is allowed only for stats: "stats x" and a bare "lookup" both fail. A
    // two-operand "copy" passes here and is refused below because copy is not in the action list.
    if ((args.size() == 1) != (args[0] == QLatin1String("stats")))
        return usageError(kSpec);
    QDate since, date;
    // Dates are checked for every action before any work is done, though only report and
    // add-puzzle use them.
    if (a.has("--since") && !parseDay(a.value("--since"), since))
        return usageError(kSpec, QStringLiteral("--since takes a date as YYYY-MM-DD"));
    if (a.has("--date") && !parseDay(a.value("--date"), date))
        return usageError(kSpec, QStringLiteral("--date takes a date as YYYY-MM-DD"));
    // Copy still reads the settings after starting the engine, but it opens neither the default
    // database nor a --db one.
    if (args.size() == 3 && args[0] == QLatin1String("copy") && dbPath.isEmpty()) {
        initEngine();
        options().read(WRini::instance(), appPaths());
        return copy(args[1], args[2]);
    }
    const QString action = args[0];
    const QString argument = args.value(1);
    static const QStringList actions{"lookup", "add-puzzle", "report", "stats", "uses-csv", "import", "export"};
    if (!actions.contains(action))
        return usageError(kSpec);
    initEngine();
    options().read(WRini::instance(), appPaths());
    ClueLocation location;
    if (dbPath.isEmpty()) {
        // The folders are created before the configured location is read, so a default database
        // file has a folder to live in.
        appPaths().createFolders(); // the program's database lives in its Dizionari folder
        location = configuredClueLocation();
    } else if (!locate(dbPath, location)) {
        return 2;
    }
    if (!driverFor(location))
        return 1;

    // Only actions that read the argument as an input file check it here; uses-csv and export
    // write to it.
    if ((action == QLatin1String("import") || action == QLatin1String("add-puzzle") ||
         action == QLatin1String("report")) &&
        !QFileInfo(argument).isFile()) {
        printError(Msg(1019) + QLatin1Char('\n') + argument);
        return 2;
    }

    ClueDatabase db;
    if (!db.Database_Open(location)) {
        printError(db.lastError().text());
        return openFailureCode(db.lastError());
    }

    if (action == QLatin1String("lookup")) {
        QStringList found;
        // A false result with no error set is a word without clues: nothing is printed and the
        // exit code is 0.
        if (!db.Collette_Clue(argument.trimmed(), found) && db.lastError().isSet()) {
            printError(db.lastError().text());
            return 1;
        }
        for (const QString &c : found)
            out << c << "\n";
        return 0;
    }

    if (action == QLatin1String("add-puzzle")) {
        OpenedPuzzle opened;
        if (!openForCommand(opened, argument))
            return 2;
        // The puzzle type is checked before anything is written to the database or the archive.
        if (!typeAdmitsClueDatabase(opened.doc.PuzzleType)) {
            printError(QStringLiteral("the clues of this puzzle type do not go to the clue database"));
            return 2;
        }
        const ArchivePuzzle puzzle = archivePuzzleOf(opened.doc, date);
        const AddCluesResult r = AddPuzzleClues(db, collectPuzzleClues(opened.doc), &puzzle);
        if (!r.ok) {
            printError(r.error);
            return 1;
        }
        out << countsReport(r.added, r.total) << "\n";
        // A negative count means no archive figure came back, so the uses line is left out.
        if (r.uses >= 0)
            out << "[ " << r.uses << " ] uses of \"" << puzzle.shownName() << "\" in the archive\n";
        return 0;
    }

    if (action == QLatin1String("report")) {
        OpenedPuzzle opened;
        if (!openForCommand(opened, argument))
            return 2;
        // When --since is absent, since stays an invalid date.
        const ReuseReport r = ClueArchive(db).report(archiveEntries(collectPuzzleEntries(opened.doc)),
                                                     archivePuzzleOf(opened.doc), since);
        if (!r.ok) {
            printError(r.error);
            return 1;
        }
        for (const ReuseLine &l : r.lines)
            out << reportLine(l) << "\n";
        return 0;
    }

    if (action == QLatin1String("stats")) {
        ArchiveStats s;
        if (!ClueArchive(db).stats(s)) {
            printError(db.lastError().text());
            return 1;
        }
        const QString f = QStringLiteral("yyyy-MM-dd");
        out << "pairs: " << s.pairs << "\nwords: " << s.words << "\npuzzles: " << s.puzzles << "\nuses: " << s.uses
            << "\n";
        // The date range is printed only when there is at least one puzzle.
        if (s.puzzles > 0)
            out << "added: " << s.first.toString(f) << " to " << s.last.toString(f) << "\n";
        if (!s.topEntries.isEmpty()) {
            out << "entries used most:\n";
            for (const auto &e : std::as_const(s.topEntries))
                out << "  " << e.first << " " << e.second << "\n";
        }
        if (!s.puzzlesByMonth.isEmpty()) {
            out << "puzzles by month:\n";
            for (const auto &m : std::as_const(s.puzzlesByMonth))
                out << "  " << m.first << " " << m.second << "\n";
        }
        return 0;
    }

    if (action == QLatin1String("uses-csv")) {
        QFile file(argument);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            printError(argument + QStringLiteral(": ") + file.errorString());
            return 1;
        }
        QString why;
        const qint64 n = ClueArchive(db).exportCsv(file, &why);
        // A negative count or a failed flush shows exportCsv's reason, falling back to the file's
        // error, and removes the partial file.
        if (n < 0 || !file.flush()) {
            printError(why.isEmpty() ? file.errorString() : why);
            file.close();
            file.remove();
            return 1;
        }
        out << "[ " << n << " ] uses written\n";
        return 0;
    }

    if (action == QLatin1String("import")) {
        const ClueImportResult r = importClueText(db, argument);
        // An unreadable file or an unrecognised format is bad input (exit 2); an error while
        // adding records is a failure (exit 1).
        if (!r.readable) {
            printError(r.error);
            return 2;
        }
        if (!r.format) {
            printError(Msg(1105) + QLatin1Char('!'));
            return 2;
        }
        if (!r.error.isEmpty()) {
            printError(r.error);
            return 1;
        }
        out << countsReport(r.added, r.total) << "\n";
        if (r.skipped > 0)
            out << "[ " << r.skipped << " ] skipped lines\n";
        return 0;
    }

    // export
    if (db.RecordCount() <= 0) {
        // An empty database is refused before any export file is written.
        printError(Msg(1104));
        return 1;
    }
    // exportClueText receives a function that walks the records in the default ClueOrder, so it
    // never sees the database itself.
    const ClueExportResult r = exportClueText(
        [&db](const std::function<bool(const ClueRecord &)> &fn) { return db.forEachRecord(ClueOrder(), {}, fn); },
        argument);
    if (!r.ok) {
        printError(r.error);
        return 1;
    }
    return 0;
}

const CommandRegistration registration(kSpec, clues, NeedsGui::No, ReadsPuzzles::Yes);

} // namespace

} // namespace tessaro::cli
