// The search of the main window: the dictionary read at start-up, the
// search box with its run and stop buttons, the word list and its pop-up
// menu, the search from the slot at the cursor, the new-terms scan with its
// list, the word games ("Funzioni" and the search box's pop-up), the
// "Dizionari" menu and the dictionary question at exit.

#include "searchcontroller.h"
#include "variantcontroller.h"
#include "spellingcontroller.h"
#include "clueselection.h"
#include "fillcontroller.h"
#include "frmmain.h"
#include "playcontroller.h"
#include "frmtheme.h"
#include "statusbar.h"
#include "uihelpers.h"
#include "icons.h"
#include "wordboxfilter.h"
#include "wordlistmarks.h"
#include "workarea.h"
#include "core/atomicfile.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/textutil.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "placement/newterms.h"
#include "puzzles/gridwords.h"
#include "puzzles/numbering.h"
#include "puzzles/variants.h"
#include "words/dictionary.h"
#include "words/normalise.h"
#include "words/search.h"
#include "words/slotpattern.h"
#include "words/wordgames.h"

#include <QAction>
#include <QApplication>
#include <QVBoxLayout>
#include <QLabel>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStringListModel>
#include <QToolBar>
#include <QSplitter>
#include <QToolButton>

namespace tessaro {

namespace {
// Pending events are handled for at most 20 ms, so the window repaints and the stop button can be
// clicked before or during long work.
void pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

SearchController::SearchController(FrmMain &main)
    : MainController(main)
{
    // The keyboard modifiers are read when the command fires; they choose what kind of pattern the
    // slot search builds.
    connect(action(Cmd::FindWord), &QAction::triggered, this,
            [this] { onSearchRequested(QApplication::keyboardModifiers()); });
    connect(action(Cmd::NewTerms), &QAction::triggered, this, &SearchController::cmdNewTerms);
}

QLineEdit *SearchController::createSearchBox(QWidget *parent)
{
    searchBox_ = new QLineEdit(parent);
    searchBox_->setObjectName(QStringLiteral("TextFilter"));
    searchBox_->setPlaceholderText(Msg(1015));
    searchBox_->setClearButtonEnabled(true);
    searchBox_->setAcceptDrops(false); // files dropped here open as on the grid
    searchBox_->setProperty("listFont", true);
    auto *filter = new WordBoxFilter(this);
    searchBox_->installEventFilter(filter);
    // Enter acts as both buttons: it stops a running search, or starts one.
    connect(filter, &WordBoxFilter::enterPressed, this, [this] {
        if (searchBusy())
            pressStop();
        else
            pressRun();
    });
    connect(searchBox_, &QLineEdit::textChanged, this, [this](const QString &t) {
        // runStop_[0] is used here, so addRunStopButtons must have run before the box's text first
        // changes.
        runStop_[0]->setEnabled(dictionaryReady_ && canRunSearch(t));
    });
    return searchBox_;
}

QStringListModel *SearchController::wordModel() const
{
    return wordModel_;
}

QWidget *SearchController::createSearchPage(QWidget *parent)
{
    auto *searchPage = new QSplitter(Qt::Vertical, parent);
    searchPage->setObjectName(QStringLiteral("SearchPage"));
    // The word list with, under it, the count of the words a slot's list
    // marks as possible (shown once the marks are computed).
    auto *listBox = new QWidget(searchPage);
    listBox->setObjectName(QStringLiteral("WordListBox"));
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(2);
    wordList_ = new QListView(listBox);
    listLayout->addWidget(wordList_, 1);
    possibleWords_ = new QLabel(listBox);
    possibleWords_->setObjectName(QStringLiteral("LblPossibleWords"));
    possibleWords_->hide();
    listLayout->addWidget(possibleWords_);
    wordList_->setObjectName(QStringLiteral("ListWord"));
    wordList_->setUniformItemSizes(true);
    wordList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wordList_->setProperty("listFont", true);
    // The model belongs to this controller, which also reads its generation to tell whether a run
    // replaced the list.
    wordModel_ = new MarkedWordModel(this);
    wordList_->setModel(wordModel_);
    wordList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(wordList_, &QListView::clicked, this, &SearchController::onWordClicked);
    connect(wordList_, &QListView::customContextMenuRequested, this, &SearchController::wordListMenu);
    newWords_ = new QListWidget(searchPage);
    newWords_->setObjectName(QStringLiteral("ListNewWord"));
    newWords_->setProperty("listFont", true);
    newWords_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    newWords_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse presses on a list arrive at its viewport, so the filter sits there.
    newWords_->viewport()->installEventFilter(this);
    connect(newWords_, &QListWidget::customContextMenuRequested, this, &SearchController::newWordsMenu);
    connect(newWords_, &QListWidget::itemClicked, this, &SearchController::onNewWordClicked);
    newWords_->hide();
    connect(action(Cmd::ShowNewWords), &QAction::toggled, this, [this](bool shown) { newWords_->setVisible(shown); });
    return searchPage;
}

bool SearchController::eventFilter(QObject *o, QEvent *e)
{
    // The middle button closes the new-words list.
    if (o == newWords_->viewport() && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(e)->button() == Qt::MiddleButton) {
        // Unchecking the action hides the list through its toggled connection. Returning true
        // keeps the press from also selecting a row.
        action(Cmd::ShowNewWords)->setChecked(false);
        return true;
    }
    return MainController::eventFilter(o, e);
}

void SearchController::addRunStopButtons(QToolBar *bar)
{
    toolBar_ = bar;
    bar->addSeparator();
    // Index 0 is run and index 1 is stop. Both start disabled, and the stop item is hidden, so
    // only one of them shows.
    for (int i = 0; i < 2; ++i) {
        runStop_[i] = new QToolButton(window());
        runStop_[i]->setObjectName(QStringLiteral("CmdRunStop(%1)").arg(i));
        runStop_[i]->setIcon(toolIcon(i == 0 ? QStringLiteral("run") : QStringLiteral("stop")));
        runStop_[i]->setToolTip(i == 0 ? QStringLiteral("Avvia ricerca manualmente") : QStringLiteral("Ferma ricerca"));
        runStop_[i]->setAutoRaise(true);
        runStop_[i]->setEnabled(false);
    }
    connect(runStop_[0], &QToolButton::clicked, this, &SearchController::pressRun);
    connect(runStop_[1], &QToolButton::clicked, this, &SearchController::pressStop);
    // showRunButton finds the two toolbar items by these object names.
    bar->addWidget(runStop_[0])->setObjectName(QStringLiteral("CmdRunStopItem(0)"));
    QAction *stopItem = bar->addWidget(runStop_[1]);
    stopItem->setObjectName(QStringLiteral("CmdRunStopItem(1)"));
    stopItem->setVisible(false);
    bar->addSeparator();
    connect(action(Cmd::ToolFind), &QAction::triggered, this,
            [this] { onSearchRequested(QApplication::keyboardModifiers()); });
}

void SearchController::clearLists()
{
    wordModel_->setStringList({});
    newWords_->clear();
}



bool SearchController::canRunSearch(const QString &text)
{
    // Plain letters search the words that begin with them ("cas" lists
    // casa, casale, ...), so they run as well as the wildcard patterns.
    const QString t = text.trimmed();
    // Wildcard patterns are accepted by runButtonAvailable. Other text must be only letters,
    // digits, spaces and apostrophes, so "l'amico" runs and "ca-sa" runs only if the pattern check
    // accepts it.
    if (runButtonAvailable(t))
        return true;
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!(c.isLetter() || c == QLatin1Char(' ') || c == QLatin1Char('\'') || c.isDigit()))
            return false;
    return true;
}

WorkHooks SearchController::workHooks()
{
    WorkHooks h;
    // progress feeds the status bar, yield pumps events, and stop points at stopRequested_, so the
    // stop button reaches the engine. The hooks hold this controller and must not outlive it.
    h.progress = [this](qint64 value, qint64 total) { main_.statusPanes()->setProgress(value, total); };
    h.yield = pumpEvents;
    h.stop = &stopRequested_;
    return h;
}

bool SearchController::loadDictionary()
{
    // Loading is flagged both here and in the shared dictionary state, so the status panes and
    // other code see it.
    dictionaryLoading_ = true;
    dictionaryState().DictionaryLoading = true;
    main_.refreshStatus();
    action(Cmd::ToolNewTerms)->setEnabled(false);
    WorkHooks hooks = workHooks();
    hooks.stop = nullptr; // loading is not stopped by the search's button
    const bool ok = LoadStartupDictionary(hooks);
    main_.statusPanes()->hideProgress();
    dictionaryLoading_ = false;
    // The dictionary counts as ready only when the load succeeded and the state reports a new
    // load.
    dictionaryReady_ = ok && dictionaryState().NewLoadDict;
    refreshSearchCommands();
    main_.refreshStatus();
    // The dead ends are recomputed because the grid may have opened before the words were loaded.
    main_.fill()->refreshDeadEnds(); // the grid opened before the words were there
    return dictionaryReady_;
}

void SearchController::refreshSearchCommands()
{
    const Variant t = editor_->doc().PuzzleType;
    QAction *find = action(Cmd::FindWord);
    // Find Word is off for word searches and Sudoku, which do not search a slot's words.
    find->setEnabled(dictionaryReady_ && !traitsOf(t).wordSearch && t != Variant::Sudoku);
    main_.onEmptyCells(CaselleVuote(editor_->doc().CellGrid));
    runStop_[0]->setEnabled(dictionaryReady_ && canRunSearch(searchBox_->text()));
}

void SearchController::showRunButton(bool run)
{
    // The run and stop items are swapped by object name; stop is enabled only while work is under
    // way.
    for (QAction *a : toolBar_->actions()) {
        if (a->objectName() == QLatin1String("CmdRunStopItem(0)"))
            a->setVisible(run);
        else if (a->objectName() == QLatin1String("CmdRunStopItem(1)"))
            a->setVisible(!run);
    }
    runStop_[1]->setEnabled(!run);
}

void SearchController::pressRun()
{
    const Variant t = editor_->doc().PuzzleType;
    // The variant decides what Run does. A word search runs its engine over the item list, Sudoku
    // does nothing, and Kakuro searches any non-empty text without a dictionary.
    if (traitsOf(t).wordSearch) {
        main_.play()->runWordSearch();
        return;
    }
    if (t == Variant::Sudoku)
        return;
    if (t == Variant::Kakuro) {
        // Digit combinations need no dictionary.
        if (!searchBox_->text().trimmed().isEmpty())
            runSearch(searchBox_->text().trimmed());
        return;
    }
    if (!dictionaryReady_)
        return;
    // The stop flag is cleared, and events are pumped so the stop button is painted before the
    // blocking search begins.
    stopRequested_ = false;
    showRunButton(false);
    pumpEvents();
    const QString text = searchBox_->text().trimmed();
    if (canRunSearch(text))
        runSearch(text);
    showRunButton(true);
}

void SearchController::pressStop()
{
    // The running loop sees the flag through hooks.stop at its next check.
    stopRequested_ = true;
    action(Cmd::ToolFind)->setEnabled(true);
    showRunButton(true);
}

void SearchController::runSearch(const QString &pattern)
{
    // There is no second search while one runs or while the clue selection is guarded.
    if (searchBusy() || main_.clueSelection()->guarded())
        return;
    SearchContext ctx = SearchContext::fromProgram();
    ctx.puzzleType = editor_->doc().PuzzleType;
    ctx.hooks = workHooks();
    main_.setStatusMessage(Msg(1064));
    main_.refreshStatus();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SearchResult r = cerca(pattern, ctx);
    QApplication::restoreOverrideCursor();
    main_.statusPanes()->hideProgress();
    switch (r.outcome) {
    case SearchOutcome::Listed:
        wordModel_->setStringList(r.items);
        wordList_->scrollToTop();
        main_.setStatusMessage(r.status);
        // A listed result can still carry an error; the list is kept and the error is shown over
        // it.
        if (!r.errorText.isEmpty()) {
            main_.refreshStatus();
            QMessageBox::critical(window(), r.errorTitle.isEmpty() ? programTitle() : r.errorTitle, r.errorText);
        }
        break;
    case SearchOutcome::InvalidPattern:
    case SearchOutcome::InvalidRange:
        // An invalid pattern or range empties the list only when the engine says it did. Message
        // 1017 is shown for a pattern and 1063 for a range.
        if (r.listCleared)
            wordModel_->setStringList({});
        main_.setStatusMessage(QString());
        QMessageBox::critical(window(), QStringLiteral("Search function"),
                              Msg(r.outcome == SearchOutcome::InvalidPattern ? 1017 : 1063));
        break;
    case SearchOutcome::Kakuro:
        // Kakuro combinations are handed to the variant controller, which sets the status itself,
        // so no refresh follows here.
        main_.variants()->runKakuroSearch(pattern);
        return;
    case SearchOutcome::NotRun:
        break;
    }
    main_.refreshStatus();
}

void SearchController::Searching(Qt::KeyboardModifiers mods)
{
    const PuzzleDocument &doc = editor_->doc();
    SlotPatternInput in;
    // The slot at the cursor is read with 1-based column and row.
    in.slotText = GetWord(doc.CellGrid, editor_->cursor.dir, editor_->cursor.x + 1, editor_->cursor.y + 1);
    in.puzzleType = doc.PuzzleType;
    in.playMode = doc.PlayMode != 0;
    in.ctrl = mods & Qt::ControlModifier;
    in.shift = mods & Qt::ShiftModifier;
    in.alt = mods & Qt::AltModifier;
    in.cursorCellBlocked = isBlockOrDeleted(editor_->cursorCell());
    const SlotPattern p = slotSearchPattern(in);
    if (p.kind == SlotPattern::Nothing)
        return;
    // A selection that gives no pattern beeps and shows message 1030.
    if (p.kind == SlotPattern::InvalidSelection) {
        main_.setStatusMessage(Msg(1030));
        QApplication::beep();
        main_.refreshStatus();
        return;
    }
    main_.setStatusMessage(QString());
    searchBox_->setText(p.pattern);
    // The slot is captured before the run, and the model's generation shows whether the run really
    // replaced the list.
    const GridCursor slot = editor_->cursor;
    const quint64 before = wordModel_->generation();
    pressRun();
    main_.refreshStatus();
    // The plain list of the slot's words: the fill marks what each leaves.
    if (wordModel_->generation() != before && !(mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)))
        Q_EMIT slotWordsListed(slot.y + 1, slot.x + 1, slot.dir);
}

