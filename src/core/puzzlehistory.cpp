/*
 * Captures the whole puzzle document with its appearance into snapshots, puts them back, compares
 * them with the live document, and keeps them on bounded undo and redo stacks. A caller takes a
 * snapshot before a step, passing top() as like so unchanged grid layers are shared instead of
 * copied, and hands it to record with a label. Undo and redo each take a snapshot of the present
 * state and move it to the opposite stack under the label of the step being crossed. They return
 * the state to put back with restoreSnapshot. Recording a new step empties the redo stack.
 */
#include "puzzlehistory.h"

namespace tessaro {

namespace {

// Reuses the earlier snapshot's layer when its contents are equal, so both snapshots point at one
// immutable copy; otherwise the current layer is copied. With a null like the copy is always made.
template <typename Layer>
std::shared_ptr<const Layer> share(const Layer &now, const std::shared_ptr<const Layer> &like)
{
    if (like && *like == now)
        return like;
    return std::make_shared<const Layer>(now);
}

template <typename Layer>
bool same(const std::shared_ptr<const Layer> &kept, const Layer &now)
{
    // A missing layer counts as equal only to an empty one (no rows), so a default-made snapshot
    // matches only empty layers.
    return kept ? *kept == now : now.rows() == 0;
}

} // namespace

PuzzleSnapshot takeSnapshot(const PuzzleDocument &doc, const Appearance &look, quint64 id, const PuzzleSnapshot *like)
{
    PuzzleSnapshot s;
    s.id = id;
    s.rows = doc.RowCount;
    s.cols = doc.ColCount;
    s.type = doc.PuzzleType;
    // Each of the five layers is shared on its own: a step that changed only cells still shares
    // solution, mirror, numbers and cipher with like.
    s.cells = share(doc.CellGrid, like ? like->cells : nullptr);
    s.solution = share(doc.SolutionGrid, like ? like->solution : nullptr);
    s.mirror = share(doc.MirrorGrid, like ? like->mirror : nullptr);
    s.numbers = share(doc.NumberGrid, like ? like->numbers : nullptr);
    s.cipher = share(doc.CipherGrid, like ? like->cipher : nullptr);
    s.acrossClues = doc.AcrossClues;
    s.downClues = doc.DownClues;
    s.acrossList = doc.AcrossList;
    s.downList = doc.DownList;
    s.acrossAnchors = doc.AcrossAnchors;
    s.downAnchors = doc.DownAnchors;
    s.info = doc.PuzzleInfo;
    s.graphics = doc.GraphicSettings;
    s.picture = doc.pictureState();
    s.wordSearchText = doc.WordSearchText;
    s.foundWords = doc.FoundWords;
    s.look = look;
    return s;
}

void restoreSnapshot(const PuzzleSnapshot &s, PuzzleDocument &doc, Appearance &look)
{
    // Worked out before anything is overwritten, because it compares the snapshot with the
    // document's present variant and the present sum mode.
    const bool variantBack = s.type != doc.PuzzleType || s.look.kakuroSumMode != look.kakuroSumMode;
    doc.RowCount = s.rows;
    doc.ColCount = s.cols;
    doc.PuzzleType = s.type;
    // Every layer is dereferenced, so s must hold all five, as takeSnapshot always makes them; the
    // shared layer is copied into the document and the snapshot stays as it was.
    doc.CellGrid = *s.cells;
    doc.SolutionGrid = *s.solution;
    doc.MirrorGrid = *s.mirror;
    doc.NumberGrid = *s.numbers;
    doc.CipherGrid = *s.cipher;
    doc.AcrossClues = s.acrossClues;
    doc.DownClues = s.downClues;
    doc.AcrossList = s.acrossList;
    doc.DownList = s.downList;
    doc.AcrossAnchors = s.acrossAnchors;
    doc.DownAnchors = s.downAnchors;
    doc.PuzzleInfo = s.info;
    doc.setPictureState(s.picture);
    doc.WordSearchText = s.wordSearchText;
    doc.FoundWords = s.foundWords;
    // Graphic settings and appearance come back only when the variant or the sum mode differs from
    // the present one; otherwise the current look is kept across undo.
    if (variantBack) {
        doc.GraphicSettings = s.graphics;
        look = s.look;
    }
}

bool sameAsSnapshot(const PuzzleSnapshot &s, const PuzzleDocument &doc)
{
    // Layers compare by content, not by pointer; the picture image compares by cache key, so equal
    // pixels in a separately made image count as a change.
    return s.rows == doc.RowCount && s.cols == doc.ColCount && s.type == doc.PuzzleType && same(s.cells, doc.CellGrid)
           && same(s.solution, doc.SolutionGrid) && same(s.mirror, doc.MirrorGrid) && same(s.numbers, doc.NumberGrid)
           && same(s.cipher, doc.CipherGrid) && s.acrossClues == doc.AcrossClues && s.downClues == doc.DownClues
           && s.acrossList == doc.AcrossList && s.downList == doc.DownList && s.info == doc.PuzzleInfo
           && s.graphics == doc.GraphicSettings && s.picture.rect == doc.pictureRect
           && s.picture.bytes == doc.pictureBytes && s.picture.image.cacheKey() == doc.GridPicture.cacheKey()
           && s.picture.path == doc.picturePath && s.wordSearchText == doc.WordSearchText
           && s.foundWords == doc.FoundWords;
}

void PuzzleHistory::setCapacity(int n)
{
    // Capacity is at least 1; lowering it drops the oldest undo entries at once and leaves the
    // redo stack as it is.
    capacity_ = n < 1 ? 1 : n;
    while (int(undo_.size()) > capacity_)
        undo_.pop_front();
}

void PuzzleHistory::record(PuzzleSnapshot before, const QString &label)
{
    // Room is made before the push so the stack never exceeds capacity: at 100 entries the oldest
    // goes and the new step becomes the 100th.
    while (!undo_.empty() && int(undo_.size()) >= capacity_)
        undo_.pop_front();
    undo_.push_back(Entry{std::move(before), label});
    // A new step after some undos discards the branch that could have been redone.
    redo_.clear();
}

std::optional<PuzzleSnapshot> PuzzleHistory::undo(PuzzleSnapshot now)
{
    if (undo_.empty())
        return std::nullopt;
    Entry e = std::move(undo_.back());
    undo_.pop_back();
    // The present state goes to redo under the same label, so redoLabel names the step just
    // undone. Example: record(S0,"A"), then undo(S1) returns S0 and leaves (S1,"A") on redo;
    // redo(S0) returns S1 and puts (S0,"A") back on undo.
    redo_.push_back(Entry{std::move(now), e.label});
    return std::move(e.state);
}

std::optional<PuzzleSnapshot> PuzzleHistory::redo(PuzzleSnapshot now)
{
    if (redo_.empty())
        return std::nullopt;
    Entry e = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(Entry{std::move(now), e.label});
    return std::move(e.state);
}

void PuzzleHistory::clear()
{
    // Forgets every step; the document itself is untouched.
    undo_.clear();
    redo_.clear();
}

} // namespace tessaro
