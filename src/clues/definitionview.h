#pragma once
// What the definitions editor shows, worked out from the puzzle: the entry
// selected in the clue lists, its heading, the word of the slot at the
// cursor and its clue; and the order in which the editor steps from entry
// to entry. The window only draws this.

#include "core/gridcursor.h"

#include <QString>

namespace tessaro {

struct PuzzleDocument;

struct DefinitionView
{
    bool valid = false; // false with no entry selected in either list
    Direction list = Direction::Across;
    int pos = -1;       // position in its list
    QString entry;      // the entry's text
    QString numberPart; // "12. "
    QString heading;    // "12. Orizzontali"
    QString word;       // the slot's word, "?" for each empty cell
    QString clue;       // the clue as the box shows it
};

// The selected across entry, else the selected down entry (positions in
// their lists, -1 for none), with the word at the cursor.
DefinitionView currentDefinition(const PuzzleDocument &doc, const GridCursor &cursor, int selectedAcross,
                                 int selectedDown);

// The word at the cursor: the slot in the cursor's direction; for Senza
// schema and Quadrato magico the words of two or more letters of the whole
// row (across) or column (down), joined by the clue separator.
QString definitionWord(const PuzzleDocument &doc, const GridCursor &cursor);

// The entry after (forward) or before (list, pos): the next of the same
// list, past its end the first of the other list; and back likewise. False
// when both lists are empty.
bool stepDefinition(const PuzzleDocument &doc, Direction &list, int &pos, bool forward);

// The word of the header at character index i: between the spaces around
// it when the header joins several words by separator, else the whole word;
// empty on the separator itself.
QString headerWordAt(const QString &word, int i, const QString &separator);

} // namespace tessaro