void SearchController::setPossibleWordsText(const QString &text)
{
    possibleWords_->setText(text);
    // Empty text hides the count label.
    possibleWords_->setVisible(!text.isEmpty());
}

void SearchController::onSearchRequested(Qt::KeyboardModifiers mods)
{
    const Variant t = editor_->doc().PuzzleType;
    if (traitsOf(t).wordSearch || t == Variant::Sudoku)
        return;
    // In Kakuro, the command gives a hint in play and searches from the run in design.
    if (t == Variant::Kakuro) {
        if (editor_->doc().PlayMode)
            main_.play()->cmdSuggerisci();
        else
            main_.variants()->kakuroSearchFromRun();
        return;
    }
    // Without a dictionary, the command shows message 1004 and beeps.
    if (!dictionaryReady_) {
        main_.setStatusMessage(Msg(1004));
        main_.refreshStatus();
        QApplication::beep();
        return;
    }
    // While a search runs, the command works as Stop.
    if (searchBusy()) {
        pressStop();
        workArea_->focusGrid();
        return;
    }
    // pressStop restores the buttons; pressRun clears the flag again before searching.
    pressStop();
    pumpEvents();
    // The side panel on its search page.
    if (!action(Cmd::ShowListBar)->isChecked())
        action(Cmd::ShowListBar)->setChecked(true);
    main_.showSidePage(0);
    // Busy is checked again because the pumped events may have started a search.
    if (!searchBusy())
        Searching(mods);
    // The focus goes back to the grid, so typing continues there.
    workArea_->focusGrid();
}

