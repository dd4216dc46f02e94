// tessaro-cli anagrams: the anagram classes of the "Funzioni" menu.
//   anagrams --mode classes|antipodes|reversals [--length N] [--dict FILE]
//            [--theme FILE] [--only-theme] [--max-items N] [TEXT]
// Loads the dictionary as start-up does (fast mode) and the theme as the
// themes dialog does, then runs "Anagrammi 2...", "Antipodi" or
// "Bifronti..." as if TEXT (or the number N) were in the search box, and
// prints the list, one entry per line, in UTF-8; the status line goes to
// stderr.

#include "cli_commands.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/wrini.h"
#include "words/dictionary.h"
#include "words/wordgames.h"

#include <cstdio>

namespace tessaro::cli {
namespace {

void err(const QString &text)
{
    printError(text);
}

int usage()
{
    err(QStringLiteral("usage: tessaro-cli anagrams --mode classes|antipodes|reversals [--length N] [--dict FILE] "
                       "[--theme FILE] [--only-theme] [--max-items N] [TEXT]"));
    return 2;
}

int runAnagrams(const QStringList &args)
{
    QString dict, theme, text, mode;
    bool onlyTheme = false, haveText = false;
    int maxItems = -1, length = -1;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        bool ok = true;
        if (a == QLatin1String("--mode") && i + 1 < args.size()) {
            mode = args.at(++i);
        } else if (a == QLatin1String("--length") && i + 1 < args.size()) {
            length = args.at(++i).toInt(&ok);
            if (!ok || length < 0 || length > 99)
                return usage();
        } else if (a == QLatin1String("--dict") && i + 1 < args.size()) {
            dict = args.at(++i);
        } else if (a == QLatin1String("--theme") && i + 1 < args.size()) {
            theme = args.at(++i);
        } else if (a == QLatin1String("--only-theme")) {
            onlyTheme = true;
        } else if (a == QLatin1String("--max-items") && i + 1 < args.size()) {
            maxItems = args.at(++i).toInt(&ok);
            if (!ok || maxItems < 1)
                return usage();
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage();
            return 0;
        } else if (!haveText && !(a.startsWith(QLatin1String("--")) && a.size() > 2)) {
            text = a;
            haveText = true;
        } else {
            return usage();
        }
    }
    ClassMode classMode;
    QString caption;
    if (mode == QLatin1String("classes")) {
        classMode = ClassMode::Anagrams;
        caption = QStringLiteral("Anagrammi 2...");
    } else if (mode == QLatin1String("antipodes")) {
        classMode = ClassMode::Antipodes;
        caption = QStringLiteral("Antipodi");
    } else if (mode == QLatin1String("reversals")) {
        classMode = ClassMode::Reversals;
        caption = QStringLiteral("Bifronti...");
    } else {
        return usage();
    }
    if (length >= 0 && haveText)
        return usage(); // the search box holds either a word or a number
    if (length > 0)
        text = QString::number(length);

    initEngine();
    WRini ini(appPaths().iniPath);
    options().read(ini, appPaths());
    if (maxItems > 0)
        options().MaxItem = maxItems;
    DictionaryState &st = dictionaryState();
    if (!dict.isEmpty()) {
        st.path = dict;
        st.setDisplayName(dict);
        WordFileReport report;
        if (!LoadWordFile(dictionaryStore(), dict, false, false, false, {}, &report)) {
            err(report.error);
            return 1;
        }
    } else if (!LoadStartupDictionary()) {
        err(Msg(1053).replace(QLatin1Char('%'), QLatin1Char('\n')));
        return 1;
    }
    if (!theme.isEmpty() && !LoadTheme(theme)) {
        err(QStringLiteral("%1: the theme cannot be read").arg(theme));
        return 1;
    }
    st.OnlyTheme = onlyTheme && !st.ThemePath.isEmpty();

    SearchContext context = SearchContext::fromProgram();
    const SearchResult result = runAnagramClasses(classMode, text.trimmed(), context, caption);
    QByteArray out;
    for (const QString &item : result.items) {
        out += item.toUtf8();
        out += '\n';
    }
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
    fflush(stdout);
    err(result.status);
    return 0;
}

const CommandRegistration registration("anagrams", runAnagrams,
                                        "--mode classes|antipodes|reversals [--length N] [--dict FILE] [--theme FILE] "
                                        "[--only-theme] [--max-items N] [TEXT]");

} // namespace
} // namespace tessaro::cli
