#pragma once
// The fourteen puzzle variants by the codes files store, and the one table
// of what sets them apart. The rest of the program asks the table ("does
// this variant have clue lists?", "does it take digits?") instead of
// naming variants; a check names a variant only for behaviour that belongs
// to that variant alone (the Kakuro sums, the Sudoku boxes).

#include <initializer_list>

namespace tessaro {

enum class Variant : int {
    Classico = 0,
    Cifrato = 1,
    Segreto = 2,
    CruciForma = 3,
    Sillabico = 4,
    Biletterale = 5,
    Triletterale = 6,
    Intarsio = 7,
    Linotipia = 8,
    CruciPuzzle = 9,
    SenzaSchema = 10,
    QuadratoMagico = 11,
    Kakuro = 12,
    Sudoku = 13,
};
constexpr int kMaxPuzzleType = 13;
constexpr int kVariantCount = 14;

// The code a file or a setting keeps for a variant, and back.
constexpr int code(Variant v)
{
    return int(v);
}
constexpr bool isVariantCode(int c)
{
    return c >= 0 && c <= kMaxPuzzleType;
}
// A code outside 0..13 reads as Classico: callers check isVariantCode first.
constexpr Variant variantOfCode(int c)
{
    return isVariantCode(c) ? Variant(c) : Variant::Classico;
}

// What the three print flags of the page set-up become for a variant.
struct PrintSelection
{
    bool grid = true;
    bool clues = true;
    bool solution = false;
    bool operator==(const PrintSelection &o) const = default;
};

// Whether the slots of a variant are numbered and get clue lists.
enum class ClueLists {
    Always,
    Never,            // Cruci Puzzle, Sudoku
    WhenSumsAreClues, // Kakuro: only when the sums are written as clues
};

struct VariantTraits
{
    Variant variant;
    int menuPosition;       // position in "&Converti a schema"
    const char *caption;    // the menu caption
    int helpTopic;

    // The grid
    int lettersPerCell;     // 2 for Biletterale, 3 for Triletterale, else 1
    bool shaped;            // the MirrorGrid holds the shape; deleted cells are blocks
    bool syllabic;          // cells take syllables through the cell edit box
    bool digitsOnly;        // cells take digits; the word list shows digits
    bool fixedGrid;         // Sudoku: its sizes and boxes are fixed, no black squares
    bool hidesNumbers;      // the cells show no clue numbers

    // The words and the clues
    ClueLists clueLists;
    bool cluesByLine;       // one clue per row or column, its words separated
    bool clueBox;           // the clue box under the grid
    bool clueEditor;        // "Editor definizioni" may be used
    bool clueDatabase;      // clues may go to and come from the clue database
    bool spellCheck;        // the clues may be checked by the word processor
    bool itemList;          // the side panel lists the words to place
    bool wordSearch;        // Cruci Puzzle: words are found in a grid of letters
    bool dictionaryWords;   // "Trova termine adatto", new terms, combinations
    bool autofill;          // the grid may be filled from the dictionary
    bool exchangeGrid;      // a plain crossword grid other programs exchange

    // Play
    bool playMode;          // the puzzle can be played
    bool hiddenBlocks;      // the black squares are the solver's to find: the
                            // player's grid and a printed grid show none
    bool playKeepsBlocks;   // the player's grid keeps the black squares
    bool playStartsWithWord;// play starts with the cursor's word given
    bool playWordPage;      // in play the side panel shows the found words

