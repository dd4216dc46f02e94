// tessaro-cli wordsearch --rows R --cols C --words FILE [--backwards]
// [--diagonal] [--max-iter N] [--seed N] OUT: builds a Cruci Puzzle of R x C
// cells from the word list FILE (one word a line) as the run button does,
// saves it as OUT (format by extension) and prints the words placed and the
// words skipped. The same seed gives the same grid; without one the clock
// seeds the run and the seed used is printed on stderr.

#include "cli_commands.h"
#include "core/messages.h"
#include "core/textutil.h"
#include "files/puzzlefiles.h"
#include "puzzles/conversion.h"
#include "puzzles/docnumbering.h"
#include "placement/wordsearch.h"
#include "puzzles/variants.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTextStream>

namespace tessaro::cli {

namespace {

const CliCommand kSpec{"wordsearch",
                    "OUT",
                    1,
                    1,
                    {{"--rows", "R", "rows, 3..50", true},
                     {"--cols", "C", "columns, 3..50", true},
                     {"--words", "FILE", "the words to hide, one a line", true},
                     {"--backwards", nullptr, "words may read backwards"},
                     {"--diagonal", nullptr, "words may run diagonally"},
                     {"--max-iter", "N", "tries for each word (default 100)"},
                     {"--seed", "N", "the same seed gives the same grid (default: the clock)"}},
                    "OUT: .scm (or another puzzle format by extension)"};

void writeOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

int wordsearch(const QStringList &argsIn)
{
    const CliArgs a = parseCli(kSpec, argsIn);
    if (!a.ok)
        return a.exitCode;
    bool ok = true, allOk = true;
    auto number = [&](const char *option, int def) {
        if (!a.has(option))
            return def;
        const int v = a.value(option).toInt(&ok);
        allOk = allOk && ok;
        return v;
    };
    const int rows = number("--rows", 0), cols = number("--cols", 0), maxIter = number("--max-iter", 100);
    const bool backwards = a.has("--backwards"), diagonal = a.has("--diagonal"), seeded = a.has("--seed");
    quint64 seed = 0;
    if (seeded) {
        seed = a.value("--seed").toULongLong(&ok);
        allOk = allOk && ok;
    }
    const QString wordsPath = a.value("--words"), out = a.operands.first();
    if (!allOk || wordsPath.isEmpty() || rows < 3 || rows > 50 || cols < 3 || cols > 50 || maxIter < 0)
        return usageError(kSpec);

    QFile file(wordsPath);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(wordsPath + QStringLiteral(": ") + file.errorString());
        return 2;
    }
    QString text = decodeText(file.read(64 * 1024 * 1024));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

    initEngine();

    if (!seeded)
        seed = quint64(QDateTime::currentMSecsSinceEpoch());
    QStringList rejected;
    const QStringList items = prepareWordList(text.split(QLatin1Char('\n')), std::max(rows, cols), &rejected);

    // A new puzzle of the size, made a word search, filled as the run
    // button fills it, and saved: a document, no editor.
    PuzzleDocument doc;
    Appearance look;
    doc.RowCount = rows;
    doc.ColCount = cols;
    doc.createLayers();
    resetDocument(doc, look);
    doc.CurrentFileName = Msg(1011);
    convertDocument(doc, look, variantPositionOfType(Variant::CruciPuzzle));
    doc.AcrossClues = items.isEmpty() ? QStringList{QString()} : items;

    WordSearchSettings settings;
    settings.directionMode = DirectionMode(backwards, diagonal);
    settings.maxIter = maxIter;
    settings.seed = seed;
    WordSearchEngine engine(doc.CellGrid, settings);
    const WordSearchResult r = engine.FillTwist(items);
    doc.WordSearchText = r.placedText;
    numberDocument(doc, look, true);

    const SaveResult saved = savePuzzleDocument(doc, look, out, [](int, const QString &) { return true; });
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

const CommandRegistration registration(kSpec, wordsearch);

} // namespace

} // namespace tessaro::cli
