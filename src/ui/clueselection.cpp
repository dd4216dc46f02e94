#include "clueselection.h"
#include "core/options.h"
#include "grid/editor.h"
#include "puzzles/numbering.h"
#include "puzzles/variants.h"

namespace tessaro {

ClueSelection::ClueSelection(PuzzleEditor *editor, QObject *parent)
    : QObject(parent)
    , editor_(editor)
{
    connect(editor_, &PuzzleEditor::cursorSlotChanged, this, &ClueSelection::followCursor);
    connect(editor_, &PuzzleEditor::listsRebuilt, this, [this] {
        across_ = down_ = -1;
    });
    connect(editor_, &PuzzleEditor::entryChosen, this, [this](int list, int index) {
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

void ClueSelection::set(int list, int index)
{
    if (list == 0) {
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
    if (editor_->cursor.dir == 2 && type != Variant::QuadratoMagico)
        set(1, findEntry(doc.DownList, n));
    else
        set(0, findEntry(doc.AcrossList, n));
    Q_EMIT changed();
}

void ClueSelection::select(int list, int index)
{
    if (guarded())
        return;
    const PuzzleDocument &doc = editor_->doc();
    const QStringList &entries = list == 0 ? doc.AcrossList : doc.DownList;
    if (index < 0 || index >= entries.size())
        return;
    {
        const Guard guard(*this);
        set(list, index);
        Q_EMIT changed();
    }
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
