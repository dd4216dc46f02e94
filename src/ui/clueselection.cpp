/*
 * Tracks the one selected entry of the across and down clue lists: cursor moves and list rebuilds
 * update it through the constructor's connections, and every change it makes itself runs under a
 * Guard, so the entryChosen signals that change causes are ignored.
 */
#include "clueselection.h"
#include "core/options.h"
#include "grid/editor.h"
#include "clues/cluelists.h"
#include "puzzles/numbering.h"
#include "puzzles/variants.h"

namespace tessaro {

ClueSelection::ClueSelection(PuzzleEditor *editor, QObject *parent)
    : QObject(parent)
    , editor_(editor)
{
    connect(editor_, &PuzzleEditor::cursorSlotChanged, this, &ClueSelection::followCursor);
    connect(editor_, &PuzzleEditor::listsRebuilt, this, [this] {
        // Rebuilt lists make the old positions meaningless, so both go back to none, with no
        // changed() signal.
        across_ = down_ = -1;
    });
    connect(editor_, &PuzzleEditor::entryChosen, this, [this](Direction list, int index) {
        if (guarded())
            return;
        set(list, index);
        Q_EMIT changed();
    });
}

void ClueSelection::clear()
{
    across_ = down_ = -1;
}

// Selecting in one list clears the other: set(Down, 3) leaves across_ at -1.
void ClueSelection::set(Direction list, int index)
{
    if (list == Direction::Across) {
        across_ = index;
        down_ = -1;
    } else {
        down_ = index;
        across_ = -1;
    }
}

void ClueSelection::followCursor()
{
    const PuzzleDocument &doc = editor_->doc();
    const Variant type = doc.PuzzleType;
    if (!options().ScrollList || (doc.PlayMode && type == Variant::Segreto))
        return;
    const int n = editor_->currentNumber();
    const Guard guard(*this);
    // With QuadratoMagico the across list is used even when the cursor goes down.
    if (editor_->cursor.dir == Direction::Down && type != Variant::QuadratoMagico)
        set(Direction::Down, findEntry(doc.DownList, n));
    else
        set(Direction::Across, findEntry(doc.AcrossList, n));
    Q_EMIT changed();
}

void ClueSelection::select(Direction list, int index)
{
    if (guarded())
        return;
    const PuzzleDocument &doc = editor_->doc();
    const QStringList &entries = entryList(doc, list);
    // Indexes outside the list, such as -1, are ignored before anything changes.
    if (index < 0 || index >= entries.size())
        return;
    {
        const Guard guard(*this);
        set(list, index);
        Q_EMIT changed();
    }
    // In play mode of Segreto the selection changes but the cursor is not moved.
    if (doc.PlayMode && doc.PuzzleType == Variant::Segreto)
        return;
    bool moved;
    {
        const Guard guard(*this);
        moved = editor_->moveToEntry(list, index);
    }
    if (!moved || doc.PuzzleType == Variant::SenzaSchema)
        return;
    // The entry the user chose stays selected.
    set(list, index);
    Q_EMIT changed();
}

} // namespace tessaro
