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

const CliCommand kSpec{"anagrams",
                    "[TEXT]",
                    0,
                    1,
                    {{"--mode", "classes|antipodes|reversals", "the word game: Anagrammi 2, Antipodi, Bifronti", true},
                     {"--length", "N", "the words of that length (instead of TEXT)"},
                     {"--dict", "FILE", "the dictionary (default: the program's)"},
                     {"--theme", "FILE", "a theme whose words come first"},
                     {"--only-theme", nullptr, "the theme's words only"},
                     {"--max-items", "N", "at most N entries"}},
                    ""};

int runAnagrams(const QStringList &args)
{
    const CliArgs a = parseCli(kSpec, args);
    if (!a.ok)
        return a.exitCode;
    const QString dict = a.value("--dict"), theme = a.value("--theme"), mode = a.value("--mode");
    const bool onlyTheme = a.has("--only-theme");
    const bool haveText = !a.operands.isEmpty();
    QString text = haveText ? a.operands.first() : QString();
    bool ok = true;
    int maxItems = -1, length = -1;
    if (a.has("--length")) {
        length = a.value("--length").toInt(&ok);
        if (!ok || length < 0 || length > 99)
            return usageError(kSpec);
    }
    if (a.has("--max-items")) {
        maxItems = a.value("--max-items").toInt(&ok);
        if (!ok || maxItems < 1)
            return usageError(kSpec);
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
        return usageError(kSpec);
    }
    if (length >= 0 && haveText)
        return usageError(kSpec); // the search box holds either a word or a number
    if (length > 0)
        text = QString::number(length);

    initEngine();
    WRini ini(appPaths().iniPath);
    options().read(ini, appPaths());
    if (maxItems > 0)
        options().MaxItem = maxItems;
    if (!loadWordsForCommand(dict, theme, onlyTheme))
        return 1;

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

const CommandRegistration registration(kSpec, runAnagrams);

} // namespace
} // namespace tessaro::cli
