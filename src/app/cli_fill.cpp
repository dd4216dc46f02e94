// tessaro-cli fill: the autofill from the shell.
//   fill [--dict FILE] [--theme FILE] [--scores FILE] [--ban FILE] [--min-score N]
//        [--seed N] [--timeout S] [--region R1,C1,R2,C2] IN OUT
// Opens IN as the open command does, fills its open slots (or those of the
// region) from the dictionary and the theme, saves OUT and prints the mean
// score of the words written. Exit 0 with a full fill; 3 when the time ran
// out (the best partial fill is saved); 2 for bad input (usage, a puzzle or
// a word file that cannot be read, a variant without slots, no open slot);
// 1 when no fill exists, also when the letters placed already make no word
// (OUT is not written).

#include "cli_commands.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/wrini.h"
#include "files/puzzlefiles.h"
#include "puzzles/docnumbering.h"
#include "fill/autofill.h"
#include "words/dictionary.h"

#include <QElapsedTimer>
#include <cstdio>

namespace tessaro::cli {
namespace {

void out(const QString &line)
{
    const QByteArray b = line.toUtf8() + '\n';
    fwrite(b.constData(), 1, size_t(b.size()), stdout);
    fflush(stdout);
}

const CliCommand kSpec{"fill",
                    "IN OUT",
                    2,
                    2,
                    {{"--dict", "FILE", "the dictionary (default: the program's)"},
                     {"--theme", "FILE", "a theme whose words come first"},
                     {"--scores", "FILE", "the word scores (default: beside the dictionary)"},
                     {"--ban", "FILE", "words never to use, one a line"},
                     {"--min-score", "N", "words scoring less are not used (0..100)"},
                     {"--seed", "N", "the same seed gives the same fill (default 1)"},
                     {"--timeout", "S", "seconds before the best part found is kept (default 60)"},
                     {"--region", "R1,C1,R2,C2", "fill only the slots inside these rows and columns"}},
                    "Exit 0 filled; 3 out of time (the best part saved); 1 no fill exists; 2 bad input."};

int runFill(const QStringList &args)
{
    const CliArgs a = parseCli(kSpec, args);
    if (!a.ok)
        return a.exitCode;
    const QString dict = a.value("--dict"), theme = a.value("--theme"), scores = a.value("--scores"),
                  ban = a.value("--ban");
    const QStringList &files = a.operands;
    int minScore = -1;
    quint64 seed = 1;
    double timeout = 60;
    QRect region;
    const bool haveRegion = a.has("--region");
    bool ok = true;
    if (a.has("--min-score")) {
        minScore = a.value("--min-score").toInt(&ok);
        if (!ok || minScore < 0 || minScore > 100)
            return usageError(kSpec);
    }
    if (a.has("--seed")) {
        seed = a.value("--seed").toULongLong(&ok);
        if (!ok)
            return usageError(kSpec);
    }
    if (a.has("--timeout")) {
        timeout = a.value("--timeout").toDouble(&ok);
        if (!ok || timeout <= 0)
            return usageError(kSpec);
    }
    if (haveRegion) {
        const QStringList p = a.value("--region").split(QLatin1Char(','));
        int v[4] = {0, 0, 0, 0};
        ok = p.size() == 4;
        for (int k = 0; ok && k < 4; ++k)
            v[k] = p[k].trimmed().toInt(&ok);
        if (!ok || v[0] < 1 || v[1] < 1 || v[2] < v[0] || v[3] < v[1])
            return usageError(kSpec);
        region = QRect(QPoint(v[1], v[0]), QPoint(v[3], v[2]));
    }

    initEngine();
    WRini ini(appPaths().iniPath);
    options().read(ini, appPaths());
    AutofillSettings settings;
    settings.read(ini);
    if (minScore >= 0)
        settings.minScore = minScore;
    if (!ban.isEmpty())
        settings.banList = ban;

    if (!loadWordsForCommand(dict, theme, false))
        return 2;
    const DictionaryState &st = dictionaryState();

    OpenedPuzzle opened;
    if (!openForCommand(opened, files.at(0)))
        return 2;
    PuzzleDocument &doc = opened.doc;
    FillJob job;
    job.scope = haveRegion ? FillScope::Region : FillScope::Grid;
    job.region = region;
    job.seed = seed;
    job.timeoutMs = qint64(timeout * 1000);
    FillSources src;
    src.dictionary = &dictionaryStore();
    src.theme = st.ThemePath.isEmpty() ? nullptr : &themeStore();
    src.dictionaryPath = st.path;
    src.scoresPath = scores;
    src.settings = settings;
    const AutofillResult r = runAutofill(doc.CellGrid, doc.PuzzleType, &doc.NumberGrid, job, src);
    if (!r.notice.isEmpty())
        printError(r.notice);
    if (!r.ran) {
        printError(r.message);
        return 2;
    }
    if (r.status == FillStatus::Impossible) {
        // A valid puzzle without a fill, also when its own letters already
        // make no word: no fill exists.
        printError(r.message);
        return 1;
    }
    if (r.status == FillStatus::NothingToFill) {
        printError(r.message);
        return 2;
    }
    doc.CellGrid = r.grid;
    numberDocument(doc, opened.look, true);
    const SaveResult saved = savePuzzleDocument(doc, opened.look, files.at(1), [](int, const QString &) { return true; });
    if (!saved.ok) {
        printError(saved.text);
        return 1;
    }
    out(QStringLiteral("filled: %1/%2").arg(r.outcome.filledSlots).arg(r.outcome.targetSlots));
    out(QStringLiteral("mean score: %1").arg(r.meanScore, 0, 'f', 1));
    if (r.lastTierWords > 0)
        out(QStringLiteral("words outside the Italian tiers: %1%2")
                .arg(r.lastTierWords)
                .arg(r.widened ? QStringLiteral(" (no fill without them)") : QString()));
    if (!r.weakest.isEmpty())
        out(QStringLiteral("weakest: %1").arg(r.weakest.join(QStringLiteral(", "))));
    out(QStringLiteral("search: %1 choices, %2 dead ends, %3 restarts, %4 learned, %5 probes, %6 ms")
            .arg(r.outcome.nodes)
            .arg(r.outcome.conflicts)
            .arg(r.outcome.restarts)
            .arg(r.outcome.learned)
            .arg(r.outcome.probes)
            .arg(r.outcome.elapsedMs, 0, 'f', 1));
    if (r.status != FillStatus::Filled) {
        printError(r.message);
        return 3;
    }
    return 0;
}

const CommandRegistration registration(kSpec, runFill, NeedsGui::No, ReadsPuzzles::Yes);

} // namespace
} // namespace tessaro::cli
