#pragma once
// Converting a puzzle to one of the fourteen variants ("&Converti a schema",
// the new-grid dialog, loading a file). The letters stay; the markers the
// variant does not use are normalised, its settings are made and the grid
// is renumbered. The editor changes the document with the functions below;
// ConversionOutcome is what the window must apply afterwards: its menus,
// tool bar, side panel and word list, and the print selection.

#include "core/variant.h"
#include "variants.h"
#include "core/grid.h"

#include <QString>

namespace tessaro {

struct PuzzleDocument;
struct Appearance;

struct ConversionOutcome
{
    bool refused = false;   // nothing changed; message says why (error icon)
    QString message;
    int position = 0;       // menu position converted to
    Variant type = Variant::Classico; // its PuzzleType
    bool newPuzzle = false; // Sudoku: the grid was replaced by an empty 9 x 9

    PrintSelection print;        // the three print flags of the page set-up
    bool clueEditor = true;      // "Editor definizioni"
    bool databaseClues = true;   // "Aggiorna database" may be enabled

    bool playAndPicture = true;  // "Mo&do", the play toggle and the picture toggle
    bool digitList = false;      // Kakuro, Sudoku: the word list shows digits, fixed width
    bool findButtons = true;     // "Nuovi termini nello schema?", "Trova termine adatto"
    bool protectionToggle = true;// the clue-protection toggle
    bool cursorHighlight = true; // hidden in the word search
    bool resetItemRange = false; // Cruci Puzzle: the word range back to unset
    bool itemList = false;       // Intarsio, Linotipia, Cruci Puzzle
    bool cellEditBox = false;    // the syllabic variants
    bool numberStrip = false;    // Senza schema: the row and column numbers
    bool wordSearch = false;     // Cruci Puzzle: write modes on, item page,
                                 // highlighter, word input box, run button
    bool autoSum = false;        // Kakuro: "Auto Somma" checked
    int acrossTitle = 1059;      // message of the across list's title
};

// The outcome of converting doc to the variant at menu position: refused
// for Quadrato magico on a grid that is not square, otherwise what the
// window must apply. kakuroSumsAsClues is the Kakuro sum mode in use.
ConversionOutcome planConversion(const PuzzleDocument &doc, int position, bool kakuroSumsAsClues);

// Whether converting to type replaces the grid by an empty 9 x 9 Sudoku.
bool sudokuNeedsNewGrid(const PuzzleDocument &doc, Variant type);

// The markers a variant does not use: backspace marks and fillers become
// empty in the shaped variants; empty and deleted cells become fillers in
// the word search; fillers and deleted cells become empty elsewhere.
void normaliseMarkers(CellLayer &grid, Variant type);

// Kakuro start: the first cell of every row and of every column becomes a
// black clue cell, so row 1 and column 1 carry the first sums.
void KakuroStart(CellLayer &grid);

// A new empty puzzle of the document's size: content, clue lists, play mode
// and file name cleared, the appearance of its type (symmetry included).
void resetDocument(PuzzleDocument &doc, Appearance &look);

// Converts the document (and the appearance in use) to the variant at a
// menu position, the way the editor and the file commands do: a Sudoku
// that needs a new grid gets an empty 9 x 9, the variant's appearance and
// settings are taken, the markers it does not use normalised, and the grid
// numbered with the clue lists rebuilt (the clue texts kept when
// keepClueTexts, or with the clue protection on). Nothing changes when the
// conversion is refused.
// The numbering's outcome goes to numbered when given.
ConversionOutcome convertDocument(PuzzleDocument &doc, Appearance &look, int position, bool keepClueTexts = false,
                                  struct NumberingOutcome *numbered = nullptr);

} // namespace tessaro
