#pragma once
// The search: the dictionary read at start-up, the search box with its run
// and stop buttons, the word list and its pop-up menu, the search from the
// slot at the cursor ("Trova termine"), the new-terms scan ("Nuovi
// termini?...") with its list, and the dictionary question at exit.

#include "maincontroller.h"
#include "core/direction.h"

#include <Qt>

#include <atomic>

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QPoint;
class QStringListModel;
class QToolBar;
class QToolButton;

namespace tessaro {

struct WorkHooks;
class MarkedWordModel;

class SearchController : public MainController
{
    Q_OBJECT
public:
    explicit SearchController(FrmMain &main);

    // The widgets, built into the window: the search box above the side
    // panel's pages, the search page (the word list over the new-terms
    // list) and the run and stop buttons of the tool bar.
    QLineEdit *createSearchBox(QWidget *parent);
    QWidget *createSearchPage(QWidget *parent);
    void addRunStopButtons(QToolBar *bar);
    QLineEdit *searchBox() const { return searchBox_; }
    QListView *wordList() const { return wordList_; }
    QStringListModel *wordModel() const;
    // The same model, with the marks of a slot's list.
    MarkedWordModel *markedWords() const { return wordModel_; }
    // The line under the word list ("n parole possibili"); empty hides it.
    void setPossibleWordsText(const QString &text);
    QLabel *possibleWordsLabel() const { return possibleWords_; }
    QListWidget *newWordList() const { return newWords_; }
    QToolButton *runButton() const { return runStop_[0]; }
    QToolButton *stopButton() const { return runStop_[1]; }

    // The dictionary, read after the window is shown; false without one.
    bool loadDictionary();
    bool dictionaryReady() const { return dictionaryReady_; }
    bool dictionaryLoading() const { return dictionaryLoading_; }
    // Asks at exit whether a changed dictionary is saved; false when
    // saving failed.
    bool askSaveDictionary();

    // The run and stop buttons; the stop flag every long task watches.
    void pressRun();
    void pressStop();
    void showRunButton(bool run);
    std::atomic_bool &stopFlag() { return stopRequested_; }
    // Progress in the status bar, events pumped, the stop flag.
    WorkHooks workHooks();
    static bool canRunSearch(const QString &text);
    void refreshSearchCommands();
    // Lists the words of a pattern in the word list.
    void runSearch(const QString &pattern);
    // Searches the words that fit the slot at the cursor.
    void Searching(Qt::KeyboardModifiers mods = Qt::NoModifier);
    // "Trova termine" (F2, the tool-bar button).
    void onSearchRequested(Qt::KeyboardModifiers mods = Qt::NoModifier);
    bool saveWordList(const QString &path = QString());

    // The new-terms scan and its list.
    void cmdNewTerms();
    void addNewWords(bool selectedOnly);
    // A new puzzle: both lists emptied.
    void clearLists();
    // Without a dictionary at start-up, nothing that needs one runs.
    void setNoDictionary() { dictionaryReady_ = false; }

    // The word games: "Funzioni", the search box's pop-up, "Dizionari".
    void installWordGames();

Q_SIGNALS:
    // The words that fit the slot through (row, col) in dir, from 1, are in
    // the word list (a double click or F2 on the grid).
    void slotWordsListed(int row, int col, Direction dir);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void refreshFunctionMenu();
    void runFunction(int index);
    void runGameSearch(const QString &pattern);
    void runClassesCommand(int mode, const QString &caption);
    void kakuroFunction(const QString &text);
    void textCommand(int command, QWidget *target);
    void openThemeDialog(int page);
    void onWordClicked(const QModelIndex &index);
    void wordListMenu(const QPoint &pos);
    void deleteListedWord();
    void copyWordList();
    bool hasNewWords() const;
    void afterNewWordsChange();
    void newWordsMenu(const QPoint &pos);
    void onNewWordClicked(QListWidgetItem *item);

    QLineEdit *searchBox_ = nullptr;
    QListView *wordList_ = nullptr;
    MarkedWordModel *wordModel_ = nullptr;
    QLabel *possibleWords_ = nullptr;
    QListWidget *newWords_ = nullptr;
    QToolBar *toolBar_ = nullptr;
    QToolButton *runStop_[2] = {nullptr, nullptr};
    std::atomic_bool stopRequested_{false};
    bool dictionaryReady_ = false;
    bool dictionaryLoading_ = false;
};

} // namespace tessaro