void SearchController::onWordClicked(const QModelIndex &index)
{
    const Variant t = editor_->doc().PuzzleType;
    if (!index.isValid() || !traitsOf(t).dictionaryWords || main_.clueSelection()->guarded())
        return;
    QString word = index.data().toString().trimmed();
    // Ctrl writes the word reversed, so "CASA" goes in as "ASAC".
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        std::reverse(word.begin(), word.end());
    PuzzleEditor &e = *editor_;
    // The step object lives for the whole method, so both writes of a magic square fall under it.
    const PuzzleEditor::StepGroup step(e, editText(EditText::Word));
    e.SetWord(word);
    if (t == Variant::QuadratoMagico) {
        // Row k and column k read the same.
        const GridCursor c = e.cursor;
        // Swapping x and y and flipping the direction turns row k into column k. A row across at
        // column 0, row 2 becomes a column down at column 2, row 0. The cursor is then put back
        // and moved in its own direction.
        e.cursor.x = c.y;
        e.cursor.y = c.x;
        e.cursor.dir = otherDirection(c.dir);
        e.SetWord(word);
        e.cursor = c;
        e.MuoviPunto(c.x, c.y, kKeepDirection, 1);
    }
    workArea_->viewport()->update();
}

void SearchController::wordListMenu(const QPoint &pos)
{
    // An empty list shows no menu.
    if (wordModel_->rowCount() == 0)
        return;
    const QModelIndex index = wordList_->indexAt(pos);
    // A right-click selects the row under the pointer, so the menu works on that row.
    if (index.isValid())
        wordList_->setCurrentIndex(index);
    QMenu m(window());
    m.setObjectName(QStringLiteral("mnListWord"));
    QAction *del = addNamedAction(m, "mnLW(0)", QStringLiteral("Elimina dal dizionario"));
    QAction *save = addNamedAction(m, "mnLW(1)", QStringLiteral("Salva lista..."));
    QAction *copy = addNamedAction(m, "mnLW(2)", QStringLiteral("Copia lista"));
    const Variant t = editor_->doc().PuzzleType;
    const QString entry = wordList_->currentIndex().data().toString();
    // Deleting is off for digits-only variants and for entries that end with the » mark.
    del->setEnabled(dictionaryReady_ && wordList_->currentIndex().isValid() && !traitsOf(t).digitsOnly &&
                    !entry.endsWith(QChar(0x00BB)));
    connect(del, &QAction::triggered, this, &SearchController::deleteListedWord);
    connect(save, &QAction::triggered, this, [this] { saveWordList(); });
    connect(copy, &QAction::triggered, this, &SearchController::copyWordList);
    // The word functions of the entry, in the small word window.
    QString word = entry.trimmed();
    // The word is the text before the first space, with » and tabs removed; with no space, indexOf
    // is -1 and left keeps the whole text.
    word = word.left(word.indexOf(QLatin1Char(' '))).remove(QChar(0x00BB)).remove(QLatin1Char('\t'));
    main_.fill()->addWordListItems(m);
    m.addSeparator();
    main_.spelling()->addWordFunctionItems(m, word, true);
    m.exec(wordList_->viewport()->mapToGlobal(pos));
}

