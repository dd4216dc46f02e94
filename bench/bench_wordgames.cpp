// Speed of the word games on the default dictionary (about 300,000 words),
// each next to a naive implementation of the same game in the same run:
// phrase anagrams of a 10-letter word, contained and containing words of a
// 12-letter text, one-letter changes of an 8-letter word, palindromes and
// pan-vocalic words, the anagram classes of the whole dictionary, a phrase
// anagram of 14 letters with the time the stop button takes, and the
// capped arrangements of a 12-letter word.
//
//   bench_wordgames [--benchmark_filter=...]
// TESSARO_BENCH_DICTIONARY names the dictionary; by default the one that
// scripts/dictionary.sh built into this build's bin/Dizionari/, or into
// that of build/release or build/test beside it.

#include "core/textutil.h"
#include "words/normalise.h"
#include "words/search.h"
#include "words/wildcard.h"
#include "words/wordfile.h"
#include "words/wordgames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <atomic>
#include <benchmark/benchmark.h>

using namespace tessaro;

namespace {

WordStore gStore;

SearchContext context(int maxItems = 32767)
{
    SearchContext c;
    c.dictionary = &gStore;
    c.maxItems = maxItems;
    return c;
}

std::array<int, 128> letterCounts(QStringView w, bool *other)
{
    std::array<int, 128> n{};
    for (QChar c : w) {
        if (c.unicode() < 128)
            ++n[c.unicode()];
        else
            *other = true;
    }
    return n;
}

// Every word whose letters come from (or hold) the given letters, by
// counting letters word by word: no letter masks, no length groups.
QStringList naiveContained(const QString &given, bool containing)
{
    bool otherGiven = false;
    const auto g = letterCounts(given, &otherGiven);
    QStringList out;
    QString scratch;
    for (qsizetype k = 0; k < gStore.size(); ++k) {
        const QStringView key = gStore.keyView(k, scratch);
        if (key.isEmpty() || key == given)
            continue;
        bool other = false;
        const auto w = letterCounts(key, &other);
        bool ok = !other;
        for (int c = 0; c < 128 && ok; ++c)
            ok = containing ? w[c] >= g[c] : w[c] <= g[c];
        if (ok)
            out.append(key.toString());
    }
    return out;
}

// Phrase anagrams the plain way: the contained words, then every later
// candidate compared with the letters each one leaves.
QStringList naivePhrases(const QString &given)
{
    QStringList words = naiveContained(given, false);
    std::stable_sort(words.begin(), words.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QStringList keys;
    for (const QString &w : words)
        keys.append(SortLetters(w));
    QStringList out;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i].size() == given.size()) {
            out.append(words[i] + QStringLiteral(" *"));
            continue;
        }
        const QString rest = SubtractLetters(words[i], given);
        if (rest.size() == 1) {
            out.append(words[i] + QLatin1Char(' ') + rest);
            continue;
        }
        const QString r = SortLetters(rest);
        for (qsizetype j = i + 1; j < words.size(); ++j)
            if (keys[j] == r)
                out.append(words[i] + QLatin1Char(' ') + words[j]);
    }
    return out;
}

// One-letter changes by the wildcard patterns, one per position, over
// every word of the dictionary.
QStringList naiveOneLetter(const QString &word)
{
    std::vector<WildcardPattern> patterns;
    for (qsizetype j = 0; j < word.size(); ++j) {
        QString p = word;
        p[j] = QLatin1Char('?');
        patterns.emplace_back(p);
    }
    QStringList out;
    QString scratch;
    for (qsizetype k = 0; k < gStore.size(); ++k) {
        const QStringView key = gStore.keyView(k, scratch);
        if (key == word)
            continue;
        for (const WildcardPattern &p : patterns) {
            if (p.matches(key)) {
                out.append(key.toString());
                break;
            }
        }
    }
    return out;
}

