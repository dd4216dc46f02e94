#include "officetexts.h"

#include "core/messages.h"


namespace tessaro {

namespace {

const char *const kBuiltin[] = {
    "Controllo ortografico non disponibile: il dizionario italiano di Hunspell (hunspell-it) non è installato.",
    "Sinonimi non disponibili: il thesaurus italiano MyThes (mythes-it) non è installato.",
    "Contrari non disponibili: nessuna fonte di contrari italiani è installata.",
    "Caricamento del dizionario ortografico in corso...",
    "Il dizionario personale non si può leggere e non viene modificato:\n%",
    "Il dizionario personale non è in UTF-8 e non viene modificato:\n%",
    "Nessun programma apre il documento. Il file è stato salvato in:\n%",
    "Il documento non si può scrivere:\n%\n%",
    "Cambia in:",
    "Controllo ortografia (F9); clic sulla parola in alto: sinistro sinonimi, centrale suggerimenti",
    "Numero di record errato: il testo non ha più le righe delle definizioni.",
};
static_assert(sizeof(kBuiltin) / sizeof(kBuiltin[0]) == size_t(OfficeText::Count));

} // namespace

QString officeText(OfficeText id)
{
    const int i = int(id);
    if (i < 0 || i >= int(OfficeText::Count))
        return QString();
    const QString t = MessageTable::languageText(QStringLiteral("Office"), QStringLiteral("Text(%1)").arg(i));
    if (!t.isEmpty())
        return QString(t).replace(QLatin1String("\\n"), QLatin1String("\n")); // line breaks written as \n
    return QString::fromUtf8(kBuiltin[i]);
}

QString officeTextWith(OfficeText id, const QStringList &values)
{
    const QString t = officeText(id);
    QString out;
    qsizetype next = 0;
    for (QChar c : t) {
        if (c == QLatin1Char('%') && next < values.size())
            out += values.at(next++);
        else
            out += c;
    }
    return out;
}

} // namespace tessaro
