/*
 * A grid of values addressed from (1, 1), stored row by row in one vector that reset sizes to rows
 * times columns.
 */
#pragma once
// A rectangular layer of the puzzle, addressed (row, column) from 1.

#include <QString>
#include <vector>

namespace tessaro {

template <typename T>
class Grid
{
public:
    Grid() = default;
    Grid(int rows, int cols, const T &fill = T()) { reset(rows, cols, fill); }

    void reset(int rows, int cols, const T &fill = T())
    {
        // Negative sizes become 0, which gives an empty grid.
        rows_ = rows < 0 ? 0 : rows;
        cols_ = cols < 0 ? 0 : cols;
        cells_.assign(std::size_t(rows_) * std::size_t(cols_), fill);
    }
    void fill(const T &value) { std::fill(cells_.begin(), cells_.end(), value); }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool isEmpty() const { return cells_.empty(); }
    bool inside(int r, int c) const { return r >= 1 && c >= 1 && r <= rows_ && c <= cols_; }

    // There is no bounds check, so (r, c) must pass inside(); e.g. in a 3x4 grid, (2, 3) is index
    // 1*4 + 2 = 6.
    T &at(int r, int c) { return cells_[std::size_t(r - 1) * std::size_t(cols_) + std::size_t(c - 1)]; }
    const T &at(int r, int c) const { return cells_[std::size_t(r - 1) * std::size_t(cols_) + std::size_t(c - 1)]; }
    // Outside the grid: a default value (reads past the edge are harmless).
    T value(int r, int c, const T &outside = T()) const { return inside(r, c) ? at(r, c) : outside; }

    // Grids are equal only with the same shape; a 2x3 and a 3x2 grid holding the same values
    // differ.
    bool operator==(const Grid &o) const { return rows_ == o.rows_ && cols_ == o.cols_ && cells_ == o.cells_; }
    bool operator!=(const Grid &o) const { return !(*this == o); }

    const std::vector<T> &cells() const { return cells_; }
    // Direct access to the storage; changing the vector's size breaks the rows times columns
    // layout that at() relies on.
    std::vector<T> &cells() { return cells_; }

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<T> cells_;
};

using CellLayer = Grid<QString>;
using NumberLayer = Grid<qint16>;

} // namespace tessaro
