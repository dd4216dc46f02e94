// Spelling and synonyms: the Italian Hunspell dictionary and MyThes
// thesaurus loaded, a synonym look-up, the spelling check of 1,000 clues,
// and the document for the word processor of a 15 x 15 puzzle written.
#include "core/paths.h"
#include "puzzles/puzzledraft.h"
#include "office/cluespelling.h"
#include "office/wordprocessordocument.h"
#include "office/wordservices.h"
#include "print/printpuzzle.h"
#include "print/printsetup.h"
#include "puzzles/numbering.h"
#include "core/options.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tessaro;

namespace {

// Loaded synchronously on the first call and never freed; the look-up, suggestion and check
// benchmarks share this one instance, so none of them times the load.
WordServices &services()
{
    static WordServices *s = [] {
        auto *w = new WordServices;
        w->load(WordServices::defaultPaths(QString()));
        return w;
    }();
    return *s;
}

// 1,000 clues of five to eight words, one word in twenty misspelled.
QStringList thousandClues()
{
    // SkipEmptyParts drops the empty piece that the trailing space would otherwise add to the
    // pool.
    static const QStringList words = QString::fromUtf8(
        "casa tetto sovrano dell'anno città perché vento mare cortile gnocco fritto sale così "
        "la il una di con per che non più lungo bella strada vecchio porto barca caza frittto "
        "fiume monte lago nuvola pioggia sole luna stella notte giorno sera mattina citta ").split(' ', Qt::SkipEmptyParts);
    QStringList clues;
    unsigned seed = 7;
    for (int i = 0; i < 1000; ++i) {
        QStringList c;
        // Clue lengths cycle through 5, 6, 7, 8: i = 0 gives 5 words, i = 3 gives 8 and i = 4
        // gives 5 again.
        const int n = 5 + i % 4;
        for (int k = 0; k < n; ++k) {
            // A linear congruential step from a fixed seed of 7, so every run builds the same
            // clues; the bits above the lowest 16 pick the word.
            seed = seed * 1103515245u + 12345u;
            c << words[int((seed >> 16) % unsigned(words.size()))];
        }
        clues << c.join(' ');
    }
    return clues;
}

void BM_LoadServices(benchmark::State &state)
{
    for (auto _ : state) {
        // The object is destroyed at the end of each pass, so freeing is timed along with the
        // load.
        WordServices s;
        s.load(WordServices::defaultPaths(QString()));
        benchmark::DoNotOptimize(s.available());
    }
}
BENCHMARK(BM_LoadServices)->Unit(benchmark::kMillisecond);

void BM_StartInBackground(benchmark::State &state)
{
    // What the first window waits for: starting the load, not the load.
    for (auto _ : state) {
        auto s = std::make_unique<WordServices>();
        s->startLoading(WordServices::defaultPaths(QString()));
        state.PauseTiming();
        // Waiting for the load while timing is paused keeps one pass's load from overlapping the
        // next pass's start.
        s->waitLoaded();
        s.reset(); // freeing the dictionary is not part of it
        state.ResumeTiming();
    }
}
// The count is fixed at 20 because every pass waits out a full load, even though that wait is not
// timed.
BENCHMARK(BM_StartInBackground)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_SynonymLookup(benchmark::State &state)
{
    WordServices &s = services();
    const QStringList words{"casa", "veloce", "bello", "abitazioni", "mare"};
    int i = 0;
    // The five words are looked up in turn, one per pass.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.meanings(words[i++ % words.size()]));
}
BENCHMARK(BM_SynonymLookup)->Unit(benchmark::kMicrosecond);

void BM_Suggestions(benchmark::State &state)
{
    WordServices &s = services();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.suggest("frittto"));
}
BENCHMARK(BM_Suggestions)->Unit(benchmark::kMillisecond);

void BM_Check1000Clues(benchmark::State &state)
{
    WordServices &s = services();
    const QStringList clues = thousandClues();
    for (auto _ : state)
        benchmark::DoNotOptimize(misspelledWords(clues, s));
}
BENCHMARK(BM_Check1000Clues)->Unit(benchmark::kMillisecond);

void BM_WriteDocument(benchmark::State &state)
{
    static QTemporaryDir dir;
    setAppPaths(AppPaths::forFolder(dir.path()));
    PuzzleDraft e(15, 15);
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 15; ++c)
            e.doc().CellGrid.at(r, c) = (r + 2 * c) % 5 == 0 ? BlackCell : QString(QChar(u'A' + (r + c) % 26));
    e.renumber(false);
    const QStringList clues = thousandClues();
    int k = 0;
    // Every numbered entry gets one of the thousand clues, taken in order and starting over from
    // the first if the entries outnumber them.
    for (QStringList *list : {&e.doc().AcrossList, &e.doc().DownList})
        for (QString &entry : *list)
            entry = clueEntry(entryNumber(entry), clues[k++ % clues.size()]);
    const PrintSource src = printSourceOf(e.doc(), e.appearance(), options());
    PrintSetup setup;
    const QString puzzle = dir.filePath("bench.scm");
    // The puzzle path is created as an empty file before any document is written.
    QFile(puzzle).open(QIODevice::WriteOnly);
    for (auto _ : state) {
        const WordProcessorResult r = writeWordProcessorDocument(src, setup, puzzle);
        state.PauseTiming();
        // Each written document is removed outside the timing, so the files do not pile up across
        // passes.
        QFile::remove(r.path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Releases the benchmark library's state before the application exits.
    benchmark::Shutdown();
    return 0;
}
