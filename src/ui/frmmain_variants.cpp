// The variant side of FrmMain: "&Converti a schema" and the new-grid dialog
// applied to the window, Kakuro ("Auto Somma", the combination list of the
// cursor's run, the combination search) and Sudoku (the aids of the word
// list, the fill by forced symbols), and the statistics window.

#include "clueselection.h"
#include "frmmain.h"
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

// What the window keeps between cursor moves: the run for which the
// Kakuro combinations were listed, whether the fill runs, and whether the
// missing table has been reported.
class FrmMain::VariantAids : public QObject
{
public:
    explicit VariantAids(FrmMain *w)
        : QObject(w)
        , w_(w)
    {
    }
    QString lastRun;
    Direction lastDir = Direction::Across;
    bool haveLast = false;
    bool filling = false;
    bool tableReported = false;
    // A double click has just listed a run's combinations: the cursor move
    // that follows keeps them.
    bool suppressCombos = false;

    // Ctrl+Enter on the grid runs the Sudoku fill.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            if (enter && (k->modifiers() & Qt::ControlModifier) && w_->editor()->doc().PuzzleType == Variant::Sudoku) {
                if (!k->isAutoRepeat())
                    w_->cmdSudokuFill();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    FrmMain *w_;
};

namespace {

bool ctrlHeld()
{
    return QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
}

} // namespace

void FrmMain::installVariants()
{
    variantAids_ = new VariantAids(this);
    workArea_->installEventFilter(variantAids_);

    connect(action(Cmd::Statistics), &QAction::triggered, this, &FrmMain::cmdStatistics);
    connect(action(Cmd::AutoSum), &QAction::triggered, this, &FrmMain::cmdAutoSomma);
    connect(menu(Cmd::MenuSchema), &QMenu::aboutToShow, this, [this] {
        const PuzzleDocument &doc = editor_->doc();
        action(Cmd::AutoSum)->setEnabled(doc.PuzzleType == Variant::Kakuro && !doc.PlayMode);
    });
    connect(editor_, &PuzzleEditor::cursorChanged, this, [this] { refreshVariantAids(); });
    // In Kakuro the search box takes sums and lengths ("10", "3=", "4?",
    // "3=|15"), which need no dictionary.
    connect(search_->searchBox(), &QLineEdit::textChanged, this, [this](const QString &t) {
        if (editor_->doc().PuzzleType == Variant::Kakuro)
            search_->runButton()->setEnabled(!t.trimmed().isEmpty());
    });
}

// ---------------------------------------------------------------------------
// Conversion

void FrmMain::cmdConvert(int position)
{
    PuzzleEditor &e = *editor_;
    PuzzleDocument &doc = e.doc();
    const int from = variantPositionOfType(doc.PuzzleType);
    const ConversionOutcome plan = planConversion(doc, position, e.appearance().kakuroSumMode);
    auto keepMenu = [this, from] { action(Cmd::ConvertTo, from)->setChecked(true); };
    if (plan.refused) {
        keepMenu();
        QMessageBox::critical(this, programTitle(), plan.message);
        return;
    }
    // A Sudoku on another grid starts a new empty one: the puzzle open is
    // offered for saving first.
    if (plan.newPuzzle && !savePrompt(false, true)) {
        keepMenu();
        return;
    }
    const ConversionOutcome o = e.convertToVariant(position);
    applyVariantWindow(o);
    e.PosizionaCursore();
    e.setDirty(true); // the puzzle changed: the close asks to save it
    updateCaption();
}

void FrmMain::newPuzzleOfVariant(int cols, int rows, int position)
{
    PuzzleDocument &doc = editor_->doc();
    doc.ColCount = cols;
    doc.RowCount = rows;
    doc.PuzzleType = variantAt(position).variant;
    doc.createLayers();
    editor_->Nuovo(false);
    const ConversionOutcome o = editor_->convertToVariant(position);
    editor_->ClearHistory();
    applyVariantWindow(o);
    editor_->PosizionaCursore();
}

