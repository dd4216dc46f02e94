// The clue archive's history at 1,000,000 pairs and 20,000 archived
// puzzles (72 entries each, about 1.44 million uses, the words drawn so
// that short common ones come back often), on SQLite (Arg 0) and on a
// local PostgreSQL server started by the program (Arg 1, over its Unix
// socket, with the server's normal flushing to disk):
//   - the reuse report of a 15 x 15 (72 entries, with their clues);
//   - the stored clues of a word with their uses (the definitions editor's list);
//   - a cursor move in the real main window with the definitions editor
//     open on the archive (SQLite), the list with its uses looked up;
//   - "Aggiungi definizioni a database" of a 50 x 50 with its puzzle and
//     its uses recorded.
//
// The SQLite archive is built once (a few minutes) and kept in the
// system's temporary folder between runs; the server's is built at each run.

#include "benchclues.h"
#include "../tests/pgtestserver.h"
#include "clues/cluearchive.h"
#include "clues/cluedatabase.h"
#include "clues/clueserver.h"
#include "clues/puzzleclues.h"
#include "core/cells.h"
#include "core/options.h"
#include "core/paths.h"
#include "grid/editor.h"
#include "ui/frmdefin.h"
#include "ui/frmmain.h"
#include "ui/startup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

using namespace tessaro;
using namespace tessaro::bench;

