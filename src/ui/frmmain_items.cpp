// The item list of FrmMain's side panel: the words to hide in a word search
// (Cruci Puzzle), kept in the puzzle's first clue array, and the grid's
// words grouped by length in Intarsio and Linotipia.

#include "clueselection.h"
#include "frmitem.h"
#include "frmmain.h"
#include "searchcontroller.h"
#include "windowdialogs.h"
#include "uihelpers.h"
#include "frmrange.h"
#include "wordboxfilter.h"
#include "workarea.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/textutil.h"
#include "grid/editor.h"
#include "puzzles/gridwords.h"
#include "puzzles/numbering.h"
#include "puzzles/playmode.h"
#include "puzzles/variants.h"
#include "words/dictionary.h"
#include "words/itemlist.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessaro {

namespace {
// True for variants whose traits flag an item list. refreshItemList empties the list only for
// types where this is false and which are neither word searches nor item-placing variants.
bool usesItemList(Variant type)
{
    return traitsOf(type).itemList;
}

// Returns the rows in display order, so the widget can be compared with, or stored as, a plain
// string list. An empty widget gives an empty list.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
} // namespace

// Builds the page with the entry box above the item list, and the list takes all spare height
// (stretch 1). Enter in the box reaches addTypedItemFrom through WordBoxFilter, clicks on the list
// go to onItemClicked, right clicks go to itemListMenu, and the list also has this window as its
// event filter.
QWidget *FrmMain::createItemPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("ItemPage"));
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    textList_ = new QLineEdit(page);
    textList_->setObjectName(QStringLiteral("TextList"));
    textList_->setPlaceholderText(QStringLiteral("Input"));
    textList_->setProperty("listFont", true);
    auto *filter = new WordBoxFilter(this);
    textList_->installEventFilter(filter);
    connect(filter, &WordBoxFilter::enterPressed, this, [this] { addTypedItemFrom(textList_); });
    connect(textList_, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Red while the word is longer than the smaller side of the grid.
        const PuzzleDocument &d = editor_->doc();
        QPalette pal = textList_->palette();
        // itemLetterCount gives the length. On a 10-row, 15-column grid the limit is 10, so 11
        // letters turn the text red. Otherwise the window's normal text colour comes back.
        pal.setColor(QPalette::Text, itemLetterCount(t) > std::min(d.RowCount, d.ColCount) ? QColor(Qt::red)
                                                                                            : palette().color(QPalette::Text));
        textList_->setPalette(pal);
    });
    list1_ = new QListWidget(page);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setProperty("listFont", true);
    list1_->setContextMenuPolicy(Qt::CustomContextMenu);
    list1_->installEventFilter(this);
    connect(list1_, &QListWidget::customContextMenuRequested, this, &FrmMain::itemListMenu);
    connect(list1_, &QListWidget::itemClicked, this, &FrmMain::onItemClicked);
    l->addWidget(textList_);
    l->addWidget(list1_, 1);
    return page;
}

QListWidget *FrmMain::itemList() const
{
    return list1_;
}

QLineEdit *FrmMain::itemEntry() const
{
    return textList_;
}

// Stores the list in AcrossClues for word-search types only. An empty list is stored as a single
// empty string, so the clue array always keeps at least one entry.
void FrmMain::syncItemsToDocument()
{
    PuzzleDocument &doc = editor_->doc();
    if (!traitsOf(doc.PuzzleType).wordSearch)
        return;
    const QStringList items = texts(list1_);
    doc.AcrossClues = items.isEmpty() ? QStringList{QString()} : items;
}

