/*
 * Works out the Kakuro hints for a run of digit cells: the run's target sum, the digit
 * combinations of that sum whose size fits the run, and the search text for a double click. Each
 * combination is marked against the digits already entered. Runs are read through the shared
 * 1-based slot lookups, so the 0-based cursor column and row are shifted by one before each call.
 */
#include "kakuro.h"
#include "numbering.h"
#include "core/cells.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "core/tables.h"

#include <algorithm>

namespace tessaro {

namespace {

// Keeps only 1 to 9, so the "?" of empty cells, spaces and 0 all drop out.
QString digitsOf(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString sortedDigits(const QString &text)
{
    QString d = digitsOf(text);
    std::sort(d.begin(), d.end());
    return d;
}

// A whole number written with digits only (surrounding spaces allowed).
bool wholeNumber(const QString &text, int *value)
{
    const QString t = text.trimmed();
    // More than six digits is refused, which keeps toInt well inside int range. An empty or
    // non-numeric clue is not a number, and the caller then keeps the digit sum.
    if (t.isEmpty() || t.size() > 6)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    *value = t.toInt();
    return true;
}

} // namespace

QString spacedDigits(const QString &digits)
{
    QString out;
    out.reserve(digits.size() * 2);
    for (QChar c : digits) {
        out += c;
        out += QLatin1Char(' ');
    }
    return out;
}

int kakuroTarget(const PuzzleDocument &doc, bool sumsAsClues, int x, int y, Direction dir, const QString &runText)
{
    int target = digitSum(runText);
    if (sumsAsClues) {
        const bool mirror = doc.MirrorGrid.rows() == doc.RowCount && doc.MirrorGrid.cols() == doc.ColCount;
        const int n = GetNumber(mirror ? doc.MirrorGrid : doc.CellGrid, doc.NumberGrid, Variant::Kakuro, x, y, dir);
        const QStringList &list = dir == Direction::Down ? doc.DownList : doc.AcrossList;
        // A clue that is missing, or that is not a whole number, leaves the digit sum of the run
        // as the target.
        const int i = n > 0 ? findEntry(list, n) : -1;
        int clue = 0;
        if (i >= 0 && wholeNumber(entryClue(list.at(i)), &clue))
            target = clue;
    }
    return target;
}

KakuroList KakuroCombinationList(const PuzzleDocument &doc, bool sumsAsClues, int x, int y, Direction dir)
{
    KakuroList out;
    const bool play = doc.PlayMode != 0;
    const bool solutionReady = doc.SolutionGrid.rows() == doc.RowCount && doc.SolutionGrid.cols() == doc.ColCount;
    // In play the CellGrid holds the solver's digits, so the run and its length come from the
    // solution. The entered digits below are always read from the CellGrid.
    const CellLayer &src = play && solutionReady ? doc.SolutionGrid : doc.CellGrid;
    const QString run = GetWord(src, dir, x + 1, y + 1);
    const int cells = int(slotCells(src, dir, x + 1, y + 1).size());
    const int target = kakuroTarget(doc, sumsAsClues, x, y, dir, run);
    if (cells < 2 || target < 1)
        return out;

    // The digits entered in the run.
    const QString entered = digitsOf(GetWord(doc.CellGrid, dir, x + 1, y + 1));
    const QString enteredSorted = sortedDigits(entered);
    const QString runSorted = sortedDigits(run);

    out.shown = true;
    out.lines << QString::number(target) + QLatin1Char('/') + QString::number(cells) << QString();
    for (const QString &combo : kakuroCombinations(target)) {
        if (combo.size() != cells)
            continue;
        QString line = spacedDigits(combo);
        // In design without sums as clues, the combination equal to the run's own sorted digits is
        // marked. Otherwise a line is marked only once something is entered and the combination
        // holds the first entered digit. A full run appends " x", in play only when it equals the
        // entered digits. A partial run lists the digits still free: entered "3" against "136"
        // appends " - [16]".
        if (!play && !sumsAsClues) {
            if (combo == runSorted)
                line += QStringLiteral(" x");
        } else if (!entered.isEmpty() && combo.contains(entered.at(0))) {
            if (entered.size() == combo.size()) {
                if (!play || combo == enteredSorted)
                    line += QStringLiteral(" x");
            } else if (std::all_of(entered.cbegin(), entered.cend(), [&](QChar d) { return combo.contains(d); })) {
                QString rest;
                for (QChar d : combo)
                    if (!entered.contains(d))
                        rest += d;
                line += QStringLiteral(" - [") + rest + QLatin1Char(']');
            }
        }
        out.lines << line;
        ++out.count;
    }
    out.status = QString::number(out.count) + QStringLiteral("  ") + Msg(1101);
    return out;
}

QString kakuroRunSearchText(const PuzzleDocument &doc, int x, int y, Direction dir)
{
    const QString run = GetWord(doc.CellGrid, dir, x + 1, y + 1);
    const int cells = int(slotCells(doc.CellGrid, dir, x + 1, y + 1).size());
    return QString::number(cells) + QStringLiteral("=|") + sortedDigits(run);
}

} // namespace tessaro
