/*
 * Structural grid edits: the symmetry partners of a cell, bulk replacements of empty, letter and
 * black cells, and growing or shrinking the grid by one row or column. The bulk functions rewrite
 * a CellLayer in place and report whether anything changed. changeRows and changeCols check the
 * limits and pass the new size to resize, which rebuilds the document's layers and copies the
 * overlap.
 */
#include "structure.h"
#include "core/cells.h"
#include "core/puzzledocument.h"

namespace tessaro {

QVector<QPoint> symmetryCells(int mode, int R, int C, int r, int c)
{
    QVector<QPoint> cells;
    // Keeps only in-grid partners that are not yet listed, so a cell on an axis of symmetry is
    // written once; each point stores the row in x and the column in y.
    auto add = [&](int rr, int cc) {
        if (rr < 1 || cc < 1 || rr > R || cc > C)
            return;
        const QPoint p(rr, cc);
        if (!cells.contains(p))
            cells << p;
    };
    add(r, c);
    switch (mode) {
    case Normale:
        // Normale is point symmetry through the centre: in a 15x15 grid, (2, 3) pairs with (14,
        // 13).
        add(R - r + 1, C - c + 1);
        break;
    case Doppia:
        // Doppia adds the quarter-turn partners: with R = C = 15, (2, 3) gives (14, 13), (13, 2)
        // and (3, 14).
        add(C - r + 1, R - c + 1);
        add(R - c + 1, r);
        add(c, C - r + 1);
        break;
    case Speculare:
        // Speculare mirrors across both axes and writes up to four cells.
        add(r, C - c + 1);
        add(R - r + 1, c);
        add(R - r + 1, C - c + 1);
        break;
    case DestraSinistra:
        add(r, C - c + 1);
        break;
    case AltoBasso:
        add(R - r + 1, c);
        break;
    default:
        break;
    }
    return cells;
}

void SetSimmetria(CellLayer &grid, int mode, const QString &value, int xx, int YY)
{
    // symmetryCells takes (row, column), hence YY before xx; each point's x is its row.
    for (const QPoint &p : symmetryCells(mode, grid.rows(), grid.cols(), YY, xx))
        grid.at(p.x(), p.y()) = value;
}

bool fillEmpties(CellLayer &grid)
{
    bool any = false;
    for (QString &cell : grid.cells()) {
        if (isEmptyCell(cell)) {
            cell = BlackCell;
            any = true;
        }
    }
    return any;
}

bool eraseEmpties(CellLayer &grid)
{
    bool any = false;
    for (QString &cell : grid.cells()) {
        if (cell.isEmpty()) {
            cell = DeletedCell;
            any = true;
        }
    }
    // Blank marks become deleted cells only when no "" cell was found, so one call never does
    // both.
    if (any)
        return true;
    for (QString &cell : grid.cells()) {
        if (cell == BlankMark) {
            cell = DeletedCell;
            any = true;
        }
    }
    return any;
}

bool eraseLetters(CellLayer &grid, Variant puzzleType)
{
    bool any = false;
    // In word-search variants a cleared cell becomes filler rather than empty; cells that are
    // already filler are skipped.
    const QString empty = traitsOf(puzzleType).wordSearch ? FillerCell : EmptyCell;
    for (QString &cell : grid.cells()) {
        if (cell == FillerCell)
            continue;
        if (isLetterOrNumberCell(cell)) {
            cell = empty;
            any = true;
        }
    }
    return any;
}

bool eraseBlacks(CellLayer &grid, Variant puzzleType)
{
    bool any = false;
    // Black squares become filler in word searches, deleted cells in Quadrato magico, and empty
    // cells otherwise.
    const QString to = traitsOf(puzzleType).wordSearch ? FillerCell : puzzleType == Variant::QuadratoMagico ? DeletedCell : EmptyCell;
    for (QString &cell : grid.cells()) {
        if (cell == BlackCell) {
            cell = to;
            any = true;
        }
    }
    return any;
}

namespace {
bool resize(PuzzleDocument &doc, int rows, int cols)
{
    // changeRows and changeCols already refuse to shrink a count under 4; this check covers any
    // other caller.
    if (rows < kMinGridSize || cols < kMinGridSize)
        return false;
    const QString fresh = traitsOf(doc.PuzzleType).wordSearch ? FillerCell : EmptyCell;
    CellLayer cells(rows, cols, fresh);
    CellLayer mirror(rows, cols, fresh);
    // The numbers stay where they were until the grid is numbered again:
    // the clues follow their words by them.
    NumberLayer numbers(rows, cols, 0);
    // Only the overlap of the old and new sizes is copied; new cells keep the fresh value and the
    // number 0.
    for (int r = 1; r <= std::min(rows, doc.RowCount); ++r) {
        for (int c = 1; c <= std::min(cols, doc.ColCount); ++c) {
            cells.at(r, c) = doc.CellGrid.value(r, c);
            mirror.at(r, c) = doc.MirrorGrid.value(r, c);
            numbers.at(r, c) = doc.NumberGrid.value(r, c);
        }
    }
    doc.RowCount = rows;
    doc.ColCount = cols;
    doc.CellGrid = cells;
    doc.MirrorGrid = mirror;
    doc.NumberGrid = numbers;
    // The solution layer is reset to the new size. The cipher layer is reset, filled with 0, only
    // when the document has one.
    doc.SolutionGrid.reset(rows, cols);
    if (!doc.CipherGrid.isEmpty())
        doc.CipherGrid.reset(rows, cols, 0);
    return true;
}
} // namespace

bool changeRows(PuzzleDocument &doc, int delta)
{
    // Only the sign of delta is used, and each call moves by exactly one row.
    if (delta > 0 && doc.RowCount >= kMaxGridSize)
        return false;
    if (delta < 0 && doc.RowCount < 4)
        return false;
    return resize(doc, doc.RowCount + (delta > 0 ? 1 : -1), doc.ColCount);
}

// Same limits as changeRows, applied to the column count.
bool changeCols(PuzzleDocument &doc, int delta)
{
    if (delta > 0 && doc.ColCount >= kMaxGridSize)
        return false;
    if (delta < 0 && doc.ColCount < 4)
        return false;
    return resize(doc, doc.RowCount, doc.ColCount + (delta > 0 ? 1 : -1));
}

} // namespace tessaro
