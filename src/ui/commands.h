#pragma once
// The main window's commands. One table row per menu, menu item, separator
// and tool-bar button, in menu order: the key the language files use (the
// object name, "mn_file(3)"), the Italian caption, the shortcut and the
// variants the command serves. The window builds its menus and tool bar
// from the table; code and tests name a command by its Cmd.

#include "core/variant.h"

#include <QHash>
#include <QKeyCombination>
#include <QString>

#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace tessaro {

enum class Cmd : int {
    None = -1,
    MenuFile,
    New,
    MenuOpen,
    Explore,
    Filter,
    Save,
    SaveAs,
    ExportWebPage,
    MenuCopy,
    CopyGrid,
    CopySolved,
    CopyClues,
    CopyWordList,
    CopyImage,
    MenuRecent,
    Print,
    Preview,
    PrintCollection,
    PageSetup,
    WordProcessor,
    Info,
    Statistics,
    Close,
    MenuEdit,
    Undo,
    Redo,
    ClearHistory,
    ClearClues,
    MenuSchema,
    MenuConvert,
    ConvertTo,
    MenuSymmetry,
    Symmetry,
    FillEmpty,
    Eraser,
    DeleteEmpty,
    DeleteLetters,
    DeleteBlacks,
    MenuResize,
    AddColumn,
    RemoveColumn,
    AddRow,
    RemoveRow,
    InsertPicture,
    DeletePicture,
    AutoSum,
    MenuWriteMode,
    WriteReversed,
    WriteDiagonal,
    HighlightWords,
    MenuFill,
    FillGrid,
    FillRegion,
    FillSlot,
    FillSuggest,
    MenuView,
    ShowToolBar,
    ShowListBar,
    ShowStatusBar,
    ShowRulers,
    ShowNewWords,
    FullScreen,
    OnTop,
    SwitchSidePage,
    ItemWindow,
    ClueEditor,
    DatabaseEditor,
    MenuBackground,
    Pattern,
    NoPattern,
    Transparent,
    ZoomIn,
    ZoomOut,
    ZoomActual,
    ZoomFit,
    MenuTools,
    FindWord,
    NewTerms,
    ProtectClues,
    AddCluesToDatabase,
    ArchiveReport,
    SpellCheck,
    RealignClues,
    Options,
    GridOptions,
    ListFont,
    MenuLanguage,
    MenuDictionaries,
    ChangeDictionary,
    ChangeTheme,
    ThemeOnly,
    MenuMode,
    DesignMode,
    PlayMode,
    CheckSolution,
    MenuHelp,
    Help,
    VariantHelp,
    WhatsThis,
    About,
    MenuStatus,
    StatusPosition,
    StatusWord,
    MenuPicture,
    PictureAdd,
    PicturePaste,
    PictureErase,
    PictureCopy,
    MenuFunctions,
    WordFunction,
    ToolNew,
    ToolOpen,
    ToolSave,
    ToolPrint,
    ToolDatabase,
    ToolUndo,
    ToolRedo,
    ToolClueEditor,
    ToolNewTerms,
    ToolConvert,
    ToolFind,
    ToolPreview,
    ToolHighlighter,
    ToggleSidePage,
    ToggleOnTop,
    ToggleProtect,
    TogglePicture,
    ToggleRulers,
    ToggleEraser,
    ToggleMode,
};

// "Copia negli appunti": the grid, the solved grid, the clues, the word
// list and the image, in menu order.
constexpr Cmd kCopyCommands[] = {Cmd::CopyGrid, Cmd::CopySolved, Cmd::CopyClues, Cmd::CopyWordList, Cmd::CopyImage};

enum class CommandKind {
    TopMenu,   // a menu of the menu bar
    SubMenu,   // a menu inside another
    Popup,     // a menu shown on its own (a pop-up)
    Action,    // a menu item
    Checkable, // a menu item with a check
    Separator,
    Family,    // numbered items ("mn_conv(3)") the owner adds with their captions
};

struct CommandEntry
{
    Cmd cmd;
    CommandKind kind;
    const char *key;      // object name and language-file key; "%1" in a family
    const char *parent;   // key of the menu it is in
    const char *caption;
    QKeyCombination shortcut;
    VariantSet variants;  // the variants it serves
};

struct ToolEntry
{
    Cmd cmd;
    const char *key;      // "Button(2)", "Toggle(5)"
    const char *tip;
    const char *icon;
    Cmd linked;           // the menu command it mirrors (Cmd::None: its own)
    bool checkable;
    bool separatorAfter;
};

std::span<const CommandEntry> commandTable();
std::span<const ToolEntry> toolTable();
// The row of a command (of a menu, an item or a family), nullptr for none.
const CommandEntry *commandEntry(Cmd c);
// The language-file key of a command, of a family member with index.
QString commandKey(Cmd c, int index = -1);
// Whether the command serves the variant (tool-bar buttons: their command's).
bool commandServes(Cmd c, Variant v);

// The actions and menus built from the tables.
class Commands
{
public:
    // Menus of the menu bar, pop-ups and actions, children of owner.
    void build(QWidget *owner, QMenuBar *bar);
    // An action built elsewhere (a tool-bar button) under its command.
    void add(Cmd c, QAction *a);
    // A family member: its action, added to the family's menu.
    QAction *addMember(Cmd family, int index, const QString &caption, bool checkable = false);

    QAction *action(Cmd c) const;
    QAction *action(Cmd family, int index) const;
    QMenu *menu(Cmd c) const;
    // The action of a menu item or a menu (its menu action).
    QAction *item(Cmd c) const;
    // Enables a menu item or a whole menu.
    void enable(Cmd c, bool on) const;

private:
    QWidget *owner_ = nullptr;
    QHash<int, QAction *> actions_;
    QHash<QString, QAction *> members_;
    QHash<int, QMenu *> menus_;
    QHash<QString, QMenu *> menusByKey_;
};

} // namespace tessaro