void FrmMain::applyVariantWindow(const ConversionOutcome &o)
{
    const PuzzleDocument &doc = editor_->doc();
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    auto enable = [this](Cmd c, bool on) { commands_.enable(c, on); };

    // No play mode and no picture in Sudoku.
    enable(Cmd::MenuMode, o.playAndPicture);
    enable(Cmd::InsertPicture, o.playAndPicture);

    // The word list: digits in a fixed-width font for Kakuro and Sudoku,
    // the user's list font otherwise.
    if (o.digitList) {
        search_->wordModel()->setStringList({});
        const FontSetting courier{QStringLiteral("Courier"), search_->wordList()->font().pointSizeF(), false, false, 0};
        QFont f = courier.font();
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        search_->wordList()->setFont(f);
        search_->wordList()->setProperty("digitFont", true);
    } else if (search_->wordList()->property("digitFont").toBool()) {
        search_->wordModel()->setStringList({});
        search_->wordList()->setProperty("digitFont", false);
        search_->wordList()->setFont(font());
        applyListFont();
    }
    enable(Cmd::NewTerms, o.findButtons && !search_->dictionaryLoading());
    if (o.resetItemRange)
        items_->resetRange();
    workArea_->setCursorHighlight(o.cursorHighlight);
    variantAids_->haveLast = false;
    // Kakuro answers from its table; the word search runs its engine.
    const QString search = search_->searchBox()->text().trimmed();
    search_->runButton()->setEnabled(o.type == Variant::Kakuro ? !search.isEmpty() : o.wordSearch || (search_->dictionaryReady() && SearchController::canRunSearch(search)));

    // The menu item of the variant; the item editor closes.
    if (QAction *v = action(Cmd::ConvertTo, o.position))
        v->setChecked(true);
    if (items_->itemWindow())
        items_->itemWindow()->close();

    // The settings of the variant.
    if (QAction *sym = action(Cmd::Symmetry, editor_->symmetryMode()))
        sym->setChecked(true);
    action(Cmd::AutoSum)->setChecked(o.autoSum);
    items_->refreshItemList();
    if (o.wordSearch) {
        action(Cmd::WriteReversed)->setChecked(true);
        action(Cmd::WriteDiagonal)->setChecked(true);
        if (!clueSelection_->guarded())
            items_->checkItemLengths();
        search_->runButton()->setEnabled(true);
        showSidePage(1);
    } else {
        showSidePage(sidePage());
    }
    // The page set-up's three print flags follow the variant.
    if (print_)
        applyPrintSelection(print_->setup(), o.print, o.type);
    // "Editor definizioni" and "Aggiungi definizioni a database" follow the
    // variant; the definitions editor closes on a change of variant.
    clues_->refreshClueCommands();

    refreshDesignControls();
    clues_->refreshClueLists();
    onEmptyCells(CaselleVuote(doc.CellGrid));
    workArea_->updateCellEditBox();
    workArea_->viewport()->update();
    setUpdatesEnabled(updates);
    refreshVariantAids();
    syncPlayWindow();
    refreshStatus();

    if (o.type == Variant::Kakuro && !KakuroTableUsable() && !variantAids_->tableReported && isVisible()) {
        variantAids_->tableReported = true;
        QMessageBox::warning(this, programTitle(), kakuroTableMessage());
    }
}

// ---------------------------------------------------------------------------
// Kakuro

void FrmMain::cmdAutoSomma()
{
    editor_->toggleKakuroSumMode();
    action(Cmd::AutoSum)->setChecked(!editor_->appearance().kakuroSumMode);
    variantAids_->haveLast = false;
    clues_->refreshClueLists();
    refreshVariantAids();
    workArea_->viewport()->update();
}

void FrmMain::keepCombinationsOnNextMove()
{
    if (variantAids_)
        variantAids_->suppressCombos = true;
}

void FrmMain::refreshVariantAids()
{
    if (!variantAids_)
        return;
    PuzzleEditor &e = *editor_;
    const PuzzleDocument &doc = e.doc();
    const Variant t = doc.PuzzleType;
    if (e.statusShowsWord() || (!traitsOf(t).digitsOnly)) {
        variantAids_->suppressCombos = false;
        return;
    }
    const int x = e.cursor.x, y = e.cursor.y;
    const Direction dir = e.cursor.dir;
    if (t == Variant::Sudoku) {
        search_->wordModel()->setStringList(sudokuAids(doc.CellGrid, y + 1, x + 1));
        return;
    }
    if (variantAids_->suppressCombos) {
        // A double click has just listed the run's combinations.
        variantAids_->suppressCombos = false;
        return;
    }
    const bool sums = e.appearance().kakuroSumMode;
    const QString run = GetWord(doc.CellGrid, dir, x + 1, y + 1);
    VariantAids &a = *variantAids_;
    const bool changed = !a.haveLast || run != a.lastRun || dir != a.lastDir;
    if (!(changed || doc.PlayMode || sums))
        return;
    a.lastRun = run;
    a.lastDir = dir;
    a.haveLast = true;
    if (!KakuroTableUsable()) {
        search_->wordModel()->setStringList({});
        statusMessage_.clear();
        refreshStatus();
        return;
    }
    const KakuroList list = KakuroCombinationList(doc, sums, x, y, dir);
    search_->wordModel()->setStringList(list.lines);
    statusMessage_ = list.status;
    refreshStatus();
}

