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


namespace tessaro::cli {

namespace {

const CliCommand kSpec{"convert",
                    "IN OUT",
                    2,
                    2,
                    {{"--variant", "NAME", "convert to this variant before saving"}},
                    "NAME: classico, cifrato, segreto, senza-schema, sillabico, biletterale, triletterale,\n"
                    "      cruci-forma, intarsio, linotipia, cruci-puzzle, quadrato-magico, kakuro, sudoku"};

int convert(const QStringList &argsIn)
{
    const CliArgs a = parseCli(kSpec, argsIn);
    if (!a.ok)
        return a.exitCode;
    const QStringList &args = a.operands;
    int position = -1;
    if (a.has("--variant")) {
        position = variantPositionByName(a.value("--variant"));
        if (position < 0)
            return usageError(kSpec, QStringLiteral("unknown variant ") + a.value("--variant"));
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
const CommandRegistration registration(kSpec, convert, NeedsGui::No, ReadsPuzzles::Yes);

} // namespace

} // namespace tessaro::cli
