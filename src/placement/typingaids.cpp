/*
 * Three play-mode helpers on a grid whose rows and columns count from 1: copying a letter across
 * one cipher number, finding the next cell holding a letter, and drawing a random empty cell.
 */
#include "typingaids.h"
#include "core/cells.h"
#include "core/textutil.h"

namespace tessaro {

bool FillEqual(CellLayer &grid, const NumberLayer &cipher, int row, int col, const QString &letter)
{
    // The cipher must match the grid's size; a cell numbered 0 belongs to no group.
    if (cipher.rows() != grid.rows() || cipher.cols() != grid.cols() || !cipher.inside(row, col))
        return false;
    const qint16 n = cipher.at(row, col);
    if (n == 0)
        return false;
    bool changed = false;
    for (int r = 1; r <= grid.rows(); ++r) {
        for (int c = 1; c <= grid.cols(); ++c) {
            if (cipher.at(r, c) == n && grid.at(r, c) != letter) {
                grid.at(r, c) = letter;
                changed = true;
            }
        }
    }
    return changed;
}

QPoint MoveNext(const CellLayer &solution, int row, int col, const QString &letter)
{
    const int R = solution.rows(), C = solution.cols();
    const int total = R * C;
    if (total == 0 || letter.isEmpty())
        return QPoint();
    // Cells are numbered in reading order from 0: with 5 columns, (2, 5) is 9 and the first step
    // lands on 10, row 3 column 1. After total steps the loop is back on the start cell, so that
    // cell is tested last.
    int pos = (row - 1) * C + (col - 1);
    for (int i = 0; i < total; ++i) {
        pos = (pos + 1) % total;
        if (sameText(solution.at(pos / C + 1, pos % C + 1), letter))
            return QPoint(pos % C + 1, pos / C + 1);
    }
    return QPoint();
}

QPoint Suggerisci(const CellLayer &grid, std::mt19937_64 &random)
{
    const int R = grid.rows(), C = grid.cols();
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // Draws can repeat, so an empty cell may be missed and a null point returned while empty cells
    // remain.
    for (int i = 0; i < R * C; ++i) {
        const int c = std::min(C, int(u(random) * C) + 1);
        const int r = std::min(R, int(u(random) * R) + 1);
        if (isEmptyCell(grid.at(r, c)))
            return QPoint(c, r);
    }
    return QPoint();
}

} // namespace tessaro
