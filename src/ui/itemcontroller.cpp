// The item list of the side panel.

#include "clueselection.h"
#include "frmitem.h"
#include "frmmain.h"
#include "itemcontroller.h"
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
#include "grid/edittexts.h"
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
// True for variants whose traits set itemList. These keep their list when refreshItemList has
// nothing to put in it.
bool usesItemList(Variant type)
{
    return traitsOf(type).itemList;
}

// The item texts in row order. They are compared with new content, so an unchanged list is not
// rebuilt and keeps its selection and scroll.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
} // namespace

ItemController::ItemController(FrmMain &main)
    : MainController(main)
{
}

FrmItem *ItemController::itemWindow() const
{
    return itemWindow_;
}

bool ItemController::eventFilter(QObject *o, QEvent *e)
{
    // Delete pressed in the list removes the selected item; all other events go to the base
    // filter.
    if (o == list_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Delete) {
            deleteSelectedItem();
            return true;
        }
    }
    return MainController::eventFilter(o, e);
}

QWidget *ItemController::createItemPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("ItemPage"));
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    entry_ = new QLineEdit(page);
    entry_->setObjectName(QStringLiteral("TextList"));
    entry_->setPlaceholderText(QStringLiteral("Input"));
    entry_->setProperty("listFont", true);
    auto *filter = new WordBoxFilter(this);
    entry_->installEventFilter(filter);
    // Enter in the entry box, reported by WordBoxFilter, adds the typed word to the list.
    connect(filter, &WordBoxFilter::enterPressed, this, [this] { addTypedItemFrom(entry_); });
    connect(entry_, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Red while the word is longer than the smaller side of the grid.
        const PuzzleDocument &d = editor_->doc();
        QPalette pal = entry_->palette();
        // Red above the smaller grid side: in a 10-by-15 grid, an 11-letter word turns red.
        // Otherwise the window's normal text colour is used.
        pal.setColor(QPalette::Text, itemLetterCount(t) > std::min(d.RowCount, d.ColCount) ? QColor(Qt::red)
                                                                                            : window()->palette().color(QPalette::Text));
        entry_->setPalette(pal);
    });
    list_ = new QListWidget(page);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setProperty("listFont", true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->installEventFilter(this);
    connect(list_, &QListWidget::customContextMenuRequested, this, &ItemController::itemListMenu);
    connect(list_, &QListWidget::itemClicked, this, &ItemController::onItemClicked);
    l->addWidget(entry_);
    l->addWidget(list_, 1);
    return page;
}

void ItemController::syncItemsToDocument()
{
    PuzzleDocument &doc = editor_->doc();
    // Only word-search variants keep the list in AcrossClues.
    if (!traitsOf(doc.PuzzleType).wordSearch)
        return;
    const QStringList items = texts(list_);
    // An empty list is stored as one empty string, so AcrossClues is never an empty list.
    doc.AcrossClues = items.isEmpty() ? QStringList{QString()} : items;
}

void ItemController::refreshItemList()
{
    const PuzzleDocument &doc = editor_->doc();
    const Variant t = doc.PuzzleType;
    // The guard is held while the list is rebuilt. onItemClicked and checkItemLengths return while
    // guarded, so these changes do not count as user actions.
    const ClueSelection::Guard guard(*main_.clueSelection());
    if (traitsOf(t).wordSearch) {
        // In play the list holds the words to find, in design the words to hide.
        QStringList items;
        // In play the words come from playWordList over WordSearchText; in design they are the
        // non-blank AcrossClues.
        if (doc.PlayMode)
            items = playWordList(doc.WordSearchText);
        else
            for (const QString &s : doc.AcrossClues)
                if (!s.trimmed().isEmpty())
                    items << s;
        if (texts(list_) != items) {
            list_->clear();
            list_->addItems(items);
        }
    } else if (placesItems(t) && !doc.PlayMode) {
        GrabWords();
    } else if (!usesItemList(t)) {
        list_->clear();
    }
    // The entry box is only for typing words to hide, so it shows in word-search design only.
    entry_->setVisible(traitsOf(t).wordSearch && !doc.PlayMode);
}

