// tessaro-cli clues: the clue database from the command line.
//   lookup WORD        the clues stored for WORD, one a line
//   add-puzzle FILE    the clues of a puzzle, as "Aggiungi definizioni a database"
//   import FILE        a text file of word,clue lines, as the database editor imports
//   export FILE        every record as such a text file
// --db PATH names the database (default: the program's, from its settings).

#include "cli_commands.h"
#include "clues/cluedatabase.h"
#include "clues/cluelists.h"
#include "clues/cluetextfile.h"
#include "clues/puzzleclues.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/wrini.h"
#include "files/puzzlefiles.h"
#include "grid/editor.h"

#include <QFileInfo>
#include <QTextStream>

namespace tessaro::cli {

namespace {

const char *kUsage = "usage: tessaro-cli clues [--db PATH] lookup WORD\n"
                     "       tessaro-cli clues [--db PATH] add-puzzle FILE\n"
                     "       tessaro-cli clues [--db PATH] import FILE\n"
                     "       tessaro-cli clues [--db PATH] export FILE\n";

QString countsReport(qint64 added, qint64 total)
{
    return QStringLiteral("[ ") + QString::number(added) + QStringLiteral(" ] ") + Msg(1111) +
           QStringLiteral("\n[ ") + QString::number(total) + QStringLiteral(" ] ") + Msg(1112);
}

// A file that is not a clue database is bad input; anything else a failure.
int openFailureCode(const ClueDbError &e)
{
    return e.number == 26 || e.number == 11 || e.number == 3001 || e.number == 3002 ? 2 : 1;
}

int clues(const QStringList &argsIn)
{
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    QStringList args = argsIn;
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << kUsage;
        return 0;
    }
    QString dbPath;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db")) {
            if (i + 1 >= args.size()) {
                printError(QString::fromLatin1(kUsage));
                return 2;
            }
            dbPath = args[i + 1];
            args.remove(i, 2);
            break;
        }
    }
    if (args.size() != 2) {
        printError(QString::fromLatin1(kUsage));
        return 2;
    }
    const QString action = args[0];
    const QString argument = args[1];
    if (action != QLatin1String("lookup") && action != QLatin1String("add-puzzle") &&
        action != QLatin1String("import") && action != QLatin1String("export")) {
        printError(QString::fromLatin1(kUsage));
        return 2;
    }
    initEngine();
    options().read(WRini::instance(), appPaths());
    if (dbPath.isEmpty()) {
        appPaths().createFolders(); // the program's database lives in its Dizionari folder
        dbPath = options().Database;
    }
    if (!ClueDatabaseAvailable()) {
        printError(QStringLiteral("the SQLite driver of Qt (QSQLITE) is not installed"));
        return 1;
    }

    if ((action == QLatin1String("import") || action == QLatin1String("add-puzzle")) &&
        !QFileInfo(argument).isFile()) {
        printError(Msg(1019) + QLatin1Char('\n') + argument);
        return 2;
    }

    ClueDatabase db;
    if (!db.Database_Open(dbPath)) {
        printError(db.lastError().text());
        return openFailureCode(db.lastError());
    }

    if (action == QLatin1String("lookup")) {
        QStringList found;
        if (!db.Collette_Clue(argument.trimmed(), found) && db.lastError().isSet()) {
            printError(db.lastError().text());
            return 1;
        }
        for (const QString &c : found)
            out << c << "\n";
        return 0;
    }

    if (action == QLatin1String("add-puzzle")) {
        PuzzleEditor editor;
        if (!openForCommand(editor, argument))
            return 2;
        if (!typeAdmitsClueDatabase(editor.doc().PuzzleType)) {
            printError(QStringLiteral("the clues of this puzzle type do not go to the clue database"));
            return 2;
        }
        const AddCluesResult r = AddPuzzleClues(db, collectPuzzleClues(editor.doc()));
        if (!r.ok) {
            printError(r.error);
            return 1;
        }
        out << countsReport(r.added, r.total) << "\n";
        return 0;
    }

    if (action == QLatin1String("import")) {
        const ClueImportResult r = importClueText(db, argument);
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
        printError(Msg(1104));
        return 1;
    }
    const ClueExportResult r = exportClueText(
        [&db](const std::function<bool(const ClueRecord &)> &fn) { return db.forEachRecord(ClueOrder(), {}, fn); },
        argument);
    if (!r.ok) {
        printError(r.error);
        return 1;
    }
    return 0;
}

// add-puzzle numbers a puzzle, which draws it.
const CommandRegistration registration("clues", clues,
                                       "[--db PATH] lookup WORD | add-puzzle FILE | import FILE | export FILE",
                                       NeedsGui::Yes);

} // namespace

} // namespace tessaro::cli
