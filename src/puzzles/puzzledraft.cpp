/*
 * Builds a puzzle away from the window: the constructor starts an empty grid, loads the appearance
 * from the settings, sizes the cells and numbers the grid, and applyVariant converts the document
 * and resizes the cells.
 */
#include "puzzledraft.h"
#include "conversion.h"
#include "docnumbering.h"
#include "variants.h"
#include "core/wrini.h"

namespace tessaro {

PuzzleDraft::PuzzleDraft(int cols, int rows)
{
    doc_.startEmptyGrid(cols, rows);
    look_ = LoadAppearance(doc_, WRini::instance());
    doc_.GraphicsChanged = false;
    look_.updateCellSize(doc_.PuzzleType);
    renumber(false);
}

bool PuzzleDraft::applyVariant(Variant type)
{
    // An unknown variant code is refused before any conversion is tried.
    if (!isVariantCode(code(type)))
        return false;
    const ConversionOutcome o = convertDocument(doc_, look_, variantPositionOfType(type));
    if (o.refused)
        return false;
    look_.updateCellSize(doc_.PuzzleType);
    return true;
}

void PuzzleDraft::renumber(bool keepLists)
{
    numberDocument(doc_, look_, keepLists);
}

} // namespace tessaro
