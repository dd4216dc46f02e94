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
    if (!traitsOf(t).cluesByLine) {
        QString w = GetWord(wordSourceOf(doc), cursor.dir, cursor.x + 1, cursor.y + 1);
        w.replace(BlankMark, QStringLiteral("?"));
        return w;
    }
    const CellLayer &g = doc.CellGrid;
    const bool across = cursor.dir != 2 || t == Variant::QuadratoMagico;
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
        v.list = 0;
        v.pos = selectedAcross;
    } else if (selectedDown >= 0 && selectedDown < doc.DownList.size()) {
        v.list = 1;
        v.pos = selectedDown;
    } else {
        return v;
    }
    v.valid = true;
    v.entry = entryList(doc, v.list)[v.pos];
    v.numberPart = entryNumberPart(v.entry);
    v.clue = v.entry.mid(v.numberPart.size());
    if (doc.PuzzleType == Variant::Kakuro && v.clue.trimmed() == QLatin1String("0"))
        v.clue.clear();
    const int name = doc.PuzzleType == Variant::QuadratoMagico ? 1091 : v.list == 0 ? 1059 : 1060;
    v.heading = v.numberPart + Msg(name);
    v.word = definitionWord(doc, cursor);
    return v;
}

bool stepDefinition(const PuzzleDocument &doc, int &list, int &pos, bool forward)
{
    const int sizes[2] = {int(doc.AcrossList.size()), int(doc.DownList.size())};
    if (sizes[0] == 0 && sizes[1] == 0)
        return false;
    if (list != 0 && list != 1)
        list = 0;
    if (forward) {
        if (pos + 1 < sizes[list] && pos >= -1) {
            ++pos;
            return true;
        }
        const int other = 1 - list;
        list = sizes[other] > 0 ? other : list;
        pos = 0;
        return true;
    }
    if (pos - 1 >= 0 && pos - 1 < sizes[list]) {
        --pos;
        return true;
    }
    const int other = 1 - list;
    list = sizes[other] > 0 ? other : list;
    pos = sizes[list] - 1;
    return true;
}

QString headerWordAt(const QString &word, int i, const QString &separator)
{
    const QString sep = separator.trimmed();
    if (sep.isEmpty() || !word.contains(separator))
        return word;
    if (i < 0 || i >= word.size() || word.at(i) == QLatin1Char(' '))
        return QString();
    const qsizetype start = word.lastIndexOf(QLatin1Char(' '), i) + 1;
    qsizetype end = word.indexOf(QLatin1Char(' '), i);
    if (end < 0)
        end = word.size();
    const QString w = word.mid(start, end - start);
    return w == sep ? QString() : w;
}

} // namespace tessaro
