/*
 * Holds the built-in Italian texts of the autofill and serves them through one TextTable named
 * "Fill", looked up by the FillText value as an index.
 */
#include "filltexts.h"

#include "core/texttable.h"


namespace tessaro {

namespace {

// Entry i is the text of FillText value i, so adding or moving a text means keeping this order in
// step with the enum's numbers.
const char *const kBuiltin[] = {
    "Il riempimento automatico non è disponibile per questo tipo di schema.",
    "Il dizionario non è ancora caricato.",
    "Nessuna parola da riempire.",
    "Nessun riempimento possibile: la parola % non si può completare.",
    "Nessun riempimento possibile: il dizionario non ha parole lunghe quanto la %.",
    "Nessun riempimento possibile: le lettere della % non formano alcuna parola.",
    "Riempimento completato. Punteggio medio %. Parole più deboli: %",
    "Riempimento interrotto: % parole su % inserite.",
    "Tempo scaduto: % parole su % inserite.",
    "Punteggi delle parole non disponibili: tutte le parole valgono uguale.",
    "File dei punteggi non valido: % (riga %).",
    "Elenco delle parole escluse non trovato: %",
    "Elenco delle parole escluse non valido: % (riga %).",
    "File non leggibile: %",
    "Vicoli ciechi: %",
    "orizzontale",
    "verticale",
    "riga %, colonna %",
    "Riempimento automatico...",
    "Nessuna parola al cursore.",
    "La zona scelta non contiene parole da riempire.",
    "Non riempite: %",
    "Durata: % s.",
    "Ctrl+Z annulla il riempimento.",
    "Riempimento automatico... % parole su % decise, % mosse (% s)",
    "Parola suggerita: %",
    "Riempite % parole su %.",
    "% parole possibili",
    "Prima le parole che lasciano più scelta agli incroci",
    "Bloccato su: % (nessuna parola possibile)",
    "Bloccato su: % (% parole possibili)",
    "Senza parole straniere o non italiane non c'era riempimento: ne sono state usate %.",
};
// Checks only the count against FillText::Count, not the order: a missing or extra entry stops the
// build, but two swapped texts do not.
static_assert(sizeof(kBuiltin) / sizeof(kBuiltin[0]) == size_t(FillText::Count));

const TextTable &table()
{
    // Built on the first call as a function-local static, whose initialisation C++ makes
    // thread-safe; every later call reuses the same table.
    static const TextTable t("Fill", kBuiltin, int(FillText::Count));
    return t;
}

} // namespace

QString fillText(FillText id)
{
    return table().text(int(id));
}

QString fillTextWith(FillText id, const QStringList &values)
{
    return table().textWith(int(id), values);
}

} // namespace tessaro
