#pragma once
// Play mode ("Gioco"): the designed grid is set aside as the solution and
// the solver fills an emptied copy; VerificaSoluzione compares the two.
// Entering and leaving change only the document and report what the window
// must switch (commands, side panel, pointer); the window applies it.

#include "core/direction.h"
#include "core/variant.h"
#include "core/grid.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tessaro {

struct PuzzleDocument;

// What a change of mode asks of the window.
struct PlaySwitch
{
    bool refused = false;        // Sudoku has no play mode: nothing changed
    bool play = false;           // the mode now
    bool designCommands = true;  // new puzzle, picture, conversion, clue protection,
                                 // new terms, fill empties, protect clues, "Modifica... ",
                                 // the highlighter, the word box, the definitions editor
    int sidePage = -1;           // 1: show the clue lists; -1: leave the panel
    bool wordSearch = false;     // Cruci Puzzle in play: the list of words to find, the
                                 // highlighter pointer; undo, redo, eraser, "Cancella lettere",
                                 // "Trova termine", "Evidenzia parole", run button, word box off
    bool kakuroHint = false;     // "Trova termine adatto" reveals a cell (Suggerisci)
    bool findAndNewTerms = true; // "Trova termine adatto", "Nuovi termini nello schema?"
    bool highlightCommand = false; // "Evidenzia parole" enabled
    bool wordInputBox = false;   // the word input box shown
    bool restoreDirty = false;   // leaving: the modified flag to put back
    bool dirty = false;
    // Cifrato and Linotipia with an empty solver grid: the cursor's word of
    // the solution shown as a starting hint, cells as (column, row).
    QVector<QPoint> hintCells;
    QString hintLetters;         // one cell's text per hint cell, joined
    QStringList hintTexts;
};

// Keeps what play mode must remember between entering and leaving.
class PlaySession
{
public:
    // "Gioco": the solution grid takes the design, the solver's grid is
    // prepared by the rules of the variant (or taken back from the saved
    // play state when graphic setting 30 is "1"). cursor is (column, row)
    // from 1 with its direction, for the starting hint.
    PlaySwitch enter(PuzzleDocument &doc, QPoint cursor, Direction direction);
    // "Progetto": the design comes back; with a saved play state the
    // solver's grid is kept on the solution side for the next play.
    PlaySwitch leave(PuzzleDocument &doc);
    // A file saved in play mode was opened: the document is in play mode
    // and its modified flag is what leaving puts back.
    void adoptOpened(const PuzzleDocument &doc);
    bool dirtyOnEntry() const { return dirtyOnEntry_; }
    // Whether this session switched play mode on (or adopted an opened file).
    bool entered() const { return entered_; }

private:
    bool dirtyOnEntry_ = false;
    bool entered_ = false;
};

// The grids of entering play mode, without the window: the solution side
// takes the design and the solver's grid is prepared (used by the open of
// a file saved in play mode, whose solver's grid is on the solution side).
void enterPlayGrids(PuzzleDocument &doc);
// The switch the window applies for a document in play mode (true) or in
// design mode, without changing it.
PlaySwitch playWindowState(const PuzzleDocument &doc, bool play);

// Whether a solver's grid holds any letter (Segreto and Cifrato start
// drawing differently while it holds none).
bool gridHasLetters(const CellLayer &grid);
// The cell numbered 1 in a grid of the variant, (column, row); null when none.
QPoint firstNumberedCell(const CellLayer &grid, Variant type);

// The solution check of every variant but Cruci Puzzle.
struct SolutionCheck
{
    bool solved = false;  // "Schema risolto esattamente!"
    QString text;         // the message to show (1071, 1018 or the report)
    int blackPlaced = 0;  // b_s
    int blackWrong = 0;   // b_w
    int emptyCells = 0;   // e_s
    int lettersWrong = 0; // l_w
    int blackSolution = 0;   // b
    int emptySolution = 0;   // e
    int deletedSolution = 0; // v
    // The solver's wrong cells (column, row from 1): letters that differ
    // from the solution and black squares where the solution has none.
    QVector<QPoint> wrongCells;
};
SolutionCheck VerificaSoluzione(const PuzzleDocument &doc);

// Cruci Puzzle: the text the check shows for the letters no stroke covers.
// With a "#" in the notes: the notes, two line breaks and the letters cut
// into words by the notes' pattern; otherwise the letters. Empty: nothing
// to show.
QString wordSearchSolutionText(const QString &letters, const QString &notes);

// Spunta: a stroke from one cell to another, (column, row) from 1, over
// the grid of a word search. A straight stroke (row, column or diagonal)
// over more than two letters that read a word of the list (spaces removed,
// either way, case ignored) answers that entry; anything else answers "".
QString Spunta(const CellLayer &grid, const QStringList &wordList, QPoint from, QPoint to);

// Records a word ticked by the highlighter in FoundWords (the last slot,
// growing while shorter than the list); false when it was already there.
bool addFoundWord(QStringList &foundWords, const QString &word, int listSize);
// Every word of the list has been found: "Verifica soluzione" may run.
bool allWordsFound(const QStringList &foundWords, int listSize);
// The words to find in play: the lines of the word-search text, sorted.
QStringList playWordList(const QString &wordSearchText);

} // namespace tessaro
