/*
 * Shared helpers for the subcommands: a registry of commands, an error printer, and the loaders of
 * puzzles and words. Each cli_<name>.cpp adds itself to the registry from a static object, and
 * main looks commands up there. openForCommand opens a document and then decides whether to go on
 * through acceptOpened, which reads a flag that setAcceptDamaged must set before the open.
 * Commands call initEngine before opening puzzles or loading words.
 */
#include "cli_commands.h"
#include "core/messages.h"
#include "core/paths.h"
#include "files/puzzlefiles.h"
#include "words/dictionary.h"
#include "files/puzzleformat.h"

#include <QCoreApplication>

#include <cstdio>

namespace tessaro::cli {

std::vector<Command> &commands()
{
    // A function-local static is built on first use, so registrations running as static
    // initialisers in other files find it ready whatever their order.
    static std::vector<Command> list;
    return list;
}

void printError(const QString &text)
{
    QString t = text;
    // "\r\n" is replaced first so a Windows line end becomes one newline, not two: "a\r\nb\r"
    // becomes "a\nb\n", then loses its trailing newline and gets exactly one back.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    const QByteArray b = t.toUtf8() + '\n';
    fwrite(b.constData(), 1, size_t(b.size()), stderr);
    fflush(stderr);
}

namespace {
bool gAcceptDamaged = false;
}

void setAcceptDamaged(bool accept)
{
    gAcceptDamaged = accept;
}

namespace {
bool acceptOpened(const OpenResult &opened)
{
    if (!opened.ok) {
        printError(opened.text);
        return false;
    }
    // A locked solution is reported but always accepted, whatever the flag.
    if (opened.notice == kNoticeLockedSolution) {
        printError(opened.noticeText); // information: the file is whole
        return true;
    }
    // Notices 0 and 1068 pass silently; any other notice is printed and fails unless
    // --accept-damaged set the flag.
    if (opened.notice != 0 && opened.notice != 1068) {
        // Read, but damaged: the window opens it with a warning; a script
        // gets a failure unless it asked for what could be read.
        printError(opened.noticeText);
        return gAcceptDamaged;
    }
    return true;
}
} // namespace

bool openForCommand(OpenedPuzzle &opened, const QString &path)
{
    opened = openPuzzleDocument(path);
    return acceptOpened(opened.result);
}

bool loadWordsForCommand(const QString &dict, const QString &theme, bool onlyTheme)
{
    DictionaryState &st = dictionaryState();
    if (!dict.isEmpty()) {
        st.path = dict;
        st.setDisplayName(dict);
        WordFileReport report;
        if (!LoadWordFile(dictionaryStore(), dict, false, false, false, {}, &report)) {
            printError(report.error.isEmpty() ? dict : report.error);
            return false;
        }
    } else if (!LoadStartupDictionary()) {
        // Any '%' in message 1053 becomes a line break.
        printError(Msg(1053).replace(QLatin1Char('%'), QLatin1Char('\n')));
        return false;
    }
    if (!theme.isEmpty() && !LoadTheme(theme)) {
        printError(QStringLiteral("%1: the theme cannot be read").arg(theme));
        return false;
    }
    // OnlyTheme stays false when no theme path is recorded, even if onlyTheme was asked.
    st.OnlyTheme = onlyTheme && !st.ThemePath.isEmpty();
    return true;
}

void initEngine()
{
    setAppPaths(AppPaths::resolve(QCoreApplication::applicationDirPath()));
    MessageTable::instance().load();
}

} // namespace tessaro::cli
