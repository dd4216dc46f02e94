// Speed of the word engine on a dictionary of several hundred thousand
// words: the import of Debian's Italian lists (sorting mode), the fast load
// of the result, slot patterns answered by the group index next to a plain
// scan of the same length group, and the scans over the whole dictionary
// (prefix, "*", contained, containing).
//
//   bench_words [--benchmark_filter=...]
// TESSARO_BENCH_SOURCES (paths separated by ':') replaces the word lists.

#include "words/search.h"
#include "words/searchindex.h"
#include "words/searchpattern.h"
#include "words/wildcard.h"
#include "words/wordfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tessaro;

namespace {

QStringList gSources;
QString gDictionary; // the imported, sorted dictionary file
WordStore gStore;

qint64 residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

SearchContext context()
{
    SearchContext c;
    c.dictionary = &gStore;
    return c;
}

void BM_ImportSorting(benchmark::State &state)
{
    qint64 words = 0;
    for (auto _ : state) {
        WordStore s;
        readWordFiles(s, gSources, true, true);
        words = s.nonEmptyCount();
    }
    state.counters["words"] = double(words);
}

void BM_LoadFast(benchmark::State &state)
{
    qint64 words = 0;
    for (auto _ : state) {
        WordStore s;
        readWordFiles(s, {gDictionary}, false, false);
        words = s.size();
        benchmark::DoNotOptimize(s);
    }
    state.counters["words"] = double(words);
}

// The index of the largest length group, built from scratch.
void BM_GroupIndexBuild(benchmark::State &state)
{
    size_t largest = 0;
    for (size_t g = 0; g < gStore.LengthIndex.size(); ++g)
        if (gStore.LengthIndex[g].count() > gStore.LengthIndex[largest].count())
            largest = g;
    for (auto _ : state) {
        GroupIndex index(gStore, gStore.LengthIndex[largest]);
        benchmark::DoNotOptimize(index);
    }
    state.counters["group_words"] = double(gStore.LengthIndex[largest].count());
}

void BM_Search(benchmark::State &state, const QString &pattern)
{
    const SearchContext c = context();
    qint64 count = cerca(pattern, c).count; // builds the group index once
    for (auto _ : state) {
        SearchResult r = cerca(pattern, c);
        benchmark::DoNotOptimize(r);
    }
    state.counters["results"] = double(count);
}

// What the search would cost without the index: every word of the length
// range tested with the same matcher, results built the same way.
void BM_PlainScan(benchmark::State &state, const QString &pattern)
{
    const SearchQuery q = prepareSearch(pattern);
    const WildcardPattern wild(q.pattern);
    LengthFilter f = q.filter();
    const LengthRange range = FindLengthRange(gStore, q.lengthPattern, f);
    qint64 count = 0;
    for (auto _ : state) {
        QStringList out;
        QString scratch;
        for (qint32 k = range.First; k <= range.Last; ++k) {
            const QStringView key = gStore.keyView(k, scratch);
            if (!key.isEmpty() && wild.matches(key))
                out.append(gStore.word(k).toString());
        }
        count = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["results"] = double(count);
    state.counters["scanned"] = double(range.count());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString env = qEnvironmentVariable("TESSARO_BENCH_SOURCES");
    gSources = env.isEmpty() ? QStringList{QStringLiteral("/usr/share/dict/italian"),
                                           QStringLiteral("/usr/share/games/parolottero/language_data/italian.wordlist")}
                             : env.split(QLatin1Char(':'));
    for (const QString &s : gSources) {
        if (!QFileInfo(s).isFile()) {
            fprintf(stderr, "word list %s not found (set TESSARO_BENCH_SOURCES)\n", qPrintable(s));
            return 1;
        }
    }
    QTemporaryDir tmp;
    gDictionary = tmp.filePath(QStringLiteral("dizionario.txt"));
    {
        WordStore s;
        readWordFiles(s, gSources, true, true);
        QString error;
        if (!writeWordFile(s, gDictionary, &error)) {
            fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    const qint64 before = residentKb();
    readWordFiles(gStore, {gDictionary}, false, false);
    fprintf(stderr, "dictionary: %lld words; resident memory %lld kB before the load, %lld kB after\n",
            qlonglong(gStore.nonEmptyCount()), qlonglong(before), qlonglong(residentKb()));

    benchmark::RegisterBenchmark("ImportSorting", BM_ImportSorting)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("LoadFast", BM_LoadFast)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GroupIndexBuild", BM_GroupIndexBuild)->Unit(benchmark::kMillisecond);
    // Slot patterns of one length with fewer than a hundred matches.
    const char *slots[] = {"c?s?", "c@s@", "?a?a?a?", "??????z", "@@@@", "c[aeiou]s[!aeiou]??", "<a<e<i??", "#@#@#@#@#@#"};
    for (const char *p : slots) {
        const QString pattern = QString::fromUtf8(p);
        benchmark::RegisterBenchmark((std::string("Slot/") + p).c_str(), BM_Search, pattern)
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("median", [](const std::vector<double> &v) {
                std::vector<double> s = v;
                std::sort(s.begin(), s.end());
                return s[s.size() / 2];
            })
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("PlainScan/") + p).c_str(), BM_PlainScan, pattern)
            ->Unit(benchmark::kMicrosecond);
    }
    // Scans over the whole dictionary.
    const char *scans[] = {"cas*", "*zione", "c*s*a", "*", "_casale", "__capitale", "§cas", "§§casa", "§zqx"};
    for (const char *p : scans)
        benchmark::RegisterBenchmark((std::string("Scan/") + p).c_str(), BM_Search, QString::fromUtf8(p))
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
