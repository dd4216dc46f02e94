/*
 * Derives clue numbers from a cell layer and answers slot questions on it. computeNumbering and
 * locateNumber walk the grid in the same order with the same start-cell test, so the num-th start
 * one finds is the cell the other numbers num. GetNumber reads those numbers back through a
 * NumberLayer, and slotCells feeds GetWord. SenzaSchema and QuadratoMagico follow fixed patterns
 * of their own, and clue entries are plain "n. clue" text parsed by the helpers at the end.
 */
#include "numbering.h"
#include "core/puzzledocument.h"
#include "variants.h"
#include "core/cells.h"
#include "core/textutil.h"

#include <QStringList>

namespace tessaro {

bool isNumberedType(Variant type, bool kakuroSumsAsClues)
{
    switch (traitsOf(type).clueLists) {
    case ClueLists::Always:
        return true;
    case ClueLists::WhenSumsAreClues:
        return kakuroSumsAsClues;
    case ClueLists::Never:
        break;
    }
    return false;
}

namespace {

// Start-cell test of the ordinary variants.
void startKinds(const CellLayer &g, Variant type, int r, int c, bool &across, bool &down)
{
    // A cell starts an across word when its left side is the edge or a block and its right
    // neighbour exists and is open, so single-cell runs get no number. Down applies the same test
    // to the cells above and below.
    across = down = false;
    const QString &cell = g.at(r, c);
    if (blocksForNumbering(type, cell))
        return;
    const int R = g.rows(), C = g.cols();
    const bool leftBlock = c == 1 || blocksForNumbering(type, g.at(r, c - 1));
    const bool rightOpen = c < C && !blocksForNumbering(type, g.at(r, c + 1));
    const bool topBlock = r == 1 || blocksForNumbering(type, g.at(r - 1, c));
    const bool belowOpen = r < R && !blocksForNumbering(type, g.at(r + 1, c));
    across = leftBlock && rightOpen;
    down = topBlock && belowOpen;
}

} // namespace

NumberingResult computeNumbering(const CellLayer &g, Variant type, bool kakuroSumsAsClues)
{
    NumberingResult res;
    const int R = g.rows(), C = g.cols();
    // The layer is sized and zeroed first, so a variant that is not numbered still returns a full
    // layer of zeros with empty lists.
    res.numbers.reset(R, C, 0);
    if (!isNumberedType(type, kakuroSumsAsClues)) {
        res.numbered = false;
        return res;
    }
    // SenzaSchema ignores the cells. Row 1 carries 1..C for the down list and column 1 carries
    // 1..R for the across list. Example, 3 rows by 4 columns: down 1 2 3 4, across 1 2 3, with
    // cell (1,1) starting both.
    if (type == Variant::SenzaSchema) {
        for (int c = 1; c <= C; ++c) {
            res.numbers.at(1, c) = qint16(c);
            if (c == 1)
                res.acrossNumbers << 1;
            res.downNumbers << c;
            res.cells << NumberedCell{1, c, c, c == 1, true};
        }
        for (int r = 2; r <= R; ++r) {
            res.numbers.at(r, 1) = qint16(r);
            res.acrossNumbers << r;
            res.cells << NumberedCell{r, 1, r, true, false};
        }
        return res;
    }
    // Only row-1 columns open in both rows 1 and 2 are numbered, and each number is copied to the
    // transposed cell in column 1 as a down start. Cell (1,1) is already numbered across, so it
    // gets no down flag. Example: with column 3 blocked, columns 1, 2 and 4 take 1, 2 and 3, and
    // row 4 of column 1 also shows 3.
    if (type == Variant::QuadratoMagico) {
        int counter = 1;
        for (int c = 1; c <= C; ++c) {
            const QString &cell = g.at(1, c);
            const QString below = g.value(2, c);
            if (cell == BlackCell || cell == DeletedCell || below == BlackCell || below == DeletedCell)
                continue;
            if (!res.acrossNumbers.contains(counter))
                res.acrossNumbers << counter;
            if (res.numbers.at(1, c) == 0 && cell != DeletedCell) {
                res.numbers.at(1, c) = qint16(counter);
                res.cells << NumberedCell{1, c, counter, true, false};
            }
            if (g.inside(c, 1) && res.numbers.at(c, 1) == 0 && g.at(c, 1) != DeletedCell) {
                res.numbers.at(c, 1) = qint16(counter);
                res.cells << NumberedCell{c, 1, counter, false, true};
            }
            ++counter;
        }
        return res;
    }
    int counter = 1;
    for (int r = 1; r <= R; ++r) {
        for (int c = 1; c <= C; ++c) {
            bool across = false, down = false;
            startKinds(g, type, r, c, across, down);
            if (!across && !down)
                continue;
            if (across)
                res.acrossNumbers << counter;
            if (down)
                res.downNumbers << counter;
            // The layer holds qint16, so numbers above 32767 are clamped there, while the lists
            // and cells keep the true counter.
            res.numbers.at(r, c) = qint16(counter > 32767 ? 32767 : counter);
            res.cells << NumberedCell{r, c, counter, across, down};
            ++counter;
        }
    }
    return res;
}

QPoint locateNumber(const CellLayer &g, Variant type, int num)
{
    if (num <= 0)
        return {0, 0};
    // Numbers up to the column count are returned in row 1, and larger ones up to the row count in
    // column 1.
    if (type == Variant::SenzaSchema) {
        // Numbers follow the rows (column 1) and the columns (row 1).
        if (num <= g.cols())
            return {num, 1};
        if (num <= g.rows())
            return {1, num};
        return {0, 0};
    }
    if (type == Variant::QuadratoMagico) {
        int counter = 0;
        for (int c = 1; c <= g.cols(); ++c) {
            const QString &cell = g.at(1, c);
            const QString below = g.value(2, c);
            if (cell == BlackCell || cell == DeletedCell || below == BlackCell || below == DeletedCell)
                continue;
            if (++counter == num)
                return {c, 1};
        }
        return {0, 0};
    }
    // Counts starts without the 32767 clamp, in the same row-major order as computeNumbering.
    int counter = 0;
    for (int r = 1; r <= g.rows(); ++r) {
        for (int c = 1; c <= g.cols(); ++c) {
            bool across = false, down = false;
            startKinds(g, type, r, c, across, down);
            if (!across && !down)
                continue;
            if (++counter == num)
                return {c, r};
        }
    }
    return {0, 0};
}

QVector<QPoint> slotCells(const CellLayer &arr, Direction modus, int x, int y)
{
    QVector<QPoint> out;
    if (!arr.inside(y, x))
        return out;
    const int dx = modus == Direction::Down ? 0 : 1;
    const int dy = modus == Direction::Down ? 1 : 0;
    int sx = x, sy = y;
    // From a block cell, the slot is the one that begins right after it in the direction. From an
    // open cell, the start is found by stepping back to the first open cell.
    if (isBlockOrDeleted(arr.at(y, x))) {
        sx = x + dx;
        sy = y + dy;
    } else {
        while (arr.inside(sy - dy, sx - dx) && !isBlockOrDeleted(arr.at(sy - dy, sx - dx))) {
            sx -= dx;
            sy -= dy;
        }
    }
    if (!arr.inside(sy, sx))
        return out;
    out << QPoint(sx, sy);
    int cx = sx + dx, cy = sy + dy;
    while (arr.inside(cy, cx) && !isBlockOrDeleted(arr.at(cy, cx))) {
        out << QPoint(cx, cy);
        cx += dx;
        cy += dy;
    }
    return out;
}

QString GetWord(const CellLayer &arr, Direction modus, int x, int y, QPoint *firstCell)
{
    const QVector<QPoint> cells = slotCells(arr, modus, x, y);
    if (firstCell)
        *firstCell = cells.isEmpty() ? QPoint(0, 0) : cells.first();
    QString result;
    for (const QPoint &p : cells) {
        const QString &cell = arr.at(p.y(), p.x());
        result += cell.isEmpty() ? QStringLiteral("?") : cell;
    }
    // Text up to and including the first carriage return (char 13) is dropped.
    const qsizetype cr = result.indexOf(QChar(13));
    if (cr >= 0)
        result = result.mid(cr + 1);
    // Only spaces are trimmed: a blank mark (backspace) stays part of the word.
    qsizetype a = 0, b = result.size();
    while (a < b && result[a] == QLatin1Char(' '))
        ++a;
    while (b > a && result[b - 1] == QLatin1Char(' '))
        --b;
    return result.mid(a, b - a);
}

int GetNumber(const CellLayer &arr, const NumberLayer &numbers, Variant type, int cx, int cy, Direction dir)
{
    if (type == Variant::SenzaSchema)
        return dir == Direction::Down ? cx + 1 : cy + 1;
    const int r = cy + 1, c = cx + 1;
    if (!arr.inside(r, c) || !numbers.inside(r, c))
        return 0;
    if (isBlockOrDeleted(arr.at(r, c)))
        return -1;
    // Scans back from the cursor to the cell after the nearest block, or to the edge, and returns
    // that start cell's number. The result is 0 when that cell was given none.
    if (dir == Direction::Down) {
        for (int rr = r - 1; rr >= 1; --rr)
            if (isBlockOrDeleted(arr.at(rr, c)))
                return numbers.at(rr + 1, c);
        return numbers.at(1, c);
    }
    for (int cc = c - 1; cc >= 1; --cc)
        if (isBlockOrDeleted(arr.at(r, cc)))
            return numbers.at(r, cc + 1);
    return numbers.at(r, 1);
}

QPoint GetPrimo(const NumberLayer &numbers, int num)
{
    for (int r = 1; r <= numbers.rows(); ++r)
        for (int c = 1; c <= numbers.cols(); ++c)
            if (numbers.at(r, c) == num)
                return {c, r};
    return {0, 0};
}

QString clueEntry(int number, const QString &clue)
{
    return QString::number(number) + QStringLiteral(". ") + clue;
}

int entryNumber(const QString &entry)
{
    return int(leadingNumber(entry));
}

QString entryClue(const QString &entry)
{
    const qsizetype p = entry.indexOf(QStringLiteral(". "));
    return p < 0 ? QString() : entry.mid(p + 2);
}

int findEntry(const QStringList &list, int number)
{
    // The prefix includes ". ", so looking for 1 does not match an entry "12. ...".
    const QString prefix = QString::number(number) + QStringLiteral(". ");
    for (int i = 0; i < list.size(); ++i)
        if (list[i].startsWith(prefix))
            return i;
    return -1;
}

const CellLayer &wordSourceOf(const PuzzleDocument &doc)
{
    const Variant t = doc.PuzzleType;
    // The MirrorGrid is taken only in design mode and only when it has the document's size. In
    // play, and for other variants, the CellGrid is read.
    if ((t == Variant::CruciForma || t == Variant::Linotipia) && !doc.PlayMode && doc.MirrorGrid.rows() == doc.RowCount &&
        doc.MirrorGrid.cols() == doc.ColCount)
        return doc.MirrorGrid;
    return doc.CellGrid;
}

} // namespace tessaro
