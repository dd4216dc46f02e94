#pragma once
// "Esporta pagina web...": one HTML file that plays the puzzle in a browser,
// with no network and no other file. Its script, style and picture are
// inside it; the puzzle travels as JSON in a data block, the answers
// encoded so that they do not read as plain text in the source (the page
// needs them for its checks, so this hides nothing from a determined
// reader). Titles, clues and notes are the file's texts, never trusted: the
// page inserts them as text, and the JSON keeps "<" and "&" escaped.
//
// Crosswords with clues (Classico, Segreto, Senza schema, Cruci forma, the
// syllabic ones and Quadrato magico), Cifrato, Cruci Puzzle and Sudoku are
// played; Intarsio, Linotipia (word lists, no clues) and Kakuro are refused.

#include "core/grid.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaro {

struct PuzzleDocument;

struct WebPageOutcome
{
    bool ok = false;
    QByteArray html;
    QString error; // why the page was not made, for the user
};

// The page of doc (its design: in play mode the solution side), with the
// texts of the language in use.
WebPageOutcome makeWebPage(const PuzzleDocument &doc);

// The texts of the web page and of its export ("Web" section of the
// language file).
enum class WebText : int {
    Across,
    Down,
    Check,
    Reveal,
    Letter,
    Word,
    Grid,
    ClearAll,
    Solved,
    AcrossLabel,
    DownLabel,
    CellLabel,
    WordsToFind,
    Key,
    CipherRule,
    DragHint,
    Time,
    BlackHint,
    BlackSquare,
    GridLabel,
    AllFound,
    Empty,
    Wrong,
    Clues,
    MadeWith,
    NoMistakes,
    Mistakes,
    BlackLabel,
    KeyboardHint,
    SudokuHint,
    CellScope,
    RowScope,
    AcrossShort,
    DownShort,
    ConfirmClear,
    NoScript,
    Refused,
    Incomplete,
    SudokuNoSolution,
    SudokuFull,
    SudokuAmbiguous,
    DialogCaption,
    FileFilter,
    Saved,
    Count
};
QString webText(WebText id);
QString webTextWith(WebText id, const QStringList &values);

// The solution of a 9 x 9 or 16 x 16 Sudoku from its filled cells, or none
// when it has none (or another size, or a clash among the givens) or more
// than one (*ambiguous is then set).
std::optional<CellLayer> solveSudoku(const CellLayer &givens, bool *ambiguous = nullptr);

} // namespace tessaro
