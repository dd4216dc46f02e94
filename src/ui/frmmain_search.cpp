// The search side of FrmMain: the dictionary loaded at start-up, the search
// box with its run and stop buttons, the word list and its pop-up menu, the
// search from the slot at the cursor, and the dictionary question at exit.

#include "clueselection.h"
#include "frmmain.h"
#include "core/atomicfile.h"
#include "uihelpers.h"
#include "statusbar.h"
#include "workarea.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/textutil.h"
#include "grid/editor.h"
#include "puzzles/numbering.h"
#include "puzzles/variants.h"
#include "words/dictionary.h"
#include "words/search.h"
#include "words/slotpattern.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QStringListModel>
#include <QToolBar>
#include <QToolButton>

namespace tessaro {

namespace {
// Runs pending events for at most 20 ms; serves as the yield hook, so the window repaints during
// long work and a Stop click can reach stopRequested_.
void pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

// Accepts what runButtonAvailable accepts; otherwise only letters, digits, spaces and apostrophes
// pass, so "l'ape 2" runs while "ca*" runs only if runButtonAvailable took it.
bool FrmMain::canRunSearch(const QString &text)
{
    // Plain letters search the words that begin with them ("cas" lists
    // casa, casale, ...), so they run as well as the wildcard patterns.
    const QString t = text.trimmed();
    if (runButtonAvailable(t))
        return true;
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!(c.isLetter() || c == QLatin1Char(' ') || c == QLatin1Char('\'') || c.isDigit()))
            return false;
    return true;
}

// The stop hook points at stopRequested_, so pressStop, reached through yield's event processing,
// is seen by the running work at its next check.
WorkHooks FrmMain::workHooks()
{
    WorkHooks h;
    h.progress = [this](qint64 value, qint64 total) { status_->setProgress(value, total); };
    h.yield = pumpEvents;
    h.stop = &stopRequested_;
    return h;
}

bool FrmMain::loadDictionary()
{
    // Both this window's flag and the shared state's are set, so cmdNewTerms and anything reading
    // the state see the load in progress.
    DictionaryLoading = true;
    dictionaryState().DictionaryLoading = true;
    refreshStatus();
    action(Cmd::ToolNewTerms)->setEnabled(false);
    WorkHooks hooks = workHooks();
    hooks.stop = nullptr; // loading is not stopped by the search's button
    const bool ok = LoadStartupDictionary(hooks);
    status_->hideProgress();
    DictionaryLoading = false;
    // NewLoadDict becomes true only when the load succeeded and the state also reports a loaded
    // dictionary; it gates search, FindWord and deletion below.
    NewLoadDict = ok && dictionaryState().NewLoadDict;
    refreshSearchCommands();
    refreshStatus();
    refreshDeadEnds(); // the grid opened before the words were there
    return NewLoadDict;
}

void FrmMain::refreshSearchCommands()
{
    const Variant t = editor_->doc().PuzzleType;
    QAction *find = action(Cmd::FindWord);
    // FindWord needs a dictionary and is off for word-search variants and Sudoku.
    find->setEnabled(NewLoadDict && !traitsOf(t).wordSearch && t != Variant::Sudoku);
    onEmptyCells(CaselleVuote(editor_->doc().CellGrid));
    // runStop_[0] is the run button; it needs both a dictionary and text that canRunSearch
    // accepts.
    runStop_[0]->setEnabled(NewLoadDict && canRunSearch(textFilter_->text()));
}

// The toolbar shows either the run or the stop action, matched by object name; the stop button is
// enabled exactly when run is hidden.
void FrmMain::showRunButton(bool run)
{
    for (QAction *a : toolBar_->actions()) {
        if (a->objectName() == QLatin1String("CmdRunStopItem(0)"))
            a->setVisible(run);
        else if (a->objectName() == QLatin1String("CmdRunStopItem(1)"))
            a->setVisible(!run);
    }
    runStop_[1]->setEnabled(!run);
}

// Word search, Sudoku and Kakuro are handled before the dictionary check, since they do not use
// it.
void FrmMain::pressRun()
{
    const Variant t = editor_->doc().PuzzleType;
    if (traitsOf(t).wordSearch) {
        runWordSearch();
        return;
    }
    if (t == Variant::Sudoku)
        return;
    if (t == Variant::Kakuro) {
        // Digit combinations need no dictionary.
        if (!textFilter_->text().trimmed().isEmpty())
            runSearch(textFilter_->text().trimmed());
        return;
    }
    if (!NewLoadDict)
        return;
    stopRequested_ = false;
    showRunButton(false);
    // Events are pumped so the stop button is drawn before the blocking search begins.
    pumpEvents();
    const QString text = textFilter_->text().trimmed();
    if (canRunSearch(text))
        runSearch(text);
    // The run button returns whatever the search's outcome.
    showRunButton(true);
}

// Only sets the flag; the running work stops when it next reads it through the hooks.
void FrmMain::pressStop()
{
    stopRequested_ = true;
    action(Cmd::ToolFind)->setEnabled(true);
    showRunButton(true);
}

void FrmMain::runSearch(const QString &pattern)
{
    // Guards against re-entry, since cerca's yield hook runs events that can request another
    // search.
    if (searchBusy() || clueSelection_->guarded())
        return;
    SearchContext ctx = SearchContext::fromProgram();
    ctx.puzzleType = editor_->doc().PuzzleType;
    ctx.hooks = workHooks();
    statusMessage_ = Msg(1064);
    refreshStatus();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SearchResult r = cerca(pattern, ctx);
    QApplication::restoreOverrideCursor();
    status_->hideProgress();
    switch (r.outcome) {
    case SearchOutcome::Listed:
        wordModel_->setStringList(r.items);
        listWord_->scrollToTop();
        statusMessage_ = r.status;
        if (!r.errorText.isEmpty()) {
            refreshStatus();
            // The status is refreshed before the modal box, so the new list's status shows behind
            // it.
            QMessageBox::critical(this, r.errorTitle.isEmpty() ? programTitle() : r.errorTitle, r.errorText);
        }
        break;
    case SearchOutcome::InvalidPattern:
    case SearchOutcome::InvalidRange:
        if (r.listCleared)
            wordModel_->setStringList({});
        statusMessage_.clear();
        QMessageBox::critical(this, QStringLiteral("Search function"),
                              Msg(r.outcome == SearchOutcome::InvalidPattern ? 1017 : 1063));
        break;
    case SearchOutcome::Kakuro:
        // Returns without the refresh below; runKakuroSearch sets and refreshes the status itself.
        runKakuroSearch(pattern);
        return;
    case SearchOutcome::NotRun:
        break;
    }
    refreshStatus();
}

void FrmMain::Searching(Qt::KeyboardModifiers mods)
{
    const PuzzleDocument &doc = editor_->doc();
    SlotPatternInput in;
    // The editor's cursor is 0-based and GetWord takes 1-based coordinates, hence the + 1.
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
    if (p.kind == SlotPattern::InvalidSelection) {
        statusMessage_ = Msg(1030);
        QApplication::beep();
        refreshStatus();
        return;
    }
    statusMessage_.clear();
    // The pattern is put into the search box, where pressRun reads it back, so the user sees what
    // was searched and can edit it.
    textFilter_->setText(p.pattern);
    pressRun();
    refreshStatus();
}

void FrmMain::onSearchRequested(Qt::KeyboardModifiers mods)
{
    const Variant t = editor_->doc().PuzzleType;
    if (traitsOf(t).wordSearch || t == Variant::Sudoku)
        return;
    if (t == Variant::Kakuro) {
        if (editor_->doc().PlayMode)
            cmdSuggerisci();
        else
            kakuroSearchFromRun();
        return;
    }
    if (!NewLoadDict) {
        statusMessage_ = Msg(1004);
        refreshStatus();
        QApplication::beep();
        return;
    }
    // A request while a search runs acts as Stop and starts nothing.
    if (searchBusy()) {
        pressStop();
        workArea_->focusGrid();
        return;
    }
    // The flag set here is cleared again by pressRun before its own search starts.
    pressStop();
    pumpEvents();
    // The side panel on its search page.
    if (!action(Cmd::ShowListBar)->isChecked())
        action(Cmd::ShowListBar)->setChecked(true);
    cmdSidePage(0);
    // Checked again because pumpEvents may have let another search start.
    if (!searchBusy())
        Searching(mods);
    workArea_->focusGrid();
}

void FrmMain::onWordClicked(const QModelIndex &index)
{
    const Variant t = editor_->doc().PuzzleType;
    if (!index.isValid() || !traitsOf(t).dictionaryWords || clueSelection_->guarded())
        return;
    QString word = index.data().toString().trimmed();
    // Ctrl+click writes the word reversed.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        std::reverse(word.begin(), word.end());
    PuzzleEditor &e = *editor_;
    e.SetWord(word);
    if (t == Variant::QuadratoMagico) {
        // Row k and column k read the same.
        const GridCursor c = e.cursor;
        // The cursor is transposed and its direction swapped to write the same word in the other
        // line, then restored and moved back with kKeepDirection.
        e.cursor.x = c.y;
        e.cursor.y = c.x;
        e.cursor.dir = otherDirection(c.dir);
        e.SetWord(word);
        e.cursor = c;
        e.MuoviPunto(c.x, c.y, kKeepDirection, 1);
    }
    workArea_->viewport()->update();
}

void FrmMain::wordListMenu(const QPoint &pos)
{
    if (wordModel_->rowCount() == 0)
        return;
    const QModelIndex index = listWord_->indexAt(pos);
    // A right click selects the row under the pointer, so Delete acts on that row.
    if (index.isValid())
        listWord_->setCurrentIndex(index);
    QMenu m(this);
    m.setObjectName(QStringLiteral("mnListWord"));
    QAction *del = addNamedAction(m, "mnLW(0)", QStringLiteral("Elimina dal dizionario"));
    QAction *save = addNamedAction(m, "mnLW(1)", QStringLiteral("Salva lista..."));
    QAction *copy = addNamedAction(m, "mnLW(2)", QStringLiteral("Copia lista"));
    const Variant t = editor_->doc().PuzzleType;
    const QString entry = listWord_->currentIndex().data().toString();
    // Deletion is off for digit-only variants and for entries ending in U+00BB.
    del->setEnabled(NewLoadDict && listWord_->currentIndex().isValid() && !traitsOf(t).digitsOnly &&
                    !entry.endsWith(QChar(0x00BB)));
    connect(del, &QAction::triggered, this, &FrmMain::deleteListedWord);
    connect(save, &QAction::triggered, this, [this] { saveWordList(); });
    connect(copy, &QAction::triggered, this, &FrmMain::copyWordList);
    // The word functions of the entry, in the small word window.
    QString word = entry.trimmed();
    // Keeps the text before the first space, without U+00BB or tabs; with no space indexOf gives
    // -1 and left(-1) keeps the whole text, e.g. "casa 4" gives "casa".
    word = word.left(word.indexOf(QLatin1Char(' '))).remove(QChar(0x00BB)).remove(QLatin1Char('\t'));
    m.addSeparator();
    addWordFunctionItems(m, word, true);
    m.exec(listWord_->viewport()->mapToGlobal(pos));
}

void FrmMain::deleteListedWord()
{
    const QModelIndex index = listWord_->currentIndex();
    if (!index.isValid())
        return;
    QString word = index.data().toString().trimmed();
    const qsizetype tab = word.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        word = word.left(tab + 1);
    const qsizetype space = word.indexOf(QLatin1Char(' '));
    if (space >= 0)
        word = word.left(space);
    // The row is removed only if DeleteWord succeeds; the status then shows the remaining row
    // count.
    if (!DeleteWord(word))
        return;
    wordModel_->removeRow(index.row());
    dictionaryState().DictionaryChanged = true;
    statusMessage_ = QString::number(wordModel_->rowCount()) + QLatin1Char(' ') + Msg(1037);
    refreshStatus();
}

bool FrmMain::saveWordList(const QString &givenPath)
{
    QString path = givenPath;
    if (path.isEmpty())
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Salva lista"), QStringLiteral("*.txt"),
                                            QStringLiteral("File testo (*.txt)"));
    // Paths shorter than 4 characters, including the empty one a cancelled dialog returns, end
    // without writing.
    if (path.size() < 4)
        return false;
    QByteArray bytes;
    for (const QString &w : wordModel_->stringList())
        bytes += toAnsi(w) + "\r\n";
    QString error;
    if (!AtomicFile::writeAll(path, bytes, &error)) {
        QMessageBox::critical(this, programTitle(), error);
        return false;
    }
    return true;
}

