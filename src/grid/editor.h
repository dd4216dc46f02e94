#pragma once
// PuzzleEditor: the grid editor without its window. It owns the open puzzle,
// the appearance in use, the cursor, the undo history and the grid picture,
// and carries out every edit the way the window asks for it: numbering,
// typing, cursor moves, black squares and symmetry, erasing, rows and
// columns, undo and redo. The main window forwards its events here and
// paints what the editor reports; tests drive it directly.

#include "gridpainter.h"
#include "core/appearance.h"
#include "core/gridcursor.h"
#include "core/puzzledocument.h"
#include "core/puzzlehistory.h"
#include "puzzles/conversion.h"

#include <QObject>
#include <QPoint>
#include <QSet>

#include <optional>

namespace tessaro {

class PuzzleEditor : public QObject
{
    Q_OBJECT
public:
    explicit PuzzleEditor(QObject *parent = nullptr);

    PuzzleDocument &doc() { return doc_; }
    const PuzzleDocument &doc() const { return doc_; }
    Appearance &appearance() { return look_; }
    const Appearance &appearance() const { return look_; }
    const PuzzleHistory &history() const { return undo_; }
    GridGeometry geometry() const { return geometryOf(doc_, look_); }
    GridCursor cursor;

    // ---- state shared with the window ---------------------------------
    // The status text of the cursor's word: its length and direction, the
    // word itself ("Parola" in the status menu), a Kakuro run's sum, the
    // symbols a Sudoku cell may take.
    QString wordStatus() const { return wordStatus_; }
    void setStatusShowsWord(bool on) { statusShowsWord_ = on; }
    bool statusShowsWord() const { return statusShowsWord_; }
    // Cifrato in play: a letter typed goes to every cell of the same number
    // (Caps Lock switches it).
    void setCifratoHelp(bool on) { cifratoHelp_ = on; }
    bool cifratoHelp() const { return cifratoHelp_; }
    int symmetryMode() const { return look_.symmetry; }
    void setSymmetryMode(int mode);

    // The puzzle is being edited in earnest (the main window has loaded, or
    // a command edits it): edits record undo steps, a new puzzle is numbered
    // and drawn at once. Off while a window is still being set up.
    void setMainLoaded(bool on) { mainLoaded_ = on; }
    bool mainLoaded() const { return mainLoaded_; }

    void setDirty(bool d);
    bool dirty() const { return doc_.Dirty; }

    // ---- document life cycle ------------------------------------------
    // Resets the document for a new puzzle; keepContent after a file load.
    void Nuovo(bool keepContent);
    // The start-up puzzle of the given size.
    void newDefaultPuzzle(int cols, int rows);
    // A document read from a file (files/puzzlefiles.h) becomes the puzzle:
    // drawn, the history started from it, the cursor on the first cell,
    // nothing modified.
    void loadDocument(PuzzleDocument doc, const Appearance &look);
    // Applies the appearance of the puzzle (its own entries, then the
    // defaults of its type); onLoad also resets the symmetry from the puzzle.
    void LoadPrintDefault(bool onLoad);
    // The cell size for the current variant and appearance; the picture
    // follows (sizeChanged).
    void PicResize();
    // Converts the puzzle to the variant at a menu position: markers the
    // variant does not use are normalised, its appearance and settings
    // applied, the grid renumbered with the clue lists rebuilt (kept while
    // the list guard or the clue protection is on). The outcome says what
    // the window must apply, or why the conversion was refused (Quadrato
    // magico needs a square grid; nothing changes then).
    ConversionOutcome convertToVariant(int position);
    // The same by PuzzleType; false when refused.
    bool applyVariant(Variant type);
    // "Auto Somma": switches the Kakuro sum mode and renumbers; computed
    // sums empty both clue lists.
    void toggleKakuroSumMode();

    // ---- numbering ------------------------------------------------------
    // The numbering pass (SchemaNumera): the document numbered and drawn
    // with letters and squares; keepLists keeps the clue lists.
    void renumber(bool keepLists);
    // "Riallinea definizioni": the protected lists numbered again, each clue
    // given to the slot that starts where its word started; one step.
    void realignClues();
    // Merges the clue arrays into the list entries (after a file load).
    void AddDefin();
    bool FilledDefin() const;

    // ---- cursor ---------------------------------------------------------
    // Moves the cursor to column xO, row yV (from 0), in direction dir or
    // keeping its own (kKeepDirection); nr is the count of cells the move
    // stands for, passed on to cursorChanged. Returns the cursor's word.
    QString MuoviPunto(int xO, int yV, DirectionChoice dir, int nr);
    void PosizionaCursore();
    QString cursorCell() const;
    // The grid the cursor's word is read from (MirrorGrid for the shaped
    // design grids, CellGrid otherwise).
    const CellLayer &wordSource() const;
    QString currentWord() const;
    int currentNumber(DirectionChoice dir = kKeepDirection) const;
    // Moves one cell forward/back along an axis with wrapping; skipping
    // black and deleted cells unless single. Returns the steps taken.
    int stepCursor(Direction axis, int delta, bool single);
    // The cursor to the slot of entry index of a clue list, as
    // a click on a clue entry asks; false when the entry has no slot.
    bool moveToEntry(Direction list, int index);

