#pragma once
// The fourteen puzzle variants in menu order, with their type codes,
// captions and help topics, and the questions other parts ask about them.

#include <QString>

namespace tessaro {

struct VariantInfo
{
    int position;   // position in the variant menu
    int type;       // PuzzleType
    const char *caption;
    int helpTopic;
};

constexpr int kVariantCount = 14;
const VariantInfo &variantAt(int position);
int variantPositionOfType(int type);
QString variantCaption(int type);

bool isShapedType(int type);     // 3, 8, 11, 12: the MirrorGrid holds the shape
bool isSyllabicType(int type);   // 4, 5, 6: the cell edit box
int lettersPerCell(int type);    // 2 for Biletterale, 3 for Triletterale, else 1
// Cells that count as blocks for numbering in a type.
bool blocksForNumbering(int type, const QString &cell);
// Types whose cells show no clue numbers.
bool hidesNumbers(int type);
int helpTopicForType(int type);

// What the three print flags of the page set-up become for a variant.
struct PrintSelection
{
    bool grid = true;
    bool clues = true;
    bool solution = false;
    bool operator==(const PrintSelection &o) const = default;
};

// The row of the settings a conversion makes for a variant.
struct VariantSettings
{
    PrintSelection print;
    bool clueEditor = true;    // "Editor definizioni" may be used
    bool databaseClues = true; // clues may go to the clue database
};
VariantSettings variantSettings(int type);

// Menu position of the variant named by its caption without "&", case,
// accents, spaces, hyphens and underscores ignored ("cruci-forma",
// "Quadrato magico", "CIFRATO"); -1 when no variant has that name.
int variantPositionByName(const QString &name);

} // namespace tessaro