namespace {

constexpr int kRecords = 1000000;
constexpr int kWords = kRecords / 3;
constexpr int kPuzzles = 20000;
constexpr int kEntries = 72; // a 15 x 15 of the usual kind

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

test::PgTestServer &server()
{
    static test::PgTestServer s;
    return s;
}
bool &serverUp()
{
    static bool up = false;
    return up;
}

QString clueOf(quint32 k, int n)
{
    return QStringLiteral("Definizione %1 della parola numero %2").arg(n + 1).arg(k);
}

// A word of a puzzle: the low numbers far more often (as short common
// words are), so some words have thousands of uses and most a few.
quint32 drawWord(QRandomGenerator &rng)
{
    const double u = rng.generateDouble();
    return quint32(std::min<double>(kWords - 1, std::floor(kWords * u * u * u)));
}

// The archive's puzzles and uses, in multi-row statements of bound values.
bool fillHistory(ClueDatabase &db)
{
    QSqlDatabase c = QSqlDatabase::database(db.connectionName());
    QSqlQuery puzzles(c);
    // The ids come 1, 2, ... from a fresh table, as the uses below expect.
    puzzles.prepare(QStringLiteral("INSERT INTO Puzzles (PuzzleKey, Title, Author, FileName, Added) "
                                   "VALUES (?, ?, ?, ?, ?)"));
    constexpr int kRows = 100;
    QString sql = QStringLiteral("INSERT INTO Uses (PuzzleId, Direction, Number, Word, Clue, WordKey, ClueKey, Added) "
                                 "VALUES ");
    for (int i = 0; i < kRows; ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery uses(c);
    uses.prepare(sql);
    QRandomGenerator rng(2026);
    const QDate start(2000, 1, 1);
    QVariantList row;
    int pending = 0;
    for (int p = 1; p <= kPuzzles; ++p) {
        const ArchivePuzzle a{QStringLiteral("Cruciverba %1").arg(p), QStringLiteral("Redazione"), QString(),
                              start.addDays(p / 3)};
        const QString added = a.added.toString(QStringLiteral("yyyy-MM-dd"));
        puzzles.bindValue(0, a.key());
        puzzles.bindValue(1, a.title);
        puzzles.bindValue(2, a.author);
        puzzles.bindValue(3, QStringLiteral("cruciverba%1.scm").arg(p));
        puzzles.bindValue(4, added);
        if (!puzzles.exec())
            return false;
        for (int e = 0; e < kEntries; ++e) {
            const quint32 k = drawWord(rng);
            const QString word = wordOf(k);
            const QString clue = clueOf(k, int(rng.bounded(3)));
            const int base = pending * 8;
            const QVariant values[] = {p, e % 2 ? 2 : 1, e / 2 + 1, word, clue,
                                       ClueDatabase::foldKey(word), ClueDatabase::foldKey(clue), added};
            for (int v = 0; v < 8; ++v)
                uses.bindValue(base + v, values[v]);
            if (++pending == kRows) {
                if (!uses.exec())
                    return false;
                pending = 0;
            }
        }
    }
    return true; // 20,000 x 72 is a multiple of the rows per statement
}

bool buildArchive(ClueDatabase &db)
{
    if (!db.BeginTrans())
        return false;
    QVector<ClueRecord> batch;
    for (int i = 0; i < kRecords; ++i) {
        batch << ClueRecord{-1, wordOf(quint32(i / 3)), clueOf(quint32(i / 3), i % 3)};
        if (batch.size() == 20000) {
            if (db.addRecords(batch) < 0)
                return false;
            batch.clear();
        }
    }
    if (!fillHistory(db) || !db.CommitTrans())
        return false;
    return db.Database_Compact(); // the file compacted; on the server VACUUM ANALYZE
}

QString archiveFile()
{
    const QString path = QDir::temp().filePath(QStringLiteral("tessaro-bench-archive.db"));
    {
        ClueDatabase db;
        if (QFile::exists(path) && db.Database_Open(path) && db.RecordCount() == kRecords) {
            ArchiveStats s;
            if (ClueArchive(db).stats(s, 0) && s.puzzles == kPuzzles)
                return path;
        }
    }
    QFile::remove(path);
    ClueDatabase db;
    if (!db.Database_Open(path) || !buildArchive(db)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        std::exit(1);
    }
    {
        QSqlQuery q(QSqlDatabase::database(db.connectionName()));
        q.exec(QStringLiteral("ANALYZE"));
    }
    return path;
}

ClueServer archiveServer()
{
    static bool built = false;
    const ClueServer a = server().address(QStringLiteral("archive"));
    if (built)
        return a;
    server().makeDatabase(QStringLiteral("archive"));
    ClueDatabase db;
    if (!db.Database_Open(a) || !buildArchive(db)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        std::exit(1);
    }
    built = true;
    return a;
}

bool openArchive(ClueDatabase &db, benchmark::State &state)
{
    if (state.range(0) == 1) {
        if (!serverUp()) {
            state.SkipWithError("no PostgreSQL server");
            return false;
        }
        return db.Database_Open(archiveServer());
    }
    return db.Database_Open(archiveFile());
}

// The entries of a 15 x 15 waiting for the report: words of the archive's
// kind, with a clue each, a third of them clues the archive has.
QVector<ArchiveEntry> fifteenByFifteen(quint32 seed)
{
    QRandomGenerator rng(seed);
    QVector<ArchiveEntry> entries;
    for (int e = 0; e < kEntries; ++e) {
        const quint32 k = drawWord(rng);
        entries << ArchiveEntry{e / 2 + 1, e % 2 ? Direction::Down : Direction::Across, wordOf(k),
                                e % 3 == 0 ? clueOf(k, 0) : QStringLiteral("Una definizione nuova %1").arg(e)};
    }
    return entries;
}

void BM_ReuseReport15x15(benchmark::State &state)
{
    ClueDatabase db;
    if (!openArchive(db, state))
        return;
    const ArchivePuzzle self{QStringLiteral("Nuovo"), QStringLiteral("Redazione"), QString(), QDate()};
    quint32 seed = 1;
    qint64 used = 0, uses = 0;
    for (auto _ : state) {
        const ReuseReport r = ClueArchive(db).report(fifteenByFifteen(seed++), self);
        for (const ReuseLine &l : r.lines) {
            used += l.wordUses > 0;
            uses += l.wordUses;
        }
    }
    state.counters["entries used"] = benchmark::Counter(double(used), benchmark::Counter::kAvgIterations);
    state.counters["uses"] = benchmark::Counter(double(uses), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReuseReport15x15)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The definitions editor's list: a word's stored clues with how often and
// when each was used, least recently used first.
void BM_StoredCluesWithUses(benchmark::State &state)
{
    ClueDatabase db;
    if (!openArchive(db, state))
        return;
    QRandomGenerator rng(11);
    qint64 clues = 0;
    for (auto _ : state) {
        QVector<StoredClue> out;
        ClueArchive(db).storedClues(wordOf(drawWord(rng)), out);
        clues += out.size();
    }
    state.counters["clues"] = benchmark::Counter(double(clues), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StoredCluesWithUses)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// "Aggiungi definizioni a database" of a 50 x 50 with about 1,000 clues,
// its puzzle and uses recorded, into the archive (the SQLite file copied
// before each run, outside the timing; on the server a new puzzle each time).
void BM_AddPuzzle50x50(benchmark::State &state)
{
    PuzzleEditor editor;
    makeCluedPuzzle50x50(editor);
    PuzzleDocument &doc = editor.doc();
    const QVector<CluePair> pairs = collectPuzzleClues(doc);
    const bool onServer = state.range(0) == 1;
    if (onServer && !serverUp()) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    int run = 0, uses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClueDatabase db;
        QString path;
        if (!onServer) {
            path = workDir().filePath(QStringLiteral("add.db"));
            QFile::remove(path);
            QFile::copy(archiveFile(), path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            archiveServer();
        }
        const ArchivePuzzle puzzle{QStringLiteral("Gigante %1").arg(++run), QStringLiteral("Redazione"),
                                   QStringLiteral("gigante.scm"), QDate::currentDate()};
        state.ResumeTiming();
        if (onServer)
            db.Database_Open(archiveServer());
        else
            db.Database_Open(path);
        const AddCluesResult r = AddPuzzleClues(db, pairs, &puzzle);
        if (!r.ok)
            state.SkipWithError(qPrintable(r.error));
        uses = r.uses;
    }
    state.counters["clues"] = double(pairs.size());
    state.counters["uses"] = double(uses);
}
BENCHMARK(BM_AddPuzzle50x50)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(false);

// A cursor move in the real main window with the definitions editor open
// on the SQLite archive: the lists follow, the editor shows the new entry
// and looks its word up with the uses of each clue. Each row of the
// 15 x 15 starts with a word of the archive.
void BM_DefinitionsEditorMoveWithUses(benchmark::State &state)
{
    QTemporaryDir home;
    qputenv("TESSARO_HOME", home.path().toLocal8Bit());
    StartupOptions o;
    o.programFolder = home.path();
    o.showMessages = false;
    setAppPaths(AppPaths::forFolder(home.path()));
    std::unique_ptr<FrmMain> w(Main(o));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    options().Database = archiveFile();
    PuzzleEditor *editor = w->editor();
    editor->newDefaultPuzzle(15, 15);
    PuzzleDocument &doc = editor->doc();
    QRandomGenerator rng(5);
    for (int r = 1; r <= 15; ++r) {
        const QString word = wordOf(drawWord(rng)).left(14);
        for (int c = 1; c <= 15; ++c)
            doc.CellGrid.at(r, c) = c <= word.size() ? QString(word[c - 1])
                                    : c == word.size() + 1 ? BlackCell
                                                           : QString(QChar(u'A' + (r * 5 + c) % 26));
    }
    editor->renumber(false);
    w->action(Cmd::ClueEditor)->trigger();
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        // The start of a row (a word of the archive, across) or a column.
        const bool across = step % 2 == 0;
        const int i = (step / 2) % 15;
        editor->MuoviPunto(across ? 0 : i, across ? i : 0, across ? Direction::Across : Direction::Down, 1);
        ++step;
    }
    w->action(Cmd::ClueEditor)->trigger();
    w->close();
}
BENCHMARK(BM_DefinitionsEditorMoveWithUses)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString why;
    serverUp() = server().start(&why, true);
    if (!serverUp())
        std::fprintf(stderr, "no PostgreSQL server (%s): the server rows are skipped\n", qPrintable(why));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (serverUp())
        server().stop();
    return 0;
}
