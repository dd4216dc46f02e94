#pragma once
// The bounded history of whole-grid snapshots behind undo and redo. The top
// of the undo stack is always the current grid.

#include "grid.h"

#include <deque>
#include <vector>

namespace tessaro {

class UndoHistory
{
public:
    void setCapacity(int n) { capacity_ = n < 1 ? 1 : n; }
    int capacity() const { return capacity_; }

    // Records the grid as it is after a change; empties the redo stack.
    void AddUndo(const CellLayer &grid);
    // Steps back: target receives the grid to show. False when nothing was
    // recorded (then target is left alone).
    bool Undo(CellLayer &target);
    // Steps forward; false when there is nothing to redo.
    bool Redo(CellLayer &target);
    // Empties both stacks and records grid as the only snapshot.
    void Clear(const CellLayer &grid);

    bool canUndo() const { return undo_.size() > 1; }
    bool canRedo() const { return !redo_.empty(); }
    int undoCount() const { return int(undo_.size()); }
    int redoCount() const { return int(redo_.size()); }
    const CellLayer &undoAt(int i) const { return undo_[std::size_t(i)]; }

private:
    int capacity_ = 100;
    std::deque<CellLayer> undo_;
    std::vector<CellLayer> redo_;
};

} // namespace tessaro
