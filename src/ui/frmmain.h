#pragma once
// FrmMain: the main window. It assembles the menus and the tool bar from the
// command table, the side panel, the work area and the status bar, over the
// editor that owns the puzzle, and hands each area to its controller (files,
// search and word games, item list, clues, spelling, variants, play, fill,
// picture, print). The window itself keeps start-up (the load sequence),
// shut-down (close query and close), the view, the options and the refresh
// of the whole window after a new puzzle or variant.

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QVector>
#include "commands.h"
#include "core/direction.h"
#include "core/variant.h"

#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;

namespace tessaro {

class PuzzleEditor;
struct PuzzleDocument;
class PictureController;
class SearchController;
class FileController;
class PlayController;
class VariantController;
class ClueController;
class ArchiveController;
class SpellingController;
class ItemController;
class WorkArea;
class StatusPanes;
class HelpWindow;
class FillController;
class ClueSelection;
class GridZoomControl;
struct ConversionOutcome;
class PrintController;
class WindowDialogs;

class FrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

    // The load sequence: window place, views, recent files, options, the
    // command-line file, the last session or the default new puzzle.
    void loadSequence(const QString &commandLine);
    bool isLoaded() const { return loaded_; }

    PuzzleEditor *editor() const { return editor_; }
    // The puzzle of the editor, for the parts that only read or fill it.
    PuzzleDocument &document() const;
    // The entry selected in the clue lists.
    ClueSelection *clueSelection() const { return clueSelection_; }
    WorkArea *workArea() const { return workArea_; }
    StatusPanes *statusPanes() const { return status_; }
    // The message of the status bar's first pane (counts, notices).
    void setStatusMessage(const QString &text);
    QString statusMessage() const { return statusMessage_; }
    // The window's commands by name (the table in commands.h).
    QAction *action(Cmd c) const;
    QAction *action(Cmd family, int index) const;
    QMenu *menu(Cmd c) const;

    static QString programTitle();
    // Caption rules: "Tessaro  -->  name.scm" or "Tessaro     Nuovo schema".
    void updateCaption();
    // The close query: false when the user cancelled (nothing written).
    bool closeQuery();
    // Shows the help page of a context number (0: contents).
    void showHelp(int context);
    // The options dialog on a page (0 Programma, 1 Schema, 2 Associa).
    void Opzione(int page);
    // Message boxes with the texts of the message table.
    void warning(int message, const QString &title = QString());
    // "Primo/Secondo piano": the window kept over the others.
    void setOnTop(bool on);
    // The commands that need empty cells follow the grid.
    void onEmptyCells(bool any);
    // The window follows a variant: menus, lists, side page, print flags.
    void applyVariantWindow(const ConversionOutcome &o);
    // The whole window follows a puzzle just opened or made.
    void afterDocumentChange();
    bool sidePanelVisible() const;
    // "Informazioni schema...".
    void cmdInfo();
    // The commands of the edit history and of the design follow the puzzle.
    void refreshUndoActions();
    void refreshDesignControls();
    // The status bar's panes follow the editor and the message.
    void refreshStatus();
    // The side panel on a page: 0 the search, 1 the clue lists or items.
    void showSidePage(int page);
    int sidePage() const;

    // The modal dialogs, the messages and the random seeds of the window;
    // tests put in their own.
    WindowDialogs &dialogs() const { return *dialogs_; }
    void setDialogs(std::unique_ptr<WindowDialogs> dialogs);
    // The controllers of the window's areas.
    PictureController *picture() const { return picture_; }
    SearchController *search() const { return search_; }
    FillController *fill() const { return fill_; }
    ItemController *items() const { return items_; }
    ClueController *clues() const { return clues_; }
    ArchiveController *archive() const { return archive_; }
    SpellingController *spelling() const { return spelling_; }
    VariantController *variants() const { return variants_; }
    PlayController *play() const { return play_; }
    FileController *files() const { return files_; }
    // Printing, page set-up, preview and the clipboard exports.
    PrintController *print() const { return print_; }
    Commands &commands() { return commands_; }


protected:
    void closeEvent(QCloseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createSidePanel();
    void createStatusBar();
    void connectEditor();

    void restoreWindowPlace();
    void writeSettingsAtClose();
    void applyListFont();

    // Commands
    void cmdNew();
    void cmdAbout();
    void cmdOptions();
    void cmdGridOptions();
    void cmdToggleToolBar(bool on);
    void cmdToggleListBar(bool on);
    void cmdToggleStatusBar(bool on);
    void cmdFullScreen();
    void cmdLanguage(QAction *a);
    void cmdListFont();
    void cmdPattern();
    void cmdNoPattern();
    void cmdTransparent(bool on);
    void cmdSymmetry(int mode);
    void cmdEraser(bool on);
    void cmdCopyWord();
    void cmdPasteWord();
    void cmdCancellaDefinizioni();
    void cmdProtect(bool on);
    void beep(int frequency, int ms);
    // The rulers, the side panel's splitters and the tool bar's focus
    // (frmmain_view.cpp).
    void installView();

    PrintController *print_ = nullptr;

    PuzzleEditor *editor_ = nullptr;
    ClueSelection *clueSelection_ = nullptr;
    PictureController *picture_ = nullptr;
    SearchController *search_ = nullptr;
    FillController *fill_ = nullptr;
    ItemController *items_ = nullptr;
    ClueController *clues_ = nullptr;
    ArchiveController *archive_ = nullptr;
    SpellingController *spelling_ = nullptr;
    VariantController *variants_ = nullptr;
    PlayController *play_ = nullptr;
    FileController *files_ = nullptr;
    WorkArea *workArea_ = nullptr;
    StatusPanes *status_ = nullptr;
    QSplitter *splitter_ = nullptr;
    QWidget *sidePanel_ = nullptr;
    QStackedWidget *sidePages_ = nullptr;
    QLabel *sideTitle_ = nullptr;
    QLabel *sideTitle1_ = nullptr;
    QStackedWidget *page1Stack_ = nullptr;
    QToolBar *toolBar_ = nullptr;
    QActionGroup *symmetryGroup_ = nullptr;
    QActionGroup *variantGroup_ = nullptr;
    QActionGroup *modeGroup_ = nullptr;
    Commands commands_;
    std::unique_ptr<WindowDialogs> dialogs_;
    QPointer<HelpWindow> help_;
    GridZoomControl *zoom_ = nullptr;

    QString statusMessage_;
    bool loaded_ = false;
    bool closing_ = false;
    bool fullScreen_ = false;
    struct
    {
        Qt::WindowStates state;
        bool toolBar, statusBar, listBar, rulers;
    } beforeFullScreen_{};
    int lastSidePanelWidth_ = 250;
};

} // namespace tessaro