void ItemController::GrabWords()
{
    // The grid's words, grouped by length under their headers.
    const QStringList entries = groupWordsByLength(gridWords(editor_->wordSource(), true));
    // Skipped when unchanged, keeping the current row and scroll position.
    if (texts(list_) == entries)
        return;
    list_->clear();
    for (const QString &e : entries) {
        auto *item = new QListWidgetItem(e, list_);
        // Word entries start with a tab; every other entry is a length header, shown bold and
        // marked with UserRole true.
        if (!e.startsWith(QLatin1Char('\t'))) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setData(Qt::UserRole, true); // header
        }
    }
}

void ItemController::addTypedItemFrom(QLineEdit *box)
{
    PuzzleDocument &doc = editor_->doc();
    if (!traitsOf(doc.PuzzleType).wordSearch)
        return;
    QStringList items = texts(list_);
    // addTypedItem edits the local copy and reports the outcome. The length limit here is the
    // larger grid side, while the red colour of the entry uses the smaller one.
    const TypedWordResult r = addTypedItem(items, box->text(), std::max(doc.RowCount, doc.ColCount),
                                           doc.ClueProtection, doc.WordSearchText);
    switch (r.kind) {
    case TypedWordResult::Ignored:
        return;
    case TypedWordResult::Refused:
        QApplication::beep();
        box->clear();
        return;
    // A duplicate selects the existing row, selects the typed text and beeps. The document and
    // dirty flag stay unchanged, but the item window and status are still refreshed.
    case TypedWordResult::Duplicate:
        list_->setCurrentRow(r.index);
        box->selectAll();
        QApplication::beep();
        break;
    // The list is rebuilt from the edited copy and the new row selected. Then the document, dirty
    // flag and undo record follow.
    case TypedWordResult::Added:
        list_->clear();
        list_->addItems(items);
        list_->setCurrentRow(r.index);
        syncItemsToDocument();
        editor_->setDirty(true);
        editor_->recordChange(editText(EditText::ItemList));
        box->clear();
        break;
    }
    if (itemWindow_ && itemWindow_->isVisible())
        itemWindow_->load();
    // The status shows the count, for example "12  Item".
    main_.setStatusMessage(QString::number(list_->count()) + QStringLiteral("  Item"));
    main_.refreshStatus();
}

void ItemController::deleteSelectedItem()
{
    PuzzleDocument &doc = editor_->doc();
    const int row = list_->currentRow();
    // Deleting needs a word-search variant in design and a selected row.
    if (!traitsOf(doc.PuzzleType).wordSearch || doc.PlayMode || row < 0)
        return;
    const QString word = list_->item(row)->text();
    delete list_->takeItem(row);
    // The row above becomes current; after deleting row 0, row 0 again.
    list_->setCurrentRow(std::max(0, row - 1));
    // When removeSearchTextLine reports a change to WordSearchText, the open item window reloads
    // and a beep follows.
    if (removeSearchTextLine(doc.WordSearchText, word)) {
        if (itemWindow_ && itemWindow_->isVisible())
            itemWindow_->load();
        QApplication::beep();
    }
    syncItemsToDocument();
    editor_->setDirty(true);
    editor_->recordChange(editText(EditText::ItemList));
    main_.setStatusMessage(QString::number(list_->count()) + QStringLiteral("  Item"));
    main_.refreshStatus();
}

