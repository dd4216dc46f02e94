// The new-terms scan of FrmMain: the grid's words that the dictionary lacks,
// listed in the side panel's new-words list, from which they are added.

#include "frmmain.h"
#include "uihelpers.h"
#include "statusbar.h"
#include "workarea.h"
#include "core/messages.h"
#include "grid/editor.h"
#include "puzzles/gridwords.h"
#include "placement/newterms.h"
#include "puzzles/variants.h"
#include "words/dictionary.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>

namespace tessaro {

// Returns the widget that cmdNewTerms fills and that the menu and click handlers in this file read
// and edit.
QListWidget *FrmMain::newWordList() const
{
    return listNewWord_;
}

// Fills listNewWord_ with the words ScanForNewWord returns for the grid's words. When the grid has
// no words, or none is new, the list ends with one entry whose text is Msg(1005), and hasNewWords
// treats that entry as no words.
void FrmMain::cmdNewTerms()
{
    // Refused while loadDictionary is running (it sets and clears this flag); the list is left as
    // it was.
    if (DictionaryLoading) {
        warning(1003);
        return;
    }
    const Variant t = editor_->doc().PuzzleType;
    // Variants whose traits lack dictionaryWords return before the wait cursor is set, so no
    // restore is owed on this path.
    if (!traitsOf(t).dictionaryWords)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList words = gridWords(editor_->doc().CellGrid, false);
    listNewWord_->clear();
    statusMessage_.clear();
    if (!words.isEmpty()) {
        if (!action(Cmd::ShowListBar)->isChecked())
            action(Cmd::ShowListBar)->setChecked(true);
        cmdSidePage(0);
        action(Cmd::ShowNewWords)->setChecked(true);
        // The flag is cleared before the scan so an earlier stop does not cut it short, and again
        // after it so a stop pressed during it does not carry into the next run; workHooks hands
        // the scan a pointer to this same flag.
        stopRequested_ = false;
        showRunButton(false);
        // Both entries of the command stay disabled while the scan runs, because the yield hook
        // processes events and a click could otherwise start a second scan inside the first.
        action(Cmd::NewTerms)->setEnabled(false);
        action(Cmd::ToolNewTerms)->setEnabled(false);
        WorkHooks hooks = workHooks();
        // Without a loaded dictionary the scan is given a null store instead of dictionaryStore().
        const QStringList found = ScanForNewWord(words, NewLoadDict ? &dictionaryStore() : nullptr, hooks);
        stopRequested_ = false;
        listNewWord_->addItems(found);
        action(Cmd::NewTerms)->setEnabled(true);
        action(Cmd::ToolNewTerms)->setEnabled(true);
        status_->hideProgress();
        showRunButton(true);
    }
    // Tested after the branch, so an empty grid also gets the Msg(1005) entry; with 7 words found
    // the status reads "7 " followed by Msg(1006).
    if (listNewWord_->count() == 0)
        listNewWord_->addItem(Msg(1005));
    else
        statusMessage_ = QString::number(listNewWord_->count()) + QLatin1Char(' ') + Msg(1006);
    QApplication::restoreOverrideCursor();
    refreshStatus();
}

bool FrmMain::hasNewWords() const
{
    // Only the first item is compared, because the Msg(1005) entry is only added to an empty list.
    return listNewWord_->count() > 0 && listNewWord_->item(0)->text() != Msg(1005);
}

void FrmMain::addNewWords(bool selectedOnly)
{
    if (!hasNewWords())
        return;
    DictionaryState &st = dictionaryState();
    // Walks from the last row down because takeItem shifts the rows after i; going upward keeps
    // every index still to visit valid.
    for (int i = listNewWord_->count() - 1; i >= 0; --i) {
        QListWidgetItem *item = listNewWord_->item(i);
        if (selectedOnly && !item->isSelected())
            continue;
        // Each word is lower-cased, then added; every added row also increments WordCount and
        // marks the dictionary changed.
        AddWord(item->text().toLower());
        delete listNewWord_->takeItem(i);
        ++st.WordCount;
        st.DictionaryChanged = true;
    }
    afterNewWordsChange();
}

void FrmMain::afterNewWordsChange()
{
    // After adding only the selection, the unselected rows remain and their count is shown; an
    // emptied list clears the message.
    statusMessage_ = listNewWord_->count() == 0
                                 ? QString()
                                 : QString::number(listNewWord_->count()) + QLatin1Char(' ') + Msg(1006);
    QApplication::beep();
    refreshStatus();
}

void FrmMain::newWordsMenu(const QPoint &pos)
{
    QMenu m(this);
    m.setObjectName(QStringLiteral("mn_new"));
    auto add = [&](const char *name, const QString &text) { return addNamedAction(m, name, text); };
    QAction *all = add("mnNew(0)", QStringLiteral("Aggiungi termini"));
    QAction *sel = add("mnNew(1)", QStringLiteral("Aggiungi selezione"));
    QAction *clear = add("mnNew(2)", QStringLiteral("Cancella"));
    QAction *close = add("mnNew(3)", QStringLiteral("Chiudi"));
    all->setEnabled(hasNewWords());
    // Adding the selection needs real words and at least one selected row; clearing is allowed
    // even when only the Msg(1005) entry is shown.
    sel->setEnabled(hasNewWords() && !listNewWord_->selectedItems().isEmpty());
    clear->setEnabled(listNewWord_->count() > 0);
    connect(all, &QAction::triggered, this, [this] { addNewWords(false); });
    connect(sel, &QAction::triggered, this, [this] { addNewWords(true); });
    connect(clear, &QAction::triggered, this, [this] {
        listNewWord_->clear();
        afterNewWordsChange();
    });
    // Closing only unchecks the panel's action; the list keeps its rows.
    connect(close, &QAction::triggered, this, [this] {
        action(Cmd::ShowNewWords)->setChecked(false);
        refreshStatus();
    });
    m.exec(listNewWord_->viewport()->mapToGlobal(pos));
}

void FrmMain::onNewWordClicked(QListWidgetItem *item)
{
    if (!item || !hasNewWords())
        return;
    GridRun run;
    // The word is looked up in upper case; run.col and run.row are clamped to at least 1 before
    // the minus one, so a zero never yields -1 for MuoviPunto.
    if (findWordInGrid(editor_->doc().CellGrid, item->text().toUpper(), &run))
        editor_->MuoviPunto(std::max(1, run.col) - 1, std::max(1, run.row) - 1, run.dir, 1);
    workArea_->viewport()->update();
}

} // namespace tessaro
