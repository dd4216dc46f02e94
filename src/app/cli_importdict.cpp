// tessaro-cli import-dictionary: builds a dictionary from word lists.
//   import-dictionary [--out FILE] SOURCE...
// The sources (UTF-8 or Windows-1252) go through the import of the
// dictionaries dialog: cleaned, sorted, normalised, duplicates removed. The
// result is written as the program writes dictionaries, by default to the
// program folder's Dizionari/dizionario.txt.

#include "cli_commands.h"
#include "core/paths.h"
#include "words/wordfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace tessaro::cli {
namespace {

void err(const QString &text)
{
    printError(text);
}

const CliCommand kSpec{"import-dictionary",
                    "SOURCE [SOURCE...]",
                    1,
                    -1,
                    {{"--out", "FILE", "the dictionary to write (default: Dizionari/dizionario.txt)"}},
                    ""};

int runImport(const QStringList &args)
{
    const CliArgs a = parseCli(kSpec, args);
    if (!a.ok)
        return a.exitCode;
    QString out = a.value("--out");
    const QStringList sources = a.operands;
    initEngine();
    if (out.isEmpty())
        out = appPaths().DictionaryFolder + QStringLiteral("dizionario.txt");
    QDir().mkpath(QFileInfo(out).absolutePath());

    QElapsedTimer clock;
    clock.start();
    WordStore store;
    const WordFileReport report = readWordFiles(store, sources, true, true);
    if (!report.ok) {
        err(report.error);
        return 1;
    }
    const double readMs = double(clock.nsecsElapsed()) / 1e6;
    QString error;
    if (!writeWordFile(store, out, &error)) {
        err(QStringLiteral("%1: %2").arg(out, error));
        return 1;
    }
    err(QStringLiteral("%1 words written to %2 (%3 entries read, %4 duplicates removed, %5 overlong entries "
                       "skipped); import %6 ms, total %7 ms")
            .arg(store.nonEmptyCount())
            .arg(out)
            .arg(report.entries)
            .arg(report.duplicates)
            .arg(report.skipped)
            .arg(readMs, 0, 'f', 0)
            .arg(double(clock.nsecsElapsed()) / 1e6, 0, 'f', 0));
    return 0;
}

const CommandRegistration registration(kSpec, runImport);

} // namespace
} // namespace tessaro::cli