    // Printing
    PrintSelection print;   // what a conversion selects for printing
};

namespace detail {
constexpr PrintSelection kAll{true, true, false};
constexpr PrintSelection kNoGrid{false, true, false};
using enum ClueLists;
// clang-format off
inline constexpr VariantTraits kVariantTraits[kVariantCount] = {
//   variant                 pos caption          help   lpc shaped syll  digit fixed hideN  clueLists          byLine box    editor db     spell  items  search dict   fill   exch   play   hidden keepB  start  page   print
    {Variant::Classico,       0, "Classico",        10000, 1, false, false, false, false, false, Always,           false, true,  true,  true,  true,  false, false, true,  true,  true,  true,  false, true,  false, true,  kAll},
    {Variant::Cifrato,        1, "Cifrato",         10001, 1, false, false, false, false, true,  Always,           false, false, false, false, false, false, false, true,  true,  false, true,  false, true,  true,  false, kNoGrid},
    {Variant::Segreto,        2, "Segreto",         10002, 1, false, false, false, false, false, Always,           false, true,  true,  true,  true,  false, false, true,  true,  false, true,  true,  false, false, true,  kNoGrid},
    {Variant::CruciForma,     7, "Cruci forma",     10003, 1, true,  false, false, false, false, Always,           false, true,  true,  true,  true,  false, false, true,  true,  true,  true,  false, false, false, true,  kAll},
    {Variant::Sillabico,      4, "Sillabico",       10004, 1, false, true,  false, false, false, Always,           false, true,  true,  true,  true,  false, false, true,  false, true,  true,  false, true,  false, true,  kAll},
    {Variant::Biletterale,    5, "Biletterale",     10004, 2, false, true,  false, false, false, Always,           false, true,  true,  true,  true,  false, false, true,  true,  true,  true,  false, true,  false, true,  kAll},
    {Variant::Triletterale,   6, "Triletterale",    10004, 3, false, true,  false, false, false, Always,           false, true,  true,  true,  true,  false, false, true,  true,  true,  true,  false, true,  false, true,  kAll},
    {Variant::Intarsio,       8, "Intarsio",        10007, 1, false, false, false, false, true,  Always,           false, false, false, false, false, true,  false, true,  true,  false, true,  false, true,  false, true,  kAll},
    {Variant::Linotipia,      9, "Linotipia",       10008, 1, true,  false, false, false, true,  Always,           false, false, false, false, false, true,  false, true,  true,  false, true,  false, false, true,  true,  kAll},
    {Variant::CruciPuzzle,   10, "Cruci Puzzle",    10009, 1, false, false, false, false, false, Never,            false, false, false, false, false, true,  true,  false, false, false, true,  false, false, false, true,  kAll},
    {Variant::SenzaSchema,    3, "Senza schema",    10010, 1, false, false, false, false, true,  Always,           true,  true,  true,  false, true,  false, false, true,  true,  false, true,  true,  false, false, true,  kNoGrid},
    {Variant::QuadratoMagico,11, "Quadrato magico", 10011, 1, true,  false, false, false, false, Always,           true,  true,  true,  false, true,  false, false, true,  true,  false, true,  false, false, false, true,  kAll},
    {Variant::Kakuro,        12, "Kakuro",          10012, 1, true,  false, true,  false, true,  WhenSumsAreClues, false, true,  false, false, false, false, false, false, false, false, true,  false, false, false, false, kAll},
    {Variant::Sudoku,        13, "Sudoku",          10013, 1, false, false, true,  true,  false, Never,            false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, kAll},
};
// clang-format on
} // namespace detail

constexpr const VariantTraits &traitsOf(Variant v)
{
    return detail::kVariantTraits[isVariantCode(code(v)) ? code(v) : 0];
}

// A set of variants (the variants a command serves, say).
class VariantSet
{
public:
    constexpr VariantSet() = default;
    constexpr VariantSet(std::initializer_list<Variant> vs)
    {
        for (Variant v : vs)
            bits_ |= bit(v);
    }
    constexpr bool contains(Variant v) const { return (bits_ & bit(v)) != 0; }
    constexpr VariantSet inverted() const { return fromBits(~bits_ & kAll); }
    constexpr VariantSet without(std::initializer_list<Variant> vs) const
    {
        VariantSet s = *this;
        for (Variant v : vs)
            s.bits_ &= ~bit(v);
        return s;
    }
    constexpr bool operator==(const VariantSet &) const = default;

private:
    static constexpr unsigned kAll = (1u << kVariantCount) - 1;
    static constexpr unsigned bit(Variant v) { return 1u << code(v); }
    static constexpr VariantSet fromBits(unsigned b)
    {
        VariantSet s;
        s.bits_ = b;
        return s;
    }
    unsigned bits_ = 0;
    friend constexpr VariantSet variantsWhere(bool VariantTraits::*trait);
};

constexpr VariantSet kAllVariants = VariantSet{}.inverted();

// The variants that have a trait ("variantsWhere(&VariantTraits::wordSearch)").
constexpr VariantSet variantsWhere(bool VariantTraits::*trait)
{
    VariantSet s;
    for (int c = 0; c < kVariantCount; ++c)
        if (traitsOf(Variant(c)).*trait)
            s.bits_ |= VariantSet::bit(Variant(c));
    return s;
}

// The variants whose item list holds the words the setter places into the
// grid (Intarsio, Linotipia); Cruci Puzzle's list holds the words to find.
constexpr bool placesItems(Variant v)
{
    return traitsOf(v).itemList && !traitsOf(v).wordSearch;
}

// The variants whose printed page carries across and down clue lists
// (Kakuro's sums are in its grid, the word lists are printed as lists).
constexpr bool printsClueLists(Variant v)
{
    return traitsOf(v).clueBox && traitsOf(v).clueLists == ClueLists::Always;
}

} // namespace tessaro
