/*
 * PuzzleEditor owns one puzzle document, its appearance, a grid cursor and an undo history, and
 * every edit follows the same path: change the document, renumber it, move the cursor through
 * MuoviPunto (which rebuilds the status text and emits the cursor signals), then call
 * recordChange. The undo scheme keeps present_, a snapshot of the state before the next edit, so
 * recordChange must come after the change; it pushes that snapshot and takes a new one. Each state
 * carries an id from nextStateId_, and savedStateId_ marks the clean one, so undo and redo can
 * tell whether the document is dirty again. A second history can be set aside and brought back
 * with its ids.
 */
#include "editor.h"
#include "edittexts.h"
#include "structure.h"
#include "clues/cluelists.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/tables.h"
#include "core/textutil.h"
#include "core/wrini.h"
#include "puzzles/docnumbering.h"
#include "puzzles/numbering.h"
#include "puzzles/playmode.h"
#include "puzzles/sudoku.h"
#include "puzzles/variants.h"

#include <algorithm>

#include <QGuiApplication>

#include <cmath>

namespace tessaro {

// Takes the grid size from the options, builds the layers, then takes the first snapshot so the
// first recordChange has a state to compare against.
PuzzleEditor::PuzzleEditor(QObject *parent)
    : QObject(parent)
{
    doc_.RowCount = options().VertSquares;
    doc_.ColCount = options().OrizSquares;
    doc_.createLayers();
    look_.updateCellSize(doc_.PuzzleType);
    undo_.setCapacity(options().nUndoRedo);
    keepPresentState();
}

// Clearing the flag marks the current state as the clean one for later undo and redo. Setting it
// emits every time, even when the document was already dirty; clearing emits only on a change.
void PuzzleEditor::setDirty(bool d)
{
    const bool changed = doc_.Dirty != d;
    doc_.Dirty = d;
    if (!d)
        savedStateId_ = stateId_; // saved, opened or new: this state is the clean one
    if (changed || d)
        Q_EMIT dirtyChanged(d);
}

void PuzzleEditor::setSymmetryMode(int mode)
{
    // Only modes 0 to 5 are kept; anything else falls back to 0.
    if (mode < 0 || mode > 5)
        mode = 0;
    look_.symmetry = mode;
}

// ---------------------------------------------------------------------------
// Document life cycle

void PuzzleEditor::Nuovo(bool keepContent)
{
    // Resets the history and gives the document a fresh state id, so no snapshot taken before this
    // call can carry it. With keepContent the cells stay, but the history still starts over.
    undo_.setCapacity(options().nUndoRedo);
    undo_.clear();
    designHistory_.reset();
    stateId_ = nextStateId_++;
    doc_.ClueProtection = false;
    Q_EMIT messagesReset();
    // The found-word list is left with one empty entry, not emptied.
    doc_.FoundWords = QStringList{QString()};
    if (!keepContent) {
        doc_.clearContent();
        doc_.AcrossList.clear();
        doc_.DownList.clear();
        doc_.PlayMode = 0;
        LoadPrintDefault(true);
        PicResize();
        doc_.CurrentFileName.clear();
    }
    Q_EMIT documentReset();
    // Before the main window is loaded, the numbering, the cursor move and the clean flag are
    // skipped; play mode also skips the renumbering.
    if (mainLoaded_) {
        if (!doc_.PlayMode)
            renumber(keepContent);
        cursor.x = 0;
        cursor.y = 0;
        MuoviPunto(0, 0, kKeepDirection, 1);
        Q_EMIT messagesReset();
        setDirty(false);
    }
    // The history starts from the new puzzle: an undo must not bring the
    // previous puzzle back into it.
    keepPresentState();
    Q_EMIT undoStateChanged();
    Q_EMIT statusChanged();
}

// Numbering comes before ClearHistory so the baseline snapshot already holds the numbered grid.
void PuzzleEditor::newDefaultPuzzle(int cols, int rows)
{
    doc_.startEmptyGrid(cols, rows);
    LoadPrintDefault(true);
    PicResize();
    renumber(false);
    undo_.setCapacity(options().nUndoRedo);
    designHistory_.reset();
    stateId_ = nextStateId_++;
    ClearHistory();
    doc_.CurrentFileName = Msg(1011);
    cursor = GridCursor();
    PosizionaCursore();
}

// The document is moved in. History is cleared after numbering, and setDirty(false) comes after
// the new state id, so the loaded state is the clean one.
void PuzzleEditor::loadDocument(PuzzleDocument doc, const Appearance &look)
{
    doc_ = std::move(doc);
    look_ = look;
    undo_.setCapacity(options().nUndoRedo);
    Q_EMIT messagesReset();
    cursor = GridCursor();
    Q_EMIT documentReset();
    PicResize();
    // The document comes numbered: the picture follows it.
    numberDocument(doc_, look_, true, true);
    Q_EMIT listsRebuilt();
    Q_EMIT cluesChanged();
    Q_EMIT pictureChanged();
    designHistory_.reset();
    stateId_ = nextStateId_++;
    ClearHistory();
    MuoviPunto(0, 0, Direction::Across, 1);
    setDirty(false);
    Q_EMIT undoStateChanged();
    Q_EMIT statusChanged();
}

// With onLoad the symmetry comes from the stored appearance; otherwise the current symmetry
// setting survives the reload. GraphicsChanged is reset either way.
void PuzzleEditor::LoadPrintDefault(bool onLoad)
{
    const int symmetry = look_.symmetry;
    look_ = LoadAppearance(doc_, WRini::instance());
    if (!onLoad)
        look_.symmetry = symmetry;
    doc_.GraphicsChanged = false;
}

void PuzzleEditor::PicResize()
{
    // The cell size of the variant; the renderer sizes the picture.
    look_.updateCellSize(doc_.PuzzleType);
    Q_EMIT sizeChanged();
}

ConversionOutcome PuzzleEditor::convertToVariant(int position)
{
    // A refused plan returns before anything in the document changes.
    ConversionOutcome plan = planConversion(doc_, position, look_.kakuroSumMode);
    if (plan.refused)
        return plan;
    if (plan.newPuzzle) {
        // Sudoku lives on 9 x 9 or 16 x 16 grids: a new empty 9 x 9 puzzle.
        doc_.RowCount = doc_.ColCount = 9;
        doc_.createLayers();
        // Nuovo(false) empties the new 9 x 9 grid and resets the history, so the conversion
        // recorded below is the first step of the new puzzle.
        Nuovo(false);
    }
    NumberingOutcome numbered;
    const ConversionOutcome o = convertDocument(doc_, look_, position, false, &numbered);
    PicResize();
    // The numbering is done: the picture follows.
    if (numbered.listsRebuilt) {
        Q_EMIT listsRebuilt();
        Q_EMIT cluesChanged();
    }
    Q_EMIT pictureChanged();
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
    // The step is labelled with the caption of the variant the conversion produced.
    if (mainLoaded_)
        recordChange(editTextWith(EditText::Conversion, {variantCaption(o.type)}));
    else
        keepPresentState(); // a window being set up: not a step of the setter's
    // The caller gets the plan, with the auto-sum and clue-editor flags taken from what the
    // conversion reported.
    plan.autoSum = o.autoSum;
    plan.clueEditor = o.clueEditor;
    return plan;
}

bool PuzzleEditor::applyVariant(Variant type)
{
    // Returns false when the type has no variant code or when the conversion is refused.
    if (!isVariantCode(code(type)))
        return false;
    return !convertToVariant(variantPositionOfType(type)).refused;
}

void PuzzleEditor::toggleKakuroSumMode()
{
    // Only for a Kakuro being edited; play mode leaves the setting alone.
    if (doc_.PuzzleType != Variant::Kakuro || doc_.PlayMode)
        return;
    look_.kakuroSumMode = !look_.kakuroSumMode;
    // Stored in the graphic settings as well, so the choice is kept with the document.
    doc_.GraphicSettings[gs::KakuroSumMode] = boolEntry(look_.kakuroSumMode);
    if (!look_.kakuroSumMode) {
        // Computed sums: the clue lists have nothing to hold.
        doc_.AcrossList.clear();
        doc_.DownList.clear();
        PuzzleDocument::resetClues(doc_.AcrossClues);
        PuzzleDocument::resetClues(doc_.DownClues);
        Q_EMIT cluesChanged();
    }
    // Renumbering without keeping lists rebuilds them for the new sum mode.
    renumber(false);
    setDirty(true);
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
    recordChange(editText(EditText::AutoSum));
}

// ---------------------------------------------------------------------------
// Numbering

// The numbering pass (SchemaNumera): the document numbered; the renderer
// draws it on pictureChanged.
void PuzzleEditor::renumber(bool keepLists)
{
    // listsRebuilt and cluesChanged go out only when the numbering rebuilt the lists;
    // pictureChanged goes out every time.
    const NumberingOutcome o = numberDocument(doc_, look_, keepLists);
    if (o.listsRebuilt) {
        Q_EMIT listsRebuilt();
        Q_EMIT cluesChanged();
    }
    Q_EMIT pictureChanged();
}

void PuzzleEditor::realignClues()
{
    tessaro::realignClues(doc_, look_);
    Q_EMIT listsRebuilt();
    Q_EMIT cluesChanged();
    Q_EMIT pictureChanged();
    // Marked dirty unconditionally; recordChange still records nothing when the realignment
    // changed nothing.
    setDirty(true);
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
    recordChange(editText(EditText::RealignClues));
}

void PuzzleEditor::AddDefin()
{
    // Word-search variants have no clue texts to merge.
    if (traitsOf(doc_.PuzzleType).wordSearch)
        return;
    mergeClueTexts(doc_);
    Q_EMIT cluesChanged();
}

bool PuzzleEditor::FilledDefin() const
{
    return tessaro::FilledDefin(doc_);
}

// ---------------------------------------------------------------------------
// Cursor

QString PuzzleEditor::cursorCell() const
{
    // The grid layers are indexed from 1, the cursor from 0, hence the +1 on both axes.
    return doc_.CellGrid.value(cursor.y + 1, cursor.x + 1);
}

const CellLayer &PuzzleEditor::wordSource() const
{
    return wordSourceOf(doc_);
}

QString PuzzleEditor::currentWord() const
{
    return GetWord(wordSource(), cursor.dir, cursor.x + 1, cursor.y + 1);
}

int PuzzleEditor::currentNumber(DirectionChoice dir) const
{
    const Variant t = doc_.PuzzleType;
    // CruciForma and Kakuro count on the mirror grid, but only when it has as many rows as the
    // document; otherwise the cell grid is used.
    const CellLayer &arr = (t == Variant::CruciForma || t == Variant::Kakuro) && doc_.MirrorGrid.rows() == doc_.RowCount
                               ? doc_.MirrorGrid
                               : doc_.CellGrid;
    // Without a direction choice, the cursor's own direction is used.
    return GetNumber(arr, doc_.NumberGrid, t, cursor.x, cursor.y, dir.value_or(cursor.dir));
}

QString PuzzleEditor::MuoviPunto(int xO, int yV, DirectionChoice dir, int nr)
{
    // Coordinates are clamped into the grid; on a grid with no columns or rows max(0, -1) keeps
    // them at 0.
    cursor.x = std::clamp(xO, 0, std::max(0, doc_.ColCount - 1));
    cursor.y = std::clamp(yV, 0, std::max(0, doc_.RowCount - 1));
    // An empty direction choice keeps the cursor's direction.
    if (dir)
        cursor.dir = *dir;
    const QString word = currentWord();
    const Variant type = doc_.PuzzleType;

    // Status text of the word.
    if (statusShowsWord_) {
        QString w = word;
        // Character code 8 in a word is shown as '?'.
        w.replace(QChar(8), QLatin1Char('?'));
        wordStatus_ = w;
    } else if (type == Variant::Kakuro) {
        const CellLayer &sol = doc_.PlayMode ? doc_.SolutionGrid : doc_.CellGrid;
        // The sum written now is compared with the sum wanted: the solution in play mode, or the
        // same grid while editing, where the difference is always 0. Example: now 12 and wanted 15
        // give "= 12  -3"; now 17 gives "+2".
        const int now = digitSum(GetWord(doc_.CellGrid, cursor.dir, cursor.x + 1, cursor.y + 1));
        const int want = digitSum(GetWord(sol, cursor.dir, cursor.x + 1, cursor.y + 1));
        QString t = QStringLiteral("  ") + Msg(1096) + QStringLiteral(" = ") + QString::number(now) + QStringLiteral("  ");
        const int diff = now - want;
        if (diff > 0)
            t += QLatin1Char('+');
        if (diff != 0)
            t += QString::number(diff);
        wordStatus_ = t;
    } else if (type == Variant::Sudoku) {
        // With Ctrl held, moving onto a cell with one possible symbol
        // writes it.
        const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
        // Placement is allowed only with Ctrl held and outside play mode; a placed symbol is
        // renumbered and recorded as a letter step.
        const PossibiliResult p = Possibili(doc_.CellGrid, cursor.y + 1, cursor.x + 1, ctrl && !doc_.PlayMode);
        wordStatus_ = p.status;
        if (p.placed) {
            renumber(true);
            recordChange(editText(EditText::Letter));
            setDirty(true);
        }
    } else {
        // Empty cells count as 2 letters in Biletterale, 3 in Triletterale, else 1; filled cells
        // count their text length. Example: a Biletterale slot holding "AB" and two empty cells
        // counts 2 + 2 + 2 = 6.
        int letters = 0;
        const QVector<QPoint> cells = slotCells(wordSource(), cursor.dir, cursor.x + 1, cursor.y + 1);
        for (const QPoint &p : cells) {
            const QString &c = wordSource().at(p.y(), p.x());
            if (isEmptyCell(c))
                letters += type == Variant::Biletterale ? 2 : type == Variant::Triletterale ? 3 : 1;
            else
                letters += int(c.size());
        }
        wordStatus_ = QString::number(letters) + QLatin1Char(' ') + Msg(cursor.dir == Direction::Down ? 1010 : 1009);
    }
    // Outside digit-only variants, the status is blank for words shorter than two letters.
    if (!traitsOf(type).digitsOnly && word.size() < 2)
        wordStatus_.clear();

    // The clue lists may follow the cursor.
    Q_EMIT cursorSlotChanged();
    Q_EMIT statusChanged();
    // nr is passed on as given; PosizionaCursore passes the number of cells stepped over.
    Q_EMIT cursorChanged(nr);
    return word;
}

// Steps with wrap-around: across runs row by row and down column by column, and the last cell
// wraps to the first. Unless single is set, it keeps stepping past black or deleted cells, up to R
// x C steps so an all-block grid still stops. Example: with 5 columns, x 4 plus 1 across becomes x
// 0 on the next row. Emits nothing; the caller calls MuoviPunto with the count.
int PuzzleEditor::stepCursor(Direction axis, int delta, bool single)
{
    const int R = doc_.RowCount, C = doc_.ColCount;
    int x = cursor.x, y = cursor.y;
    int steps = 0;
    const int limit = R * C;
    do {
        if (axis == Direction::Across) {
            x += delta;
            if (x >= C) {
                x = 0;
                y = y + 1 >= R ? 0 : y + 1;
            } else if (x < 0) {
                x = C - 1;
                y = y - 1 < 0 ? R - 1 : y - 1;
            }
        } else {
            y += delta;
            if (y >= R) {
                y = 0;
                x = x + 1 >= C ? 0 : x + 1;
            } else if (y < 0) {
                y = R - 1;
                x = x - 1 < 0 ? C - 1 : x - 1;
            }
        }
        ++steps;
        if (single)
            break;
    } while (isBlockOrDeleted(doc_.CellGrid.value(y + 1, x + 1)) && steps < limit);
    cursor.x = x;
    cursor.y = y;
    return steps;
}

void PuzzleEditor::PosizionaCursore()
{
    // With an across list, the cursor goes to its first entry, except in a Segreto being played,
    // and entryChosen is emitted either way.
    if (!doc_.AcrossList.isEmpty()) {
        // The first across entry, as if chosen in its list.
        if (!(doc_.PlayMode && doc_.PuzzleType == Variant::Segreto))
            moveToEntry(Direction::Across, 0);
        Q_EMIT entryChosen(Direction::Across, 0);
        return;
    }
    const QString cell = cursorCell();
    // stepCursor skips only black and deleted cells, so starting on an empty cell it stops at the
    // next cell that is neither.
    if (isBlackCell(cell) || isEmptyCell(cell)) {
        const int n = stepCursor(Direction::Across, 1, false);
        MuoviPunto(cursor.x, cursor.y, options().Autoreverse ? Direction::Across : kKeepDirection, n);
        return;
    }
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
}

bool PuzzleEditor::moveToEntry(Direction list, int index)
{
    const QStringList &entries = list == Direction::Across ? doc_.AcrossList : doc_.DownList;
    if (index < 0 || index >= entries.size())
        return false;
    const int n = entryNumber(entries[index]);
    // Without a grid, the entry number is the row (across) or the column (down), counted from 1.
    if (doc_.PuzzleType == Variant::SenzaSchema) {
        if (list == Direction::Across)
            MuoviPunto(cursor.x, n - 1, Direction::Across, 1);
        else
            MuoviPunto(n - 1, cursor.y, Direction::Down, 1);
        return true;
    }
    const QPoint p = GetPrimo(doc_.NumberGrid, n);
    // GetPrimo's coordinates count from 1, so 0 means no cell carries that number.
    if (p.x() == 0)
        return false;
    // QuadratoMagico takes the coordinates swapped and always moves across.
    if (doc_.PuzzleType == Variant::QuadratoMagico)
        MuoviPunto(p.y() - 1, p.x() - 1, Direction::Across, 1);
    else
        MuoviPunto(p.x() - 1, p.y() - 1, list, 1);
    return true;
}

// ---------------------------------------------------------------------------
// Undo

void PuzzleEditor::keepPresentState()
{
    // The snapshot carries the current state id and the top of the undo stack.
    present_ = takeSnapshot(doc_, look_, stateId_, undo_.top());
}

void PuzzleEditor::recordChange(const QString &label)
{
    // While quietSteps_ is above zero, edits fold into the larger step that will be recorded
    // later.
    if (quietSteps_ > 0)
        return; // a part of a larger step
    // With no baseline there is nothing to compare: the present state becomes the baseline.
    if (!present_) {
        keepPresentState();
        return;
    }
    // Edits that leave the document as it was add no undo step.
    if (sameAsSnapshot(*present_, doc_))
        return;
    undo_.setCapacity(options().nUndoRedo);
    // The capacity is reread from the options, then the state before the edit is pushed, the new
    // state gets a fresh id, and it becomes the baseline.
    undo_.record(std::move(*present_), label);
    stateId_ = nextStateId_++;
    keepPresentState();
    Q_EMIT undoStateChanged();
}

void PuzzleEditor::Undo()
{
    stepHistory(false);
}

void PuzzleEditor::Redo()
{
    stepHistory(true);
}

void PuzzleEditor::stepHistory(bool forward)
{
    // The whole puzzle comes back: cells, size, picture, clue lists and
    // texts, information, and the variant with its appearance.
    PuzzleSnapshot now = takeSnapshot(doc_, look_, stateId_, undo_.top());
    // The current state goes into the history, which hands back the state on the other side; with
    // nothing to return, only the signal is sent.
    std::optional<PuzzleSnapshot> back = forward ? undo_.redo(std::move(now)) : undo_.undo(std::move(now));
    if (!back) {
        Q_EMIT undoStateChanged();
        return;
    }
    const bool resized = back->rows != doc_.RowCount || back->cols != doc_.ColCount;
    const bool variant = back->type != doc_.PuzzleType || back->look.kakuroSumMode != look_.kakuroSumMode;
    restoreSnapshot(*back, doc_, look_);
    // The restored state's id returns. Example: saved at id 7, an edit makes id 8, an undo brings
    // id 7 back, and setDirty(false) follows below.
    stateId_ = back->id;
    if (resized || variant)
        PicResize();
    // The restored grid may be smaller, so the cursor is clamped again.
    cursor.x = std::clamp(cursor.x, 0, std::max(0, doc_.ColCount - 1));
    cursor.y = std::clamp(cursor.y, 0, std::max(0, doc_.RowCount - 1));
    renumber(true);
    Q_EMIT listsRebuilt();
    Q_EMIT cluesChanged();
    if (variant)
        Q_EMIT variantRestored();
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
    keepPresentState();
    setDirty(stateId_ != savedStateId_);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
    Q_EMIT undoStateChanged();
}

void PuzzleEditor::ClearHistory()
{
    // The baseline is retaken after the clear so the next edit can be recorded.
    undo_.setCapacity(options().nUndoRedo);
    undo_.clear();
    keepPresentState();
    Q_EMIT undoStateChanged();
}

void PuzzleEditor::keepHistoryAside()
{
    // The history and both ids are moved aside, and a new empty history starts with a fresh state
    // id; bringHistoryBack undoes this.
    designHistory_ = std::move(undo_);
    designStateId_ = stateId_;
    designSavedStateId_ = savedStateId_;
    undo_ = PuzzleHistory();
    undo_.setCapacity(options().nUndoRedo);
    stateId_ = nextStateId_++;
    keepPresentState();
    Q_EMIT undoStateChanged();
}

void PuzzleEditor::bringHistoryBack()
{
    // With no history set aside, the current one is just cleared.
    if (!designHistory_) {
        ClearHistory();
        return;
    }
    undo_ = std::move(*designHistory_);
    designHistory_.reset();
    // The ids set aside come back, and the new baseline is taken from the document as it stands
    // now.
    stateId_ = designStateId_;
    savedStateId_ = designSavedStateId_;
    keepPresentState();
    Q_EMIT undoStateChanged();
}

// ---------------------------------------------------------------------------
// Structure edits

void PuzzleEditor::refreshAfterStructureEdit(bool keepLists)
{
    renumber(keepLists);
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
}

void PuzzleEditor::toggleBlackAt(int r, int c)
{
    // Rows and columns count from 1. Sudoku cells cannot turn black.
    const Variant type = doc_.PuzzleType;
    if (type == Variant::Sudoku || !doc_.CellGrid.inside(r, c))
        return;
    const QString &cell = doc_.CellGrid.at(r, c);
    QString value;
    if (traitsOf(type).wordSearch)
        value = cell == BlackCell ? FillerCell : BlackCell;
    else
        value = cell == BlackCell ? EmptyCell : BlackCell;
    // Word-search grids switch between black and filler and ignore symmetry; the others switch
    // between black and empty through the symmetry mode.
    SetSimmetria(doc_.CellGrid, traitsOf(type).wordSearch ? 0 : look_.symmetry, value, c, r);
    setDirty(true);
    // Lists are kept during play and rebuilt while editing.
    refreshAfterStructureEdit(doc_.PlayMode != 0);
    recordChange(editText(EditText::BlackSquare));
}

void PuzzleEditor::toggleDeletedAt(int r, int c)
{
    const Variant type = doc_.PuzzleType;
    // Deleted cells exist only in shaped variants, and only while editing.
    if (doc_.PlayMode || !traitsOf(type).shaped)
        return;
    if (!doc_.CellGrid.inside(r, c))
        return;
    const QString value = doc_.CellGrid.at(r, c) == DeletedCell ? EmptyCell : DeletedCell;
    SetSimmetria(doc_.CellGrid, look_.symmetry, value, c, r);
    setDirty(true);
    refreshAfterStructureEdit(false);
    recordChange(editText(EditText::DeletedCell));
}

bool PuzzleEditor::eraseStroke(int r, int c, bool ctrl)
{
    // Erasing by drag: the document changes here, but the dirty flag and the undo step wait for
    // eraseRelease, so a whole stroke is one step.
    const Variant type = doc_.PuzzleType;
    if (doc_.PlayMode && traitsOf(type).wordSearch)
        return false;
    if (!doc_.CellGrid.inside(r, c))
        return false;
    QString &cell = doc_.CellGrid.at(r, c);
    const bool blockLike = cell == BlackCell || cell == FillerCell;
    // Without Ctrl, or on a cell that is not black or filler, only a letter or number is erased.
    if (!blockLike || !ctrl) {
        if (cell == FillerCell || !isLetterOrNumberCell(cell))
            return false;
        cell = traitsOf(type).wordSearch ? FillerCell : EmptyCell;
        // In QuadratoMagico the mirrored cell at (c, r) is cleared too, when it holds a letter or
        // number.
        if (type == Variant::QuadratoMagico && doc_.CellGrid.inside(c, r) && isLetterOrNumberCell(doc_.CellGrid.at(c, r)))
            doc_.CellGrid.at(c, r) = EmptyCell;
        renumber(true);
        erasedSinceRelease_ = true;
        return true;
    }
    // With Ctrl on a black cell: during play only Segreto may remove blacks, and filler cells are
    // left alone.
    if (doc_.PlayMode && type != Variant::Segreto)
        return false;
    if (traitsOf(type).wordSearch) {
        if (cell != BlackCell)
            return false;
        cell = FillerCell;
    } else {
        if (cell != BlackCell)
            return false;
        // Outside word search, the black goes back to empty through the symmetry mode, and the
        // cursor moves to the cell.
        SetSimmetria(doc_.CellGrid, look_.symmetry, EmptyCell, c, r);
    }
    cursor.x = c - 1;
    cursor.y = r - 1;
    renumber(doc_.PlayMode != 0);
    erasedSinceRelease_ = true;
    return true;
}

void PuzzleEditor::eraseRelease()
{
    // Runs once per stroke: without an erase since the last release it does nothing.
    if (!erasedSinceRelease_)
        return;
    erasedSinceRelease_ = false;
    setDirty(true);
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
    recordChange(editText(EditText::Eraser));
}

bool PuzzleEditor::RiempieVuote(bool fill)
{
    // With fill false, it only reports whether empty cells exist.
    if (!fill)
        return CaselleVuote(doc_.CellGrid);
    if (traitsOf(doc_.PuzzleType).wordSearch)
        return false;
    if (!fillEmpties(doc_.CellGrid))
        return false;
    setDirty(true);
    // Lists are kept only for SenzaSchema.
    refreshAfterStructureEdit(doc_.PuzzleType == Variant::SenzaSchema);
    recordChange(editText(EditText::FillEmpty));
    return true;
}

bool PuzzleEditor::CancellaVuote()
{
    if (!eraseEmpties(doc_.CellGrid))
        return false;
    renumber(true);
    setDirty(true);
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
    recordChange(editText(EditText::DeleteEmpty));
    return true;
}

bool PuzzleEditor::CancellaLettere()
{
    if (!eraseLetters(doc_.CellGrid, doc_.PuzzleType))
        return false;
    // Renumbering runs with clue protection on, then the previous setting returns.
    const bool protection = doc_.ClueProtection;
    doc_.ClueProtection = true;
    renumber(false);
    doc_.ClueProtection = protection;
    setDirty(true);
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
    recordChange(editText(EditText::DeleteLetters));
    return true;
}

bool PuzzleEditor::CancellaNere()
{
    if (!eraseBlacks(doc_.CellGrid, doc_.PuzzleType))
        return false;
    // Cells under the picture stay black while the picture is in place.
    if (doc_.hasPicture() && !doc_.pictureRect.isEmpty()) {
        const PictureRect &p = doc_.pictureRect;
        for (int r = p.top + 1; r <= p.top + p.height; ++r)
            for (int c = p.left + 1; c <= p.left + p.width; ++c)
                if (doc_.CellGrid.inside(r, c))
                    doc_.CellGrid.at(r, c) = BlackCell;
    }
    setDirty(true);
    refreshAfterStructureEdit(doc_.PlayMode != 0);
    recordChange(editText(EditText::DeleteBlacks));
    return true;
}

bool PuzzleEditor::addColumn(int delta)
{
    return resizeGrid(false, delta);
}

bool PuzzleEditor::addRow(int delta)
{
    return resizeGrid(true, delta);
}

bool PuzzleEditor::resizeGrid(bool rows, int delta)
{
    // Sudoku keeps its size; a failed row or column change also returns false, before anything
    // else is touched.
    if (doc_.PuzzleType == Variant::Sudoku || !(rows ? changeRows(doc_, delta) : changeCols(doc_, delta)))
        return false;
    PicResize();
    // When the grid shrinks, the cursor is pulled back inside it.
    cursor.x = std::min(cursor.x, doc_.ColCount - 1);
    cursor.y = std::min(cursor.y, doc_.RowCount - 1);
    setDirty(true);
    refreshAfterStructureEdit(false);
    // The label follows the axis and the sign of delta.
    recordChange(editText(rows ? (delta > 0 ? EditText::AddRow : EditText::RemoveRow) : (delta > 0 ? EditText::AddColumn : EditText::RemoveColumn)));
    return true;
}

} // namespace tessaro