void SearchController::deleteListedWord()
{
    const QModelIndex index = wordList_->currentIndex();
    if (!index.isValid())
        return;
    QString word = index.data().toString().trimmed();
    const qsizetype tab = word.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        word = word.left(tab + 1);
    const qsizetype space = word.indexOf(QLatin1Char(' '));
    if (space >= 0)
        word = word.left(space);
    // The row is removed only when the dictionary deletion succeeds. The dictionary is then
    // flagged as changed, so the exit question offers to save it.
    if (!DeleteWord(word))
        return;
    wordModel_->removeRow(index.row());
    dictionaryState().DictionaryChanged = true;
    main_.setStatusMessage(QString::number(wordModel_->rowCount()) + QLatin1Char(' ') + Msg(1037));
    main_.refreshStatus();
}

bool SearchController::saveWordList(const QString &givenPath)
{
    QString path = givenPath;
    if (path.isEmpty())
        path = QFileDialog::getSaveFileName(window(), QStringLiteral("Salva lista"), QStringLiteral("*.txt"),
                                            QStringLiteral("File testo (*.txt)"));
    // A path shorter than four characters, including the empty one from a cancelled dialog, saves
    // nothing.
    if (path.size() < 4)
        return false;
    QByteArray bytes;
    for (const QString &w : wordModel_->stringList())
        bytes += toAnsi(w) + "\r\n";
    QString error;
    if (!AtomicFile::writeAll(path, bytes, &error)) {
        QMessageBox::critical(window(), programTitle(), error);
        return false;
    }
    return true;
}

