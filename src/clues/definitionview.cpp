/*
 * Derives what the definitions editor shows from a PuzzleDocument: the selected entry split into
 * its number and clue, a heading, and the word under the cursor read from the grid. stepDefinition
 * moves a (list, pos) pair through the across and down lists, and headerWordAt picks one word out
 * of a joined header by character index. None of these functions changes the document.
 */
#include "definitionview.h"
#include "cluelists.h"
#include "core/cells.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "puzzles/numbering.h"

namespace tessaro {

QString definitionWord(const PuzzleDocument &doc, const GridCursor &cursor)
{
    const Variant t = doc.PuzzleType;
    // Cursor x and y count from 0 while the grid readers take columns and rows from 1, hence the
    // +1 here and in the loop below.
    if (!traitsOf(t).cluesByLine) {
        QString w = GetWord(wordSourceOf(doc), cursor.dir, cursor.x + 1, cursor.y + 1);
        w.replace(BlankMark, QStringLiteral("?"));
        return w;
    }
    const CellLayer &g = doc.CellGrid;
    // Quadrato magico always reads a row, whatever the cursor's direction. A block or deleted cell
    // ends a run, an empty cell reads "?", and runs shorter than two are dropped: cells C, A,
    // block, empty, O give CA and ?O, joined by the separator.
    const bool across = cursor.dir != Direction::Down || t == Variant::QuadratoMagico;
    const int count = across ? g.cols() : g.rows();
    QStringList words;
    QString current;
    auto flush = [&] {
        if (current.size() >= 2)
            words << current;
        current.clear();
    };
    for (int i = 1; i <= count; ++i) {
        const QString &cell = across ? g.value(cursor.y + 1, i) : g.value(i, cursor.x + 1);
        if (isBlockOrDeleted(cell))
            flush();
        else
            current += isEmptyCell(cell) ? QStringLiteral("?") : cell;
    }
    flush();
    return words.join(ClueSeparator());
}

DefinitionView currentDefinition(const PuzzleDocument &doc, const GridCursor &cursor, int selectedAcross,
                                 int selectedDown)
{
    DefinitionView v;
    if (selectedAcross >= 0 && selectedAcross < doc.AcrossList.size()) {
        v.list = Direction::Across;
        v.pos = selectedAcross;
    } else if (selectedDown >= 0 && selectedDown < doc.DownList.size()) {
        v.list = Direction::Down;
        v.pos = selectedDown;
    } else {
        return v;
    }
    v.valid = true;
    v.entry = entryList(doc, v.list)[v.pos];
    v.numberPart = entryNumberPart(v.entry);
    v.clue = v.entry.mid(v.numberPart.size());
    // A Kakuro clue that is just 0 shows as an empty box.
    if (doc.PuzzleType == Variant::Kakuro && v.clue.trimmed() == QLatin1String("0"))
        v.clue.clear();
    const int name = doc.PuzzleType == Variant::QuadratoMagico ? 1091 : v.list == Direction::Across ? 1059 : 1060;
    v.heading = v.numberPart + Msg(name);
    v.word = definitionWord(doc, cursor);
    return v;
}

bool stepDefinition(const PuzzleDocument &doc, Direction &list, int &pos, bool forward)
{
    auto size = [&](Direction d) { return int(entryList(doc, d).size()); };
    if (size(Direction::Across) == 0 && size(Direction::Down) == 0)
        return false;
    const Direction other = otherDirection(list);
    if (forward) {
        // A pos of -1 (nothing selected) steps to 0. Past the end the other list is entered at 0,
        // or the same list restarts at 0 when the other is empty: with 3 across and 2 down, across
        // 2 goes to down 0.
        if (pos + 1 < size(list) && pos >= -1) {
            ++pos;
            return true;
        }
        list = size(other) > 0 ? other : list;
        pos = 0;
        return true;
    }
    // Going back from the first entry lands on the last of the other list: across 0 goes to down 1
    // when there are two down entries.
    if (pos - 1 >= 0 && pos - 1 < size(list)) {
        --pos;
        return true;
    }
    list = size(other) > 0 ? other : list;
    pos = size(list) - 1;
    return true;
}

QString headerWordAt(const QString &word, int i, const QString &separator)
{
    const QString sep = separator.trimmed();
    if (sep.isEmpty() || !word.contains(separator))
        return word;
    if (i < 0 || i >= word.size() || word.at(i) == QLatin1Char(' '))
        return QString();
    // The word runs from after the last space at or before i up to the next space. In "CASA - ORO"
    // with separator " - ", i 8 gives ORO; i 5 gives the bare "-", which returns empty.
    const qsizetype start = word.lastIndexOf(QLatin1Char(' '), i) + 1;
    qsizetype end = word.indexOf(QLatin1Char(' '), i);
    if (end < 0)
        end = word.size();
    const QString w = word.mid(start, end - start);
    return w == sep ? QString() : w;
}

} // namespace tessaro
