#pragma once
// What each step of the history is called, for "Annulla ..." and "Ripeti
// ..." in the Modifica menu. Italian built in; a language file replaces them
// in its section [Edit] (key "Text(N)"); "%" marks are filled in order.

#include <QString>
#include <QStringList>

namespace tessaro {

enum class EditText {
    Letter = 0,
    Erase,
    BlackSquare,
    DeletedCell,
    Eraser,
    FillEmpty,
    DeleteEmpty,
    DeleteLetters,
    DeleteBlacks,
    AddRow,
    RemoveRow,
    AddColumn,
    RemoveColumn,
    Conversion,     // % = the variant
    Autofill,
    WordSearch,
    Word,
    Paste,
    Clue,           // % = number, % = direction
    Across,
    Down,
    Info,
    Spelling,
    DeleteClues,
    Picture,
    SudokuFill,
    Hint,
    AutoSum,
    RealignClues,
    ItemList,
    Separator,
    ClueDrifted,    // % = number, % = direction: the tooltip of a drifted entry
    ClueSlotGone,   // % = number, % = direction
    ClueLengthChanged, // % = number, % = direction, % = old length, % = new length
    SuggestedWord,
    Count
};

QString editText(EditText id);
QString editTextWith(EditText id, const QStringList &values);
// "definizione 5 orizzontale".
QString clueStepText(int number, bool across);

} // namespace tessaro
