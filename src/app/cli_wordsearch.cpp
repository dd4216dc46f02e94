// tessaro-cli wordsearch --rows R --cols C --words FILE [--backwards]
// [--diagonal] [--max-iter N] [--seed N] OUT: builds a Cruci Puzzle of R x C
// cells from the word list FILE (one word a line) as the run button does,
// saves it as OUT (format by extension) and prints the words placed and the
// words skipped. The same seed gives the same grid; without one the clock
// seeds the run and the seed used is printed on stderr.

#include "cli_commands.h"
#include "core/messages.h"
#include "core/textutil.h"
#include "grid/editorfiles.h"
#include "grid/editor.h"
#include "placement/wordsearch.h"
#include "puzzles/variants.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTextStream>

namespace tessaro::cli {

namespace {

const char *const kUsage =
    "usage: tessaro-cli wordsearch --rows R --cols C --words FILE [--backwards] [--diagonal]\n"
    "                              [--max-iter N] [--seed N] OUT\n"
    "R and C: 3..50; FILE: one word a line; OUT: .scm (or another puzzle format by extension)";

void writeOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

int usage()
{
    printError(QString::fromLatin1(kUsage));
    return 2;
}

int wordsearch(const QStringList &argsIn)
{
    if (argsIn.contains(QLatin1String("--help")) || argsIn.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << kUsage << "\n";
        return 0;
    }
    int rows = 0, cols = 0, maxIter = 100;
    bool backwards = false, diagonal = false, seeded = false;
    quint64 seed = 0;
    QString wordsPath, out;
    for (int i = 0; i < argsIn.size(); ++i) {
        const QString &a = argsIn.at(i);
        auto value = [&](bool *ok) -> QString {
            if (i + 1 >= argsIn.size()) {
                *ok = false;
                return QString();
            }
            *ok = true;
            return argsIn.at(++i);
        };
        bool ok = true;
        if (a == QLatin1String("--rows"))
            rows = value(&ok).toInt(&ok);
        else if (a == QLatin1String("--cols"))
            cols = value(&ok).toInt(&ok);
        else if (a == QLatin1String("--words"))
            wordsPath = value(&ok);
        else if (a == QLatin1String("--max-iter"))
            maxIter = value(&ok).toInt(&ok);
        else if (a == QLatin1String("--seed")) {
            seed = value(&ok).toULongLong(&ok);
            seeded = true;
        } else if (a == QLatin1String("--backwards"))
            backwards = true;
        else if (a == QLatin1String("--diagonal"))
            diagonal = true;
        else if (a.startsWith(QLatin1String("--")) || !out.isEmpty())
            return usage();
        else
            out = a;
        if (!ok)
            return usage();
    }
    if (out.isEmpty() || wordsPath.isEmpty() || rows < 3 || rows > 50 || cols < 3 || cols > 50 || maxIter < 0)
        return usage();

    QFile file(wordsPath);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(wordsPath + QStringLiteral(": ") + file.errorString());
        return 2;
    }
    QString text = decodeText(file.read(64 * 1024 * 1024));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

    // The grid is drawn while it is numbered: fonts need a GUI application,
    // one without a display for this command.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tessaro-cli";
    static char *argv[] = {name, nullptr};
    QGuiApplication gui(argc, argv);
    initEngine();

    if (!seeded)
        seed = quint64(QDateTime::currentMSecsSinceEpoch());
    QStringList rejected;
    const QStringList items = prepareWordList(text.split(QLatin1Char('\n')), std::max(rows, cols), &rejected);

    PuzzleEditor editor;
    editor.setMainLoaded(true);
    editor.newDefaultPuzzle(cols, rows);
    editor.convertToVariant(variantPositionOfType(CruciPuzzle));
    PuzzleDocument &doc = editor.doc();
    doc.AcrossClues = items.isEmpty() ? QStringList{QString()} : items;

    WordSearchSettings settings;
    settings.directionMode = DirectionMode(backwards, diagonal);
    settings.maxIter = maxIter;
    settings.seed = seed;
    WordSearchEngine engine(doc.CellGrid, settings);
    const WordSearchResult r = engine.FillTwist(items);
    doc.WordSearchText = r.placedText;
    editor.AddUndo();
    editor.renumber(true);

    const SaveResult saved = savePuzzleFile(editor, out, [](int, const QString &) { return true; });
    if (!saved.ok) {
        printError(saved.text.isEmpty() ? Msg(1022) : saved.text);
        return 1;
    }
    QString report;
    for (const QString &w : r.placed)
        report += QStringLiteral("placed: ") + w + QLatin1Char('\n');
    for (const QString &w : rejected)
        report += QStringLiteral("skipped: ") + w + QLatin1Char('\n');
    for (const QString &w : r.skipped)
        report += QStringLiteral("skipped: ") + w + QLatin1Char('\n');
    writeOut(report);
    if (!seeded)
        printError(QStringLiteral("seed: %1").arg(seed));
    if (r.noCellLeft)
        printError(QStringLiteral("0 ") + Msg(1082));
    return 0;
}

const CommandRegistration registration("wordsearch", wordsearch,
                                       "--rows R --cols C --words FILE [--backwards] [--diagonal] [--max-iter N] "
                                       "[--seed N] OUT");

} // namespace

} // namespace tessaro::cli