void FrmMain::runKakuroSearch(const QString &text)
{
    const Qt::KeyboardModifiers keys = QApplication::keyboardModifiers();
    const KakuroSearchResult r = KakuroSearch(text, keys & Qt::ShiftModifier, keys & Qt::ControlModifier);
    search_->wordModel()->setStringList(r.items);
    search_->wordList()->scrollToTop();
    switch (r.outcome) {
    case KakuroSearchResult::Listed:
        statusMessage_ = r.status;
        refreshStatus();
        break;
    case KakuroSearchResult::InvalidRange:
        statusMessage_.clear();
        refreshStatus();
        QMessageBox::warning(this, programTitle(), Msg(1063));
        search_->searchBox()->clear();
        break;
    case KakuroSearchResult::NoTable:
        statusMessage_.clear();
        refreshStatus();
        QMessageBox::warning(this, programTitle(), kakuroTableMessage());
        break;
    }
}

void FrmMain::kakuroSearchFromRun()
{
    const PuzzleEditor &e = *editor_;
    if (e.doc().PlayMode)
        return;
    if (!action(Cmd::ShowListBar)->isChecked())
        action(Cmd::ShowListBar)->setChecked(true);
    showSidePage(0);
    const QString text = kakuroRunSearchText(e.doc(), e.cursor.x, e.cursor.y, e.cursor.dir);
    search_->searchBox()->setText(text);
    runKakuroSearch(text);
    workArea_->focusGrid();
}

// ---------------------------------------------------------------------------
// Sudoku

void FrmMain::cmdSudokuFill()
{
    PuzzleEditor &e = *editor_;
    PuzzleDocument &doc = e.doc();
    if (doc.PuzzleType != Variant::Sudoku || doc.PlayMode || variantAids_->filling)
        return;
    variantAids_->filling = true;
    search_->stopFlag() = false;
    const GridCursor saved = e.cursor;
    const int rows = doc.RowCount, cols = doc.ColCount;
    QPointer<FrmMain> self(this);

    // Pending events run at every cell, so the window stays alive and the
    // release of Ctrl is seen; the grid is redrawn between them.
    bool placedSinceDraw = false;
    QElapsedTimer sinceYield;
    sinceYield.start();
    SudokuFillHooks hooks;
    hooks.ctrlHeld = ctrlHeld;
    hooks.placed = [&](int, int) { placedSinceDraw = true; };
    hooks.yield = [&] {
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
        return !self || search_->stopFlag() || doc.PuzzleType != Variant::Sudoku || doc.RowCount != rows || doc.ColCount != cols;
    };
    const SudokuFillResult r = SudokuFill(doc.CellGrid, hooks);
    if (!self)
        return;
    variantAids_->filling = false;
    if (r.placed > 0) {
        e.renumber(true);
        e.setDirty(true);
    }
    e.AddUndo();
    workArea_->viewport()->update();

    switch (r.outcome) {
    case SudokuFillResult::NotSudoku:
        return;
    case SudokuFillResult::Impossible:
        e.MuoviPunto(r.col - 1, r.row - 1, kKeepDirection, 1);
        QMessageBox::warning(this, programTitle(),
                             Msg(1097) + QStringLiteral("\nX= ") + QString::number(r.col) + QStringLiteral("\nY= ") +
                                 QString::number(r.row));
        return;
    case SudokuFillResult::MoreThanOne:
        QMessageBox::information(this, programTitle(), Msg(1098));
        break;
    case SudokuFillResult::Interrupted:
        QMessageBox::warning(this, programTitle(), Msg(1099));
        break;
    case SudokuFillResult::Finished:
        QMessageBox::information(this, programTitle(), Msg(1100));
        break;
    }
    if (doc.RowCount == rows && doc.ColCount == cols)
        e.MuoviPunto(saved.x, saved.y, saved.dir, 1);
}

// ---------------------------------------------------------------------------
// Statistics

void FrmMain::cmdStatistics()
{
    if (search_->dictionaryLoading()) {
        warning(1003);
        return;
    }
    FrmStat dlg(editor_->doc(), this);
    dlg.exec();
}

} // namespace tessaro
