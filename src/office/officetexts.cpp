/*
 * Holds the built-in Italian texts of the spelling and thesaurus services and serves them through
 * a TextTable under the section "Office".
 */
#include "officetexts.h"

#include "core/texttable.h"


namespace tessaro {

namespace {

// Entry order must follow the OfficeText values: index N holds the text for value N.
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
// Fails the build if a text is added or removed without changing OfficeText::Count.
static_assert(sizeof(kBuiltin) / sizeof(kBuiltin[0]) == size_t(OfficeText::Count));

const TextTable &table()
{
    // Built once, on first use, as a function-local static.
    static const TextTable t("Office", kBuiltin, int(OfficeText::Count));
    return t;
}

} // namespace

QString officeText(OfficeText id)
{
    return table().text(int(id));
}

QString officeTextWith(OfficeText id, const QStringList &values)
{
    return table().textWith(int(id), values);
}

} // namespace tessaro
