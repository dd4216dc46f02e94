// The autofill's per-keystroke and stop figures with the default dictionary:
// the dead-end marks after one letter typed into a 15x15 grid, the marks of
// a slot's whole word list (what each word leaves its crossings), and the
// time from the stop button to the end of a fill. The dictionary is taken from
// TESSARO_DICT, else build/release/bin/Dizionari/dizionario.txt.

#include "core/cells.h"
#include "core/puzzledocument.h"
#include "fill/autofill.h"
#include "fill/fillmodel.h"
#include "words/search.h"
#include "words/dictionary.h"
#include "words/wordstore.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <atomic>

using namespace tessaro;

namespace {

WordStore &dict()
{
    static WordStore store;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        QString path = qEnvironmentVariable("TESSARO_DICT");
        if (path.isEmpty())
            path = QStringLiteral(TESSARO_SOURCE_DIR "/build/release/bin/Dizionari/dizionario.txt");
        LoadWordFile(store, path, false, true, false);
    }
    return store;
}

FillSources sources()
{
    FillSources s;
    s.dictionary = &dict();
    s.dictionaryPath = qEnvironmentVariable("TESSARO_DICT",
                                            QStringLiteral(TESSARO_SOURCE_DIR "/build/release/bin/Dizionari/dizionario.txt"));
    return s;
}

CellLayer pattern(const char *name)
{
    QFile f(QStringLiteral(TESSARO_SOURCE_DIR "/bench/fill/patterns/") + QLatin1String(name) + QStringLiteral(".pat"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList rows;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            rows << QString::fromLatin1(l.trimmed());
    CellLayer g(int(rows.size()), int(rows.first().size()));
    for (int r = 1; r <= g.rows(); ++r)
        for (int c = 1; c <= g.cols(); ++c) {
            const QChar ch = rows[r - 1].at(c - 1);
            g.at(r, c) = ch == QLatin1Char('#') ? BlackCell : ch == QLatin1Char('.') ? EmptyCell : QString(ch.toUpper());
        }
    return g;
}

void BM_DeadEndsPerKeystroke15(benchmark::State &state)
{
    if (dict().nonEmptyCount() < 2) {
        state.SkipWithError("no dictionary");
        return;
    }
    CellLayer g = pattern("c15");
    const FillSources src = sources();
    findGridDeadEnds(g, Variant::Classico, nullptr, src); // words prepared once, as in the window
    const char letters[] = "AEIOURSTLNCMZQ";
    int k = 0;
    for (auto _ : state) {
        // One keystroke: a letter into the next cell.
        const int cell = k % (g.rows() * g.cols());
        const int r = cell / g.cols() + 1, c = cell % g.cols() + 1;
        if (!isBlackCell(g.at(r, c)))
            g.at(r, c) = QString(QLatin1Char(letters[k % 14]));
        ++k;
        benchmark::DoNotOptimize(findGridDeadEnds(g, Variant::Classico, nullptr, src));
    }
}
BENCHMARK(BM_DeadEndsPerKeystroke15)->Unit(benchmark::kMillisecond);

// The word list of a slot of the empty 15x15, as a double click lists it
// (every word of its length, up to the list's limit), marked word by word
// after it is shown. Arg: the slot's length; the slot is the first across
// slot that long.
void BM_MarkCandidates15(benchmark::State &state)
{
    if (dict().nonEmptyCount() < 2) {
        state.SkipWithError("no dictionary");
        return;
    }
    const CellLayer g = pattern("c15");
    const FillSources src = sources();
    const FillModel model = buildFillModel(g, Variant::Classico, nullptr);
    const FillSlot *slot = nullptr;
    for (const FillSlot &s : model.slots)
        if (s.dir == Direction::Across && s.length == int(state.range(0))) {
            slot = &s;
            break;
        }
    if (!slot) {
        state.SkipWithError("no slot that long");
        return;
    }
    SearchContext ctx;
    ctx.dictionary = &dict();
    const SearchResult listed = cerca(QString(slot->length, QLatin1Char('?')), ctx);
    const QStringList words = listed.items;
    markCandidates(g, Variant::Classico, nullptr, slot->row, slot->col, Direction::Across, words, src); // words prepared once
    int viable = 0;
    for (auto _ : state) {
        const CandidateMarks m =
            markCandidates(g, Variant::Classico, nullptr, slot->row, slot->col, Direction::Across, words, src);
        viable = m.viable;
        benchmark::DoNotOptimize(m.probes.data());
    }
    state.counters["words"] = double(words.size());
    state.counters["viable"] = viable;
}
BENCHMARK(BM_MarkCandidates15)->Arg(3)->Arg(5)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_StopAnswers(benchmark::State &state)
{
    if (dict().nonEmptyCount() < 2) {
        state.SkipWithError("no dictionary");
        return;
    }
    const CellLayer g = pattern("l13"); // a grid that takes long
    const FillSources src = sources();
    double worst = 0;
    for (auto _ : state) {
        std::atomic_bool stop{false};
        QElapsedTimer sinceStop;
        QElapsedTimer running;
        running.start();
        FillJob job;
        job.stop = &stop;
        // The user presses stop half a second into the fill.
        job.yield = [&] {
            if (!stop && running.elapsed() >= 500) {
                stop = true;
                sinceStop.start();
            }
        };
        const AutofillResult r = runAutofill(g, Variant::Classico, nullptr, job, src);
        const double ms = sinceStop.isValid() ? double(sinceStop.nsecsElapsed()) / 1e6 : 0.0;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
        benchmark::DoNotOptimize(r.status);
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_StopAnswers)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
