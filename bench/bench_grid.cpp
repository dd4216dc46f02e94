// Grid editor speed: a full numbering pass with the redraw of a 50 x 50
// grid, one typed letter on it, cursor moves (which never redraw), and the
// history: the memory 100 steps of a clued 50 x 50 take, and an undo.
#include "clues/cluelists.h"
#include "core/options.h"
#include "core/paths.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "puzzles/numbering.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tessaro;

namespace {
PuzzleEditor &bigGrid()
{
    static PuzzleEditor *e = [] {
        static QTemporaryDir dir;
        setAppPaths(AppPaths::forFolder(dir.path()));
        auto *ed = new PuzzleEditor;
        ed->newDefaultPuzzle(50, 50);
        ed->setMainLoaded(true);
        // A realistic pattern: about one black square in six, letters elsewhere.
        for (int r = 1; r <= 50; ++r)
            for (int c = 1; c <= 50; ++c)
                ed->doc().CellGrid.at(r, c) = (r * 7 + c * 3) % 6 == 0 ? BlackCell : QString(QChar(u'A' + (r + c) % 26));
        ed->renumber(false);
        return ed;
    }();
    return *e;
}
// The resident memory of the process, in bytes.
double residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 : 0;
}

// A 50 x 50 with words of four letters both ways and a clue on every entry
// (1,000), then 100 steps of a
// setter's: letters, black squares (the lists numbered again, the clues
// following), clue texts.
void hundredSteps(PuzzleEditor &e)
{
    e.setMainLoaded(true);
    e.newDefaultPuzzle(50, 50);
    PuzzleDocument &d = e.doc();
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 50; ++c)
            d.CellGrid.at(r, c) = (r + 2 * c) % 5 == 0 ? BlackCell : QString(QChar(u'A' + (r + c) % 26));
    e.renumber(false);
    for (Direction dir : kBothDirections) {
        QStringList &entries = dir == Direction::Across ? d.AcrossList : d.DownList;
        QStringList &texts = dir == Direction::Across ? d.AcrossClues : d.DownClues;
        texts = QStringList(entries.size(), QString());
        for (int k = 0; k < entries.size(); ++k) {
            texts[k] = QStringLiteral("Si tiene in mano per scrivere sul quaderno %1").arg(k);
            entries[k] = clueEntry(entryNumber(entries[k]), texts[k]);
        }
    }
    e.ClearHistory();
    for (int i = 0; i < 100; ++i) {
        switch (i % 3) {
        case 0:
            e.MuoviPunto(i % 50, (i * 7) % 50, Direction::Across, 1);
            e.typeChar(QChar(u'A' + i % 26));
            break;
        case 1:
            e.toggleBlackAt(1 + (i * 13) % 50, 1 + (i * 29) % 50);
            break;
        default:
            storeClue(d, Direction::Down, i % int(d.DownList.size()), QStringLiteral("Nuova definizione %1").arg(i));
            e.recordChange(clueStepText(i, false));
            break;
        }
    }
}
} // namespace

static void BM_HistoryOf100Steps50x50(benchmark::State &state)
{
    static QTemporaryDir dir;
    setAppPaths(AppPaths::forFolder(dir.path()));
    options().nUndoRedo = 100;
    double grown = 0, entries = 0;
    for (auto _ : state) {
        auto *e = new PuzzleEditor;
        const double before = residentBytes();
        hundredSteps(*e);
        grown = std::max(grown, residentBytes() - before);
        entries = double(e->doc().AcrossList.size() + e->doc().DownList.size());
        state.PauseTiming();
        delete e;
        state.ResumeTiming();
    }
    state.counters["clues"] = entries;
    state.counters["memory_MiB"] = grown / (1024.0 * 1024.0);
}
BENCHMARK(BM_HistoryOf100Steps50x50)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_UndoRedo50x50(benchmark::State &state)
{
    static QTemporaryDir dir;
    setAppPaths(AppPaths::forFolder(dir.path()));
    options().nUndoRedo = 100;
    static PuzzleEditor *e = [] {
        auto *ed = new PuzzleEditor;
        hundredSteps(*ed);
        return ed;
    }();
    bool back = true;
    for (auto _ : state) {
        // Undo the last steps, then redo them: one step each time.
        if (back && e->history().canUndo())
            e->Undo();
        else if (e->history().canRedo())
            e->Redo();
        if (!e->history().canUndo() || e->history().redoCount() >= 10)
            back = false;
        if (!e->history().canRedo())
            back = true;
    }
}
BENCHMARK(BM_UndoRedo50x50)->Unit(benchmark::kMillisecond);

static void BM_NumberAndRedraw50x50(benchmark::State &state)
{
    PuzzleEditor &e = bigGrid();
    for (auto _ : state)
        e.renumber(false);
}
BENCHMARK(BM_NumberAndRedraw50x50)->Unit(benchmark::kMillisecond);

static void BM_TypeOneLetter50x50(benchmark::State &state)
{
    PuzzleEditor &e = bigGrid();
    e.MuoviPunto(10, 10, Direction::Across, 1);
    for (auto _ : state) {
        e.typeChar(QLatin1Char('x'));
        e.MuoviPunto(10, 10, Direction::Across, 1);
    }
}
BENCHMARK(BM_TypeOneLetter50x50)->Unit(benchmark::kMillisecond);

static void BM_CursorMove50x50(benchmark::State &state)
{
    PuzzleEditor &e = bigGrid();
    for (auto _ : state) {
        const int n = e.stepCursor(Direction::Across, 1, false);
        e.MuoviPunto(e.cursor.x, e.cursor.y, Direction::Across, n);
    }
}
BENCHMARK(BM_CursorMove50x50)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