void ItemController::onItemClicked(QListWidgetItem *item)
{
    PuzzleDocument &doc = editor_->doc();
    // Clicks are ignored in word-search variants and while the guard of a rebuild is held.
    if (!item || traitsOf(doc.PuzzleType).wordSearch || main_.clueSelection()->guarded())
        return;
    if (item->data(Qt::UserRole).toBool())
        return; // a header
    const QString word = item->text().trimmed();
    // In play, a click puts the word into the current slot.
    if (doc.PlayMode) {
        editor_->SetWord(word);
        return;
    }
    GridRun run;
    // In design, the cursor goes to the start of the word's run (1-based run, 0-based cursor).
    // When the word is not found, it goes to the top-left cell.
    if (findWordInGrid(editor_->wordSource(), word, &run))
        editor_->MuoviPunto(run.col - 1, run.row - 1, run.dir, 1);
    else
        editor_->MuoviPunto(0, 0, kKeepDirection, 1);
    workArea_->focusGrid();
}

void ItemController::SelectList()
{
    const PuzzleDocument &doc = editor_->doc();
    // Only variants that place items follow the cursor, and only with the ScrollList option on.
    if (!placesItems(doc.PuzzleType) || !options().ScrollList)
        return;
    const ClueSelection::Guard guard(*main_.clueSelection());
    const QString word = editor_->currentWord();
    for (int i = 0; i < list_->count(); ++i) {
        const QString e = list_->item(i)->text();
        // In play the match is the header whose leading number equals the word length: a 5-letter
        // word matches the header starting with 5. In design it is the exact entry "\t" plus the
        // word.
        const bool hit = doc.PlayMode ? (list_->item(i)->data(Qt::UserRole).toBool() &&
                                         int(leadingNumber(e)) == int(word.size()))
                                      : e == QLatin1Char('\t') + word;
        if (hit) {
            list_->setCurrentRow(i);
            list_->scrollToItem(list_->item(i));
            break;
        }
    }
}