QStringList naivePalindromes()
{
    QStringList out;
    for (qsizetype k = 0; k < gStore.size(); ++k) {
        const QString w = gStore.wordAt(k).toLower();
        if (w.size() > 2 && textEqual(w, ReverseText(w)))
            out.append(w);
    }
    return out;
}

QStringList naiveVowels()
{
    QStringList out;
    for (qsizetype k = 0; k < gStore.size(); ++k) {
        const QString w = gStore.wordAt(k).toLower();
        if (w.size() > 5 && w.contains(QLatin1Char('a')) && w.contains(QLatin1Char('e')) && w.contains(QLatin1Char('i'))
            && w.contains(QLatin1Char('o')) && w.contains(QLatin1Char('u')))
            out.append(w);
    }
    return out;
}

// Anagram classes of one length by comparing every pair of words.
qint64 naiveClassesOfLength(int length)
{
    QStringList keys;
    for (const LengthRange &g : gStore.LengthIndex)
        if (g.Length == length)
            for (qint32 k = g.First; k <= g.Last; ++k)
                keys.append(SortLetters(gStore.word(k)));
    std::vector<bool> inClass(size_t(keys.size()), false);
    qint64 entries = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (inClass[size_t(i)])
            continue;
        qint64 members = 1;
        for (qsizetype j = i + 1; j < keys.size(); ++j)
            if (!inClass[size_t(j)] && keys[i] == keys[j]) {
                inClass[size_t(j)] = true;
                ++members;
            }
        if (members > 1)
            entries += members;
    }
    return entries;
}

void report(benchmark::State &state, const SearchResult &r)
{
    state.counters["results"] = double(r.count);
}

void BM_Search(benchmark::State &state, const QString &pattern)
{
    SearchResult r;
    for (auto _ : state) {
        r = cerca(pattern, context());
        benchmark::DoNotOptimize(r);
    }
    report(state, r);
}

template<typename Fn>
void BM_Naive(benchmark::State &state, Fn fn)
{
    qint64 n = 0;
    for (auto _ : state) {
        const auto out = fn();
        n = qint64(out.size());
        benchmark::DoNotOptimize(out);
    }
    state.counters["results"] = double(n);
}

void BM_Classes(benchmark::State &state, int mode, int length)
{
    SearchResult r;
    for (auto _ : state)
        r = runAnagramClasses(ClassMode(mode), length ? QString::number(length) : QString(), context(1 << 30),
                              QString());
    state.counters["results"] = double(r.items.size());
}

void BM_NaiveClasses(benchmark::State &state, int length)
{
    qint64 n = 0;
    for (auto _ : state)
        n = naiveClassesOfLength(length);
    state.counters["results"] = double(n);
}

// The 14-letter phrase anagram, then the time between pressing stop
// (from the progress hook, partway through) and the end of the search.
void BM_PhraseStop(benchmark::State &state, const QString &pattern)
{
    double latency = 0;
    for (auto _ : state) {
        std::atomic_bool stop{false};
        QElapsedTimer since;
        int calls = 0;
        SearchContext c = context();
        c.hooks.stop = &stop;
        c.hooks.progress = [&](qint64, qint64) {
            if (++calls == 20) {
                stop = true;
                since.start();
            }
        };
        const SearchResult r = cerca(pattern, c);
        latency = since.isValid() ? double(since.nsecsElapsed()) / 1e6 : -1;
        benchmark::DoNotOptimize(r);
    }
    state.counters["stop_latency_ms"] = latency;
}

