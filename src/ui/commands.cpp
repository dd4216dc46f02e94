/*
 * Describes every menu, submenu, popup menu, separator and menu action of the main window in one
 * table, each with its object-name key, its parent's key, caption, shortcut and the puzzle
 * variants it applies to, plus a table of toolbar buttons that each name a linked command. Free
 * functions look entries up, build object names and test a command against a variant.
 * Commands::build walks the table once, creating the QMenus and QActions and indexing them by Cmd
 * and by key; addMember then adds family members, and the lookups and enable work on what these
 * two made, so build must run first.
 */
#include "commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tessaro {

namespace {

// clang-format off
const CommandEntry kCommands[] = {
    {Cmd::MenuFile, CommandKind::TopMenu, "mnFile", nullptr, "&File", {}, kAllVariants},
    {Cmd::New, CommandKind::Action, "mn_file(0)", "mnFile", "&Nuovo...", Qt::CTRL | Qt::Key_N, kAllVariants},
    {Cmd::MenuOpen, CommandKind::SubMenu, "mn_file(1)", "mnFile", "&Apri...", {}, kAllVariants},
    {Cmd::Explore, CommandKind::Action, "mn_open(0)", "mn_file(1)", "Esplora...", Qt::CTRL | Qt::Key_E, kAllVariants},
    {Cmd::Filter, CommandKind::Action, "mn_open(1)", "mn_file(1)", "Filtra", Qt::CTRL | Qt::Key_F, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_file(2)", "mnFile", nullptr, {}, kAllVariants},
    {Cmd::Save, CommandKind::Action, "mn_file(3)", "mnFile", "&Salva", Qt::CTRL | Qt::Key_S, kAllVariants},
    {Cmd::SaveAs, CommandKind::Action, "mn_file(4)", "mnFile", "Sal&va con nome...", {}, kAllVariants},
    {Cmd::ExportWebPage, CommandKind::Action, "mn_file(19)", "mnFile", "Esporta pagina &web...", {}, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_file(5)", "mnFile", nullptr, {}, kAllVariants},
    {Cmd::MenuCopy, CommandKind::SubMenu, "mn_file(6)", "mnFile", "Copia negli appunti", {}, kAllVariants},
    {Cmd::CopyGrid, CommandKind::Action, "mn_copy(0)", "mn_file(6)", "Schema", {}, kAllVariants},
    {Cmd::CopySolved, CommandKind::Action, "mn_copy(1)", "mn_file(6)", "Schema risolto", {}, kAllVariants},
    {Cmd::CopyClues, CommandKind::Action, "mn_copy(2)", "mn_file(6)", "Definizioni", {}, kAllVariants},
    {Cmd::CopyWordList, CommandKind::Action, "mn_copy(3)", "mn_file(6)", "Lista parole", {}, kAllVariants},
    {Cmd::CopyImage, CommandKind::Action, "mn_copy(4)", "mn_file(6)", "Immagine", {}, kAllVariants},
    {Cmd::MenuRecent, CommandKind::SubMenu, "mn_file(7)", "mnFile", "&Recenti...", {}, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_file(8)", "mnFile", nullptr, {}, kAllVariants},
    {Cmd::Print, CommandKind::Action, "mn_file(9)", "mnFile", "Stam&pa", Qt::CTRL | Qt::Key_P, kAllVariants},
    {Cmd::Preview, CommandKind::Action, "mn_file(10)", "mnFile", "Previsione di sta&mpa", Qt::CTRL | Qt::Key_Q, kAllVariants},
    {Cmd::PrintCollection, CommandKind::Action, "mn_file(18)", "mnFile", "Stampa raccolta...", {}, kAllVariants},
    {Cmd::PageSetup, CommandKind::Action, "mn_file(11)", "mnFile", "Imposta pa&gina...", Qt::CTRL | Qt::Key_I, kAllVariants},
    {Cmd::WordProcessor, CommandKind::Action, "mn_file(12)", "mnFile", "Modifica schema con MSWrd...", {}, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_file(13)", "mnFile", nullptr, {}, kAllVariants},
    {Cmd::Info, CommandKind::Action, "mn_file(14)", "mnFile", "&Informazioni...", Qt::Key_F12, kAllVariants},
    {Cmd::Statistics, CommandKind::Action, "mn_file(15)", "mnFile", "Statistiche...", {}, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_file(16)", "mnFile", nullptr, {}, kAllVariants},
    {Cmd::Close, CommandKind::Action, "mn_file(17)", "mnFile", "&Chiudi", {}, kAllVariants},
    {Cmd::MenuEdit, CommandKind::TopMenu, "mnEdit", nullptr, "&Modifica", {}, kAllVariants},
    {Cmd::Undo, CommandKind::Action, "mn_edit(0)", "mnEdit", "&Annulla", Qt::CTRL | Qt::Key_Z, kAllVariants},
    {Cmd::Redo, CommandKind::Action, "mn_edit(1)", "mnEdit", "&Ripeti", Qt::CTRL | Qt::Key_W, kAllVariants},
    {Cmd::ClearHistory, CommandKind::Action, "mn_edit(2)", "mnEdit", "Cancella c&ronologia annulla/ripete", {}, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_edit(3)", "mnEdit", nullptr, {}, kAllVariants},
    {Cmd::ClearClues, CommandKind::Action, "mn_edit(4)", "mnEdit", "Cancella definizioni", {}, kAllVariants},
    {Cmd::MenuSchema, CommandKind::TopMenu, "mnSchema", nullptr, "S&chema", {}, kAllVariants},
    {Cmd::MenuConvert, CommandKind::SubMenu, "mn_schema(0)", "mnSchema", "&Converti a schema", {}, kAllVariants},
    {Cmd::ConvertTo, CommandKind::Family, "mn_conv(%1)", "mn_schema(0)", nullptr, {}, kAllVariants},
    {Cmd::MenuSymmetry, CommandKind::SubMenu, "mn_schema(1)", "mnSchema", "&Simmetria", {}, kAllVariants.without({Variant::CruciPuzzle, Variant::Sudoku})},
    {Cmd::Symmetry, CommandKind::Family, "mn_sym(%1)", "mn_schema(1)", nullptr, {}, kAllVariants},
    {Cmd::FillEmpty, CommandKind::Action, "mn_schema(2)", "mnSchema", "Riempie &vuote", {}, variantsWhere(&VariantTraits::dictionaryWords)},
    {Cmd::None, CommandKind::Separator, "mn_schema(3)", "mnSchema", nullptr, {}, kAllVariants},
    {Cmd::Eraser, CommandKind::Checkable, "mn_schema(4)", "mnSchema", "&Gomma", {}, variantsWhere(&VariantTraits::digitsOnly).inverted()},
    {Cmd::DeleteEmpty, CommandKind::Action, "mn_schema(5)", "mnSchema", "&Cancella vuote", {}, kAllVariants},
    {Cmd::DeleteLetters, CommandKind::Action, "mn_schema(6)", "mnSchema", "Cancella lettere", {}, kAllVariants},
    {Cmd::DeleteBlacks, CommandKind::Action, "mn_schema(7)", "mnSchema", "Cancella nere", {}, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_schema(8)", "mnSchema", nullptr, {}, kAllVariants},
    {Cmd::MenuResize, CommandKind::SubMenu, "mn_schema(9)", "mnSchema", "Modifica... ", {}, variantsWhere(&VariantTraits::fixedGrid).inverted()},
    {Cmd::AddColumn, CommandKind::Action, "mn_mod(0)", "mn_schema(9)", "+ colonna", {}, kAllVariants},
    {Cmd::RemoveColumn, CommandKind::Action, "mn_mod(1)", "mn_schema(9)", "- colonna", {}, kAllVariants},
    {Cmd::AddRow, CommandKind::Action, "mn_mod(2)", "mn_schema(9)", "+ riga", {}, kAllVariants},
    {Cmd::RemoveRow, CommandKind::Action, "mn_mod(3)", "mn_schema(9)", "- riga", {}, kAllVariants},
    {Cmd::InsertPicture, CommandKind::Checkable, "mn_schema(10)", "mnSchema", "&Inserisci/conferma immagine", {}, variantsWhere(&VariantTraits::fixedGrid).inverted()},
    {Cmd::DeletePicture, CommandKind::Action, "mn_schema(11)", "mnSchema", "Elimina i&mmagine", {}, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_schema(12)", "mnSchema", nullptr, {}, kAllVariants},
    {Cmd::AutoSum, CommandKind::Checkable, "mn_schema(13)", "mnSchema", "Auto Somma", {}, VariantSet{Variant::Kakuro}},
    {Cmd::MenuWriteMode, CommandKind::SubMenu, "mn_schema(14)", "mnSchema", "Modo scrittura", {}, variantsWhere(&VariantTraits::wordSearch)},
    {Cmd::WriteReversed, CommandKind::Checkable, "mn_wmode(0)", "mn_schema(14)", "Capovolgi", {}, kAllVariants},
    {Cmd::WriteDiagonal, CommandKind::Checkable, "mn_wmode(1)", "mn_schema(14)", "Diagonale", {}, kAllVariants},
    {Cmd::HighlightWords, CommandKind::Action, "mn_schema(15)", "mnSchema", "Evidenzia parole", {}, variantsWhere(&VariantTraits::wordSearch)},
    {Cmd::None, CommandKind::Separator, "mn_schema(16)", "mnSchema", nullptr, {}, kAllVariants},
    {Cmd::MenuFill, CommandKind::SubMenu, "mn_schema(17)", "mnSchema", "Riempimento &automatico", {}, variantsWhere(&VariantTraits::autofill)},
    {Cmd::FillGrid, CommandKind::Action, "mn_fill(0)", "mn_schema(17)", "Tutto lo schema", Qt::CTRL | Qt::SHIFT | Qt::Key_A, kAllVariants},
    {Cmd::FillRegion, CommandKind::Action, "mn_fill(1)", "mn_schema(17)", "Zona...", {}, kAllVariants},
    {Cmd::FillSlot, CommandKind::Action, "mn_fill(2)", "mn_schema(17)", "Parola al cursore e incroci", {}, kAllVariants},
    {Cmd::FillSuggest, CommandKind::Action, "mn_fill(3)", "mn_schema(17)", "Parola suggerita", Qt::CTRL | Qt::SHIFT | Qt::Key_P, kAllVariants},
    {Cmd::MenuView, CommandKind::TopMenu, "mnView", nullptr, "M&ostra", {}, kAllVariants},
    {Cmd::ShowToolBar, CommandKind::Checkable, "mn_view(0)", "mnView", "&CommandBar", Qt::CTRL | Qt::Key_F7, kAllVariants},
    {Cmd::ShowListBar, CommandKind::Checkable, "mn_view(1)", "mnView", "&ListBar", Qt::CTRL | Qt::Key_F8, kAllVariants},
    {Cmd::ShowStatusBar, CommandKind::Checkable, "mn_view(2)", "mnView", "&StatusBar", Qt::CTRL | Qt::Key_F9, kAllVariants},
    {Cmd::ShowRulers, CommandKind::Checkable, "mn_view(3)", "mnView", "&Righelli", {}, kAllVariants},
    {Cmd::ShowNewWords, CommandKind::Checkable, "mn_view(4)", "mnView", "List&New", {}, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_view(5)", "mnView", nullptr, {}, kAllVariants},
    {Cmd::FullScreen, CommandKind::Action, "mn_view(6)", "mnView", "Schermo intero", Qt::Key_F11, kAllVariants},
    {Cmd::OnTop, CommandKind::Checkable, "mn_view(7)", "mnView", "&Primo/Secondo piano", Qt::Key_F5, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_view(8)", "mnView", nullptr, {}, kAllVariants},
    {Cmd::SwitchSidePage, CommandKind::Action, "mn_view(9)", "mnView", "Schema/&Definizioni", Qt::CTRL | Qt::Key_F12, kAllVariants},
    {Cmd::ItemWindow, CommandKind::Checkable, "mn_view(10)", "mnView", "Termini usati...", {}, variantsWhere(&VariantTraits::wordSearch)},
    {Cmd::ClueEditor, CommandKind::Action, "mn_view(11)", "mnView", "Editor definizioni", Qt::Key_F6, kAllVariants},
    {Cmd::DatabaseEditor, CommandKind::Action, "mn_view(12)", "mnView", "Editor database...", Qt::Key_F7, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_view(13)", "mnView", nullptr, {}, kAllVariants},
    {Cmd::MenuBackground, CommandKind::SubMenu, "mn_view(14)", "mnView", "Sfondo", {}, kAllVariants},
    {Cmd::Pattern, CommandKind::Action, "mn_pattern(0)", "mn_view(14)", "Pattern...", {}, kAllVariants},
    {Cmd::NoPattern, CommandKind::Action, "mn_pattern(1)", "mn_view(14)", "No pattern", {}, kAllVariants},
    {Cmd::Transparent, CommandKind::Checkable, "mn_pattern(2)", "mn_view(14)", "Trasparente", {}, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_view(15)", "mnView", nullptr, {}, kAllVariants},
    {Cmd::ZoomIn, CommandKind::Action, "mn_zoom(0)", "mnView", "Ingrandisci", Qt::CTRL | Qt::Key_Plus, kAllVariants},
    {Cmd::ZoomOut, CommandKind::Action, "mn_zoom(1)", "mnView", "Riduci", Qt::CTRL | Qt::Key_Minus, kAllVariants},
    {Cmd::ZoomActual, CommandKind::Action, "mn_zoom(2)", "mnView", "Dimensione reale", Qt::CTRL | Qt::Key_0, kAllVariants},
    {Cmd::ZoomFit, CommandKind::Checkable, "mn_zoom(3)", "mnView", "Adatta alla finestra", {}, kAllVariants},
    {Cmd::MenuTools, CommandKind::TopMenu, "mnTools", nullptr, "&Strumenti", {}, kAllVariants},
    {Cmd::FindWord, CommandKind::Action, "mn_tools(0)", "mnTools", "&Trova termine", Qt::Key_F2, kAllVariants.without({Variant::CruciPuzzle, Variant::Sudoku})},
    {Cmd::NewTerms, CommandKind::Action, "mn_tools(1)", "mnTools", "&Nuovi termini?...", Qt::Key_F3, variantsWhere(&VariantTraits::dictionaryWords)},
    {Cmd::ProtectClues, CommandKind::Checkable, "mn_tools(2)", "mnTools", "Proteggi &definizioni", Qt::Key_F4, variantsWhere(&VariantTraits::digitsOnly).inverted()},
    {Cmd::AddCluesToDatabase, CommandKind::Action, "mn_tools(3)", "mnTools", "Aggiungi definizioni a database", {}, variantsWhere(&VariantTraits::clueDatabase)},
    {Cmd::ArchiveReport, CommandKind::Action, "mn_tools(11)", "mnTools", "Parole già usate...", {}, variantsWhere(&VariantTraits::clueDatabase)},
    {Cmd::SpellCheck, CommandKind::Action, "mn_tools(4)", "mnTools", "Controllo ortografia    (MSWord)...", Qt::Key_F9, variantsWhere(&VariantTraits::spellCheck)},
    {Cmd::RealignClues, CommandKind::Action, "mn_tools(10)", "mnTools", "Riallinea definizioni", {}, variantsWhere(&VariantTraits::digitsOnly).inverted()},
    {Cmd::None, CommandKind::Separator, "mn_tools(5)", "mnTools", nullptr, {}, kAllVariants},
    {Cmd::Options, CommandKind::Action, "mn_tools(6)", "mnTools", "&Opzioni...", Qt::CTRL | Qt::Key_F6, kAllVariants},
    {Cmd::GridOptions, CommandKind::Action, "mn_tools(7)", "mnTools", "Opzioni schema...", Qt::CTRL | Qt::SHIFT | Qt::Key_F6, kAllVariants},
    {Cmd::ListFont, CommandKind::Action, "mn_tools(8)", "mnTools", "Font liste...", {}, kAllVariants},
    {Cmd::MenuLanguage, CommandKind::SubMenu, "mn_tools(9)", "mnTools", "Lingua...", {}, kAllVariants},
    {Cmd::MenuDictionaries, CommandKind::TopMenu, "mn_dict", nullptr, "&Dizionari", {}, kAllVariants},
    {Cmd::ChangeDictionary, CommandKind::Action, "mn_dic(0)", "mn_dict", "Cambia dizionario...", {}, kAllVariants},
    {Cmd::ChangeTheme, CommandKind::Action, "mn_dic(1)", "mn_dict", "Cambia tema...", {}, kAllVariants},
    {Cmd::ThemeOnly, CommandKind::Checkable, "mn_dic(2)", "mn_dict", "Usa solo tema", {}, kAllVariants},
    {Cmd::MenuMode, CommandKind::TopMenu, "mnMode", nullptr, "Mo&do", {}, variantsWhere(&VariantTraits::playMode)},
    {Cmd::DesignMode, CommandKind::Checkable, "mn_mode(0)", "mnMode", "Progetto", {}, kAllVariants},
    {Cmd::PlayMode, CommandKind::Checkable, "mn_mode(1)", "mnMode", "Gioco", {}, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_mode(2)", "mnMode", nullptr, {}, kAllVariants},
    {Cmd::CheckSolution, CommandKind::Action, "mn_mode(3)", "mnMode", "Verifica soluzione", Qt::Key_F8, kAllVariants},
    {Cmd::MenuHelp, CommandKind::TopMenu, "mnHelp", nullptr, "&?", {}, kAllVariants},
    {Cmd::Help, CommandKind::Action, "mn_help(0)", "mnHelp", "&Help", Qt::Key_F1, kAllVariants},
    {Cmd::VariantHelp, CommandKind::Action, "mn_help(1)", "mnHelp", "Help schema", Qt::CTRL | Qt::Key_F1, kAllVariants},
    {Cmd::WhatsThis, CommandKind::Action, "mn_help(2)", "mnHelp", "? Help contest", Qt::SHIFT | Qt::Key_F1, kAllVariants},
    {Cmd::None, CommandKind::Separator, "mn_help(3)", "mnHelp", nullptr, {}, kAllVariants},
    {Cmd::About, CommandKind::Action, "mn_help(4)", "mnHelp", "&About...", {}, kAllVariants},
    {Cmd::MenuStatus, CommandKind::Popup, "mnStatus", nullptr, nullptr, {}, kAllVariants},
    {Cmd::StatusPosition, CommandKind::Checkable, "mn_status(0)", "mnStatus", "Posizione", {}, kAllVariants},
    {Cmd::StatusWord, CommandKind::Checkable, "mn_status(1)", "mnStatus", "Parola", {}, kAllVariants},
    {Cmd::MenuPicture, CommandKind::Popup, "mnPicture", nullptr, nullptr, {}, kAllVariants},
    {Cmd::PictureAdd, CommandKind::Action, "mn_pic(0)", "mnPicture", "Aggiungi...", {}, kAllVariants},
    {Cmd::PicturePaste, CommandKind::Action, "mn_pic(1)", "mnPicture", "Incolla", {}, kAllVariants},
    {Cmd::PictureErase, CommandKind::Action, "mn_pic(2)", "mnPicture", "Elimina", {}, kAllVariants},
    {Cmd::PictureCopy, CommandKind::Action, "mn_pic(3)", "mnPicture", "Copia", {}, kAllVariants},
    {Cmd::MenuFunctions, CommandKind::Popup, "mnFunction", nullptr, nullptr, {}, kAllVariants},
    {Cmd::WordFunction, CommandKind::Family, "mnFunc(%1)", "mnFunction", nullptr, {}, kAllVariants},
};

// Each toolbar entry gives its own Cmd, its object-name key, its caption, an icon name, the menu
// command it is linked to and two flags; the Toggle entries are exactly those with the first flag
// set. The linked command is what commandServes follows, and Cmd::None there ties the button to no
// menu command.
const ToolEntry kTools[] = {
    {Cmd::ToolNew, "Button(0)", "Nuovo...", "new", Cmd::New, false, false},
    {Cmd::ToolOpen, "Button(1)", "Apri...", "open", Cmd::None, false, false},
    {Cmd::ToolSave, "Button(2)", "Salva", "save", Cmd::Save, false, true},
    {Cmd::ToolPrint, "Button(3)", "Stampa", "print", Cmd::Print, false, false},
    {Cmd::ToolDatabase, "Button(4)", "Aggiorna database", "database", Cmd::AddCluesToDatabase, false, true},
    {Cmd::ToolUndo, "Button(5)", "Annulla azione", "undo", Cmd::Undo, false, false},
    {Cmd::ToolRedo, "Button(6)", "Ripeti azione", "redo", Cmd::Redo, false, true},
    {Cmd::ToolClueEditor, "Button(7)", "Editor definizioni", "clues", Cmd::ClueEditor, false, false},
    {Cmd::ToolNewTerms, "Button(8)", "Nuovi termini nello schema?", "newterms", Cmd::NewTerms, false, false},
    {Cmd::ToolConvert, "Button(9)", "Converti schema...", "convert", Cmd::None, false, true},
    {Cmd::ToolFind, "Button(10)", "Trova termine adatto", "find", Cmd::None, false, false},
    {Cmd::ToolPreview, "Button(11)", "Preview", "preview", Cmd::Preview, false, false},
    {Cmd::ToolHighlighter, "Button(12)", "Evidenziatore", "highlighter", Cmd::HighlightWords, false, false},
    {Cmd::ToggleSidePage, "Toggle(0)", "Ricerca/Definizioni", "panel", Cmd::None, true, false},
    {Cmd::ToggleOnTop, "Toggle(1)", "Primo/secondo piano", "ontop", Cmd::OnTop, true, false},
    {Cmd::ToggleProtect, "Toggle(2)", "Proteggi definizioni", "protect", Cmd::ProtectClues, true, false},
    {Cmd::TogglePicture, "Toggle(3)", "Inserisci immagine", "picture", Cmd::InsertPicture, true, false},
    {Cmd::ToggleRulers, "Toggle(4)", "Mostra/Nasconde righelli", "rulers", Cmd::ShowRulers, true, false},
    {Cmd::ToggleEraser, "Toggle(5)", "Modo Cancella", "eraser", Cmd::Eraser, true, false},
    {Cmd::ToggleMode, "Toggle(6)", "Modo", "mode", Cmd::None, true, false},
};
// clang-format on

} // namespace

// The span covers the static array, so it stays valid for the whole run. Entries are built in
// array order and a parent is found by key among menus already built, so each menu must come
// before every entry that names it as parent; keys with %1 belong to Family entries and get a
// member index later.
std::span<const CommandEntry> commandTable()
{
    return kCommands;
}

std::span<const ToolEntry> toolTable()
{
    return kTools;
}

const CommandEntry *commandEntry(Cmd c)
{
    // Every separator uses Cmd::None, so without this early return the first separator would be
    // returned for it.
    if (c == Cmd::None)
        return nullptr;
    // Linear scan in table order; the first entry with that Cmd wins, and a Cmd absent from the
    // table gives nullptr.
    for (const CommandEntry &s : kCommands)
        if (s.cmd == c)
            return &s;
    return nullptr;
}

// Family keys take the member index: Symmetry with index 2 gives "mn_sym(2)"; for any other
// command the index is ignored. Toolbar commands give their key, e.g. ToolPrint gives "Button(3)",
// and a Cmd in neither table gives an empty QString.
QString commandKey(Cmd c, int index)
{
    if (const CommandEntry *s = commandEntry(c)) {
        const QString key = QString::fromLatin1(s->key);
        return s->kind == CommandKind::Family ? key.arg(index) : key;
    }
    // Only commands without a kCommands entry reach the toolbar table.
    for (const ToolEntry &t : kTools)
        if (t.cmd == c)
            return QString::fromLatin1(t.key);
    return QString();
}

// A toolbar button is judged by the menu command it is linked to, and a command with no table
// entry serves every variant. ToolHighlighter follows HighlightWords and so serves only variants
// where wordSearch holds; ToolOpen is linked to Cmd::None, commandEntry returns nullptr and the
// answer is true. Only the entry's own set is tested, not its menu's: FillGrid answers true for
// every variant although its submenu MenuFill is limited to autofill variants.
bool commandServes(Cmd c, Variant v)
{
    // The tool Cmds in the table are distinct and the linked values are menu commands, so at most
    // one entry rewrites c and the loop needs no break.
    for (const ToolEntry &t : kTools)
        if (t.cmd == c)
            c = t.linked;
    const CommandEntry *s = commandEntry(c);
    return !s || s->variants.contains(v);
}

// Walks kCommands once in order; owner_ is kept so addMember can give later actions the same
// owner.
void Commands::build(QWidget *owner, QMenuBar *bar)
{
    owner_ = owner;
    // Keys and parent keys are read as Latin-1 and captions as UTF-8, which keeps accented
    // captions such as "Parole già usate..." intact.
    for (const CommandEntry &s : kCommands) {
        const QString key = QString::fromLatin1(s.key);
        // A parent is looked up by key among the menus made so far; entries without one (top and
        // popup menus) get nullptr.
        QMenu *parent = s.parent ? menusByKey_.value(QString::fromLatin1(s.parent)) : nullptr;
        const QString caption = QString::fromUtf8(s.caption);
        switch (s.kind) {
        case CommandKind::TopMenu:
        case CommandKind::SubMenu:
        case CommandKind::Popup: {
            // Top menus go into the menu bar, submenus into their parent menu, and popup menus are
            // free QMenus owned by owner, placed in no bar or menu.
            QMenu *m = s.kind == CommandKind::TopMenu ? bar->addMenu(caption)
                       : s.kind == CommandKind::SubMenu ? parent->addMenu(caption)
                                                         : new QMenu(owner);
            m->setObjectName(key);
            // A submenu's menu action gets the key plus "Item", e.g. "mn_file(1)Item", so it
            // differs from the QMenu named "mn_file(1)".
            if (s.kind == CommandKind::SubMenu)
                m->menuAction()->setObjectName(key + QStringLiteral("Item"));
            // menus_ serves menu() and item(); menusByKey_ serves the parent lookups of later
            // entries and of addMember.
            menus_.insert(int(s.cmd), m);
            menusByKey_.insert(key, m);
            break;
        }
        case CommandKind::Separator:
            // Separators are named by key but kept in no index, since they all share Cmd::None.
            parent->addSeparator()->setObjectName(key);
            break;
        case CommandKind::Action:
        case CommandKind::Checkable: {
            // Actions are owned by owner, not by the menu that shows them.
            auto *a = new QAction(caption, owner);
            a->setObjectName(key);
            // An empty {} shortcut has key Qt::Key_unknown, so entries without a shortcut get none
            // set.
            if (s.shortcut.key() != Qt::Key_unknown)
                a->setShortcut(QKeySequence(s.shortcut));
            // Checkable entries become checkable actions, which start unchecked.
            a->setCheckable(s.kind == CommandKind::Checkable);
            if (parent)
                parent->addAction(a);
            actions_.insert(int(s.cmd), a);
            break;
        }
        // A family makes nothing here; its members come later from addMember into the family's
        // parent menu.
        case CommandKind::Family:
            break;
        }
    }
}

// Registers an action made elsewhere under c; a second call, or a c already built from the table,
// replaces the earlier one in the index, and action() then returns the new one.
void Commands::add(Cmd c, QAction *a)
{
    actions_.insert(int(c), a);
}

// Makes member index of a family: the action is named with commandKey, e.g. ConvertTo with 3 gives
// "mn_conv(3)", is added to the menu the family entry names as parent ("mn_schema(0)" for
// ConvertTo), and is indexed by that name for action(family, index).
QAction *Commands::addMember(Cmd family, int index, const QString &caption, bool checkable)
{
    const CommandEntry *s = commandEntry(family);
    auto *a = new QAction(caption, owner_);
    a->setObjectName(commandKey(family, index));
    a->setCheckable(checkable);
    // With no table entry for family, or a parent menu not built, the action is still made and
    // indexed but shown in no menu.
    if (QMenu *m = s && s->parent ? menusByKey_.value(QString::fromLatin1(s->parent)) : nullptr)
        m->addAction(a);
    // The same index twice replaces the index entry; the earlier action stays in its menu.
    members_.insert(a->objectName(), a);
    return a;
}

// Table actions and those from add() only; menus, separators and family members give nullptr.
QAction *Commands::action(Cmd c) const
{
    return actions_.value(int(c));
}

// Finds a family member by the same key addMember gave it; nullptr until that member is added.
QAction *Commands::action(Cmd family, int index) const
{
    return members_.value(commandKey(family, index));
}

// Only commands built as menus have an entry here; others give nullptr.
QMenu *Commands::menu(Cmd c) const
{
    return menus_.value(int(c));
}

// Lets a caller treat actions and menus alike: for a submenu or top menu it answers the QAction
// that stands for the menu in its parent or in the bar.
QAction *Commands::item(Cmd c) const
{
    // An action registered under the Cmd wins over a menu of the same Cmd.
    if (QAction *a = action(c))
        return a;
    QMenu *m = menu(c);
    return m ? m->menuAction() : nullptr;
}

// Disabling a menu's item greys its entry; a Cmd that is neither an action nor a menu, such as a
// family or a separator, is ignored.
void Commands::enable(Cmd c, bool on) const
{
    if (QAction *a = item(c))
        a->setEnabled(on);
}

} // namespace tessaro
