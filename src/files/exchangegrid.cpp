/*
 * Shared helpers for the crossword exchange files. One table maps variants to the names written in
 * a file and back. recogniseCrosswordType guesses a variant from cell contents. placeClues lays
 * clues read from a file into the document's arrays in the order its own numbering produces, and
 * hands back those that fit no entry so notesWithExtras can add them to the notes. cellFromText
 * and oneLineText normalise cell and clue text.
 */
#include "exchangegrid.h"
#include "core/cells.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "puzzles/numbering.h"

#include <QHash>

namespace tessaro {

bool isCrosswordExchangeType(Variant type)
{
    return traitsOf(type).exchangeGrid;
}

namespace {
struct VariantName
{
    Variant type;
    const char *name;
};
// A single table serves both directions, so each name reads back as the variant it was written
// for.
constexpr VariantName kVariantNames[] = {
    {Variant::Classico, "classico"},       {Variant::CruciForma, "cruci-forma"},   {Variant::Sillabico, "sillabico"},
    {Variant::Biletterale, "biletterale"}, {Variant::Triletterale, "triletterale"},
};
} // namespace

QString exchangeVariantName(Variant type)
{
    for (const VariantName &v : kVariantNames)
        if (v.type == type)
            return QString::fromLatin1(v.name);
    return QString();
}

std::optional<Variant> exchangeVariantOfName(QStringView name)
{
    for (const VariantName &v : kVariantNames)
        if (name == QLatin1String(v.name))
            return v.type;
    return std::nullopt;
}

int crosswordWriteCheck(const PuzzleDocument &doc)
{
    if (!isCrosswordExchangeType(doc.PuzzleType))
        return 1024;
    // Only CruciForma may carry deleted cells; any other exchange variant with one is refused.
    if (doc.PuzzleType != Variant::CruciForma)
        for (const QString &cell : doc.CellGrid.cells())
            if (isDeletedCell(cell))
                return 1024;
    return 0;
}

Variant recogniseCrosswordType(const CellLayer &grid)
{
    bool outside = false, longer = false;
    bool allTwo = true, allThree = true, anyFilled = false;
    for (const QString &cell : grid.cells()) {
        if (isDeletedCell(cell)) {
            outside = true;
            continue;
        }
        if (!isLetterCell(cell))
            continue;
        anyFilled = true;
        const qsizetype n = cell.size();
        longer = longer || n > 1;
        allTwo = allTwo && n == 2;
        allThree = allThree && n == 3;
    }
    // Deleted cells outrank everything, so a syllabic grid with one cut-out cell is CruciForma.
    if (outside)
        return Variant::CruciForma;
    // A grid with no letters, or with only single letters, is Classico; this also keeps allTwo
    // from holding vacuously.
    if (!anyFilled || !longer)
        return Variant::Classico;
    // For example, cells "AB" and "CD" give Biletterale, while "AB" and "CDE" give Sillabico.
    if (allTwo)
        return Variant::Biletterale;
    if (allThree)
        return Variant::Triletterale;
    return Variant::Sillabico;
}

namespace {

// Lays the clues of one direction into arr, parallel to the list entries
// numbers; start cells are looked up in the numbering's own grid.
void placeDirection(QStringList &arr, const QVector<int> &numbers, const NumberLayer &numberGrid,
                    const QList<FoundClue> &clues, QList<FoundClue> &lost)
{
    QHash<int, qsizetype> entryOfNumber;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        entryOfNumber.insert(numbers.at(i), i);
    // The array keeps at least one element, so a direction with no entries still has one empty
    // clue.
    arr = QStringList(qMax<qsizetype>(numbers.size(), 1), QString());
    QList<bool> taken(numbers.size(), false);
    for (const FoundClue &clue : clues) {
        int number = clue.number;
        // A start cell outranks the file's number; a start cell with no number in the grid yields
        // 0, and the clue is lost.
        if (clue.row > 0 && clue.col > 0)
            number = numberGrid.value(clue.row, clue.col, 0);
        const auto it = entryOfNumber.constFind(number);
        // A second clue for an entry already filled goes to lost instead of overwriting the first.
        if (number <= 0 || it == entryOfNumber.cend() || taken.at(*it)) {
            lost << clue;
            continue;
        }
        taken[*it] = true;
        arr[*it] = oneLineText(clue.text);
    }
}

} // namespace

void placeClues(PuzzleDocument &doc, const QList<FoundClue> &across, const QList<FoundClue> &down,
                QList<FoundClue> &lostAcross, QList<FoundClue> &lostDown)
{
    // The numbering is computed once, and both directions look up start cells in its shared number
    // grid.
    const NumberingResult res = computeNumbering(doc.CellGrid, doc.PuzzleType, false);
    placeDirection(doc.AcrossClues, res.acrossNumbers, res.numbers, across, lostAcross);
    placeDirection(doc.DownClues, res.downNumbers, res.numbers, down, lostDown);
}

QString cellFromText(const QString &text)
{
    const QString t = text.trimmed();
    // The program's filler markers count as empty cells.
    if (t.isEmpty() || isFillerCell(t))
        return EmptyCell;
    // Any space or control character inside, as in "A B", empties the whole cell rather than
    // keeping part of it.
    for (const QChar ch : t)
        if (ch.category() == QChar::Other_Control || ch.isSpace())
            return EmptyCell;
    return t;
}

QString oneLineText(const QString &text)
{
    QString t = text;
    for (QChar &ch : t)
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n') || ch == QLatin1Char('\t'))
            ch = QLatin1Char(' ');
    return t.trimmed();
}

QString notesWithExtras(const QString &notes, const QStringList &extraLines, const QList<FoundClue> &lostAcross,
                        const QList<FoundClue> &lostDown, const QStringList &otherClues)
{
    QStringList lines;
    // The notes keep their own line breaks; only the extra lines and clues are flattened.
    if (!notes.trimmed().isEmpty())
        lines << notes;
    for (const QString &line : extraLines)
        if (!line.trimmed().isEmpty())
            lines << oneLineText(line);
    auto lostLines = [&lines](int heading, const QList<FoundClue> &lost) {
        for (const FoundClue &c : lost)
            lines << Msg(heading) + QLatin1Char(' ') + (c.number > 0 ? QString::number(c.number) : QString()) +
                         QStringLiteral(": ") + oneLineText(c.text);
    };
    lostLines(1059, lostAcross);
    lostLines(1060, lostDown);
    for (const QString &line : otherClues)
        lines << oneLineText(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace tessaro