void SearchController::copyWordList()
{
    QString text = wordModel_->stringList().join(QStringLiteral("\r\n"));
    // The text is capped at 1,048,576 characters and then cut back to the last whole line, so no
    // word is copied in part.
    if (text.size() > 1048576) {
        text.truncate(1048576);
        const qsizetype cut = text.lastIndexOf(QStringLiteral("\r\n"));
        if (cut > 0)
            text.truncate(cut);
    }
    QGuiApplication::clipboard()->setText(text);
}

bool SearchController::askSaveDictionary()
{
    // Returning true lets the exit go on when nothing needs saving or the user declines; false
    // means the save failed.
    if (!AskSaveDictionary())
        return true;
    const auto answer = QMessageBox::question(window(), programTitle(), Msg(1058), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return true;
    // The window is hidden and the events pumped before the save runs.
    main_.hide();
    pumpEvents();
    const auto r = SaveChangedDictionary();
    if (!r.ok)
        QMessageBox::critical(nullptr, QStringLiteral("Save"), r.error);
    return r.ok;
}

void SearchController::cmdNewTerms()
{
    // The scan is refused with warning 1003 while a dictionary is loading.
    if (dictionaryLoading_) {
        main_.warning(1003);
        return;
    }
    const Variant t = editor_->doc().PuzzleType;
    if (!traitsOf(t).dictionaryWords)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList words = gridWords(editor_->doc().CellGrid, false);
    newWords_->clear();
    main_.setStatusMessage(QString());
    if (!words.isEmpty()) {
        if (!action(Cmd::ShowListBar)->isChecked())
            action(Cmd::ShowListBar)->setChecked(true);
        main_.showSidePage(0);
        action(Cmd::ShowNewWords)->setChecked(true);
        stopRequested_ = false;
        showRunButton(false);
        // Both new-terms commands are disabled during the scan, so it cannot be started again
        // while it runs.
        action(Cmd::NewTerms)->setEnabled(false);
        action(Cmd::ToolNewTerms)->setEnabled(false);
        WorkHooks hooks = workHooks();
        // Without a ready dictionary, the scan gets no store to check the grid's words against.
        const QStringList found = ScanForNewWord(words, dictionaryReady_ ? &dictionaryStore() : nullptr, hooks);
        stopRequested_ = false;
        newWords_->addItems(found);
        action(Cmd::NewTerms)->setEnabled(true);
        action(Cmd::ToolNewTerms)->setEnabled(true);
        main_.statusPanes()->hideProgress();
        showRunButton(true);
    }
    // An empty result shows message 1005 as a single row, which hasNewWords treats as no words.
    if (newWords_->count() == 0)
        newWords_->addItem(Msg(1005));
    else
        main_.setStatusMessage(QString::number(newWords_->count()) + QLatin1Char(' ') + Msg(1006));
    QApplication::restoreOverrideCursor();
    main_.refreshStatus();
}

bool SearchController::hasNewWords() const
{
    return newWords_->count() > 0 && newWords_->item(0)->text() != Msg(1005);
}

void SearchController::addNewWords(bool selectedOnly)
{
    if (!hasNewWords())
        return;
    DictionaryState &st = dictionaryState();
    // Rows are visited from the end, so taking one out does not shift the rows still to visit.
    for (int i = newWords_->count() - 1; i >= 0; --i) {
        QListWidgetItem *item = newWords_->item(i);
        if (selectedOnly && !item->isSelected())
            continue;
        // Words are added in lower case, and the shared count and changed flag grow with each one.
        AddWord(item->text().toLower());
        delete newWords_->takeItem(i);
        ++st.WordCount;
        st.DictionaryChanged = true;
    }
    afterNewWordsChange();
}

void SearchController::afterNewWordsChange()
{
    // The status shows the words left, or clears when none remain; the beep confirms the change.
    main_.setStatusMessage(newWords_->count() == 0
                                 ? QString()
                                 : QString::number(newWords_->count()) + QLatin1Char(' ') + Msg(1006));
    QApplication::beep();
    main_.refreshStatus();
}

void SearchController::newWordsMenu(const QPoint &pos)
{
    QMenu m(window());
    m.setObjectName(QStringLiteral("mn_new"));
    auto add = [&](const char *name, const QString &text) { return addNamedAction(m, name, text); };
    QAction *all = add("mnNew(0)", QStringLiteral("Aggiungi termini"));
    QAction *sel = add("mnNew(1)", QStringLiteral("Aggiungi selezione"));
    QAction *clear = add("mnNew(2)", QStringLiteral("Cancella"));
    QAction *close = add("mnNew(3)", QStringLiteral("Chiudi"));
    all->setEnabled(hasNewWords());
    sel->setEnabled(hasNewWords() && !newWords_->selectedItems().isEmpty());
    clear->setEnabled(newWords_->count() > 0);
    connect(all, &QAction::triggered, this, [this] { addNewWords(false); });
    connect(sel, &QAction::triggered, this, [this] { addNewWords(true); });
    connect(clear, &QAction::triggered, this, [this] {
        newWords_->clear();
        afterNewWordsChange();
    });
    connect(close, &QAction::triggered, this, [this] {
        action(Cmd::ShowNewWords)->setChecked(false);
        main_.refreshStatus();
    });
    m.exec(newWords_->viewport()->mapToGlobal(pos));
}

void SearchController::onNewWordClicked(QListWidgetItem *item)
{
    if (!item || !hasNewWords())
        return;
    GridRun run;
    // The grid is searched in upper case. The run's 1-based position becomes the cursor's 0-based
    // one, and values below 1 land on 0.
    if (findWordInGrid(editor_->doc().CellGrid, item->text().toUpper(), &run))
        editor_->MuoviPunto(std::max(1, run.col) - 1, std::max(1, run.row) - 1, run.dir, 1);
    workArea_->viewport()->update();
}




namespace {


// The items of "Funzioni": index = position in the menu.
struct FunctionItem
{
    int index;
    const char *caption;
};
// Positions 5, 9 and 18 onward have no item. The gaps become named separators in installWordGames,
// and refreshFunctionMenu finds them by those names.
constexpr FunctionItem kFunctionItems[] = {
    {0, "Anagrammi 1"},
    {1, "Combinazioni"},
    {2, "Contenute"},
    {3, "Contenitori"},
    {4, "Cambio lettera"},
    {6, "Sinonimi   (Word)"},
    {7, "Contrari   (Word)"},
    {8, "Suggerimenti   (MSWord)"},
    {10, "Palindromi"},
    {11, "PanVocali"},
    {12, "Anagrammi 2..."},
    {13, "Antipodi"},
    {14, "Bifronti..."},
    {15, "Tutte le combinazioni"},
    {16, "Per Lunghezza"},
    {17, "Uniche"},
};
// The hidden text commands that follow the items.
constexpr int kCopy = 18, kPaste = 19, kDelete = 20;

QString functionName(int index)
{
    return commandKey(Cmd::WordFunction, index);
}

// Only ASCII digits, up to nine of them, are accepted, so toInt cannot overflow (999,999,999 fits
// in an int). A sign or an empty text gives false.
bool isWholeNumber(const QString &t, int *value)
{
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (QChar c : t)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    *value = t.toInt();
    return true;
}

} // namespace

void SearchController::installWordGames()
{
    QMenu *m = menu(Cmd::MenuFunctions);
    m->setToolTipsVisible(true);
    int next = 0;
    for (const FunctionItem &item : kFunctionItems) {
        // A separator named after each skipped position keeps the menu's positions equal to the
        // indexes; after item 4, item 6 adds a separator for 5.
        for (; next < item.index; ++next)
            m->addSeparator()->setObjectName(functionName(next));
        QAction *a = commands().addMember(Cmd::WordFunction, item.index, QString::fromUtf8(item.caption));
        connect(a, &QAction::triggered, this, [this, i = item.index] { runFunction(i); });
        next = item.index + 1;
    }
    // Hidden: the pop-ups of the text boxes take their captions from them.
    const char *textCommands[] = {"Copia", "Incolla", "Elimina"};
    // Indexes 18 to 20 only hold captions for the text pop-ups and stay hidden.
    for (int i = kCopy; i <= kDelete; ++i)
        commands().addMember(Cmd::WordFunction, i, QString::fromLatin1(textCommands[i - kCopy]))->setVisible(false);
    connect(m, &QMenu::aboutToShow, this, &SearchController::refreshFunctionMenu);
    if (auto *button = main_.findChild<QToolButton *>(QStringLiteral("CmdFunction"))) {
        button->setEnabled(true);
        // The Funzioni button opens the same menu just below itself.
        connect(button, &QToolButton::clicked, this, [m, button] {
            m->popup(button->mapToGlobal(QPoint(0, button->height())));
        });
    }

    // The search box's own pop-up.
    searchBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(searchBox_, &QLineEdit::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The selection as it was when the pop-up was asked for: the box may
        // lose it while the pop-up has the focus.
        const int selStart = searchBox_->selectionStart();
        const int selLength = int(searchBox_->selectedText().size());
        QMenu p(window());
        p.setObjectName(QStringLiteral("mnf"));
        p.setToolTipsVisible(true);
        // The word functions for the selection, or the whole text.
        main_.spelling()->addWordFunctionItems(p, selLength > 0 ? searchBox_->selectedText() : searchBox_->text(), true);
        p.addSeparator();
        for (int i = kCopy; i <= kDelete; ++i) {
            QAction *a = p.addAction(action(Cmd::WordFunction, i)->text());
            a->setObjectName(QStringLiteral("mnf(%1)").arg(i - kCopy + 4));
            // The pop-up's items are named mnf(4) to mnf(6). Paste needs text on the clipboard;
            // Copy and Delete need text in the box.
            a->setEnabled(i == kPaste ? !QGuiApplication::clipboard()->text().isEmpty()
                                      : !searchBox_->text().isEmpty());
            connect(a, &QAction::triggered, this, [this, i, selStart, selLength] {
                // The saved selection is put back before the command runs.
                if (selLength > 0)
                    searchBox_->setSelection(selStart, selLength);
                textCommand(i, searchBox_);
            });
        }
        p.exec(searchBox_->mapToGlobal(pos));
    });

    // Dizionari.
    connect(action(Cmd::ChangeDictionary), &QAction::triggered, this, [this] { openThemeDialog(0); });
    connect(action(Cmd::ChangeTheme), &QAction::triggered, this, [this] { openThemeDialog(1); });
    QAction *only = action(Cmd::ThemeOnly);
    connect(only, &QAction::triggered, this, [only](bool on) {
        DictionaryState &st = dictionaryState();
        // Theme-only stays on only while a theme is chosen, and the check mark is reset to match.
        st.OnlyTheme = on && !st.ThemePath.isEmpty();
        only->setChecked(st.OnlyTheme);
    });
    connect(menu(Cmd::MenuDictionaries), &QMenu::aboutToShow, this, [only] {
        const DictionaryState &st = dictionaryState();
        only->setEnabled(!st.ThemePath.isEmpty());
        only->setChecked(st.OnlyTheme);
    });
    only->setEnabled(false);
}

