/*
 * Keeps whole-grid snapshots with their picture on a bounded undo deque whose top is the state now
 * shown, and a redo stack fed by Undo. Callers record after each change with AddUndo and start a
 * document with Clear, which leaves that grid as the base entry. Undo moves the top to redo and
 * shows the entry below it; Redo shows that entry again and puts it back on top.
 */
#include "undohistory.h"

namespace tessaro {

void UndoHistory::AddUndo(const CellLayer &grid, const PictureState &picture)
{
    // With capacity 100 the 101st snapshot first pushes out the oldest one.
    while (int(undo_.size()) >= capacity_ && !undo_.empty())
        undo_.pop_front();
    undo_.push_back(Snapshot{grid, picture});
    redo_.clear();
}

bool UndoHistory::restore(const Snapshot &snap, CellLayer &target, PictureState *picture) const
{
    // A snapshot of another size is refused, leaving target and picture as they are.
    if (snap.grid.rows() != target.rows() || snap.grid.cols() != target.cols())
        return false;
    target = snap.grid;
    if (picture)
        *picture = snap.picture;
    return true;
}

bool UndoHistory::Undo(CellLayer &target, PictureState *picture)
{
    const std::size_t n = undo_.size();
    if (n == 0)
        return false;
    redo_.push_back(undo_.back());
    // The top is the grid already shown, so the one beneath it is restored; with a single entry
    // that entry is shown again and then popped.
    const Snapshot shown = n > 1 ? undo_[n - 2] : undo_[n - 1];
    undo_.pop_back();
    restore(shown, target, picture);
    return true;
}

bool UndoHistory::Redo(CellLayer &target, PictureState *picture)
{
    if (redo_.empty())
        return false;
    const Snapshot snap = redo_.back();
    restore(snap, target, picture);
    undo_.push_back(snap);
    redo_.pop_back();
    return true;
}

void UndoHistory::Clear(const CellLayer &grid, const PictureState &picture)
{
    undo_.clear();
    redo_.clear();
    // Going through AddUndo makes the current grid the base entry, so canUndo stays false until
    // the next change.
    AddUndo(grid, picture);
}

} // namespace tessaro
