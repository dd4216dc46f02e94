#pragma once
// The clues of the main window: the two clue lists of the side panel with
// their in-place box and tooltips, the definitions editor ("Editor
// definizioni", F6), the clue database editor ("Editor database...", F7)
// and "Aggiungi definizioni a database".

#include "maincontroller.h"
#include "core/direction.h"
#include "core/variant.h"

#include <QPointer>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tessaro {

class FrmDefin;

class ClueController : public MainController
{
    Q_OBJECT
public:
    explicit ClueController(FrmMain &main);
    ~ClueController() override;

    // The page of the side panel with the two lists under their titles.
    QWidget *createCluePage(QWidget *parent);
    // The in-place box, the commands and the event watching; after the
    // window is assembled.
    void install();

    QListWidget *clueList(Direction list) const { return lists_[listIndex(list)]; }
    QLineEdit *clueBox() const { return clueBox_; }
    FrmDefin *definitionsEditor() const;
    // The in-place clue box over the selected entry of a list.
    void EditDefin(Direction list);
    void toggleDefinitionsEditor();
    void openDatabaseEditor();
    void addCluesToDatabase();

    // The lists follow the puzzle's clue arrays, and their selection the
    // selected entry.
    void refreshClueLists();
    void refreshClueSelection();
    // The protected entries whose word changed under them are marked;
    // "Riallinea definizioni" follows.
    void refreshDriftMarks();
    void refreshDefinitionsEditor();
    // "Editor definizioni" and "Aggiungi definizioni a database" follow the
    // variant; a new variant or play mode closes the definitions editor.
    void refreshClueCommands();
    // The titles in the language now chosen.
    void retranslate();

private:
    bool clueEvent(QObject *o, QEvent *e);
    void commitClueBox();
    void moveClueBox(int delta);
    void hideClueBox();
    bool definitionsEditorAllowed() const;
    void closeWordResults();

    QListWidget *lists_[2] = {nullptr, nullptr};
    QLabel *titles_[2] = {nullptr, nullptr};
    // Goes before the widgets it watches, when the window is destroyed.
    std::unique_ptr<QObject> clueEvents_;
    QLineEdit *clueBox_ = nullptr;
    Direction clueBoxList_ = Direction::Across;
    QPointer<FrmDefin> frmDefin_;
    std::optional<Variant> clueType_;
    int cluePlayMode_ = -1;
    bool drifted_ = false;
};

} // namespace tessaro
