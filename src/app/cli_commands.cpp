#include "cli_commands.h"
#include "core/messages.h"
#include "core/paths.h"
#include "files/puzzlefiles.h"
#include "grid/editor.h"

#include <QCoreApplication>

#include <cstdio>

namespace tessaro::cli {

std::vector<Command> &commands()
{
    static std::vector<Command> list;
    return list;
}

void printError(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    const QByteArray b = t.toUtf8() + '\n';
    fwrite(b.constData(), 1, size_t(b.size()), stderr);
    fflush(stderr);
}

bool openForCommand(PuzzleEditor &editor, const QString &path)
{
    editor.mainLoaded = true;
    const OpenResult opened = openPuzzleFile(editor, path);
    if (!opened.ok)
        printError(opened.text);
    else if (opened.notice != 0 && opened.notice != 1068)
        printError(opened.noticeText); // read, but damaged: a warning
    return opened.ok;
}

void initEngine()
{
    setAppPaths(AppPaths::resolve(QCoreApplication::applicationDirPath()));
    MessageTable::instance().load();
}

} // namespace tessaro::cli