void FrmMain::copyWordList()
{
    QString text = wordModel_->stringList().join(QStringLiteral("\r\n"));
    // The clipboard text is capped at 1048576 characters, then cut back to the last CR LF so no
    // entry is left partial; when no CR LF lies after position 0 the cap alone applies.
    if (text.size() > 1048576) {
        text.truncate(1048576);
        const qsizetype cut = text.lastIndexOf(QStringLiteral("\r\n"));
        if (cut > 0)
            text.truncate(cut);
    }
    QGuiApplication::clipboard()->setText(text);
}

bool FrmMain::askSaveDictionary()
{
    // Returns true, allowing exit, when no question is needed or the answer is No; it returns
    // false only when the save fails.
    if (!AskSaveDictionary())
        return true;
    const auto answer = QMessageBox::question(this, programTitle(), Msg(1058), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return true;
    // The window is hidden and events run before the save, so the error box below is shown with no
    // parent.
    hide();
    pumpEvents();
    const auto r = SaveChangedDictionary();
    if (!r.ok)
        QMessageBox::critical(nullptr, QStringLiteral("Save"), r.error);
    return r.ok;
}

QStringListModel *FrmMain::wordModel() const
{
    return wordModel_;
}

QListView *FrmMain::wordList() const
{
    return listWord_;
}

QLineEdit *FrmMain::searchBox() const
{
    return textFilter_;
}

} // namespace tessaro
