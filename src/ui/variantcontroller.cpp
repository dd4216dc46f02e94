// The variants of the main window: conversion, Kakuro, Sudoku, statistics.

#include "clueselection.h"
#include "frmmain.h"
#include "filecontroller.h"
#include "variantcontroller.h"
#include "cluecontroller.h"
#include "spellingcontroller.h"
#include "itemcontroller.h"
#include "searchcontroller.h"
#include "frmitem.h"
#include "frmnewgrid.h"
#include "frmstat.h"
#include "printcontroller.h"
#include "statusbar.h"
#include "workarea.h"
#include "core/appearance.h"
#include "core/messages.h"
#include "core/tables.h"
#include "core/wrini.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "puzzles/conversion.h"
#include "puzzles/kakuro.h"
#include "puzzles/numbering.h"
#include "puzzles/sudoku.h"
#include "words/kakurosearch.h"
#include "words/search.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStackedWidget>
#include <QStringListModel>
#include <QToolButton>

namespace tessaro {

namespace {

// Reads the live modifier state, not an event's, so the Sudoku fill can poll it between cells
// while no key event is being handled.
bool ctrlHeld()
{
    return QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
}

} // namespace

VariantController::VariantController(FrmMain &main)
    : MainController(main)
{
    // As an event filter on the work area, this sees Ctrl+Enter before the grid's own key handling
    // does.
    workArea_->installEventFilter(this);
    // One connection per menu position. Each lambda keeps its own i, so each item converts to its
    // own variant.
    for (int i = 0; i < kVariantCount; ++i)
        connect(action(Cmd::ConvertTo, i), &QAction::triggered, this, [this, i] { cmdConvert(i); });

    connect(action(Cmd::Statistics), &QAction::triggered, this, &VariantController::cmdStatistics);
    connect(action(Cmd::AutoSum), &QAction::triggered, this, &VariantController::cmdAutoSomma);
    // Auto Somma's state is checked each time the Schema menu opens. It is enabled only for a
    // Kakuro in design mode.
    connect(menu(Cmd::MenuSchema), &QMenu::aboutToShow, this, [this] {
        const PuzzleDocument &doc = editor_->doc();
        action(Cmd::AutoSum)->setEnabled(doc.PuzzleType == Variant::Kakuro && !doc.PlayMode);
    });
    connect(editor_, &PuzzleEditor::cursorChanged, this, [this] { refreshVariantAids(); });
    // In Kakuro the search box takes sums and lengths ("10", "3=", "4?",
    // "3=|15"), which need no dictionary.
    connect(main_.search()->searchBox(), &QLineEdit::textChanged, this, [this](const QString &t) {
        // Only in Kakuro. In other variants this handler leaves the run button as it is.
        if (editor_->doc().PuzzleType == Variant::Kakuro)
            main_.search()->runButton()->setEnabled(!t.trimmed().isEmpty());
    });
}

// ---------------------------------------------------------------------------
// Conversion

void VariantController::cmdConvert(int position)
{
    PuzzleEditor &e = *editor_;
    PuzzleDocument &doc = e.doc();
    // from is the current variant's menu position, used to put the check mark back when a
    // conversion is refused or cancelled.
    const int from = variantPositionOfType(doc.PuzzleType);
    // The plan is computed without changing the document, so a refusal and the save prompt come
    // before anything is converted.
    const ConversionOutcome plan = planConversion(doc, position, e.appearance().kakuroSumMode);
    auto keepMenu = [this, from] { action(Cmd::ConvertTo, from)->setChecked(true); };
    if (plan.refused) {
        keepMenu();
        QMessageBox::critical(window(), programTitle(), plan.message);
        return;
    }
    // A Sudoku on another grid starts a new empty one: the puzzle open is
    // offered for saving first.
    if (plan.newPuzzle && !main_.files()->savePrompt(false, true)) {
        keepMenu();
        return;
    }
    // The window is set up from the outcome of the real conversion, not from the plan.
    const ConversionOutcome o = e.convertToVariant(position);
    main_.applyVariantWindow(o);
    e.PosizionaCursore();
    e.setDirty(true); // the puzzle changed: the close asks to save it
    main_.updateCaption();
}

void VariantController::newPuzzleOfVariant(int cols, int rows, int position)
{
    PuzzleDocument &doc = editor_->doc();
    // The size and type are set before createLayers and Nuovo build the empty grid. ClearHistory
    // after the conversion leaves no undo step back to the unconverted grid.
    doc.ColCount = cols;
    doc.RowCount = rows;
    doc.PuzzleType = variantAt(position).variant;
    doc.createLayers();
    editor_->Nuovo(false);
    const ConversionOutcome o = editor_->convertToVariant(position);
    editor_->ClearHistory();
    main_.applyVariantWindow(o);
    editor_->PosizionaCursore();
}

void VariantController::reportMissingTable()
{
    // The flag is set only once the window is visible, so a call made before the window shows
    // still reports later, and any call after that stays silent.
    if (!KakuroTableUsable() && !tableReported_ && main_.isVisible()) {
        tableReported_ = true;
        QMessageBox::warning(window(), programTitle(), kakuroTableMessage());
    }
}

bool VariantController::eventFilter(QObject *o, QEvent *e)
{
    // Ctrl+Enter on the grid runs the Sudoku fill.
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Ctrl+Enter in a Sudoku is consumed even when auto-repeated, so the grid never sees it.
        // Only the first press starts the fill.
        if (enter && (k->modifiers() & Qt::ControlModifier) && editor_->doc().PuzzleType == Variant::Sudoku) {
            if (!k->isAutoRepeat())
                cmdSudokuFill();
            return true;
        }
    }
    return MainController::eventFilter(o, e);
}

