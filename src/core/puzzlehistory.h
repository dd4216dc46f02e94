#pragma once
// The bounded history behind undo and redo. Each step of the setter's keeps
// the whole puzzle as it was before the step (cells, size, picture, clue
// lists and texts, information, variant and its appearance) with what the
// step was ("definizione 5 orizzontale"), so that an undo gives back exactly
// what was there. A layer equal to the one of the snapshot below it is
// shared, so a step that changed a few cells costs one layer.

#include "appearance.h"
#include "grid.h"
#include "puzzledocument.h"

#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tessaro {

struct PuzzleSnapshot
{
    quint64 id = 0; // which state of the puzzle this is
    int rows = 0, cols = 0;
    Variant type = Variant::Classico;
    std::shared_ptr<const CellLayer> cells, solution, mirror;
    std::shared_ptr<const NumberLayer> numbers, cipher;
    QStringList acrossClues, downClues, acrossList, downList;
    QVector<SlotAnchor> acrossAnchors, downAnchors;
    std::array<QString, 4> info;
    std::array<QString, 31> graphics;
    PictureState picture;
    QString wordSearchText;
    QStringList foundWords;
    Appearance look;
};

// The puzzle as it is now; layers equal to those of like are shared with it.
PuzzleSnapshot takeSnapshot(const PuzzleDocument &doc, const Appearance &look, quint64 id,
                            const PuzzleSnapshot *like = nullptr);
// Puts a snapshot back. The appearance comes back with the variant (a
// conversion or "Auto Somma" undone); the clue protection, the mode, the
// file name and the modified flag stay as they are.
void restoreSnapshot(const PuzzleSnapshot &s, PuzzleDocument &doc, Appearance &look);
// Whether the puzzle is still as the snapshot has it.
bool sameAsSnapshot(const PuzzleSnapshot &s, const PuzzleDocument &doc);

class PuzzleHistory
{
public:
    void setCapacity(int n);
    int capacity() const { return capacity_; }

    // A step was made: before is the puzzle as the step found it.
    void record(PuzzleSnapshot before, const QString &label);
    // Steps back: now goes to the redo side, the snapshot to restore comes
    // back; nothing when there is no step.
    std::optional<PuzzleSnapshot> undo(PuzzleSnapshot now);
    std::optional<PuzzleSnapshot> redo(PuzzleSnapshot now);
    void clear();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The states that can be gone back to, the present one included.
    int undoCount() const { return int(undo_.size()) + 1; }
    int redoCount() const { return int(redo_.size()); }
    // What the next undo and redo take back ("definizione 5 orizzontale").
    QString undoLabel() const { return undo_.empty() ? QString() : undo_.back().label; }
    QString redoLabel() const { return redo_.empty() ? QString() : redo_.back().label; }
    // The most recent snapshot, to share layers with.
    const PuzzleSnapshot *top() const { return undo_.empty() ? nullptr : &undo_.back().state; }

private:
    struct Entry
    {
        PuzzleSnapshot state;
        QString label;
    };
    int capacity_ = 100;
    std::deque<Entry> undo_;
    std::vector<Entry> redo_;
};

} // namespace tessaro