void SearchController::refreshFunctionMenu()
{
    const QString text = searchBox_->text().trimmed();
    const bool kakuro = editor_->doc().PuzzleType == Variant::Kakuro;
    const bool loaded = dictionaryReady_;
    auto has = [&text](const char *marks) {
        for (const char *c = marks; *c; ++c)
            if (text.contains(QLatin1Char(*c)))
                return true;
        return false;
    };
    int number = 0;
    const bool isNumber = isWholeNumber(text, &number);
    // Letters means non-empty text that is not a number, has none of the pattern marks and can be
    // searched in a loaded dictionary.
    const bool letters = !text.isEmpty() && !isNumber && !has("@#<?*!=") && loaded; // "A"
    for (const FunctionItem &item : kFunctionItems) {
        QAction *a = action(Cmd::WordFunction, item.index);
        // Kakuro shows only items 15 to 17; the other variants show only the items below 15.
        a->setVisible(kakuro == (item.index >= 15));
        switch (item.index) {
        case 0: case 2: case 3: case 4:
            a->setEnabled(letters);
            break;
        case 1:
            a->setEnabled(loaded && text.size() > 1 && !has("@#<?*!=[]()_") && !text.contains(u'§'));
            break;
        case 6: case 7: case 8:
            a->setEnabled(main_.spelling()->wordFunctionAllowed(item.index - 6, text));
            break;
        case 15:
            // Item 15 needs a whole number from 3 to 45; items 16 and 17 need one from 2 to 9.
            a->setEnabled(isNumber && number >= 3 && number <= 45);
            break;
        case 16: case 17:
            a->setEnabled(isNumber && number >= 2 && number <= 9);
            break;
        default:
            a->setEnabled(loaded);
            break;
        }
    }
    // The separators at 5 and 9 sit among the word items, so Kakuro hides them too.
    for (int sep : {5, 9})
        if (QAction *s = menu(Cmd::MenuFunctions)->findChild<QAction *>(functionName(sep)))
            s->setVisible(!kakuro);
}

