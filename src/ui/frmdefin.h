#pragma once
// FrmDefin, "Editor definizioni": the floating window for writing clues one
// after another. It shows the entry selected in the main window's clue
// lists (heading, the word of the slot at the cursor, the clue), stores the
// clue typed, steps to the previous or next entry, offers the clues the
// clue database holds for the word, and changes the separator of several
// clues in Senza schema and Quadrato magico. The main window refreshes it on
// every cursor move and clue change.

#include "core/direction.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace tessaro {

class ClueDatabase;
class FrmMain;
class PuzzleEditor;

// What the definitions editor asks of the spelling and synonym services:
// synonyms, antonyms and suggestions for a word of the header, the spelling
// check of the clues, and the word menu of the clue box. Without an
// implementation (or while it is not available) the editor's word commands
// stay disabled.
class DefinWordFunctions
{
public:
    enum Kind { Synonyms, Antonyms, Suggestions };
    virtual ~DefinWordFunctions() = default;
    virtual bool available() const = 0;
    // Lists the words of kind for word in the word-function results window.
    virtual void lookUp(QWidget *owner, const QString &word, Kind kind, const QPoint &globalPos) = 0;
    virtual void checkSpelling(QWidget *owner) = 0;
    // The word-function menu of the clue box at globalPos.
    virtual void clueBoxMenu(QLineEdit *box, const QPoint &globalPos) = 0;
    virtual void closeResults() = 0;
};

class FrmDefin : public QWidget
{
    Q_OBJECT
public:
    explicit FrmDefin(FrmMain *main);
    ~FrmDefin() override;

    // Places the window, opens the clue database and shows the entry.
    void open();
    // Shows the selected entry again; with no entry selected nothing changes.
    void refresh();
    // Enter in the clue box: stores the clue and moves to the next entry.
    void commit();
    // The previous or next entry (Ctrl+P, Ctrl+N).
    void step(bool forward);
    // The pop-up of the clues stored for the word (F2).
    void showDatabaseClues();
    // Ctrl+Delete: the entry's clue is deleted.
    void deleteClue();
    void setWordFunctions(DefinWordFunctions *functions);
    // The database changed: look the word up again at the next refresh.
    void forgetLookups() { lookedUpValid_ = false; }

    QLineEdit *clueBox() const { return txtDef_; }
    QLineEdit *separatorBox() const { return txtSep_; }
    QToolButton *databaseButton() const { return cmdDb_; }
    QMenu *databaseMenu() const { return dbMenu_; }
    QString heading() const;
    QString word() const;
    // True while the database button is offered.
    bool databaseShown() const { return dbShown_; }

Q_SIGNALS:
    void closed();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool windowKey(QKeyEvent *k);
    void place();
    void savePlace();
    void lookUpClues(const QString &word);
    void separatorTyped(QChar c);
    void headerClicked(QMouseEvent *e);
    void appendSeparator();
    void updateControls();

    FrmMain *main_;
    PuzzleEditor *editor_;
    class DefinHeader *header_ = nullptr;
    QToolButton *cmdDb_ = nullptr;
    QMenu *dbMenu_ = nullptr;
    QLineEdit *txtSep_ = nullptr;
    QLineEdit *txtDef_ = nullptr;
    QPushButton *cmdPrev_ = nullptr;
    QPushButton *cmdNext_ = nullptr;
    QToolButton *cmdSpell_ = nullptr;
    QToolButton *cmdHelp_ = nullptr;
    std::unique_ptr<ClueDatabase> db_;
    bool dbShown_ = false;
    QString lookedUp_;
    bool lookedUpValid_ = false;
    Direction list_ = Direction::Across;
    int pos_ = -1;
    QString entry_;
    QString numberPart_;
    DefinWordFunctions *words_ = nullptr;
};

} // namespace tessaro