QString findDictionary()
{
    const QString env = qEnvironmentVariable("TESSARO_BENCH_DICTIONARY");
    if (!env.isEmpty())
        return env;
    // This build's program folder, or the one of a release or test build
    // next to it.
    const QString here = QCoreApplication::applicationDirPath();
    for (const char *b : {"/../bin", "/../../release/bin", "/../../test/bin"}) {
        const QString p = here + QString::fromLatin1(b) + QStringLiteral("/Dizionari/dizionario.txt");
        if (QFileInfo(p).isFile())
            return QFileInfo(p).canonicalFilePath();
    }
    return QString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString dictionary = findDictionary();
    if (dictionary.isEmpty() || !readWordFiles(gStore, {dictionary}, false, false).ok) {
        fprintf(stderr, "no dictionary: run scripts/dictionary.sh or set TESSARO_BENCH_DICTIONARY\n");
        return 1;
    }
    fprintf(stderr, "dictionary %s: %lld words\n", qPrintable(dictionary), qlonglong(gStore.nonEmptyCount()));

    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); };
    const QString ten = QStringLiteral("ristorante"), twelve = QStringLiteral("cioccolatino"),
                  eight = QStringLiteral("macchina"), fourteen = QStringLiteral("internazionale");
    ms(benchmark::RegisterBenchmark("Anagrams10/game", BM_Search, ten + QLatin1Char('=')));
    ms(benchmark::RegisterBenchmark("Anagrams10/naive", [ten](benchmark::State &s) { BM_Naive(s, [ten] { return naivePhrases(ten); }); }));
    ms(benchmark::RegisterBenchmark("Contained12/game", BM_Search, QLatin1Char('_') + twelve));
    ms(benchmark::RegisterBenchmark("Contained12/naive", [twelve](benchmark::State &s) { BM_Naive(s, [twelve] { return naiveContained(twelve, false); }); }));
    ms(benchmark::RegisterBenchmark("Containing12/game", BM_Search, QChar(u'§') + twelve));
    ms(benchmark::RegisterBenchmark("Containing12/naive", [twelve](benchmark::State &s) { BM_Naive(s, [twelve] { return naiveContained(twelve, true); }); }));
    ms(benchmark::RegisterBenchmark("OneLetter8/game", BM_Search, QStringLiteral("<>") + eight));
    ms(benchmark::RegisterBenchmark("OneLetter8/naive", [eight](benchmark::State &s) { BM_Naive(s, [eight] { return naiveOneLetter(eight); }); }));
    ms(benchmark::RegisterBenchmark("Palindromes/game", BM_Search, QStringLiteral("&palindromi&")));
    ms(benchmark::RegisterBenchmark("Palindromes/naive", [](benchmark::State &s) { BM_Naive(s, naivePalindromes); }));
    ms(benchmark::RegisterBenchmark("PanVowels/game", BM_Search, QStringLiteral("&panvocali&")));
    ms(benchmark::RegisterBenchmark("PanVowels/naive", [](benchmark::State &s) { BM_Naive(s, naiveVowels); }));
    ms(benchmark::RegisterBenchmark("NoVowels/game", BM_Search, QStringLiteral("&<panvocali&")));
    ms(benchmark::RegisterBenchmark("Classes/whole dictionary", BM_Classes, int(ClassMode::Anagrams), 0));
    ms(benchmark::RegisterBenchmark("Antipodes/whole dictionary", BM_Classes, int(ClassMode::Antipodes), 0));
    ms(benchmark::RegisterBenchmark("Reversals/whole dictionary", BM_Classes, int(ClassMode::Reversals), 0));
    ms(benchmark::RegisterBenchmark("Classes6/game", BM_Classes, int(ClassMode::Anagrams), 6));
    ms(benchmark::RegisterBenchmark("Classes6/naive pairs", BM_NaiveClasses, 6)->Iterations(1));
    ms(benchmark::RegisterBenchmark("Phrase14/game", BM_Search, fourteen + QLatin1Char('=')));
    ms(benchmark::RegisterBenchmark("Phrase14/naive", [fourteen](benchmark::State &s) { BM_Naive(s, [fourteen] { return naivePhrases(fourteen); }); })->Iterations(1));
    ms(benchmark::RegisterBenchmark("Phrase14/stop", BM_PhraseStop, fourteen + QLatin1Char('=')));
    ms(benchmark::RegisterBenchmark("Arrangements12/capped", BM_Search, QStringLiteral("abcdefghijkl!")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
