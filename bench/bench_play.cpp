// Word-search and play speed: a 20 x 20 word search of 40 Italian words in
// all directions, a 50 x 50 of 300 words, HighlightWords of the whole list
// on the 50 x 50 grid, and VerificaSoluzione of a 50 x 50 puzzle. Words
// come from the system's Italian word list when there is one, otherwise
// from a fixed made-up list of the same lengths.
#include "core/cells.h"
#include "core/puzzledocument.h"
#include "placement/wordsearch.h"
#include "puzzles/playmode.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <random>

using namespace tessaro;

namespace {

// n distinct words of 4 to 12 letters a..z picked evenly from the list,
// their lengths taking turns from 4 to 12 (8 letters on average).
QStringList italianWords(int n)
{
    static const QList<QStringList> byLength = [] {
        QList<QStringList> lists(13);
        QFile f(QStringLiteral("/usr/share/dict/italian"));
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : f.readAll().split('\n')) {
                const QString w = QString::fromUtf8(line).trimmed();
                bool plain = w.size() >= 4 && w.size() <= 12;
                for (QChar c : w)
                    plain = plain && c >= QLatin1Char('a') && c <= QLatin1Char('z');
                if (plain)
                    lists[w.size()] << w.toUpper();
            }
        }
        for (int len = 4; len <= 12; ++len) {
            if (lists[len].size() >= 100)
                continue;
            // No word list on this machine: made-up words of the same lengths.
            std::mt19937 rng{unsigned(len)};
            QSet<QString> seen(lists[len].cbegin(), lists[len].cend());
            while (lists[len].size() < 1000) {
                QString w;
                for (int i = 0; i < len; ++i)
                    w += QChar(u'A' + char16_t(rng() % 26));
                if (!seen.contains(w)) {
                    seen.insert(w);
                    lists[len] << w;
                }
            }
        }
        return lists;
    }();
    // As the item list takes them: no word inside another (the one inside
    // would fall on the other's letters and never be listed).
    QStringList out;
    const int perLength = n / 9 + 1;
    for (int k = 0; out.size() < n; ++k) {
        const int len = 4 + k % 9;
        const QStringList &pool = byLength[len];
        const qsizetype step = std::max<qsizetype>(1, pool.size() / perLength);
        for (qsizetype i = (k / 9) * step + step / 2;; ++i) {
            const QString &w = pool.at(i % pool.size());
            bool contained = false;
            for (const QString &o : out)
                contained = contained || o.contains(w) || w.contains(o);
            if (!contained) {
                out << w;
                break;
            }
        }
    }
    return out;
}

void BM_WordSearch20x20(benchmark::State &state)
{
    const QStringList words = italianWords(40);
    quint64 seed = 1;
    qsizetype placed = 0, runs = 0;
    for (auto _ : state) {
        CellLayer g(20, 20);
        WordSearchEngine engine(g, {3, 100, seed++});
        const WordSearchResult r = engine.FillTwist(words);
        placed += r.placed.size();
        ++runs;
        benchmark::DoNotOptimize(r);
    }
    state.counters["words"] = double(words.size());
    state.counters["placed"] = double(placed) / double(std::max<qsizetype>(1, runs));
}
BENCHMARK(BM_WordSearch20x20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WordSearch50x50(benchmark::State &state)
{
    const QStringList words = italianWords(300);
    quint64 seed = 1;
    qsizetype placed = 0, runs = 0;
    for (auto _ : state) {
        CellLayer g(50, 50);
        WordSearchEngine engine(g, {3, 100, seed++});
        const WordSearchResult r = engine.FillTwist(words);
        placed += r.placed.size();
        ++runs;
        benchmark::DoNotOptimize(r);
    }
    state.counters["words"] = double(words.size());
    state.counters["placed"] = double(placed) / double(std::max<qsizetype>(1, runs));
}
BENCHMARK(BM_WordSearch50x50)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HighlightWords50x50(benchmark::State &state)
{
    const QStringList words = italianWords(300);
    CellLayer g(50, 50);
    const WordSearchResult r = WordSearchEngine(g, {3, 100, 5}).FillTwist(words);
    QString list;
    for (const QString &w : words)
        list += w + QStringLiteral("\r\n");
    for (auto _ : state) {
        StrokeColours colours(Qt::yellow, true);
        const HighlightReport h = HighlightWords(g, list, colours);
        benchmark::DoNotOptimize(h);
    }
    state.counters["words"] = double(words.size());
}
BENCHMARK(BM_HighlightWords50x50)->Unit(benchmark::kMillisecond);

void BM_VerificaSoluzione50x50(benchmark::State &state)
{
    PuzzleDocument doc;
    doc.RowCount = doc.ColCount = 50;
    doc.createLayers();
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 50; ++c) {
            const QString cell = (r * 7 + c * 3) % 6 == 0 ? BlackCell : QString(QChar(u'A' + (r + c) % 26));
            doc.SolutionGrid.at(r, c) = cell;
            doc.CellGrid.at(r, c) = (r + c) % 5 == 0 && cell != BlackCell ? EmptyCell : cell;
        }
    doc.PlayMode = 1;
    for (auto _ : state) {
        const SolutionCheck k = VerificaSoluzione(doc);
        benchmark::DoNotOptimize(k);
    }
}
BENCHMARK(BM_VerificaSoluzione50x50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
