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

const char *kUsage = "usage: tessaro-cli synonyms WORD\n"
                     "Prints the meanings of WORD in the Italian thesaurus (MyThes), one a line:\n"
                     "the meaning, a colon and its synonyms.\n";

int synonyms(const QStringList &args)
{
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 1 || args[0].trimmed().isEmpty()) {
        printError(QString::fromLatin1(kUsage));
        return 2;
    }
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

const CommandRegistration registration("synonyms", synonyms, "WORD");

} // namespace

} // namespace tessaro::cli
