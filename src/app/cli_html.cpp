// tessaro-cli html IN OUT.html: opens IN as the open command does and writes
// the web page that plays it ("Esporta pagina web..."): one HTML file with
// everything inside it. A variant the page does not play, or a grid without
// its solution, prints why and exits 2 without writing OUT.

#include "cli_commands.h"
#include "files/htmlpage.h"
#include "files/puzzlefiles.h"
#include "files/safefile.h"
#include "core/messages.h"

namespace tessaro::cli {

namespace {

const CliCommand kCommand{"html", "IN OUT.html", 2, 2, {},
                       "Plays: Classico, Segreto, Senza schema, Cruci forma, Sillabico, Biletterale,\n"
                       "       Triletterale, Quadrato magico, Cifrato, Cruci Puzzle, Sudoku"};

int html(const QStringList &argsIn)
{
    const CliArgs a = parseCli(kCommand, argsIn);
    if (!a.ok)
        return a.exitCode;
    initEngine();
    OpenedPuzzle opened;
    if (!openForCommand(opened, a.operands.at(0)))
        return 2;
    const WebPageOutcome page = makeWebPage(opened.doc);
    if (!page.ok) {
        printError(page.error);
        return 2;
    }
    const WriteOutcome written = writeFileSafely(a.operands.at(1), page.html);
    if (!written.ok()) {
        printError(written.message > 0 ? Msg(written.message) : written.errorText);
        return 1;
    }
    return 0;
}

// Reads a document and writes text: no editor and no GUI application.
const CommandRegistration registration(kCommand, html, NeedsGui::No, ReadsPuzzles::Yes);

} // namespace

} // namespace tessaro::cli
