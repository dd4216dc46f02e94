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

const char *kUsage = "usage: tessaro-cli spell FILE\n"
                     "Prints the misspelled words of the puzzle's clues with the suggestions of the\n"
                     "Italian Hunspell dictionary, one word a line (\"word: suggestion, ...\").\n";

int spell(const QStringList &args)
{
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 1) {
        printError(QString::fromLatin1(kUsage));
        return 2;
    }
    initEngine();
    WordServices &services = WordServices::instance();
    services.startLoading(WordServices::programPaths()); // while the puzzle opens
    OpenedPuzzle opened;
    if (!openForCommand(opened, args[0]))
        return 2;
    if (!services.spellingAvailable()) {
        printError(officeText(OfficeText::NoSpelling));
        return 1;
    }
    for (const QString &w : misspelledWords(clueTextsOf(opened.doc), services))
        out << w << ": " << services.suggest(w).join(QStringLiteral(", ")) << "\n";
    return 0;
}

const CommandRegistration registration("spell", spell, "FILE", NeedsGui::No, ReadsPuzzles::Yes);

} // namespace

} // namespace tessaro::cli