void SearchController::runFunction(int index)
{
    main_.spelling()->closeWordResults();
    // Before any command: the word list on the side panel, not stopped.
    if (main_.sidePage() != 0) {
        main_.showSidePage(0);
        stopRequested_ = false;
    }
    QString text = searchBox_->text().trimmed();
    // Items 6 to 8 go to the spelling controller, which puts its results in the word list.
    if (index >= 6 && index <= 8) {
        main_.spelling()->wordFunction(index - 6, text, false); // results in the word list
        return;
    }
    int number = 0;
    // Text that is not a whole number is cut to its letters, so for item 0 "l'amico" searches
    // "lamico=". The added mark tells the search which game to play.
    if (!text.isEmpty() && !isWholeNumber(text, &number))
        text = strippedLetters(text, false); // letters only: "l'amico" is "lamico"
    switch (index) {
    case 0: runGameSearch(text + QLatin1Char('=')); break;
    case 1: runGameSearch(text + QLatin1Char('!')); break;
    case 2: runGameSearch(text + QLatin1Char('_')); break;
    case 3: runGameSearch(text + QChar(u'§')); break;
    case 4: runGameSearch(QStringLiteral("<>") + text); break;
    case 10:
        // Palindromes and pan-vowel words ignore the box and search a fixed pattern.
        searchBox_->clear();
        runGameSearch(QStringLiteral("&palindromi&"));
        break;
    case 11:
        searchBox_->clear();
        runGameSearch(QStringLiteral("&panvocali&"));
        break;
    case 12: case 13: case 14: {
        const ClassMode mode = index == 12 ? ClassMode::Anagrams : index == 13 ? ClassMode::Antipodes : ClassMode::Reversals;
        QString caption = action(Cmd::WordFunction, index)->text();
        caption.remove(QLatin1Char('&'));
        runClassesCommand(int(mode), caption);
        break;
    }
    // number comes from isWholeNumber; these items are enabled only when the text is such a
    // number.
    case 15: kakuroFunction(QString::number(number)); break;
    case 16: kakuroFunction(QString::number(number) + QLatin1Char('=')); break;
    case 17: kakuroFunction(QString::number(number) + QLatin1Char('?')); break;
    default: break;
    }
}

