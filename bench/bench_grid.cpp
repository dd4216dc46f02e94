// Grid editor speed: a full numbering pass with the redraw of a 50 x 50
// grid, one typed letter on it, and cursor moves (which never redraw).
#include "core/paths.h"
#include "grid/editor.h"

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
} // namespace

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
