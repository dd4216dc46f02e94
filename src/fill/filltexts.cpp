#include "filltexts.h"

#include "core/messages.h"


namespace tessaro {

namespace {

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
    "Riempimento automatico... % parole su % (% s)",
};
static_assert(sizeof(kBuiltin) / sizeof(kBuiltin[0]) == size_t(FillText::Count));

} // namespace

QString fillText(FillText id)
{
    const int i = int(id);
    if (i < 0 || i >= int(FillText::Count))
        return QString();
    const QString t = MessageTable::languageText(QStringLiteral("Fill"), QStringLiteral("Text(%1)").arg(i));
    if (!t.isEmpty())
        return t;
    return QString::fromUtf8(kBuiltin[i]);
}

QString fillTextWith(FillText id, const QStringList &values)
{
    QString t = fillText(id);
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
