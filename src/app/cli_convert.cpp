// tessaro-cli convert [--variant NAME] IN OUT: opens IN as the open command
// does (reader by extension, variant and numbering included), converts it
// to the variant NAME as "&Converti a schema" does when asked, and saves
// OUT as the save command does (writer by extension). NAME is the variant's
// caption; case, accents, spaces and hyphens do not matter ("cruci-forma").
// A refused conversion prints its message and exits 2 without writing OUT.

#include "cli_commands.h"
#include "files/puzzlefiles.h"
#include "puzzles/conversion.h"
#include "puzzles/variants.h"

#include <QTextStream>
#include <memory>

namespace tessaro::cli {

namespace {

const char *const kUsage = "usage: tessaro-cli convert [--variant NAME] IN OUT\n"
                           "NAME: classico, cifrato, segreto, senza-schema, sillabico, biletterale, triletterale,\n"
                           "      cruci-forma, intarsio, linotipia, cruci-puzzle, quadrato-magico, kakuro, sudoku";

int convert(const QStringList &argsIn)
{
    QStringList args = argsIn;
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << kUsage << "\n";
        return 0;
    }
    int position = -1;
    const qsizetype v = args.indexOf(QLatin1String("--variant"));
    if (v >= 0) {
        if (v + 1 >= args.size()) {
            printError(QString::fromLatin1(kUsage));
            return 2;
        }
        position = variantPositionByName(args.at(v + 1));
        if (position < 0) {
            printError(QStringLiteral("tessaro-cli convert: unknown variant ") + args.at(v + 1) + QLatin1Char('\n') +
                       QString::fromLatin1(kUsage));
            return 2;
        }
        args.remove(v, 2);
    }
    if (args.size() != 2) {
        printError(QString::fromLatin1(kUsage));
        return 2;
    }
    initEngine();
    OpenedPuzzle opened;
    if (!openForCommand(opened, args.at(0)))
        return 2;
    if (position >= 0) {
        const ConversionOutcome o = convertDocument(opened.doc, opened.look, position);
        if (o.refused) {
            printError(o.message);
            return 2;
        }
    }
    // A question can only come from an appearance change; there is none here.
    const SaveResult saved =
        savePuzzleDocument(opened.doc, opened.look, args.at(1), [](int, const QString &) { return true; });
    if (!saved.ok) {
        printError(saved.text);
        return 1;
    }
    return 0;
}

// Reads, converts and writes documents: no editor and no GUI application.
const CommandRegistration registration("convert", convert, "[--variant NAME] IN OUT", NeedsGui::No, ReadsPuzzles::Yes);

} // namespace

} // namespace tessaro::cli
