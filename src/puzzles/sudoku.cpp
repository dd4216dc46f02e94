/*
 * Applies Sudoku rules to a CellLayer addressed from 1. usedMask collects a bitmask of the symbols
 * already in a cell's row, column and box, and every public query derives the still-possible
 * symbols from that mask. Possibili reports on a cell and, with Ctrl down, writes a forced symbol.
 * SudokuFill calls Possibili on every cell, pass after pass, through hooks that let events run,
 * stop the fill and report each placement. Only 9 x 9 and 16 x 16 grids have an alphabet; every
 * entry point returns early for other sizes.
 */
#include "sudoku.h"
#include "core/cells.h"
#include "core/messages.h"

namespace tessaro {

namespace {

// Index of the symbol a cell holds in the alphabet (case ignored), or -1.
int symbolIndex(const QString &symbols, const QString &cell)
{
    // Only a one-character cell can hold a symbol; upper-casing lets "a" match "A" in the
    // 16-symbol alphabet.
    if (cell.size() != 1)
        return -1;
    return int(symbols.indexOf(cell.at(0).toUpper()));
}

int boxSize(int n)
{
    // A 16-row grid uses 4 x 4 boxes; any other size, in practice 9, uses 3 x 3.
    return n == 16 ? 4 : 3;
}

// Bits of the symbols present in the cell's row, column and box.
quint32 usedMask(const CellLayer &g, const QString &symbols, int r, int c)
{
    const int n = g.rows();
    const int b = boxSize(n);
    quint32 used = 0;
    auto take = [&](int rr, int cc) {
        const int i = symbolIndex(symbols, g.at(rr, cc));
        if (i >= 0)
            used |= 1u << i;
    };
    // Row and column are scanned in one loop, which relies on the grid being square. The cell
    // itself is scanned too, so a filled cell counts its own symbol as used.
    for (int i = 1; i <= n; ++i) {
        take(r, i);
        take(i, c);
    }
    // Box origin counted from 1: for r = 5 and b = 3, (5 - 1) / 3 * 3 + 1 = 4, so the box spans
    // rows 4 to 6.
    const int r0 = (r - 1) / b * b + 1, c0 = (c - 1) / b * b + 1;
    for (int rr = r0; rr < r0 + b; ++rr)
        for (int cc = c0; cc < c0 + b; ++cc)
            take(rr, cc);
    return used;
}

QString symbolsNotIn(const QString &symbols, quint32 used)
{
    QString out;
    for (int i = 0; i < symbols.size(); ++i)
        if (!(used & (1u << i)))
            out += symbols.at(i);
    return out;
}

QString statusText(const QString &possible, const QString &cell)
{
    // Symbols go at the even indices and the rest are spaces: "159" becomes "1 5 9" followed by
    // two spaces, and no possible symbol gives a single space.
    QString spaced(2 * possible.size() + 1, QLatin1Char(' '));
    for (int i = 0; i < possible.size(); ++i)
        spaced[2 * i] = possible.at(i);
    QString t = QStringLiteral("Possibili : ") + spaced;
    if (isLetterCell(cell))
        t += QStringLiteral(" -") + cell;
    return t;
}

bool anyEmpty(const CellLayer &g)
{
    for (const QString &cell : g.cells())
        if (isEmptyCell(cell))
            return true;
    return false;
}

} // namespace

QString sudokuSymbols(const CellLayer &g)
{
    if (g.rows() == 9 && g.cols() == 9)
        return QStringLiteral("123456789");
    if (g.rows() == 16 && g.cols() == 16)
        return QStringLiteral("123456789ABCDEFG");
    return QString();
}

bool sudokuAllows(const CellLayer &g, int r, int c, QChar symbol)
{
    const QString symbols = sudokuSymbols(g);
    const int i = int(symbols.indexOf(symbol.toUpper()));
    if (i < 0 || !g.inside(r, c))
        return false;
    return !(usedMask(g, symbols, r, c) & (1u << i));
}

QString sudokuPossibleSymbols(const CellLayer &g, int r, int c)
{
    const QString symbols = sudokuSymbols(g);
    if (symbols.isEmpty() || !g.inside(r, c))
        return QString();
    return symbolsNotIn(symbols, usedMask(g, symbols, r, c));
}

PossibiliResult Possibili(CellLayer &g, int r, int c, bool ctrlHeld)
{
    PossibiliResult res;
    const QString symbols = sudokuSymbols(g);
    if (symbols.isEmpty() || !g.inside(r, c))
        return res;
    const QString possible = symbolsNotIn(symbols, usedMask(g, symbols, r, c));
    const QString cell = g.at(r, c);
    res.status = statusText(possible, cell);
    // Only an empty cell is ever written or declared impossible; a filled cell just gets its
    // status, and its own symbol never appears among its possibles because usedMask counts it.
    if (isEmptyCell(cell)) {
        if (possible.size() == 1 && ctrlHeld) {
            g.at(r, c) = QString(possible.at(0));
            res.placed = true;
        } else if (possible.isEmpty()) {
            res.status = Msg(1097);
            res.impossible = true;
        }
    }
    return res;
}

QStringList sudokuAids(const CellLayer &g, int r, int c)
{
    const QString symbols = sudokuSymbols(g);
    if (symbols.isEmpty() || !g.inside(r, c))
        return {};
    quint32 inRow = 0, inCol = 0;
    for (int i = 1; i <= g.cols(); ++i) {
        const int s = symbolIndex(symbols, g.at(r, i));
        if (s >= 0)
            inRow |= 1u << s;
    }
    for (int i = 1; i <= g.rows(); ++i) {
        const int s = symbolIndex(symbols, g.at(i, c));
        if (s >= 0)
            inCol |= 1u << s;
    }
    QStringList out;
    // For 9 columns the row's missing symbols are right-justified to 10 characters, so "37" is
    // preceded by eight spaces.
    out << symbolsNotIn(symbols, inRow).rightJustified(g.cols() + 1, QLatin1Char(' '));
    // One space per column number, so the aids for column 3 start at character 3.
    const QString indent(c, QLatin1Char(' '));
    for (QChar s : symbolsNotIn(symbols, inCol))
        out << indent + s;
    return out;
}

SudokuFillResult SudokuFill(CellLayer &g, const SudokuFillHooks &hooks)
{
    SudokuFillResult res;
    const int n = g.rows();
    if (sudokuSymbols(g).isEmpty())
        return res;
    // Without a ctrlHeld hook the fill behaves as if Ctrl were up: Possibili never places, and the
    // first pass ends the fill.
    auto ctrl = [&] { return hooks.ctrlHeld ? hooks.ctrlHeld() : false; };
    bool placedInPass = false;
    do {
        placedInPass = false;
        ++res.passes;
        // Columns are the outer loop and rows the inner one, so a pass runs down each column in
        // turn.
        for (int c = 1; c <= n; ++c) {
            for (int r = 1; r <= n; ++r) {
                if (hooks.yield)
                    hooks.yield();
                // The stop hook is checked after each yield; symbols placed earlier in the fill
                // stay in the grid.
                if (hooks.stop && hooks.stop()) {
                    res.outcome = SudokuFillResult::Interrupted;
                    return res;
                }
                const PossibiliResult p = Possibili(g, r, c, ctrl());
                if (p.placed) {
                    placedInPass = true;
                    ++res.placed;
                    if (hooks.placed)
                        hooks.placed(r, c);
                } else if (p.impossible) {
                    // An impossible cell ends the fill at once and reports its position; earlier
                    // placements are not undone.
                    res.outcome = SudokuFillResult::Impossible;
                    res.row = r;
                    res.col = c;
                    return res;
                }
            }
        }
    } while (placedInPass && anyEmpty(g));
    if (anyEmpty(g))
        res.outcome = ctrl() ? SudokuFillResult::MoreThanOne : SudokuFillResult::Interrupted;
    else
        res.outcome = SudokuFillResult::Finished;
    return res;
}

} // namespace tessaro
