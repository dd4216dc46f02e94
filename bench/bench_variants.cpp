// Variant speed: a conversion of a 50 x 50 puzzle with its numbering and
// redraw, the Kakuro combination list of a cursor move, the Sudoku fill of
// a 16 x 16 grid solved by forced symbols, and the statistics of a 50 x 50
// puzzle.
#include "core/paths.h"
#include "grid/editor.h"
#include "puzzles/kakuro.h"
#include "puzzles/statistics.h"
#include "puzzles/sudoku.h"
#include "words/kakurosearch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

using namespace tessaro;

namespace {

void useTemporaryFolder()
{
    static QTemporaryDir dir;
    setAppPaths(AppPaths::forFolder(dir.path()));
}

// A 50 x 50 crossword: about one black square in six, letters elsewhere.
void fillBig(PuzzleEditor &e)
{
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 50; ++c)
            e.doc().CellGrid.at(r, c) = (r * 7 + c * 3) % 6 == 0 ? BlackCell : QString(QChar(u'A' + (r + c) % 26));
}

PuzzleEditor &bigCrossword()
{
    static PuzzleEditor *e = [] {
        useTemporaryFolder();
        auto *ed = new PuzzleEditor;
        ed->setMainLoaded(true);
        ed->newDefaultPuzzle(50, 50);
        fillBig(*ed);
        ed->renumber(false);
        return ed;
    }();
    return *e;
}

// A 50 x 50 Kakuro with runs of two to nine digits.
PuzzleEditor &bigKakuro()
{
    static PuzzleEditor *e = [] {
        useTemporaryFolder();
        auto *ed = new PuzzleEditor;
        ed->setMainLoaded(true);
        ed->newDefaultPuzzle(50, 50);
        ed->applyVariant(Variant::Kakuro);
        for (int r = 2; r <= 50; ++r)
            for (int c = 2; c <= 50; ++c)
                ed->doc().CellGrid.at(r, c) =
                    (r % 7 == 1 || c % 6 == 1) ? BlackCell : (r + c) % 3 == 0 ? QString() : QString(QChar(u'1' + (r * 3 + c) % 9));
        ed->renumber(false);
        return ed;
    }();
    return *e;
}

// A solved 16 x 16 grid.
CellLayer solved16()
{
    static const QString symbols = QStringLiteral("123456789ABCDEFG");
    CellLayer g(16, 16);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            g.at(r + 1, c + 1) = QString(symbols.at((r * 4 + r / 4 + c) % 16));
    return g;
}

// Blanks cells of the solved grid, in a fixed random order, as long as the
// fill still solves it by forced symbols alone: a puzzle whose solution is
// one chain of forced symbols.
const CellLayer &forcedPuzzle16(int *blanks = nullptr, int *passes = nullptr)
{
    static int count = 0, passCount = 0;
    static const CellLayer puzzle = [] {
        CellLayer g = solved16();
        std::vector<int> order(256);
        for (int i = 0; i < 256; ++i)
            order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(11));
        SudokuFillHooks hooks;
        hooks.ctrlHeld = [] { return true; };
        for (int i : order) {
            CellLayer trial = g;
            trial.at(i / 16 + 1, i % 16 + 1).clear();
            CellLayer work = trial;
            const SudokuFillResult r = SudokuFill(work, hooks);
            if (r.outcome == SudokuFillResult::Finished) {
                g = trial;
                ++count;
                passCount = r.passes;
            }
        }
        return g;
    }();
    if (blanks)
        *blanks = count;
    if (passes)
        *passes = passCount;
    return puzzle;
}

} // namespace

static void BM_Convert50x50(benchmark::State &state)
{
    PuzzleEditor &e = bigCrossword();
    const int position = int(state.range(0));
    for (auto _ : state) {
        e.convertToVariant(position);
        state.PauseTiming();
        e.convertToVariant(0);
        fillBig(e);
        state.ResumeTiming();
    }
    state.SetLabel(variantCaption(variantAt(position).variant).toStdString());
}
BENCHMARK(BM_Convert50x50)->Arg(0)->Arg(7)->Arg(10)->Arg(11)->Arg(12)->Unit(benchmark::kMillisecond);

static void BM_KakuroCursorMove(benchmark::State &state)
{
    PuzzleEditor &e = bigKakuro();
    int x = 1, y = 1;
    for (auto _ : state) {
        x = x % 48 + 1;
        y = (y + 3) % 48 + 1;
        e.MuoviPunto(x, y, directionOfCode(1 + (x & 1)), 1);
        const KakuroList list = KakuroCombinationList(e.doc(), false, e.cursor.x, e.cursor.y, e.cursor.dir);
        benchmark::DoNotOptimize(list.count);
    }
}
BENCHMARK(BM_KakuroCursorMove)->Unit(benchmark::kMicrosecond);

static void BM_KakuroList(benchmark::State &state)
{
    PuzzleEditor &e = bigKakuro();
    for (auto _ : state) {
        const KakuroList list = KakuroCombinationList(e.doc(), false, 3, 3, Direction::Across);
        benchmark::DoNotOptimize(list.count);
    }
}
BENCHMARK(BM_KakuroList)->Unit(benchmark::kMicrosecond);

static void BM_KakuroSearchByLength(benchmark::State &state)
{
    for (auto _ : state) {
        const KakuroSearchResult r = KakuroSearch(QStringLiteral("4="));
        benchmark::DoNotOptimize(r.count);
    }
}
BENCHMARK(BM_KakuroSearchByLength)->Unit(benchmark::kMicrosecond);

// The fill as the window runs it: pending events are let through at every
// cell (none are pending here).
static void BM_SudokuFill16x16(benchmark::State &state)
{
    int blanks = 0, passes = 0;
    const CellLayer &puzzle = forcedPuzzle16(&blanks, &passes);
    const bool yieldEveryCell = state.range(0) != 0;
    SudokuFillHooks hooks;
    hooks.ctrlHeld = [] { return true; };
    if (yieldEveryCell)
        hooks.yield = [] { QCoreApplication::processEvents(); };
    for (auto _ : state) {
        state.PauseTiming();
        CellLayer g = puzzle;
        state.ResumeTiming();
        const SudokuFillResult r = SudokuFill(g, hooks);
        if (r.outcome != SudokuFillResult::Finished)
            state.SkipWithError("not solved");
    }
    state.SetLabel(std::to_string(blanks) + " blanks, " + std::to_string(passes) + " passes" +
                   (yieldEveryCell ? ", events let through at every cell" : ""));
}
BENCHMARK(BM_SudokuFill16x16)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_Statistics50x50(benchmark::State &state)
{
    PuzzleEditor &e = bigCrossword();
    e.convertToVariant(0);
    fillBig(e);
    e.renumber(false);
    for (auto _ : state) {
        const PuzzleStatistics s = computeStatistics(e.doc());
        benchmark::DoNotOptimize(s.words.size());
    }
}
BENCHMARK(BM_Statistics50x50)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
