// The clue database at a million records: the lookup of a word, the
// database editor's first and last page, importing 100,000 pairs, adding
// the clues of a 50 x 50 puzzle; and the refresh of the definitions editor
// on a cursor move in the real main window.
//
// The million-record file is built once (a minute or so) and kept in the
// system's temporary folder between runs.

#include "benchclues.h"
#include "clues/cluedatabase.h"
#include "clues/cluetablemodel.h"
#include "clues/cluetextfile.h"
#include "clues/puzzleclues.h"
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
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tessaro;
using namespace tessaro::bench;

namespace {

constexpr int kRecords = 1000000;

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString millionDatabase()
{
    const QString path = QDir::temp().filePath(QStringLiteral("tessaro-bench-clues-1M.db"));
    {
        ClueDatabase db;
        if (QFile::exists(path) && db.Database_Open(path) && db.RecordCount() == kRecords)
            return path;
    }
    QFile::remove(path);
    ClueDatabase db;
    db.Database_Open(path);
    db.BeginTrans();
    for (int i = 0; i < kRecords; ++i) {
        const ClueRecord r = recordOf(i);
        db.addRecord(r.word, r.clue);
    }
    db.CommitTrans();
    return path;
}

QString copyOfMillion(const QString &name)
{
    const QString copy = workDir().filePath(name);
    QFile::remove(copy);
    QFile::copy(millionDatabase(), copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

void BM_ColletteClue(benchmark::State &state)
{
    ClueDatabase db;
    db.Database_Open(millionDatabase());
    QRandomGenerator rng(7);
    qint64 found = 0;
    for (auto _ : state) {
        QStringList clues;
        found += db.Collette_Clue(wordOf(rng.bounded(kRecords / 3)), clues) ? clues.size() : 0;
    }
    state.counters["clues"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColletteClue)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening the database editor: the file, the count, the transaction and
// the fifteen rows of the first page.
void BM_EditorFirstPage(benchmark::State &state)
{
    const QString path = millionDatabase();
    for (auto _ : state) {
        ClueDatabase db;
        db.Database_Open(path);
        ClueTableModel model(&db);
        model.reload();
        db.BeginTrans();
        for (int r = 0; r < 15; ++r)
            benchmark::DoNotOptimize(model.recordAt(r));
        db.Rollback();
    }
}
BENCHMARK(BM_EditorFirstPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Ctrl+End in the editor: the last fifteen rows, from a model that has
// shown only the first page (included: one page at the start).
void BM_EditorLastPage(benchmark::State &state)
{
    ClueDatabase db;
    db.Database_Open(millionDatabase());
    ClueTableModel model(&db);
    model.reload();
    const int n = int(model.recordCount());
    for (auto _ : state) {
        model.forgetPages();
        benchmark::DoNotOptimize(model.recordAt(0));
        for (int r = n - 15; r < n; ++r)
            benchmark::DoNotOptimize(model.recordAt(r));
    }
}
BENCHMARK(BM_EditorLastPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A jump to the middle of a million records, and the page after it.
void BM_EditorMiddlePage(benchmark::State &state)
{
    ClueDatabase db;
    db.Database_Open(millionDatabase());
    ClueTableModel model(&db);
    model.reload();
    const int mid = int(model.recordCount() / 2);
    for (auto _ : state) {
        model.forgetPages();
        for (int r = mid; r < mid + 2 * ClueTableModel::kPageSize; ++r)
            benchmark::DoNotOptimize(model.recordAt(r));
    }
}
BENCHMARK(BM_EditorMiddlePage)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

QString hundredThousandPairs()
{
    const QString path = workDir().filePath(QStringLiteral("pairs.txt"));
    if (QFile::exists(path))
        return path;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int i = 0; i < 100000; ++i) {
        // New words and clues, unlike those of the million.
        f.write(QStringLiteral("%1X,\"Nuova definizione, numero %2\"\r\n").arg(wordOf(quint32(i) + 5000000)).arg(i).toUtf8());
    }
    return path;
}

void BM_Import100000(benchmark::State &state)
{
    const bool intoMillion = state.range(0) == 1;
    const QString pairs = hundredThousandPairs();
    qint64 added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = intoMillion ? copyOfMillion(QStringLiteral("import.db")) : workDir().filePath(QStringLiteral("import-empty.db"));
        if (!intoMillion)
            QFile::remove(path);
        ClueDatabase db;
        db.Database_Open(path);
        state.ResumeTiming();
        added = importClueText(db, pairs).added;
    }
    state.counters["added"] = double(added);
}
BENCHMARK(BM_Import100000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// "Aggiungi definizioni a database" of a 50 x 50 puzzle with about 1,000
// clues, into the million-record database.
void BM_AddPuzzleClues(benchmark::State &state)
{
    PuzzleEditor editor;
    makeCluedPuzzle50x50(editor);
    PuzzleDocument &doc = editor.doc();
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = copyOfMillion(QStringLiteral("add.db"));
        ClueDatabase db;
        state.ResumeTiming();
        db.Database_Open(path);
        added = AddPuzzleClues(db, collectPuzzleClues(doc)).added;
    }
    state.counters["clues"] = double(doc.AcrossList.size() + doc.DownList.size());
    state.counters["added"] = double(added);
}
BENCHMARK(BM_AddPuzzleClues)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// A cursor move in the real main window with the definitions editor open
// on the million-record database: the lists follow, the editor shows the
// new entry and looks its word up.
void BM_DefinitionsEditorRefresh(benchmark::State &state)
{
    QTemporaryDir home;
    qputenv("TESSARO_HOME", home.path().toLocal8Bit());
    StartupOptions o;
    o.programFolder = home.path();
    o.showMessages = false;
    setAppPaths(AppPaths::forFolder(home.path()));
    std::unique_ptr<FrmMain> w(Main(o));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    options().Database = millionDatabase();
    PuzzleEditor *editor = w->editor();
    PuzzleDocument &doc = editor->doc();
    for (int r = 1; r <= doc.RowCount; ++r)
        for (int c = 1; c <= doc.ColCount; ++c)
            doc.CellGrid.at(r, c) = (r + c) % 4 == 0 ? BlackCell : QString(QChar(u'A' + (r * 5 + c) % 26));
    editor->renumber(false);
    w->action(Cmd::ClueEditor)->trigger();
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const int x = step % doc.ColCount, y = (step / doc.ColCount) % doc.RowCount;
        editor->MuoviPunto(x, y, step % 2 ? Direction::Down : Direction::Across, 1);
        ++step;
    }
    w->action(Cmd::ClueEditor)->trigger();
    w->close();
}
BENCHMARK(BM_DefinitionsEditorRefresh)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
