/*
 * Splits a cell layer into runs. Each row, then each column, is cut at black and deleted cells,
 * and every run of two or more cells goes to a callback that can stop the scan. Collecting,
 * listing and pattern search are three callbacks on this one walker. They differ only in whether
 * runs with empty cells are kept and whether the first hit ends the walk.
 */
#include "gridwords.h"
#include "core/cells.h"
#include "words/wildcard.h"

#include <functional>

namespace tessaro {

namespace {

void walk(const CellLayer &g, bool rows, bool withIncomplete, const std::function<bool(const GridRun &)> &onRun)
{
    const int outer = rows ? g.rows() : g.cols();
    const int inner = rows ? g.cols() : g.rows();
    for (int o = 1; o <= outer; ++o) {
        GridRun run;
        // Returns true only when onRun asks to stop, and run is reset first so the next run starts
        // clean. Example: a row C A # T (empty) O gives "CA" and then "T O"; without
        // withIncomplete the second is dropped for its space.
        auto finish = [&]() -> bool {
            const GridRun r = run;
            run = GridRun();
            if (r.cells == 0)
                return false;
            if (!withIncomplete && (r.text.size() <= 1 || r.text.contains(QLatin1Char(' '))))
                return false;
            if (r.cells < 2)
                return false;
            return onRun(r);
        };
        for (int i = 1; i <= inner; ++i) {
            const int r = rows ? o : i, c = rows ? i : o;
            const QString &cell = g.at(r, c);
            if (cell == BlackCell || cell == DeletedCell) {
                if (finish())
                    return;
                continue;
            }
            QString add;
            if (cell.isEmpty()) {
                add = QStringLiteral(" ");
            } else if (cell.at(0) < QLatin1Char('A') && !cell.at(0).isDigit()) {
                continue; // a blank mark: adds nothing, does not end the run
            } else {
                add = cell;
            }
            if (run.cells == 0) {
                run.row = r;
                run.col = c;
                run.dir = rows ? Direction::Across : Direction::Down;
            }
            run.text += add;
            ++run.cells;
        }
        if (finish())
            return;
    }
}

} // namespace

QList<GridRun> collectGridRuns(const CellLayer &grid, bool withIncomplete)
{
    QList<GridRun> out;
    const auto add = [&](const GridRun &r) {
        out << r;
        return false;
    };
    walk(grid, true, withIncomplete, add);
    walk(grid, false, withIncomplete, add);
    return out;
}

QStringList gridWords(const CellLayer &grid, bool withIncomplete)
{
    QStringList out;
    for (const GridRun &r : collectGridRuns(grid, withIncomplete))
        if (r.text.size() > 1)
            out << r.text;
    return out;
}

bool findWordInGrid(const CellLayer &grid, const QString &pattern, GridRun *found)
{
    const QString lowered = pattern.toLower();
    const WildcardPattern wp{QStringView(lowered)};
    bool hit = false;
    // Pattern and run text are both lowered, so case is ignored. Returning true ends the walk at
    // the first match, and columns are walked only when no row run matched.
    const auto test = [&](const GridRun &r) {
        if (wp.matches(r.text.toLower())) {
            if (found)
                *found = r;
            hit = true;
            return true;
        }
        return false;
    };
    walk(grid, true, true, test);
    if (!hit)
        walk(grid, false, true, test);
    return hit;
}

} // namespace tessaro
