/*
 * Keeps a puzzle's clue texts in order: typed clues are normalised and written both into the entry
 * lists, after each entry's number prefix, and into the parallel clue arrays. Clue separators can
 * be swapped across all four lists, and clue texts can be merged back onto the entries. Also holds
 * the geometry of the inline clue box drawn over a list, and lookups of what each puzzle variant
 * allows.
 */
#include "cluelists.h"
#include "core/options.h"
#include "core/puzzledocument.h"
#include "core/textutil.h"

namespace tessaro {

QString ClueSeparator()
{
    return options().clueSeparator();
}

namespace {

QString capitalised(const QString &s)
{
    if (s.isEmpty())
        return s;
    return s.left(1).toUpper() + s.mid(1);
}

} // namespace

// Numeric text is returned untouched. With a separator such as ";", "casa ; tetto" becomes
// "Casa;Tetto": each part is trimmed and capitalised, and the parts are joined with the bare
// separator.
QString NormalizeDefin(const QString &text, const QString &separator)
{
    if (text.isEmpty() || isNumeric(text))
        return text;
    QString t = text;
    // "Casa (4)." loses its final full stop.
    if (t.size() >= 3 && t.endsWith(QLatin1Char('.')) && t.at(t.size() - 3).isDigit())
        t.chop(1);
    const QString sep = separator;
    // A separator of only blanks is not split on, so plain text is only capitalised as a whole.
    if (!sep.trimmed().isEmpty() && t.contains(sep)) {
        QStringList parts = t.split(sep);
        for (QString &part : parts)
            part = capitalised(part.trimmed());
        return parts.join(sep);
    }
    return capitalised(t);
}

QString NormalizeDefin(const QString &text)
{
    return NormalizeDefin(text, ClueSeparator());
}

// True when any across or down clue has more than three characters once trimmed.
bool FilledDefin(const PuzzleDocument &doc)
{
    for (const QStringList *arr : {&doc.AcrossClues, &doc.DownClues})
        for (const QString &c : *arr)
            if (c.trimmed().size() > 3)
                return true;
    return false;
}

bool typeHasClueBox(Variant type)
{
    return traitsOf(type).clueBox;
}

bool typeAdmitsClueDatabase(Variant type)
{
    return traitsOf(type).clueDatabase;
}

bool typeShowsClueTip(Variant type)
{
    // The Kakuro tip shows the sum's combinations.
    return typeAdmitsClueDatabase(type) || type == Variant::Kakuro;
}

QStringList &entryList(PuzzleDocument &doc, Direction list)
{
    return list == Direction::Across ? doc.AcrossList : doc.DownList;
}

const QStringList &entryList(const PuzzleDocument &doc, Direction list)
{
    return list == Direction::Across ? doc.AcrossList : doc.DownList;
}

QStringList &clueArray(PuzzleDocument &doc, Direction list)
{
    return list == Direction::Across ? doc.AcrossClues : doc.DownClues;
}

// "12. Casa" gives "12. "; an entry without ". " is returned whole.
QString entryNumberPart(const QString &entry)
{
    const int i = int(entry.indexOf(QStringLiteral(". ")));
    return i < 0 ? entry : entry.left(i + 2);
}

// A negative pos counts as 0, and a pos past the entries returns an empty string and changes
// nothing. The clue array is padded up to pos. changed ignores case, so a clue altered only in
// case is stored but not reported as changed.
QString storeClue(PuzzleDocument &doc, Direction list, int pos, const QString &typed, bool *changed)
{
    if (changed)
        *changed = false;
    QStringList &entries = entryList(doc, list);
    if (pos < 0)
        pos = 0;
    if (pos >= entries.size())
        return QString();
    const QString text = NormalizeDefin(typed.trimmed());
    entries[pos] = entryNumberPart(entries[pos]) + text;
    QStringList &arr = clueArray(doc, list);
    while (arr.size() <= pos)
        arr << QString();
    if (changed)
        *changed = arr[pos].compare(text, Qt::CaseInsensitive) != 0;
    arr[pos] = text;
    return text;
}

// Works on entries and clue arrays alike; false when oldSep is empty, equals newSep, or occurs
// nowhere.
bool replaceClueSeparator(PuzzleDocument &doc, const QString &oldSep, const QString &newSep)
{
    if (oldSep.isEmpty() || oldSep == newSep)
        return false;
    bool any = false;
    for (QStringList *texts : {&doc.AcrossList, &doc.DownList, &doc.AcrossClues, &doc.DownClues}) {
        for (QString &t : *texts) {
            if (t.contains(oldSep)) {
                t.replace(oldSep, newSep);
                any = true;
            }
        }
    }
    return any;
}

// ASCII punctuation and symbols, the Latin-1 symbols 161 to 191, and the division sign (247).
bool isSeparatorChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126) ||
           (u >= 161 && u <= 191) || u == 247;
}

// Kakuro clue boxes take only digits; every other variant takes any character.
bool clueBoxAccepts(Variant type, QChar c)
{
    if (c.isDigit())
        return true;
    return type != Variant::Kakuro;
}

// With a list 104 high and items 20 high, (104 - 4) / 20 = 5 rows fit, so a sixth entry takes the
// scroll bar's width off the box.
QRect clueBoxRect(const ClueBoxPlace &p)
{
    const int item = std::max(1, p.itemHeight);
    int width = p.list.width() - 4 - p.numberWidth;
    if (p.count > (p.list.height() - 4) / item)
        width -= p.scrollBarWidth;
    return QRect(p.list.left() + 2 + p.numberWidth, p.list.top() + 2 + item * (p.selected - p.firstVisible),
                 std::max(0, width), item);
}

int entryAtY(int firstVisible, int y, int itemHeight)
{
    // The item height is clamped to 1 so a zero height cannot divide by zero.
    return firstVisible + y / std::max(1, itemHeight);
}

void mergeClueTexts(PuzzleDocument &doc)
{
    if (traitsOf(doc.PuzzleType).wordSearch)
        return; // the word list carries these (item list)
    auto merge = [](QStringList &entries, QStringList &clues) {
        if (entries.isEmpty())
            return;
        // Clue arrays are padded with empty strings or cut to the entry count, so each entry gets
        // exactly one trimmed clue.
        if (clues.size() != entries.size()) {
            while (clues.size() < entries.size())
                clues << QString();
            while (clues.size() > entries.size())
                clues.removeLast();
        }
        for (int p = 0; p < entries.size(); ++p) {
            clues[p] = clues[p].trimmed();
            entries[p] += clues[p];
        }
    };
    merge(doc.AcrossList, doc.AcrossClues);
    merge(doc.DownList, doc.DownClues);
}

} // namespace tessaro
