// tessaro-cli search: the search box of a Classico puzzle, from the shell.
//   search [--dict FILE] [--theme FILE] [--only-theme] [--max-items N] [--time] PATTERN
//   search --variant kakuro PATTERN: the search box of a Kakuro puzzle, which
//   lists digit combinations ("10", "3=", "4?", "3=|15") without a dictionary.
// Loads the dictionary as start-up does (fast mode) and the theme as the
// themes dialog does, runs the search (cerca) of a Classico puzzle, and prints
// the word list, one entry per line, in UTF-8. An invalid pattern or range
// prints the message on stderr and exits 2. --time prints load and search
// times and the memory in use on stderr, with a plain scan of the same
// words as a baseline. A search that fails with a message (too many letters
// to arrange) exits 1.

#include "cli_commands.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/tables.h"
#include "core/wrini.h"
#include "words/dictionary.h"
#include "words/kakurosearch.h"
#include "words/search.h"
#include "words/searchpattern.h"
#include "words/wildcard.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace tessaro::cli {
namespace {

void err(const QString &text)
{
    printError(text);
}

// Resident and peak memory of this process, in kB (Linux).
QString memoryText()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("n/a");
    QString rss, hwm;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            rss = QString::fromLatin1(line.mid(6).trimmed());
        else if (line.startsWith("VmHWM:"))
            hwm = QString::fromLatin1(line.mid(6).trimmed());
    }
    return QStringLiteral("resident %1, peak %2").arg(rss, hwm);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The baseline: every word of the length range tested with the matcher.
qint64 plainScan(const WordStore &store, const SearchQuery &q, const WildcardPattern &wild, int limit)
{
    LengthFilter f = q.filter();
    const LengthRange range = FindLengthRange(store, q.lengthPattern, f);
    QStringList out;
    QString scratch;
    for (qint32 k = range.First; k <= range.Last && out.size() < limit; ++k) {
        const QStringView key = store.keyView(k, scratch);
        if (!key.isEmpty() && wild.matches(key))
            out.append(store.word(k).toString().toLower());
    }
    return out.size();
}

const CliCommand kSpec{"search",
                    "PATTERN",
                    1,
                    1,
                    {{"--dict", "FILE", "the dictionary (default: the program's)"},
                     {"--theme", "FILE", "a theme whose words come first"},
                     {"--only-theme", nullptr, "the theme's words only"},
                     {"--max-items", "N", "at most N entries"},
                     {"--time", nullptr, "load and search times and the memory, on stderr"},
                     {"--variant", "classico|kakuro", "kakuro: the digit combinations of a sum (\"10\", \"3=\", \"3=|15\")"}},
                    "PATTERN: the search box's text; \"--\" before it when it begins with \"--\"."};

// The combination search of a Kakuro puzzle: one entry a line, marks kept.
int runKakuro(const QString &pattern)
{
    initEngine();
    const KakuroSearchResult r = KakuroSearch(pattern);
    switch (r.outcome) {
    case KakuroSearchResult::InvalidRange:
        err(Msg(1063));
        return 2;
    case KakuroSearchResult::NoTable:
        err(kakuroTableMessage());
        return 1;
    case KakuroSearchResult::Listed:
        break;
    }
    QByteArray out;
    for (const QString &item : r.items)
        out += item.toUtf8() + '\n';
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
    fflush(stdout);
    return 0;
}

