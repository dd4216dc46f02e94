#pragma once
// The rules of the two clue lists that do not depend on a window: tidying a
// typed clue, which variants take clues in place and from the database,
// storing a clue into an entry and its array, the place of the in-place box
// over a list, and the separator between several clues of one slot. The
// side panel, the definitions editor and the database editor all use these,
// so the three places behave alike.

#include "core/direction.h"
#include "core/variant.h"
#include <QRect>
#include <QString>
#include <QStringList>

namespace tessaro {

struct PuzzleDocument;

// The separator between several clues of one slot: the setting SepDef,
// trimmed, with one space on each side (" ÷ " by default).
QString ClueSeparator();

// Tidies a typed clue: a number stays as it is; a final full stop after a
// letter count in brackets goes; every clue joined by separator starts with
// a capital letter.
QString NormalizeDefin(const QString &text, const QString &separator);
QString NormalizeDefin(const QString &text);

// True when at least one clue, trimmed, is longer than three characters.
bool FilledDefin(const PuzzleDocument &doc);
// AddDefin: the clue texts of the clue arrays (as a file brings them) go
// into the list entries, position by position; an array of another length
// is cut or padded to its list first. Nothing for Cruci Puzzle, whose word
// list the array holds.
void mergeClueTexts(PuzzleDocument &doc);

// Variants whose clues are written in the in-place box and in the
// definitions editor (0, 2-6, 10, 11, 12).
bool typeHasClueBox(Variant type);
// Variants whose clues may go to the clue database (0, 2-6).
bool typeAdmitsClueDatabase(Variant type);
// Variants whose grid shows the clue of the cursor's slot as a tooltip.
bool typeShowsClueTip(Variant type);

// The entry list and clue array of a direction.
QStringList &entryList(PuzzleDocument &doc, Direction list);
const QStringList &entryList(const PuzzleDocument &doc, Direction list);
QStringList &clueArray(PuzzleDocument &doc, Direction list);

// The number part of an entry: its text up to and including the first ". ".
QString entryNumberPart(const QString &entry);

// Stores a clue typed for entry pos of a list (pos -1 stands for the first
// entry): the text is trimmed and tidied, the entry becomes number, ". "
// and the text, and the clue array takes it (grown when it is shorter than
// the list). Returns the tidied text; *changed tells whether the stored clue
// differs from the old one without regard to case. Nothing happens, and an
// empty text comes back, when the list has no entry there.
QString storeClue(PuzzleDocument &doc, Direction list, int pos, const QString &typed, bool *changed = nullptr);

// Replaces the separator oldSep by newSep in every entry and clue of both
// lists; true when any text changed.
bool replaceClueSeparator(PuzzleDocument &doc, const QString &oldSep, const QString &newSep);

// A character the separator box of the definitions editor takes:
// punctuation and symbols (codes 33-47, 58-64, 91-96, 123-126, 161-191, 247).
bool isSeparatorChar(QChar c);

// What the in-place box accepts: digits always, in Kakuro nothing else.
bool clueBoxAccepts(Variant type, QChar c);

// Where the in-place box goes over a list: the list's inner rectangle
// (viewport), the width of the entry's number part, the item height, the
// selected and the first visible positions, the number of entries and the
// width of a vertical scroll bar.
struct ClueBoxPlace
{
    QRect list;          // the list's own rectangle, in its parent's units
    int numberWidth = 0; // width of "12. " in the list's font
    int itemHeight = 0;
    int selected = 0;
    int firstVisible = 0;
    int count = 0;
    int scrollBarWidth = 0;
};
QRect clueBoxRect(const ClueBoxPlace &p);

// The entry under a pointer at height y inside a list.
int entryAtY(int firstVisible, int y, int itemHeight);

} // namespace tessaro
