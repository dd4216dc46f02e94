#include "undohistory.h"

namespace tessaro {

void UndoHistory::AddUndo(const CellLayer &grid)
{
    while (int(undo_.size()) >= capacity_ && !undo_.empty())
        undo_.pop_front();
    undo_.push_back(grid);
    redo_.clear();
}

bool UndoHistory::Undo(CellLayer &target)
{
    const std::size_t n = undo_.size();
    if (n == 0)
        return false;
    redo_.push_back(undo_.back());
    const CellLayer shown = n > 1 ? undo_[n - 2] : undo_[n - 1];
    undo_.pop_back();
    if (shown.rows() == target.rows() && shown.cols() == target.cols())
        target = shown;
    return true;
}

bool UndoHistory::Redo(CellLayer &target)
{
    if (redo_.empty())
        return false;
    const CellLayer snap = redo_.back();
    if (snap.rows() == target.rows() && snap.cols() == target.cols())
        target = snap;
    undo_.push_back(snap);
    redo_.pop_back();
    return true;
}

void UndoHistory::Clear(const CellLayer &grid)
{
    undo_.clear();
    redo_.clear();
    AddUndo(grid);
}

} // namespace tessaro
