/*
 * Names each undo and redo step by looking up an EditText value in a TextTable built from the
 * Italian built-in strings under the section "Edit". A language file can replace any of them, and
 * each "%" is filled from the values in order.
 */
#include "edittexts.h"

#include "core/texttable.h"

namespace tessaro {

namespace {

// Entries are indexed by EditText, so their order must match the enum exactly; inserting a name
// shifts every later label.
const char *const kBuiltin[] = {
    "lettera",
    "cancellazione",
    "casella nera",
    "casella eliminata",
    "gomma",
    "riempimento caselle vuote",
    "eliminazione caselle vuote",
    "cancellazione lettere",
    "cancellazione caselle nere",
    "aggiunta riga",
    "rimozione riga",
    "aggiunta colonna",
    "rimozione colonna",
    "conversione a %",
    "riempimento automatico",
    "generazione Cruci Puzzle",
    "parola",
    "incolla",
    "definizione % %",
    "orizzontale",
    "verticale",
    "informazioni schema",
    "correzione ortografica",
    "cancellazione definizioni",
    "immagine",
    "riempimento Sudoku",
    "suggerimento",
    "Auto Somma",
    "riallineamento definizioni",
    "elenco parole",
    "separatore delle definizioni",
    "La definizione % % non corrisponde più alla sua parola.",
    "Il numero % non inizia più una parola %.",
    "La parola % % è passata da % a % lettere.",
    "parola suggerita",
};
// Fails the build when the array and EditText::Count disagree in length.
static_assert(sizeof(kBuiltin) / sizeof(kBuiltin[0]) == size_t(EditText::Count));

const TextTable &table()
{
    // Built once on first use, with the thread-safe initialisation of a function-local static.
    static const TextTable t("Edit", kBuiltin, int(EditText::Count));
    return t;
}

} // namespace

QString editText(EditText id)
{
    return table().text(int(id));
}

QString editTextWith(EditText id, const QStringList &values)
{
    return table().textWith(int(id), values);
}

QString clueStepText(int number, bool across)
{
    // The number fills the first "%" and the direction word the second, so clueStepText(5, true)
    // gives "definizione 5 orizzontale" with the built-in texts.
    return editTextWith(EditText::Clue, {QString::number(number), editText(across ? EditText::Across : EditText::Down)});
}

} // namespace tessaro
