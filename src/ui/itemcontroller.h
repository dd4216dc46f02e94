#pragma once
// The item list of the side panel: the words to hide in a word search
// (Cruci Puzzle), kept in the puzzle's first clue array, and the grid's
// words grouped by length in Intarsio and Linotipia; its pop-up menu, the
// imports and the window of the used words ("Termini usati...").

#include "maincontroller.h"
#include "words/itemlist.h"

#include <QPointer>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPoint;

namespace tessaro {

class FrmItem;

class ItemController : public MainController
{
    Q_OBJECT
public:
    explicit ItemController(FrmMain &main);

    // The page of the side panel: the entry box over the list.
    QWidget *createItemPage(QWidget *parent);
    QListWidget *itemList() const { return list_; }
    QLineEdit *itemEntry() const { return entry_; }
    // The window of the used words, when it is open.
    FrmItem *itemWindow() const;
    // The range of the imports starts again with a new variant.
    void resetRange() { range_ = ItemRange(); }

    // Imports the list: 0 a text file, 1 the clipboard, 2 the dictionary.
    bool importItems(int source, const QString &file = QString());
    // The list follows the puzzle (its variant and mode).
    void refreshItemList();
    // Intarsio and Linotipia: the grid's words by length.
    void GrabWords();
    // The list's entry of the word at the cursor is selected.
    void SelectList();
    // Words longer than the grid's larger side leave the list.
    void checkItemLengths();
    void toggleItemWindow();
    void itemListMenu(const QPoint &pos);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void syncItemsToDocument();
    void addTypedItemFrom(QLineEdit *box);
    void deleteSelectedItem();
    void onItemClicked(QListWidgetItem *item);

    QLineEdit *entry_ = nullptr;
    QListWidget *list_ = nullptr;
    QPointer<FrmItem> itemWindow_;
    ItemRange range_;
};

} // namespace tessaro