// The type picks the source. Word searches fill from the document, and item-placing variants in
// design regrab the grid words. Types without an item list are emptied, and other types keep what
// they show.
void FrmMain::refreshItemList()
{
    const PuzzleDocument &doc = editor_->doc();
    const Variant t = doc.PuzzleType;
    // While the guard lives, onItemClicked and checkItemLengths see guarded() and do nothing. This
    // keeps the rebuild below from acting as user input.
    const ClueSelection::Guard guard(*clueSelection_);
    if (traitsOf(t).wordSearch) {
        // In play the list holds the words to find, in design the words to hide.
        QStringList items;
        // In design, blank clues are skipped, so the single empty string left by
        // syncItemsToDocument never shows as a row.
        if (doc.PlayMode)
            items = playWordList(doc.WordSearchText);
        else
            for (const QString &s : doc.AcrossClues)
                if (!s.trimmed().isEmpty())
                    items << s;
        // Rebuilds only when the contents differ, so an unchanged list keeps its current row and
        // scroll position.
        if (texts(list1_) != items) {
            list1_->clear();
            list1_->addItems(items);
        }
    } else if (placesItems(t) && !doc.PlayMode) {
        GrabWords();
    } else if (!usesItemList(t)) {
        list1_->clear();
    }
    // The entry box is shown only while designing a word search.
    textList_->setVisible(traitsOf(t).wordSearch && !doc.PlayMode);
}

// Fills the list from groupWordsByLength. A row that starts with a tab is a word, and any other
// row is a length header. Headers are shown bold and carry true under Qt::UserRole, which
// onItemClicked skips and SelectList matches in play.
void FrmMain::GrabWords()
{
    // The grid's words, grouped by length under their headers.
    const QStringList entries = groupWordsByLength(gridWords(editor_->wordSource(), true));
    if (texts(list1_) == entries)
        return;
    list1_->clear();
    for (const QString &e : entries) {
        auto *item = new QListWidgetItem(e, list1_);
        if (!e.startsWith(QLatin1Char('\t'))) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setData(Qt::UserRole, true); // header
        }
    }
}

// Works on a copy of the list, with the larger grid side as the limit. Ignored leaves everything
// as is. Refused beeps and clears the box. Duplicate selects the existing row (r.index) and
// selects the typed text. Added reloads the list from the changed copy, stores it and marks the
// document changed.
void FrmMain::addTypedItemFrom(QLineEdit *box)
{
    PuzzleDocument &doc = editor_->doc();
    if (!traitsOf(doc.PuzzleType).wordSearch)
        return;
    QStringList items = texts(list1_);
    const TypedWordResult r = addTypedItem(items, box->text(), std::max(doc.RowCount, doc.ColCount),
                                           doc.ClueProtection, doc.WordSearchText);
    switch (r.kind) {
    case TypedWordResult::Ignored:
        return;
    case TypedWordResult::Refused:
        QApplication::beep();
        box->clear();
        return;
    case TypedWordResult::Duplicate:
        list1_->setCurrentRow(r.index);
        box->selectAll();
        QApplication::beep();
        break;
    case TypedWordResult::Added:
        list1_->clear();
        list1_->addItems(items);
        list1_->setCurrentRow(r.index);
        syncItemsToDocument();
        editor_->setDirty(true);
        box->clear();
        break;
    }
    // Duplicate and Added both reach this point: the open item window reloads and the count goes
    // to the status message, for example "12  Item".
    if (itemWindow_ && itemWindow_->isVisible())
        itemWindow_->load();
    statusMessage_ = QString::number(list1_->count()) + QStringLiteral("  Item");
    refreshStatus();
}

// Acts only in the design of a word search with a current row. Afterwards the row above becomes
// current, or row 0 when the first row was deleted.
void FrmMain::deleteSelectedItem()
{
    PuzzleDocument &doc = editor_->doc();
    const int row = list1_->currentRow();
    if (!traitsOf(doc.PuzzleType).wordSearch || doc.PlayMode || row < 0)
        return;
    const QString word = list1_->item(row)->text();
    delete list1_->takeItem(row);
    list1_->setCurrentRow(std::max(0, row - 1));
    // When the word also had a line in WordSearchText, that line goes too; the open item window
    // reloads and a short beep signals it.
    if (removeSearchTextLine(doc.WordSearchText, word)) {
        if (itemWindow_ && itemWindow_->isVisible())
            itemWindow_->load();
        beep(1000, 50);
    }
    syncItemsToDocument();
    editor_->setDirty(true);
    statusMessage_ = QString::number(list1_->count()) + QStringLiteral("  Item");
    refreshStatus();
}