int runSearch(const QStringList &args)
{
    const CliArgs a = parseCli(kSpec, args);
    if (!a.ok)
        return a.exitCode;
    const QString dict = a.value("--dict"), theme = a.value("--theme"), pattern = a.operands.first();
    const QString variant = a.value("--variant").toLower();
    const bool onlyTheme = a.has("--only-theme"), timing = a.has("--time");
    int maxItems = -1;
    if (a.has("--max-items")) {
        bool ok = false;
        maxItems = a.value("--max-items").toInt(&ok);
        if (!ok || maxItems < 1)
            return usageError(kSpec);
    }
    if (a.has("--variant") && variant != QLatin1String("kakuro") && variant != QLatin1String("classico"))
        return usageError(kSpec);
    if (variant == QLatin1String("kakuro"))
        return runKakuro(pattern);

    initEngine();
    if (pattern.trimmed().isEmpty()) {
        err(Msg(1017)); // nothing to search is an invalid pattern
        return 2;
    }
    WRini ini(appPaths().iniPath);
    options().read(ini, appPaths());
    if (maxItems > 0)
        options().MaxItem = maxItems;

    DictionaryState &st = dictionaryState();
    QElapsedTimer clock;
    clock.start();
    WordFileReport report;
    bool loaded;
    if (!dict.isEmpty()) {
        st.path = dict;
        st.setDisplayName(dict);
        loaded = LoadWordFile(dictionaryStore(), dict, false, false, false, {}, &report);
        if (!loaded) {
            err(report.error);
            return 1;
        }
    } else {
        loaded = LoadStartupDictionary();
        if (!loaded) {
            err(Msg(1053).replace(QLatin1Char('%'), QLatin1Char('\n')));
            return 1;
        }
    }
    const double loadMs = double(clock.nsecsElapsed()) / 1e6;
    const QString memoryAfterLoad = memoryText();

    double themeMs = 0;
    if (!theme.isEmpty()) {
        clock.restart();
        if (!LoadTheme(theme)) {
            err(QStringLiteral("%1: the theme cannot be read").arg(theme));
            return 1;
        }
        themeMs = double(clock.nsecsElapsed()) / 1e6;
    }
    st.OnlyTheme = onlyTheme && !st.ThemePath.isEmpty();

    // Every text is searched, also plain letters (the words that begin
    // with them): in the window the run button is merely greyed for those.
    const QString text = pattern.trimmed();
    SearchContext context = SearchContext::fromProgram();
    context.puzzleType = Variant::Classico;
    clock.restart();
    const SearchResult result = cerca(text, context);
    const double firstUs = double(clock.nsecsElapsed()) / 1e3;

    switch (result.outcome) {
    case SearchOutcome::InvalidPattern:
    case SearchOutcome::InvalidRange:
        err(result.status);
        return 2;
    case SearchOutcome::Kakuro:
    case SearchOutcome::NotRun:
        return 1;
    case SearchOutcome::Listed:
        break;
    }
    // An error that left nothing listed (the arrangements of too many
    // letters overflow) is a failure: its message, no list, exit 1. A list
    // cut at its capacity is a result, with the message as a remark.
    if (!result.errorText.isEmpty() && result.count == 0) {
        err(result.errorText.trimmed());
        return 1;
    }
    QByteArray out;
    for (const QString &item : result.items) {
        out += item.toUtf8();
        out += '\n';
    }
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
    fflush(stdout);
    if (!result.errorText.isEmpty())
        err(result.errorText.trimmed());

    if (timing) {
        constexpr int kRuns = 101;
        std::vector<double> engine, plain;
        for (int r = 0; r < kRuns; ++r) {
            clock.restart();
            const SearchResult again = cerca(text, context);
            engine.push_back(double(clock.nsecsElapsed()) / 1e3);
            Q_UNUSED(again);
        }
        const SearchQuery q = prepareSearch(text);
        const bool ordinary = q.status == SearchQuery::Ok && q.mode == SearchMode::Ordinary;
        if (ordinary) {
            const WildcardPattern wild(q.pattern);
            for (int r = 0; r < kRuns; ++r) {
                clock.restart();
                plainScan(dictionaryStore(), q, wild, context.maxItems);
                plain.push_back(double(clock.nsecsElapsed()) / 1e3);
            }
        }
        err(QStringLiteral("dictionary: %1 entries, loaded in %2 ms (%3)")
                .arg(dictionaryStore().size())
                .arg(loadMs, 0, 'f', 1)
                .arg(memoryAfterLoad));
        if (!theme.isEmpty())
            err(QStringLiteral("theme: %1 entries, loaded in %2 ms").arg(themeStore().size()).arg(themeMs, 0, 'f', 1));
        err(QStringLiteral("search: %1 results; first run %2 us, median of %3 runs %4 us")
                .arg(result.count)
                .arg(firstUs, 0, 'f', 1)
                .arg(kRuns)
                .arg(median(engine), 0, 'f', 1));
        if (ordinary)
            err(QStringLiteral("baseline (plain scan of the same length range): median %1 us")
                    .arg(median(plain), 0, 'f', 1));
        err(QStringLiteral("memory: %1").arg(memoryText()));
    }
    return 0;
}

const CommandRegistration registration(kSpec, runSearch);

} // namespace
} // namespace tessaro::cli
