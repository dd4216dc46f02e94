// tessaro-cli word-scores: the score file of the autofill.
//   word-scores [--dict FILE] [--ranks FILE]... [--thesaurus FILE] [--out FILE]
//     writes the scores of the dictionary's words (default: beside the
//     dictionary) from frequency-ranked word lists and the thesaurus.
//   word-scores --mean [--dict FILE] [--scores FILE]
//     reads words from standard input (one a line, or "# ..." lines to skip)
//     and prints their mean score with the score file in use.

#include "cli_commands.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/wrini.h"
#include "fill/wordscores.h"
#include "office/wordservices.h"
#include "words/dictionary.h"
#include "words/normalise.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace tessaro::cli {
namespace {

// No operands; every input comes by option, and --ranks is the only one read as a list, so it may
// repeat.
const CliCommand kSpec{"word-scores",
                    "",
                    0,
                    0,
                    {{"--dict", "FILE", "the dictionary (default: the program's)"},
                     {"--ranks", "FILE", "a frequency-ranked word list; may be given more than once"},
                     {"--thesaurus", "FILE", "the thesaurus whose words count as common"},
                     {"--no-spelling", nullptr, "do not ask the Italian spelling dictionary which words are Italian"},
                     {"--out", "FILE", "the score file to write (default: beside the dictionary)"},
                     {"--mean", nullptr, "read words from standard input and print their mean score"},
                     {"--scores", "FILE", "with --mean: the score file (default: the one in use)"}},
                    "Without --mean: writes the scores of the dictionary's words."};

int runWordScores(const QStringList &args)
{
    const CliArgs a = parseCli(kSpec, args);
    if (!a.ok)
        return a.exitCode;
    const QString dict = a.value("--dict"), thesaurus = a.value("--thesaurus"), outPath = a.value("--out"),
                  scoresPath = a.value("--scores");
    const QStringList ranks = a.values("--ranks");
    const bool mean = a.has("--mean");
    // The options are read before the default path is chosen, since that default depends on
    // options().Dictionary.
    initEngine();
    WRini ini(appPaths().iniPath);
    options().read(ini, appPaths());
    DictionaryState &st = dictionaryState();
    QString dictPath = dict;
    // Without --dict: the dictionary named in the options when that file exists, else
    // dizionario.txt in the program's dictionary folder.
    if (dictPath.isEmpty())
        dictPath = QFile::exists(options().Dictionary) ? options().Dictionary
                                                       : appPaths().DictionaryFolder + QStringLiteral("dizionario.txt");

    // The --mean branch never loads the dictionary; it reads only a score file and standard input,
    // and dictPath serves only to find the score file in use.
    if (mean) {
        WordScores scores;
        const QString path = scoresPath.isEmpty() ? scoreFileInUse(dictPath) : scoresPath;
        const WordScores::LoadResult r = scores.load(path);
        // A score file that does not load exits 2 and names the line where reading stopped.
        if (!r.ok()) {
            printError(QStringLiteral("%1: not a score file (line %2)").arg(path).arg(r.line));
            return 2;
        }
        QTextStream in(stdin);
        double sum = 0;
        qint64 n = 0;
        // Indexed by int(WordTier): four tiers, counted in the same order as the names printed as
        // tiers a to d.
        qint64 tiers[4] = {0, 0, 0, 0};
        QStringList others;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // The score is looked up on the normalised, stripped form of the line, not on the text
            // as typed.
            const int s = scores.score(strippedLetters(normalisedWord(line), false));
            sum += s;
            ++n;
            const WordTier t = tierOfScore(s);
            ++tiers[int(t)];
            // At most 20 words of the last tier are kept, upper-cased, as examples; the rest are
            // only counted.
            if (t == WordTier::Other && others.size() < 20)
                others << line.toUpper();
        }
        // Percent of the words read, one decimal: 3 of 8 gives "37.5". With no words n is 0, and
        // 0.0 is printed instead of dividing by zero.
        auto share = [n](qint64 k) { return QString::number(n ? 100.0 * double(k) / double(n) : 0.0, 'f', 1); };
        QString text = QStringLiteral("words: %1\nmean score: %2\n").arg(n).arg(n ? sum / double(n) : 0.0, 0, 'f', 1);
        static const char *const names[4] = {"ranked", "italian", "thesaurus", "other"};
        for (int t = 0; t < 4; ++t)
            text += QStringLiteral("tier %1 (%2): %3 (%4%)\n")
                        .arg(QChar(u'a' + t))
                        .arg(QLatin1String(names[t]))
                        .arg(tiers[t])
                        .arg(share(tiers[t]));
        if (!others.isEmpty())
            text += QStringLiteral("other: %1\n").arg(others.join(QLatin1Char(' ')));
        const QByteArray b = text.toUtf8();
        fwrite(b.constData(), 1, size_t(b.size()), stdout);
        return 0;
    }

    // The state is given the path before loading, as the search command does with --dict.
    st.path = dictPath;
    st.setDisplayName(dictPath);
    WordFileReport report;
    if (!LoadWordFile(dictionaryStore(), dictPath, false, false, false, {}, &report)) {
        // An empty error text falls back to the path, so the message is never blank.
        printError(report.error.isEmpty() ? dictPath : report.error);
        return 2;
    }
    ScoreSources sources;
    sources.rankFiles = ranks;
    sources.thesaurus = thesaurus;
    // The spelling dictionary tells Italian words from the rest; the
    // setter's own word list stays out of the scores.
    WordServices spelling;
    if (!a.has("--no-spelling")) {
        WordServices::Paths paths = WordServices::programPaths();
        // The personal word list is dropped, so the setter's own words are not taken as Italian.
        paths.personalList.clear();
        spelling.load(paths);
        if (spelling.spellingAvailable())
            sources.spelling = [&spelling](const QString &w) { return spelling.check(w); };
        else
            printError(QStringLiteral("no Italian spelling dictionary: words are not told apart by it"));
    }
    // Without --out the file goes where scoreFileFor places it for this dictionary.
    const QString target = outPath.isEmpty() ? scoreFileFor(dictPath) : outPath;
    const ScoreBuildReport rep = writeScoreFile(target, dictionaryStore(), sources);
    if (!rep.ok) {
        // A failed write exits 1; load failures above exit 2.
        printError(QStringLiteral("%1: %2").arg(target, rep.error));
        return 1;
    }
    // The summary lists the four tier counts of the report in the same order as the --mean output.
    const QByteArray b =
        QStringLiteral("%1: %2 words ranked by frequency, %3 more from the thesaurus\n"
                       "tiers: %4 ranked, %5 Italian, %6 thesaurus only, %7 other\n")
            .arg(target)
            .arg(rep.ranked)
            .arg(rep.common)
            .arg(rep.tiers[0])
            .arg(rep.tiers[1])
            .arg(rep.tiers[2])
            .arg(rep.tiers[3])
            .toUtf8();
    fwrite(b.constData(), 1, size_t(b.size()), stdout);
    return 0;
}

const CommandRegistration registration(kSpec, runWordScores);

} // namespace
} // namespace tessaro::cli