// Ignored for word searches, null items, header rows and guarded refreshes. In play the word goes
// to SetWord.
void FrmMain::onItemClicked(QListWidgetItem *item)
{
    PuzzleDocument &doc = editor_->doc();
    if (!item || traitsOf(doc.PuzzleType).wordSearch || clueSelection_->guarded())
        return;
    if (item->data(Qt::UserRole).toBool())
        return; // a header
    const QString word = item->text().trimmed();
    if (doc.PlayMode) {
        editor_->SetWord(word);
        return;
    }
    GridRun run;
    // findWordInGrid gives 1-based positions, hence the -1. A word not in the grid sends the
    // cursor to the top-left cell.
    if (findWordInGrid(editor_->wordSource(), word, &run))
        editor_->MuoviPunto(run.col - 1, run.row - 1, run.dir, 1);
    else
        editor_->MuoviPunto(0, 0, kKeepDirection, 1);
    workArea_->focusGrid();
}

// Keeps the list on the cursor's word when ScrollList is on, for item-placing variants. The guard
// makes guarded() handlers ignore this selection.
void FrmMain::SelectList()
{
    const PuzzleDocument &doc = editor_->doc();
    if (!placesItems(doc.PuzzleType) || !options().ScrollList)
        return;
    const ClueSelection::Guard guard(*clueSelection_);
    const QString word = editor_->currentWord();
    for (int i = 0; i < list1_->count(); ++i) {
        const QString e = list1_->item(i)->text();
        // In play, the hit is the first header whose leading number equals the word's length, such
        // as 5 for a five-letter word. In design, the hit is the row holding a tab followed by the
        // word.
        const bool hit = doc.PlayMode ? (list1_->item(i)->data(Qt::UserRole).toBool() &&
                                         int(leadingNumber(e)) == int(word.size()))
                                      : e == QLatin1Char('\t') + word;
        if (hit) {
            list1_->setCurrentRow(i);
            list1_->scrollToItem(list1_->item(i));
            break;
        }
    }
}

// Offered only while designing a word search.
void FrmMain::itemListMenu(const QPoint &pos)
{
    PuzzleDocument &doc = editor_->doc();
    if (!traitsOf(doc.PuzzleType).wordSearch || doc.PlayMode)
        return;
    QMenu m(this);
    m.setObjectName(QStringLiteral("mnitem"));
    auto add = [&](const char *name, const QString &text) { return addNamedAction(m, name, text); };
    QAction *importFile = add("mnItem(0)", QStringLiteral("Importa lista"));
    QAction *paste = add("mnItem(1)", QStringLiteral("Incolla lista"));
    QAction *fromDict = add("mnItem(2)", QStringLiteral("Importa da dizionario..."));
    QAction *used = add("mnItem(3)", QStringLiteral("Termini usati..."));
    QAction *iter = add("mnItem(4)", QStringLiteral("Iterazioni..."));
    QAction *clear = add("mnItem(5)", QStringLiteral("Cancella lista"));
    // Paste needs clipboard text, dictionary import needs a ready dictionary whose file exists,
    // and clearing needs at least one row.
    paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    fromDict->setEnabled(search_->dictionaryReady() && FileExists(dictionaryState().path));
    clear->setEnabled(list1_->count() > 0);
    connect(importFile, &QAction::triggered, this, [this] { importItems(0); });
    connect(paste, &QAction::triggered, this, [this] { importItems(1); });
    connect(fromDict, &QAction::triggered, this, [this] { importItems(2); });
    connect(used, &QAction::triggered, this, &FrmMain::toggleItemWindow);
    connect(iter, &QAction::triggered, this, [this] {
        // Asks again until cancel, an empty answer, or a value other than zero. The parsed value
        // is rounded, so 2.6 is stored as 3.
        for (;;) {
            bool ok = false;
            const QString t = QInputDialog::getText(this, programTitle(), Msg(1083), QLineEdit::Normal,
                                                    QString::number(options().MaxIter), &ok);
            if (!ok || t.trimmed().isEmpty())
                return;
            const double v = parseLocaleNumber(t);
            if (v == 0)
                continue;
            options().MaxIter = int(std::lround(v));
            return;
        }
    });
    // Empties the list and the search text. Through syncItemsToDocument the clue array drops to
    // one empty entry.
    connect(clear, &QAction::triggered, this, [this] {
        list1_->clear();
        editor_->doc().WordSearchText.clear();
        syncItemsToDocument();
        statusMessage_.clear();
        editor_->setDirty(true);
        refreshStatus();
    });
    m.exec(list1_->viewport()->mapToGlobal(pos));
}