// ---------------------------------------------------------------------------
// Kakuro

void VariantController::cmdAutoSomma()
{
    editor_->toggleKakuroSumMode();
    // The action shows checked when the sum mode is off. Clearing haveLast_ makes the next refresh
    // list the run again.
    action(Cmd::AutoSum)->setChecked(!editor_->appearance().kakuroSumMode);
    haveLast_ = false;
    main_.clues()->refreshClueLists();
    refreshVariantAids();
    workArea_->viewport()->update();
}

void VariantController::keepCombinationsOnNextMove()
{
    suppressCombos_ = true;
}

void VariantController::refreshVariantAids()
{
    PuzzleEditor &e = *editor_;
    const PuzzleDocument &doc = e.doc();
    const Variant t = doc.PuzzleType;
    // Word display in the status bar, or a letter variant, lists nothing here. The pending keep
    // flag is cleared so that it does not last into a later move.
    if (e.statusShowsWord() || (!traitsOf(t).digitsOnly)) {
        suppressCombos_ = false;
        return;
    }
    const int x = e.cursor.x, y = e.cursor.y;
    const Direction dir = e.cursor.dir;
    if (t == Variant::Sudoku) {
        // The cursor counts from 0 and the grid calls count from 1. sudokuAids takes row then
        // column, while GetWord below takes column then row.
        main_.search()->wordModel()->setStringList(sudokuAids(doc.CellGrid, y + 1, x + 1));
        return;
    }
    if (suppressCombos_) {
        // A double click has just listed the run's combinations.
        suppressCombos_ = false;
        return;
    }
    const bool sums = e.appearance().kakuroSumMode;
    const QString run = GetWord(doc.CellGrid, dir, x + 1, y + 1);
    const bool changed = !haveLast_ || run != lastRun_ || dir != lastDir_;
    // In design mode without sums, moving inside the same run in the same direction keeps the
    // list. Play mode and sum mode list again at every move.
    if (!(changed || doc.PlayMode || sums))
        return;
    lastRun_ = run;
    lastDir_ = dir;
    haveLast_ = true;
    // Without a usable table the list and status are cleared, but the run is still remembered as
    // listed.
    if (!KakuroTableUsable()) {
        main_.search()->wordModel()->setStringList({});
        main_.setStatusMessage(QString());
        main_.refreshStatus();
        return;
    }
    const KakuroList list = KakuroCombinationList(doc, sums, x, y, dir);
    main_.search()->wordModel()->setStringList(list.lines);
    main_.setStatusMessage(list.status);
    main_.refreshStatus();
}

void VariantController::runKakuroSearch(const QString &text)
{
    const Qt::KeyboardModifiers keys = QApplication::keyboardModifiers();
    // Shift and Ctrl held at the moment of the search become KakuroSearch's two flags.
    const KakuroSearchResult r = KakuroSearch(text, keys & Qt::ShiftModifier, keys & Qt::ControlModifier);
    main_.search()->wordModel()->setStringList(r.items);
    main_.search()->wordList()->scrollToTop();
    switch (r.outcome) {
    case KakuroSearchResult::Listed:
        main_.setStatusMessage(r.status);
        main_.refreshStatus();
        break;
    case KakuroSearchResult::InvalidRange:
        main_.setStatusMessage(QString());
        main_.refreshStatus();
        QMessageBox::warning(window(), programTitle(), Msg(1063));
        // Clearing the box fires textChanged. In Kakuro the empty text then disables the run
        // button.
        main_.search()->searchBox()->clear();
        break;
    case KakuroSearchResult::NoTable:
        main_.setStatusMessage(QString());
        main_.refreshStatus();
        QMessageBox::warning(window(), programTitle(), kakuroTableMessage());
        break;
    }
}