void ItemController::itemListMenu(const QPoint &pos)
{
    PuzzleDocument &doc = editor_->doc();
    // The menu exists only for word-search variants in design.
    if (!traitsOf(doc.PuzzleType).wordSearch || doc.PlayMode)
        return;
    QMenu m(window());
    m.setObjectName(QStringLiteral("mnitem"));
    auto add = [&](const char *name, const QString &text) { return addNamedAction(m, name, text); };
    QAction *importFile = add("mnItem(0)", QStringLiteral("Importa lista"));
    QAction *paste = add("mnItem(1)", QStringLiteral("Incolla lista"));
    QAction *fromDict = add("mnItem(2)", QStringLiteral("Importa da dizionario..."));
    QAction *used = add("mnItem(3)", QStringLiteral("Termini usati..."));
    QAction *iter = add("mnItem(4)", QStringLiteral("Iterazioni..."));
    QAction *clear = add("mnItem(5)", QStringLiteral("Cancella lista"));
    // Paste needs text on the clipboard; the dictionary import needs a ready search dictionary
    // whose file exists.
    paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    fromDict->setEnabled(main_.search()->dictionaryReady() && FileExists(dictionaryState().path));
    clear->setEnabled(list_->count() > 0);
    connect(importFile, &QAction::triggered, this, [this] { importItems(0); });
    connect(paste, &QAction::triggered, this, [this] { importItems(1); });
    connect(fromDict, &QAction::triggered, this, [this] { importItems(2); });
    connect(used, &QAction::triggered, this, &ItemController::toggleItemWindow);
    connect(iter, &QAction::triggered, this, [this] {
        // The dialog repeats until it is answered. Cancel or blank text leaves MaxIter unchanged,
        // and a value parsing to 0 asks again. Anything else is rounded, so 2.6 becomes 3.
        for (;;) {
            bool ok = false;
            const QString t = QInputDialog::getText(window(), programTitle(), Msg(1083), QLineEdit::Normal,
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
    // Clearing also empties WordSearchText, so nothing of the old list is saved.
    connect(clear, &QAction::triggered, this, [this] {
        list_->clear();
        editor_->doc().WordSearchText.clear();
        syncItemsToDocument();
        main_.setStatusMessage(QString());
        editor_->setDirty(true);
        editor_->recordChange(editText(EditText::ItemList));
        main_.refreshStatus();
    });
    m.exec(list_->viewport()->mapToGlobal(pos));
}

// source 0 is a file, 1 the clipboard, 2 the dictionary. A non-empty givenFile skips the file
// dialog. Returns true only when the list was replaced.
bool ItemController::importItems(int source, const QString &givenFile)
{
    PuzzleDocument &doc = editor_->doc();
    QString text;
    if (source == 0) {
        QString path = givenFile;
        if (path.isEmpty())
            path = QFileDialog::getOpenFileName(window(), QStringLiteral("Importa lista"), QString(),
                                                QStringLiteral("Testo (*.txt);;Tutti i file (*)"));
        if (path.isEmpty() || !FileExists(path))
            return false;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            QMessageBox::warning(window(), programTitle(), f.errorString());
            return false;
        }
        // Reads at most 64 MiB, decodes it and converts it to upper case.
        text = decodeText(f.read(64 * 1024 * 1024)).toUpper();
    }
    // Always-on-top is turned off while the range dialog runs and restored afterwards, whatever
    // the answer.
    const bool onTop = action(Cmd::OnTop)->isChecked();
    if (onTop)
        main_.setOnTop(false);
    FrmRange dlg(range_, doc.RowCount, doc.ColCount, window());
    const bool ok = main_.dialogs().run(dlg);
    if (onTop)
        main_.setOnTop(true);
    // Both a dialog accepted and a range marked as confirmed are needed.
    if (!ok || !range_.confirmed)
        return false;
    // The clipboard is read only after the range dialog closes.
    if (source == 1)
        text = QGuiApplication::clipboard()->text().toUpper();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList items = source == 2 ? pickFromDictionary(dictionaryStore(), range_)
                                          : importItemsFromText(text, range_);
    list_->clear();
    list_->addItems(items);
    QApplication::restoreOverrideCursor();
    // The imported list is the list to find: it is what a save keeps until
    // the word-search engine places the words.
    doc.WordSearchText.clear();
    // Each imported word becomes one CRLF-terminated line of WordSearchText.
    for (const QString &w : items)
        doc.WordSearchText += w + QStringLiteral("\r\n");
    if (itemWindow_ && itemWindow_->isVisible())
        itemWindow_->load();
    syncItemsToDocument();
    editor_->setDirty(true);
    editor_->recordChange(editText(EditText::ItemList));
    main_.setStatusMessage(QString::number(list_->count()) + QStringLiteral("  Item"));
    main_.refreshStatus();
    return true;
}

void ItemController::toggleItemWindow()
{
    if (itemWindow_ && itemWindow_->isVisible()) {
        itemWindow_->close();
        return;
    }
    // The window is created on first use as a child of the main window. Its closed signal unchecks
    // the menu action.
    if (!itemWindow_) {
        itemWindow_ = new FrmItem(&main_);
        connect(itemWindow_, &FrmItem::closed, this, [this] { action(Cmd::ItemWindow)->setChecked(false); });
    }
    itemWindow_->load();
    itemWindow_->show();
    action(Cmd::ItemWindow)->setChecked(true);
}

void ItemController::checkItemLengths()
{
    PuzzleDocument &doc = editor_->doc();
    if (!traitsOf(doc.PuzzleType).wordSearch || main_.clueSelection()->guarded())
        return;
    QStringList items = texts(list_);
    // LenListControl edits the copy against the larger grid side and returns how many items it
    // removed; with none removed nothing changes.
    const int removed = LenListControl(items, std::max(doc.RowCount, doc.ColCount));
    if (removed == 0)
        return;
    list_->clear();
    list_->addItems(items);
    syncItemsToDocument();
    // The count replaces "%" in the message as "[n]". The message is shown only in design, and the
    // dirty flag is not set here.
    if (!doc.PlayMode)
        QMessageBox::information(window(), programTitle(),
                                 ReplaceText(Msg(1087), QStringLiteral("%"), QStringLiteral("[%1]").arg(removed)));
}

} // namespace tessaro