    // ---- history --------------------------------------------------------
    // One step of the setter's is done: everything that changed in the
    // puzzle since the last step (cells, size, picture, clue lists and
    // texts, information, variant) becomes one undo step under label
    // ("casella nera"). Called once the action is complete, numbering
    // included; nothing is recorded when nothing changed.
    void recordChange(const QString &label);
    // Several edits made as one step (a word written twice in a magic
    // square): recorded once, under label, when the group ends.
    class StepGroup
    {
    public:
        StepGroup(PuzzleEditor &e, const QString &label)
            : e_(e), label_(label)
        {
            ++e_.quietSteps_;
        }
        ~StepGroup()
        {
            --e_.quietSteps_;
            e_.recordChange(label_);
        }
        StepGroup(const StepGroup &) = delete;
        StepGroup &operator=(const StepGroup &) = delete;

    private:
        PuzzleEditor &e_;
        QString label_;
    };
    void Undo();
    void Redo();
    void ClearHistory();
    void setHistoryCapacity(int steps) { undo_.setCapacity(steps); }
    // Play mode keeps the design's history aside and gives it back when
    // the design returns.
    void keepHistoryAside();
    void bringHistoryBack();

    // ---- structure ------------------------------------------------------
    void toggleBlackAt(int r, int c);        // Shift+click, Space
    void toggleDeletedAt(int r, int c);      // Alt+click, Alt+Delete
    // One eraser stroke on cell (r, c); true when something changed.
    bool eraseStroke(int r, int c, bool ctrl);
    void eraseRelease();                     // end of an eraser drag
    bool RiempieVuote(bool fill);
    bool CancellaVuote();
    bool CancellaLettere();
    bool CancellaNere();
    bool addColumn(int delta);
    bool addRow(int delta);

    // ---- typing ---------------------------------------------------------
    // Normalises a typed character for the grid; a null QChar when refused.
    static QChar normaliseGridChar(QChar ch);
    // The filter of the word boxes (search box, item entry).
    // Types a character at the cursor (key press on the grid).
    void typeChar(QChar ch);
    // Writes text into the cursor cell (cell edit box commit).
    void commitCellText(const QString &text);
    void deleteAtCursor(bool ctrl);
    void backspace(bool shift);
    // Writes word into the slot at the cursor (click on a found word).
    bool SetWord(const QString &word);
    void pasteText(const QString &text);
    QString copyWord() const;


Q_SIGNALS:
    void pictureChanged();
    void sizeChanged();
    void cursorChanged(int nr);
    void cluesChanged();
    // The cursor's slot changed (the clue lists may follow it).
    void cursorSlotChanged();
    // The clue lists were made anew (their selection is gone).
    void listsRebuilt();
    // The editor put the cursor on an entry's slot as if it had been chosen
    // in its list: the lists select it.
    void entryChosen(Direction list, int index);
    void statusChanged();
    void undoStateChanged();
    void dirtyChanged(bool dirty);
    void documentReset();
    // An undo or redo brought another variant (or Kakuro sum mode) back:
    // the window follows it as after a conversion.
    void variantRestored();
    // A new or opened puzzle: the window's messages about the one before
    // (its status text) no longer apply.
    void messagesReset();
    void beep(int frequency, int milliseconds);
    void information(int message);      // a message box with the message number
    void emptyCellsChanged(bool any);   // "Trova termine adatto", "Riempie vuote"

private:
    void refreshAfterStructureEdit(bool keepLists);
    void stepHistory(bool forward);
    bool resizeGrid(bool rows, int delta);
    bool kakuroDigitRepeated(QChar digit) const;
    bool kakuroRunMismatch(int r, int c, Direction dir) const;
    void writeCell(int r, int c, const QString &value);
    void fillEqual(const QString &letter);

    PuzzleDocument doc_;
    Appearance look_;
    PuzzleHistory undo_;
    std::optional<PuzzleHistory> designHistory_;
    // The puzzle as the last step left it: what the next step goes back to.
    void keepPresentState();
    std::optional<PuzzleSnapshot> present_;
    int quietSteps_ = 0;
    // Which state the puzzle is in, and which one was saved: the modified
    // flag follows the history.
    quint64 stateId_ = 1;
    quint64 nextStateId_ = 2;
    quint64 savedStateId_ = 1;
    quint64 designSavedStateId_ = 0;
    quint64 designStateId_ = 0;
    bool erasedSinceRelease_ = false;
    bool cifratoHelp_ = false;
    bool mainLoaded_ = false;
    bool statusShowsWord_ = false;
    QString wordStatus_;
    bool eraseWithLeft_ = false;
};

} // namespace tessaro
