// tessaro-cli stats FILE: opens FILE as the open command does and prints
// the general values of the statistics window as "name: value" lines, then,
// after an empty line, the number of words of each length
// ("5 lettere: 12"), for scripts.

#include "cli_commands.h"
#include "core/messages.h"
#include "files/puzzlefiles.h"
#include "puzzles/statistics.h"

#include <QTextStream>
#include <cstdio>

namespace tessaro::cli {

namespace {

const CliCommand kSpec{"stats", "FILE", 1, 1, {}, ""};

int stats(const QStringList &args)
{
    const CliArgs a = parseCli(kSpec, args);
    if (!a.ok)
        return a.exitCode;
    initEngine();
    OpenedPuzzle opened;
    if (!openForCommand(opened, a.operands.at(0)))
        return 2;
    const PuzzleStatistics s = computeStatistics(opened.doc);
    const QLocale locale;
    QString out;
    for (const StatisticsLine &line : generalLines(s, locale))
        out += line.caption + QStringLiteral(": ") + line.value + QLatin1Char('\n');
    out += QLatin1Char('\n');
    for (auto it = s.lengths.cbegin(); it != s.lengths.cend(); ++it)
        out += QString::number(it.key()) + QLatin1Char(' ') + Msg(1007) + QStringLiteral(": ") +
               QString::number(it.value()) + QLatin1Char('\n');
    const QByteArray bytes = out.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

const CommandRegistration registration(kSpec, stats, NeedsGui::No, ReadsPuzzles::Yes);

} // namespace

} // namespace tessaro::cli
