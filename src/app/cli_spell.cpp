// tessaro-cli spell FILE: the misspelled words of a puzzle's clues, one a
// line, each followed by the dictionary's suggestions:
//   parola: suggerimento, suggerimento...
// Nothing is printed when every word is correct.

#include "cli_commands.h"
#include "core/messages.h"
#include "files/puzzlefiles.h"
#include "office/cluespelling.h"
#include "office/officetexts.h"
#include "office/wordservices.h"

#include <QTextStream>

namespace tessaro::cli {

namespace {

const CliCommand kSpec{"spell", "FILE", 1, 1, {},
                    "Prints the misspelled words of the puzzle's clues with the suggestions of the\n"
                    "Italian Hunspell dictionary, one word a line (\"word: suggestion, ...\")."};

int spell(const QStringList &args)
{
    const CliArgs a = parseCli(kSpec, args);
    if (!a.ok)
        return a.exitCode;
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    initEngine();
    WordServices &services = WordServices::instance();
    services.startLoading(WordServices::programPaths()); // while the puzzle opens
    OpenedPuzzle opened;
    if (!openForCommand(opened, a.operands[0]))
        return 2;
    if (!services.spellingAvailable()) {
        printError(officeText(OfficeText::NoSpelling));
        return 1;
    }
    for (const QString &w : misspelledWords(clueTextsOf(opened.doc), services))
        out << w << ": " << services.suggest(w).join(QStringLiteral(", ")) << "\n";
    return 0;
}

const CommandRegistration registration(kSpec, spell, NeedsGui::No, ReadsPuzzles::Yes);

} // namespace

} // namespace tessaro::cli
