// tessaro-cli synonyms WORD: the meanings of an Italian word in the
// thesaurus, one a line: the meaning, a colon and its synonyms.
//   (s.f.) abitazione: abitazione, costruzione, edificio, immobile, stabile

#include "cli_commands.h"
#include "core/messages.h"
#include "office/officetexts.h"
#include "office/wordservices.h"

#include <QTextStream>

namespace tessaro::cli {

namespace {

const CliCommand kSpec{"synonyms", "WORD", 1, 1, {},
                    "Prints the meanings of WORD in the Italian thesaurus (MyThes), one a line:\n"
                    "the meaning, a colon and its synonyms."};

int synonyms(const QStringList &argsIn)
{
    const CliArgs a = parseCli(kSpec, argsIn);
    if (!a.ok)
        return a.exitCode;
    const QStringList &args = a.operands;
    if (args[0].trimmed().isEmpty())
        return usageError(kSpec);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    initEngine();
    WordServices &services = WordServices::instance();
    services.load(WordServices::programPaths());
    if (!services.thesaurusAvailable()) {
        printError(officeText(OfficeText::NoThesaurus));
        return 1;
    }
    const QVector<ThesaurusMeaning> meanings = services.meanings(args[0]);
    if (meanings.isEmpty()) {
        out << Msg(1036) << "\n";
        return 0;
    }
    for (const ThesaurusMeaning &m : meanings)
        out << m.definition << ": " << m.synonyms.join(QStringLiteral(", ")) << "\n";
    return 0;
}

const CommandRegistration registration(kSpec, synonyms);

} // namespace

} // namespace tessaro::cli
