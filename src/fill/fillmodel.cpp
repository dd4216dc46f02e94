/*
 * Turns a grid into the autofill's slot model and writes chosen words back into it. buildFillModel
 * scans each row and then each column for runs of two or more cells that are not blocks or
 * deleted. It stores the letters already placed as fixed codes, records each cell's slot per
 * direction in slotAt, and then links the letter positions that two slots share. In a magic square
 * whose shape is symmetric about the diagonal, only the rows become slots, and letter c of row r
 * is linked with letter r of row c. writeSlotWord splits a word into cell-sized pieces along a
 * slot's cellPos.
 */
#include "fillmodel.h"

#include "core/cells.h"
#include "core/puzzledocument.h"
#include "puzzles/numbering.h"
#include "words/normalise.h"
#include "words/wildcard.h"

#include <algorithm>

namespace tessaro {

bool fillSupportedType(Variant puzzleType)
{
    return isVariantCode(code(puzzleType)) && traitsOf(puzzleType).autofill;
}

int fillLettersPerCell(Variant puzzleType)
{
    return traitsOf(puzzleType).lettersPerCell;
}

// Returns the other slots in the order they are first met while walking the links position by
// position; a slot linked at several positions appears once.
std::vector<int> FillModel::crossers(int s) const
{
    std::vector<int> out;
    for (const auto &pos : links[size_t(s)])
        for (const SlotLetter &l : pos)
            if (l.slot != s && std::find(out.begin(), out.end(), l.slot) == out.end())
                out.push_back(l.slot);
    return out;
}

namespace {

bool endsSlot(const QString &cell)
{
    return isBlockOrDeleted(cell);
}

// The transposed grid has the same shape: the magic square's rows can then
// stand for its columns.
bool shapeIsSymmetric(const CellLayer &g)
{
    // A grid that is not square cannot be its own transpose. Only cells above the diagonal are
    // compared with their mirror, so each pair is checked once, and only whether each cell ends a
    // slot counts, not its letters.
    if (g.rows() != g.cols())
        return false;
    for (int r = 1; r <= g.rows(); ++r)
        for (int c = r + 1; c <= g.cols(); ++c)
            if (endsSlot(g.at(r, c)) != endsSlot(g.at(c, r)))
                return false;
    return true;
}

} // namespace

FillModel buildFillModel(const CellLayer &grid, Variant puzzleType, const NumberLayer *numbers)
{
    FillModel m;
    m.rows = grid.rows();
    m.cols = grid.cols();
    m.puzzleType = puzzleType;
    m.perCell = fillLettersPerCell(puzzleType);
    // Two entries per cell, one per direction; std::max keeps an empty grid from asking for a
    // negative size.
    m.slotAt.assign(size_t(std::max(0, m.rows * m.cols * 2)), -1);
    NumberLayer computed;
    // Numbers of a different size from the grid cannot name its cells, so a fresh numbering
    // replaces them; the variant without a scheme is numbered as the classic one.
    if (!numbers || numbers->rows() != m.rows || numbers->cols() != m.cols) {
        computed = computeNumbering(grid, puzzleType == Variant::SenzaSchema ? Variant::Classico : puzzleType, false).numbers;
        numbers = &computed;
    }
    const bool magic = puzzleType == Variant::QuadratoMagico && shapeIsSymmetric(grid);
    const int per = m.perCell;

    for (Direction dir : kBothDirections) {
        const bool across = dir == Direction::Across;
        if (magic && !across)
            break; // the columns read as the rows
        const int outer = across ? m.rows : m.cols;
        const int inner = across ? m.cols : m.rows;
        // b walks along the line, and each run of cells that do not end a slot spans b to e. A run
        // of a single cell (e == b) makes no slot.
        for (int a = 1; a <= outer; ++a) {
            int b = 1;
            while (b <= inner) {
                auto cellAt = [&](int k) -> const QString & {
                    return across ? grid.at(a, k) : grid.at(k, a);
                };
                if (endsSlot(cellAt(b))) {
                    ++b;
                    continue;
                }
                int e = b;
                while (e + 1 <= inner && !endsSlot(cellAt(e + 1)))
                    ++e;
                if (e > b) {
                    FillSlot s;
                    s.dir = dir;
                    s.row = across ? a : b;
                    s.col = across ? b : a;
                    s.cells = e - b + 1;
                    // Example: three cells in the three-letter variant give a slot of 9 letters,
                    // and cell k fills positions (k - b) * 3 through (k - b) * 3 + 2.
                    s.length = s.cells * per;
                    s.number = numbers->value(s.row, s.col, 0);
                    s.fixed.assign(size_t(s.length), -1);
                    bool complete = true;
                    QString placed;
                    for (int k = b; k <= e; ++k) {
                        const int r = across ? a : k, c = across ? k : a;
                        s.cellPos.push_back(QPoint(c, r));
                        const QString &cell = grid.at(r, c);
                        if (isEmptyCell(cell)) {
                            complete = false;
                            continue;
                        }
                        const QString text = normalisedWord(cell);
                        // A cell holding more or fewer letters than the variant puts in a cell
                        // cannot be matched letter by letter, so the slot is marked malformed and
                        // that cell's positions stay open.
                        if (text.size() != per) {
                            s.malformed = true;
                            continue;
                        }
                        for (int i = 0; i < per; ++i) {
                            const int code = letterCode(text.at(i).unicode());
                            if (code < 0)
                                s.malformed = true;
                            else
                                s.fixed[size_t((k - b) * per + i)] = qint8(code);
                        }
                        placed += text;
                    }
                    // placed is kept only for a complete slot; a malformed slot is never complete,
                    // even with every cell filled.
                    s.complete = complete && !s.malformed;
                    if (s.complete)
                        s.placed = placed;
                    const int index = int(m.slots.size());
                    for (const QPoint &p : s.cellPos)
                        m.slotAt[size_t(((p.y() - 1) * m.cols + (p.x() - 1)) * 2 + listIndex(dir))] = index;
                    m.slots.push_back(std::move(s));
                }
                b = e + 1;
            }
        }
    }

    m.links.resize(m.slots.size());
    for (size_t s = 0; s < m.slots.size(); ++s)
        m.links[s].resize(size_t(m.slots[s].length));
    // Each link is stored in both directions so either slot finds the other from its own
    // positions; a position is never linked to itself.
    auto link = [&](int sa, int pa, int sb, int pb) {
        if (sa == sb && pa == pb)
            return;
        m.links[size_t(sa)][size_t(pa)].push_back({sb, pb});
        m.links[size_t(sb)][size_t(pb)].push_back({sa, pa});
    };
    for (int r = 1; r <= m.rows; ++r) {
        for (int c = 1; c <= m.cols; ++c) {
            const int a = m.slotThrough(r, c, Direction::Across);
            if (magic) {
                // Cell (r, c) is letter c of row r and letter r of row c.
                if (a < 0 || r >= c)
                    continue;
                // Cells on or below the diagonal are skipped so each transposed pair is linked
                // once; positions are offsets from each row slot's first column.
                const int t = m.slotThrough(c, r, Direction::Across);
                if (t < 0)
                    continue;
                const int pa = c - m.slots[size_t(a)].col, pt = r - m.slots[size_t(t)].col;
                link(a, pa, t, pt);
                continue;
            }
            const int d = m.slotThrough(r, c, Direction::Down);
            if (a < 0 || d < 0)
                continue;
            // Positions count letters, not cells. With two letters per cell, the third cell of an
            // across slot that starts in column 1 gives pa = 4, and letters 4 and 5 link to the
            // matching two letters of the down slot.
            const int pa = (c - m.slots[size_t(a)].col) * per, pd = (r - m.slots[size_t(d)].row) * per;
            for (int i = 0; i < per; ++i)
                link(a, pa + i, d, pd + i);
        }
    }
    return m;
}

void writeSlotWord(CellLayer &grid, const FillModel &model, int slot, const QString &word)
{
    const FillSlot &s = model.slots[size_t(slot)];
    // The word is written in capitals, and each cell takes the next perCell letters through mid. A
    // word shorter than the slot therefore leaves the last cells with fewer letters or none.
    const QString upper = word.toUpper();
    const int per = model.perCell;
    for (size_t k = 0; k < s.cellPos.size(); ++k) {
        const QPoint &p = s.cellPos[k];
        grid.at(p.y(), p.x()) = upper.mid(qsizetype(k) * per, per);
    }
}

} // namespace tessaro
