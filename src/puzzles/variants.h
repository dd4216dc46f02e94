#pragma once
// The fourteen puzzle variants in menu order, and the questions other parts
// ask about them, answered from the variant table (core/variant.h).

#include "core/variant.h"
#include <QString>

namespace tessaro {

// The variant at a menu position of "&Converti a schema" (Classico for a
// position outside the menu).
const VariantTraits &variantAt(int position);
int variantPositionOfType(Variant type);
QString variantCaption(Variant type);

bool isShapedType(Variant type);     // the MirrorGrid holds the shape
bool isSyllabicType(Variant type);   // the cell edit box
int lettersPerCell(Variant type);    // 2 for Biletterale, 3 for Triletterale, else 1
// Cells that count as blocks for numbering in a type.
bool blocksForNumbering(Variant type, const QString &cell);
// Types whose cells show no clue numbers.
bool hidesNumbers(Variant type);
int helpTopicForType(Variant type);

// The row of the settings a conversion makes for a variant.
struct VariantSettings
{
    PrintSelection print;
    bool clueEditor = true;    // "Editor definizioni" may be used
    bool databaseClues = true; // clues may go to the clue database
};
VariantSettings variantSettings(Variant type);

// Menu position of the variant named by its caption without "&", case,
// accents, spaces, hyphens and underscores ignored ("cruci-forma",
// "Quadrato magico", "CIFRATO"); -1 when no variant has that name.
int variantPositionByName(const QString &name);

} // namespace tessaro