// Source 0 reads a file, either givenFile or one picked in a dialog; 1 reads the clipboard; 2
// picks from the dictionary. Returns false when no file is chosen, the file cannot be opened, or
// the range dialog is not confirmed.
bool FrmMain::importItems(int source, const QString &givenFile)
{
    PuzzleDocument &doc = editor_->doc();
    QString text;
    if (source == 0) {
        QString path = givenFile;
        if (path.isEmpty())
            path = QFileDialog::getOpenFileName(this, QStringLiteral("Importa lista"), QString(),
                                                QStringLiteral("Testo (*.txt);;Tutti i file (*)"));
        if (path.isEmpty() || !FileExists(path))
            return false;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            QMessageBox::warning(this, programTitle(), f.errorString());
            return false;
        }
        // At most 64 MiB are read, then decoded and upper-cased before the range dialog opens.
        text = decodeText(f.read(64 * 1024 * 1024)).toUpper();
    }
    // Always-on-top is switched off for the length of the range dialog and restored afterwards.
    const bool onTop = action(Cmd::OnTop)->isChecked();
    if (onTop)
        setOnTop(false);
    FrmRange dlg(itemRange_, doc.RowCount, doc.ColCount, this);
    const bool ok = dialogs().run(dlg);
    if (onTop)
        setOnTop(true);
    // Both an accepted dialog and itemRange_.confirmed are needed to go on.
    if (!ok || !itemRange_.confirmed)
        return false;
    // The clipboard is read only after the dialog is confirmed.
    if (source == 1)
        text = QGuiApplication::clipboard()->text().toUpper();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList items = source == 2 ? pickFromDictionary(dictionaryStore(), itemRange_)
                                          : importItemsFromText(text, itemRange_);
    list1_->clear();
    list1_->addItems(items);
    QApplication::restoreOverrideCursor();
    // The imported list is the list to find: it is what a save keeps until
    // the word-search engine places the words.
    doc.WordSearchText.clear();
    // Each word is followed by CRLF, so A and B give "A\r\nB\r\n".
    for (const QString &w : items)
        doc.WordSearchText += w + QStringLiteral("\r\n");
    if (itemWindow_ && itemWindow_->isVisible())
        itemWindow_->load();
    syncItemsToDocument();
    editor_->setDirty(true);
    statusMessage_ = QString::number(list1_->count()) + QStringLiteral("  Item");
    refreshStatus();
    return true;
}

// The window is created on first use and then kept. Its closed signal unchecks the menu action, so
// closing it directly keeps the check in step.
void FrmMain::toggleItemWindow()
{
    if (itemWindow_ && itemWindow_->isVisible()) {
        itemWindow_->close();
        return;
    }
    if (!itemWindow_) {
        itemWindow_ = new FrmItem(this);
        connect(itemWindow_, &FrmItem::closed, this, [this] { action(Cmd::ItemWindow)->setChecked(false); });
    }
    itemWindow_->load();
    itemWindow_->show();
    action(Cmd::ItemWindow)->setChecked(true);
}

void FrmMain::checkItemLengths()
{
    PuzzleDocument &doc = editor_->doc();
    // Skipped while a refresh holds the guard.
    if (!traitsOf(doc.PuzzleType).wordSearch || clueSelection_->guarded())
        return;
    QStringList items = texts(list1_);
    // LenListControl trims the list against the larger grid side and returns how many items it
    // removed. With zero removed nothing changes.
    const int removed = LenListControl(items, std::max(doc.RowCount, doc.ColCount));
    if (removed == 0)
        return;
    list1_->clear();
    list1_->addItems(items);
    syncItemsToDocument();
    // Only in design is the count reported, put in place of % in message 1087 as, for example,
    // "[3]".
    if (!doc.PlayMode)
        QMessageBox::information(this, programTitle(),
                                 ReplaceText(Msg(1087), QStringLiteral("%"), QStringLiteral("[%1]").arg(removed)));
}

} // namespace tessaro
