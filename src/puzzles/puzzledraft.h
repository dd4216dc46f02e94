#pragma once
// A puzzle made outside the window (the command line, imports, benchmarks,
// tests): the document and the appearance it is drawn with, made new the way
// "Nuovo" makes it and converted the way "Converti a schema" converts it,
// with no editor, history or cursor.

#include "core/appearance.h"
#include "core/gridgeometry.h"
#include "core/puzzledocument.h"
#include "core/variant.h"

namespace tessaro {

class PuzzleDraft
{
public:
    // A new empty puzzle of a size: the layers, no clues, the appearance of
    // the settings, numbered.
    PuzzleDraft(int cols, int rows);

    PuzzleDocument &doc() { return doc_; }
    const PuzzleDocument &doc() const { return doc_; }
    Appearance &appearance() { return look_; }
    const Appearance &appearance() const { return look_; }
    GridGeometry geometry() const { return geometryOf(doc_, look_); }

    // The variant applied as "Converti a schema" applies it; false when refused.
    bool applyVariant(Variant type);
    // Numbers the grid and rebuilds the clue lists (keepLists: as the
    // editor's renumber).
    void renumber(bool keepLists);

private:
    PuzzleDocument doc_;
    Appearance look_;
};

} // namespace tessaro