void SearchController::runGameSearch(const QString &pattern)
{
    // A game search needs the dictionary and gets the same run and stop handling as Run.
    if (searchBusy() || !dictionaryReady_)
        return;
    stopRequested_ = false;
    showRunButton(false);
    pumpEvents();
    runSearch(pattern);
    showRunButton(true);
}

void SearchController::kakuroFunction(const QString &text)
{
    // The Kakuro combinations are the search of a Kakuro puzzle: cerca
    // hands the number to the combination search.
    stopRequested_ = false;
    showRunButton(false);
    pumpEvents();
    runSearch(text);
    showRunButton(true);
}

void SearchController::runClassesCommand(int mode, const QString &caption)
{
    if (searchBusy() || !dictionaryReady_)
        return;
    stopRequested_ = false;
    showRunButton(false);
    // The old list is emptied at the start, and only a listed result fills it again.
    wordModel_->setStringList({});
    pumpEvents();
    SearchContext ctx = SearchContext::fromProgram();
    ctx.puzzleType = editor_->doc().PuzzleType;
    ctx.hooks = workHooks();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SearchResult r = runAnagramClasses(ClassMode(mode), searchBox_->text().trimmed(), ctx, caption);
    QApplication::restoreOverrideCursor();
    main_.statusPanes()->hideProgress();
    if (r.outcome == SearchOutcome::Listed) {
        wordModel_->setStringList(r.items);
        wordList_->scrollToTop();
        main_.setStatusMessage(r.status);
    }
    // The stop flag is cleared again, so a stop pressed during this run does not affect the next
    // one.
    stopRequested_ = false;
    showRunButton(true);
    main_.refreshStatus();
}

void SearchController::textCommand(int command, QWidget *target)
{
    // "Copia" takes the selection, or the whole text; "Incolla" replaces
    // the selection; "Elimina" deletes it.
    auto *box = qobject_cast<QLineEdit *>(target);
    // Targets other than a line edit are ignored.
    if (!box)
        return;
    QClipboard *clip = QGuiApplication::clipboard();
    if (command == kCopy)
        clip->setText(box->hasSelectedText() ? box->selectedText() : box->text());
    else if (command == kPaste)
        box->insert(clip->text());
    else if (box->hasSelectedText())
        box->del();
}

void SearchController::openThemeDialog(int page)
{
    // The dialog is refused with warning 1003 during a load, and with a beep while a search reads
    // the stores.
    if (dictionaryLoading_ || dictionaryState().DictionaryLoading) {
        main_.warning(1003);
        return;
    }
    if (searchBusy()) {
        QApplication::beep(); // a word game is reading the stores
        return;
    }
    ThemeDialogHooks hooks;
    // The dialog reaches the dictionaries only through these callbacks; saving asks over the modal
    // dialog and leaves the main window in place.
    hooks.askSaveDictionary = [this] {
        // As at exit, but over the dialog and with the window left in place.
        if (!AskSaveDictionary())
            return;
        QWidget *over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window();
        if (QMessageBox::question(over, programTitle(), Msg(1058), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        const auto r = SaveChangedDictionary();
        if (!r.ok)
            QMessageBox::critical(over, QStringLiteral("Save"), r.error);
    };
    hooks.workHooks = [this] {
        WorkHooks h = workHooks();
        h.stop = nullptr; // reading is not stopped by the search's button
        return h;
    };
    hooks.dictionaryLoading = [this](bool on) {
        dictionaryLoading_ = on;
        main_.refreshStatus();
    };
    hooks.dictionaryChanged = [this] {
        main_.statusPanes()->hideProgress();
        dictionaryReady_ = dictionaryState().NewLoadDict;
        refreshSearchCommands();
        main_.refreshStatus();
    };
    hooks.showHelp = [this](int topic) { main_.showHelp(topic); };
    // Always-on-top is switched off while the dialog is open and back on after it closes.
    const bool onTop = action(Cmd::OnTop)->isChecked();
    if (onTop)
        main_.setOnTop(false);
    FrmTheme dlg(hooks, window());
    dlg.setWindowModality(Qt::WindowModal); // the help window stays usable
    dlg.showPage(page);
    dlg.exec();
    if (onTop)
        main_.setOnTop(true);
    // The dialog may have loaded other words or changed the theme, so readiness and theme-only are
    // read again from the shared state.
    dictionaryReady_ = dictionaryState().NewLoadDict;
    action(Cmd::ThemeOnly)->setChecked(dictionaryState().OnlyTheme);
    refreshSearchCommands();
    main_.refreshStatus();
}

} // namespace tessaro
