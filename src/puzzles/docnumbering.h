#pragma once
// The numbering pass on the document (SchemaNumera without its drawing):
// the shape of a shaped design, the numbers of the cells, the skeleton of
// the clue lists and the cipher numbers. The grid renderer draws what it
// reports; tessaro-cli and the file commands use it without any picture.

#include "core/grid.h"
#include "numbering.h"

#include <QPoint>
#include <QVector>

namespace tessaro {

struct PuzzleDocument;
struct Appearance;

struct NumberingOutcome
{
    bool numbered = false;     // the variant numbers its cells
    bool listsRebuilt = false; // the clue lists were made anew
    // Segreto in play with no letter yet: only the designed grid's number 1,
    // at this cell, drawn in the letter font.
    QPoint firstNumberOnly;
    NumberingResult numbers;   // when numbered
    // Cifrato: the cells with a cipher number, (column, row), and the numbers.
    QVector<QPoint> cipherCells;
    QVector<int> cipherNumbers;
};

// The displayed shape of the shaped variants: the MirrorGrid copies the
// grid shown (the solution in play mode). Other variants keep it sized.
void refreshMirrorGrid(PuzzleDocument &doc);

// The full numbering pass. The clue lists are rebuilt unless keepLists,
// the clue protection or play mode keeps them. In rebuilt lists each slot
// that kept its start cell and direction keeps its clue, under its new
// number (with "Le definizioni seguono le parole"; off, the clue texts are
// emptied), unless keepClueTexts (a file being opened brings its own).
NumberingOutcome numberDocument(PuzzleDocument &doc, const Appearance &look, bool keepLists,
                                bool keepClueTexts = false);

// An entry of the protected lists whose word changed under it.
struct ClueDrift
{
    enum Kind { SlotGone, SlotMoved, LengthChanged };
    Direction list = Direction::Across;
    int index = 0;  // in its list
    int number = 0;
    Kind kind = SlotGone;
    int oldLength = 0, newLength = 0;
};
// With the clue protection on and the grid changed: the entries whose
// number no longer starts a slot in their direction, starts another one,
// or whose slot changed length. Nothing without the protection.
QVector<ClueDrift> clueDrifts(const PuzzleDocument &doc, const Appearance &look);
// "Riallinea definizioni": the lists numbered again, each clue given to
// the slot that starts where its word started; the protection stays.
void realignClues(PuzzleDocument &doc, const Appearance &look);

} // namespace tessaro
