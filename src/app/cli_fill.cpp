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
#include "grid/editorfiles.h"
#include "fill/autofill.h"
#include "grid/editor.h"
#include "words/dictionary.h"

#include <QElapsedTimer>
#include <cstdio>

namespace tessaro::cli {
namespace {

int usage()
{
    printError(QStringLiteral("usage: tessaro-cli fill [--dict FILE] [--theme FILE] [--scores FILE] [--ban FILE] "
                              "[--min-score N] [--seed N] [--timeout S] [--region R1,C1,R2,C2] IN OUT"));
    return 2;
}

void out(const QString &line)
{
    const QByteArray b = line.toUtf8() + '\n';
    fwrite(b.constData(), 1, size_t(b.size()), stdout);
    fflush(stdout);
}

int runFill(const QStringList &args)
{
    QString dict, theme, scores, ban;
    QStringList files;
    int minScore = -1;
    quint64 seed = 1;
    double timeout = 60;
    QRect region;
    bool haveRegion = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage();
            return 0;
        } else if (a == QLatin1String("--dict") && hasValue) {
            dict = args.at(++i);
        } else if (a == QLatin1String("--theme") && hasValue) {
            theme = args.at(++i);
        } else if (a == QLatin1String("--scores") && hasValue) {
            scores = args.at(++i);
        } else if (a == QLatin1String("--ban") && hasValue) {
            ban = args.at(++i);
        } else if (a == QLatin1String("--min-score") && hasValue) {
            minScore = args.at(++i).toInt(&ok);
            ok = ok && minScore >= 0 && minScore <= 100;
        } else if (a == QLatin1String("--seed") && hasValue) {
            seed = args.at(++i).toULongLong(&ok);
        } else if (a == QLatin1String("--timeout") && hasValue) {
            timeout = args.at(++i).toDouble(&ok);
            ok = ok && timeout > 0;
        } else if (a == QLatin1String("--region") && hasValue) {
            const QStringList p = args.at(++i).split(QLatin1Char(','));
            int v[4] = {0, 0, 0, 0};
            ok = p.size() == 4;
            for (int k = 0; ok && k < 4; ++k)
                v[k] = p[k].trimmed().toInt(&ok);
            ok = ok && v[0] >= 1 && v[1] >= 1 && v[2] >= v[0] && v[3] >= v[1];
            region = QRect(QPoint(v[1], v[0]), QPoint(v[3], v[2]));
            haveRegion = true;
        } else if (!a.startsWith(QLatin1String("--"))) {
            files << a;
        } else {
            return usage();
        }
        if (!ok)
            return usage();
    }
    if (files.size() != 2)
        return usage();

    initEngine();
    WRini ini(appPaths().iniPath);
    options().read(ini, appPaths());
    AutofillSettings settings;
    settings.read(ini);
    if (minScore >= 0)
        settings.minScore = minScore;
    if (!ban.isEmpty())
        settings.banList = ban;

    DictionaryState &st = dictionaryState();
    if (!dict.isEmpty()) {
        st.path = dict;
        st.setDisplayName(dict);
        WordFileReport report;
        if (!LoadWordFile(dictionaryStore(), dict, false, false, false, {}, &report)) {
            printError(report.error.isEmpty() ? dict : report.error);
            return 2;
        }
    } else if (!LoadStartupDictionary()) {
        printError(Msg(1053).replace(QLatin1Char('%'), QLatin1Char('\n')));
        return 2;
    }
    if (!theme.isEmpty() && !LoadTheme(theme)) {
        printError(QStringLiteral("%1: the theme cannot be read").arg(theme));
        return 2;
    }

    PuzzleEditor editor;
    if (!openForCommand(editor, files.at(0)))
        return 2;
    const PuzzleDocument &doc = editor.doc();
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
    editor.doc().CellGrid = r.grid;
    editor.renumber(true);
    const SaveResult saved = savePuzzleFile(editor, files.at(1), [](int, const QString &) { return true; });
    if (!saved.ok) {
        printError(saved.text);
        return 1;
    }
    out(QStringLiteral("filled: %1/%2").arg(r.outcome.filledSlots).arg(r.outcome.targetSlots));
    out(QStringLiteral("mean score: %1").arg(r.meanScore, 0, 'f', 1));
    if (!r.weakest.isEmpty())
        out(QStringLiteral("weakest: %1").arg(r.weakest.join(QStringLiteral(", "))));
    out(QStringLiteral("search: %1 choices, %2 dead ends, %3 restarts, %4 ms")
            .arg(r.outcome.nodes)
            .arg(r.outcome.conflicts)
            .arg(r.outcome.restarts)
            .arg(r.outcome.elapsedMs, 0, 'f', 1));
    if (r.status != FillStatus::Filled) {
        printError(r.message);
        return 3;
    }
    return 0;
}

const CommandRegistration registration("fill", runFill,
                                        "[--dict FILE] [--theme FILE] [--scores FILE] [--ban FILE] [--min-score N] "
                                        "[--seed N] [--timeout S] [--region R1,C1,R2,C2] IN OUT",
                                        NeedsGui::Yes);

} // namespace
} // namespace tessaro::cli
