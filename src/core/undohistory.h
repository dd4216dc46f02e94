#pragma once
// The bounded history of whole-grid snapshots behind undo and redo. The top
// of the undo stack is always the current grid. Each snapshot also carries the
// picture laid over the grid, which must stay in step with the black squares
// under it.

#include "grid.h"
#include "puzzledocument.h"

#include <deque>
#include <vector>

namespace tessaro {

class UndoHistory
{
public:
    void setCapacity(int n) { capacity_ = n < 1 ? 1 : n; }
    int capacity() const { return capacity_; }

    // Records the grid as it is after a change; empties the redo stack.
    void AddUndo(const CellLayer &grid, const PictureState &picture = {});
    // Steps back: target receives the grid to show, picture (when given) the
    // picture that went with it. False when nothing was recorded (then
    // target is left alone).
    bool Undo(CellLayer &target, PictureState *picture = nullptr);
    // Steps forward; false when there is nothing to redo.
    bool Redo(CellLayer &target, PictureState *picture = nullptr);
    // Empties both stacks and records grid as the only snapshot.
    void Clear(const CellLayer &grid, const PictureState &picture = {});

    bool canUndo() const { return undo_.size() > 1; }
    bool canRedo() const { return !redo_.empty(); }
    int undoCount() const { return int(undo_.size()); }
    int redoCount() const { return int(redo_.size()); }
    const CellLayer &undoAt(int i) const { return undo_[std::size_t(i)].grid; }

private:
    struct Snapshot
    {
        CellLayer grid;
        PictureState picture;
    };
    bool restore(const Snapshot &snap, CellLayer &target, PictureState *picture) const;
    int capacity_ = 100;
    std::deque<Snapshot> undo_;
    std::vector<Snapshot> redo_;
};

} // namespace tessaro
