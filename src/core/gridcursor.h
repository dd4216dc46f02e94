#pragma once
// The grid cursor: a cell (column and row from 0) and a direction.

#include "core/direction.h"

namespace tessaro {

struct GridCursor
{
    int x = 0; // column, from 0
    int y = 0; // row, from 0
    Direction dir = Direction::Across;
};

} // namespace tessaro
