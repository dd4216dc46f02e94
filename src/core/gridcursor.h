#pragma once
// The grid cursor: a cell (column and row from 0) and a direction.

namespace tessaro {

// Direction of the cursor and of a slot: 1 across, 2 down.
struct GridCursor
{
    int x = 0;   // column, from 0
    int y = 0;   // row, from 0
    int dir = 1; // 1 across, 2 down
};

} // namespace tessaro