void VariantController::kakuroSearchFromRun()
{
    const PuzzleEditor &e = *editor_;
    // In play mode the run's combinations are not looked up.
    if (e.doc().PlayMode)
        return;
    // The list bar and side page 0 are shown, so the result is visible.
    if (!action(Cmd::ShowListBar)->isChecked())
        action(Cmd::ShowListBar)->setChecked(true);
    main_.showSidePage(0);
    const QString text = kakuroRunSearchText(e.doc(), e.cursor.x, e.cursor.y, e.cursor.dir);
    // setText alone does not run the search, so runKakuroSearch is called on the same text.
    main_.search()->searchBox()->setText(text);
    runKakuroSearch(text);
    workArea_->focusGrid();
}

// ---------------------------------------------------------------------------
// Sudoku

void VariantController::cmdSudokuFill()
{
    PuzzleEditor &e = *editor_;
    PuzzleDocument &doc = e.doc();
    // filling_ blocks a second fill that processEvents could deliver while one is running.
    if (doc.PuzzleType != Variant::Sudoku || doc.PlayMode || filling_)
        return;
    filling_ = true;
    // The stop flag is reset, so an earlier stop does not end this fill at once.
    main_.search()->stopFlag() = false;
    const GridCursor saved = e.cursor;
    const int rows = doc.RowCount, cols = doc.ColCount;
    // processEvents can destroy this controller, for example when the window closes. self becomes
    // null then, and both stop and the check after the fill read it.
    QPointer<VariantController> self(this);

    // Pending events run at every cell, so the window stays alive and the
    // release of Ctrl is seen; the grid is redrawn between them.
    bool placedSinceDraw = false;
    QElapsedTimer sinceYield;
    sinceYield.start();
    SudokuFillHooks hooks;
    hooks.ctrlHeld = ctrlHeld;
    hooks.placed = [&](int, int) { placedSinceDraw = true; };
    hooks.yield = [&] {
        // Events run at most once per 10 ms. The grid is renumbered only if a symbol was placed
        // since the last draw.
        if (sinceYield.elapsed() < 10)
            return;
        if (placedSinceDraw) {
            e.renumber(true);
            placedSinceDraw = false;
        }
        QCoreApplication::processEvents();
        sinceYield.restart();
    };
    hooks.stop = [&] {
        // The window closing, or the puzzle replaced while events ran.
        return !self || main_.search()->stopFlag() || doc.PuzzleType != Variant::Sudoku || doc.RowCount != rows || doc.ColCount != cols;
    };
    const SudokuFillResult r = SudokuFill(doc.CellGrid, hooks);
    // If the controller is gone, nothing of it is touched after the fill.
    if (!self)
        return;
    filling_ = false;
    // Renumbering and the dirty flag need a placed symbol. The change is recorded either way.
    if (r.placed > 0) {
        e.renumber(true);
        e.setDirty(true);
    }
    e.recordChange(editText(EditText::SudokuFill));
    workArea_->viewport()->update();

    switch (r.outcome) {
    case SudokuFillResult::NotSudoku:
        return;
    case SudokuFillResult::Impossible:
        // r.col and r.row count from 1. The cursor goes to the impossible cell, and this return
        // skips restoring the saved cursor.
        e.MuoviPunto(r.col - 1, r.row - 1, kKeepDirection, 1);
        QMessageBox::warning(window(), programTitle(),
                             Msg(1097) + QStringLiteral("\nX= ") + QString::number(r.col) + QStringLiteral("\nY= ") +
                                 QString::number(r.row));
        return;
    case SudokuFillResult::MoreThanOne:
        QMessageBox::information(window(), programTitle(), Msg(1098));
        break;
    case SudokuFillResult::Interrupted:
        QMessageBox::warning(window(), programTitle(), Msg(1099));
        break;
    case SudokuFillResult::Finished:
        QMessageBox::information(window(), programTitle(), Msg(1100));
        break;
    }
    // The saved cursor is put back only if the grid still has the size the fill started with.
    if (doc.RowCount == rows && doc.ColCount == cols)
        e.MuoviPunto(saved.x, saved.y, saved.dir, 1);
}

// ---------------------------------------------------------------------------
// Statistics

void VariantController::cmdStatistics()
{
    // Statistics are refused while the dictionary is loading.
    if (main_.search()->dictionaryLoading()) {
        main_.warning(1003);
        return;
    }
    FrmStat dlg(editor_->doc(), window());
    dlg.exec();
}

} // namespace tessaro
