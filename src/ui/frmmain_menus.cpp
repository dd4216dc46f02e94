// The menus, the tool bar, the side panel and the status bar of FrmMain.
// Object names follow the control names of the language files:
// "mn_file(3)" is the fourth item of the File menu, and so on.

#include "clueselection.h"
#include "frmmain.h"
#include "cluecontroller.h"
#include "itemcontroller.h"
#include "searchcontroller.h"
#include "helptopics.h"
#include "icons.h"
#include "language.h"
#include "statusbar.h"
#include "wordboxfilter.h"
#include "workarea.h"
#include "core/messages.h"
#include "core/options.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "puzzles/variants.h"
#include "words/search.h"

#include <QApplication>

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStringListModel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace tessaro {

// This and the next two lookups return what commands_ holds for a command or for a member of a
// command family.
QAction *FrmMain::action(Cmd c) const
{
    return commands_.action(c);
}

QAction *FrmMain::action(Cmd family, int index) const
{
    return commands_.action(family, index);
}

QMenu *FrmMain::menu(Cmd c) const
{
    return commands_.menu(c);
}

void FrmMain::createActions()
{
    // build comes first, because every action() and menu() lookup below reads what it registered.
    commands_.build(this, menuBar());
    // on wires a triggered handler and toggled wires a toggled(bool) handler. Both take member
    // functions or lambdas.
    auto on = [this](Cmd c, auto slot) { connect(action(c), &QAction::triggered, this, slot); };
    auto toggled = [this](Cmd c, auto slot) { connect(action(c), &QAction::toggled, this, slot); };

    // ---- File ----
    on(Cmd::New, &FrmMain::cmdNew);
    // The recent-files submenu starts disabled.
    menu(Cmd::MenuRecent)->menuAction()->setEnabled(false);
    on(Cmd::Info, &FrmMain::cmdInfo);
    on(Cmd::Close, &QWidget::close);

    // ---- Modifica ----
    on(Cmd::Undo, [this] { editor_->Undo(); });
    on(Cmd::Redo, [this] { editor_->Redo(); });
    on(Cmd::ClearHistory, [this] { editor_->ClearHistory(); });
    on(Cmd::ClearClues, &FrmMain::cmdCancellaDefinizioni);
    // Enabling is worked out each time the menu opens. ClearHistory needs a redo step or more than
    // one undo step, so a single undo step leaves it off.
    connect(menu(Cmd::MenuEdit), &QMenu::aboutToShow, this, [this] {
        const PuzzleHistory &h = editor_->history();
        action(Cmd::ClearHistory)->setEnabled(h.canRedo() || h.undoCount() > 1);
        action(Cmd::ClearClues)->setEnabled(editor_->FilledDefin() && !editor_->doc().PlayMode);
    });

    // ---- Schema ----
    variantGroup_ = new QActionGroup(this);
    variantGroup_->setExclusive(true);
    // One checkable ConvertTo member per variant, carrying the variant's code as data. The
    // exclusive group lets only one be checked.
    for (int i = 0; i < kVariantCount; ++i) {
        const VariantTraits &v = variantAt(i);
        QAction *a = commands_.addMember(Cmd::ConvertTo, i, QString::fromUtf8(v.caption), true);
        a->setData(code(v.variant));
        variantGroup_->addAction(a);
    }
    symmetryGroup_ = new QActionGroup(this);
    symmetryGroup_->setExclusive(true);
    const QStringList symNames{QStringLiteral("&Nessuna"), QStringLiteral("Norma&le"), QStringLiteral("&Doppia"),
                               QStringLiteral("S&peculare"), QStringLiteral("&Destra/Sinistra"),
                               QStringLiteral("Alto/&Basso")};
    // The index of each symmetry entry is what cmdSymmetry receives.
    for (int i = 0; i < symNames.size(); ++i) {
        QAction *a = commands_.addMember(Cmd::Symmetry, i, symNames[i], true);
        symmetryGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { cmdSymmetry(i); });
    }
    connect(menu(Cmd::MenuSymmetry), &QMenu::aboutToShow, this, [this] {
        // Entry 2, "Doppia", is enabled only for square grids.
        action(Cmd::Symmetry, 2)->setEnabled(editor_->doc().RowCount == editor_->doc().ColCount);
    });
    on(Cmd::FillEmpty, [this] { editor_->RiempieVuote(true); });
    toggled(Cmd::Eraser, &FrmMain::cmdEraser);
    on(Cmd::DeleteEmpty, [this] { editor_->CancellaVuote(); });
    on(Cmd::DeleteLetters, [this] { editor_->CancellaLettere(); });
    on(Cmd::DeleteBlacks, [this] { editor_->CancellaNere(); });
    // The same editor calls add with +1 and remove with -1.
    on(Cmd::AddColumn, [this] { editor_->addColumn(1); });
    on(Cmd::RemoveColumn, [this] { editor_->addColumn(-1); });
    on(Cmd::AddRow, [this] { editor_->addRow(1); });
    on(Cmd::RemoveRow, [this] { editor_->addRow(-1); });
    // These two toggles only refresh the status panes.
    toggled(Cmd::WriteReversed, [this] { refreshStatus(); });
    toggled(Cmd::WriteDiagonal, [this] { refreshStatus(); });
    connect(menu(Cmd::MenuSchema), &QMenu::aboutToShow, this, &FrmMain::refreshDesignControls);

    // ---- Mostra ----
    toggled(Cmd::ShowToolBar, &FrmMain::cmdToggleToolBar);
    toggled(Cmd::ShowListBar, &FrmMain::cmdToggleListBar);
    toggled(Cmd::ShowStatusBar, &FrmMain::cmdToggleStatusBar);
    on(Cmd::FullScreen, &FrmMain::cmdFullScreen);
    toggled(Cmd::OnTop, &FrmMain::setOnTop);
    // Flips between side page 0 and side page 1.
    on(Cmd::SwitchSidePage, [this] { showSidePage(sidePage() == 0 ? 1 : 0); });
    on(Cmd::ItemWindow, [this] { items_->toggleItemWindow(); });
    connect(menu(Cmd::MenuView), &QMenu::aboutToShow, this, [this] {
        const PuzzleDocument &doc = editor_->doc();
        // Enabled only where the command serves the puzzle type, and never in play.
        action(Cmd::ItemWindow)->setEnabled(commandServes(Cmd::ItemWindow, doc.PuzzleType) && !doc.PlayMode);
    });
    on(Cmd::Pattern, &FrmMain::cmdPattern);
    on(Cmd::NoPattern, &FrmMain::cmdNoPattern);
    toggled(Cmd::Transparent, &FrmMain::cmdTransparent);

    // ---- Strumenti ----
    toggled(Cmd::ProtectClues, &FrmMain::cmdProtect);
    on(Cmd::Options, &FrmMain::cmdOptions);
    on(Cmd::GridOptions, &FrmMain::cmdGridOptions);
    on(Cmd::ListFont, &FrmMain::cmdListFont);
    connect(menu(Cmd::MenuLanguage), &QMenu::triggered, this, &FrmMain::cmdLanguage);
    connect(menu(Cmd::MenuTools), &QMenu::aboutToShow, this, [this] {
        const Variant t = editor_->doc().PuzzleType;
        // NewTerms waits for the dictionary to finish loading, and FindWord needs a ready
        // dictionary.
        action(Cmd::NewTerms)->setEnabled(commandServes(Cmd::NewTerms, t) && !search_->dictionaryLoading());
        commands_.enable(Cmd::FindWord, commandServes(Cmd::FindWord, t) && search_->dictionaryReady());
    });

    // ---- Modo ----
    modeGroup_ = new QActionGroup(this);
    // A QActionGroup is exclusive by default, so exactly one mode is checked, starting with
    // design.
    modeGroup_->addAction(action(Cmd::DesignMode));
    modeGroup_->addAction(action(Cmd::PlayMode));
    action(Cmd::DesignMode)->setChecked(true);

    // ---- Help ----
    on(Cmd::Help, [this] { showHelp(HelpTopic::Contents); });
    on(Cmd::VariantHelp, [this] { showHelp(helpTopicForType(editor_->doc().PuzzleType)); });
    on(Cmd::WhatsThis, [] { QWhatsThis::enterWhatsThisMode(); });
    on(Cmd::About, &FrmMain::cmdAbout);

    // ---- status pane menu ----
    auto *statusGroup = new QActionGroup(this);
    QAction *word = action(Cmd::StatusWord);
    statusGroup->addAction(action(Cmd::StatusPosition));
    statusGroup->addAction(word);
    action(Cmd::StatusPosition)->setChecked(true);
    // Picking Position or Word sets the editor flag. The cursor is then placed again on its own
    // cell with its direction kept.
    connect(statusGroup, &QActionGroup::triggered, this, [this, word](QAction *a) {
        editor_->setStatusShowsWord(a == word);
        editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, kKeepDirection, 1);
    });
}

void FrmMain::createToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setObjectName(QStringLiteral("Toolbar1"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(scaled(22), scaled(22)));
    toolBar_->toggleViewAction()->setVisible(false);
    bool togglesStarted = false;
    // One action per toolTable entry, registered in commands_ and added to the bar in table order.
    for (const ToolEntry &t : toolTable()) {
        // The search's run and stop buttons go in just before the first checkable entry.
        if (t.checkable && !togglesStarted) {
            // The run and stop buttons of the search share one place, before the toggles.
            togglesStarted = true;
            search_->addRunStopButtons(toolBar_);
        }
        auto *a = new QAction(toolIcon(QString::fromLatin1(t.icon)), QString::fromUtf8(t.tip), this);
        a->setObjectName(QString::fromLatin1(t.key));
        a->setToolTip(QString::fromUtf8(t.tip));
        a->setCheckable(t.checkable);
        commands_.add(t.cmd, a);
        toolBar_->addAction(a);
        if (t.separatorAfter)
            toolBar_->addSeparator();
        // Entries with no linked command are left with their own action only.
        if (t.linked == Cmd::None)
            continue;
        QAction *cmd = action(t.linked);
        if (t.checkable) {
            // Each shows the other's state; either one switches both.
            connect(a, &QAction::toggled, cmd, [cmd](bool on) {
                if (cmd->isChecked() != on)
                    cmd->setChecked(on);
            });
            connect(cmd, &QAction::toggled, a, [a](bool on) {
                if (a->isChecked() != on)
                    a->setChecked(on);
            });
        } else {
            // A plain button just triggers the linked command.
            connect(a, &QAction::triggered, cmd, &QAction::trigger);
        }
        // The enabled state is copied now and again on every change of the linked action.
        a->setEnabled(cmd->isEnabled());
        connect(cmd, &QAction::changed, a, [a, cmd] { a->setEnabled(cmd->isEnabled()); });
    }
    // "Apri..." and "Converti schema..." pop up their submenus.
    auto popup = [this](Cmd button, QMenu *m) {
        // The submenu pops up under the button, or at the mouse when the bar has no widget for it.
        connect(action(button), &QAction::triggered, this, [this, button, m] {
            QWidget *w = toolBar_->widgetForAction(action(button));
            m->popup(w ? w->mapToGlobal(QPoint(0, w->height())) : QCursor::pos());
        });
    };
    popup(Cmd::ToolOpen, menu(Cmd::MenuOpen));
    popup(Cmd::ToolConvert, menu(Cmd::MenuConvert));
    action(Cmd::ToolFind)->setEnabled(false);
    action(Cmd::ToolHighlighter)->setVisible(false);
    // Emitting changed runs the handlers connected to it, such as the enabled copy for a button
    // linked to this command.
    Q_EMIT action(Cmd::TogglePicture)->changed();
    // When on, this shows side page 1; when off, page 0.
    connect(action(Cmd::ToggleSidePage), &QAction::toggled, this, [this](bool on) { showSidePage(on ? 1 : 0); });
    // The mode toggle starts disabled.
    action(Cmd::ToggleMode)->setEnabled(false);
}

void FrmMain::createSidePanel()
{
    sidePanel_ = new QWidget(this);
    sidePanel_->setObjectName(QStringLiteral("PicList"));
    auto *layout = new QVBoxLayout(sidePanel_);
    const int m = scaled(7);
    layout->setContentsMargins(m, 2, m, m);
    layout->setSpacing(4);

    // Title bar with the word-function button and the close button.
    auto *title = new QWidget(sidePanel_);
    auto *tl = new QHBoxLayout(title);
    tl->setContentsMargins(0, 0, 0, 0);
    auto *functions = new QToolButton(title);
    functions->setObjectName(QStringLiteral("CmdFunction"));
    functions->setIcon(toolIcon(QStringLiteral("functions")));
    functions->setToolTip(QStringLiteral("Funzioni"));
    functions->setAutoRaise(true);
    // The word-function button starts disabled.
    functions->setEnabled(false);
    // One title per page; a language file translates both.
    sideTitle_ = new QLabel(QStringLiteral("Ricerca"), title);
    sideTitle_->setObjectName(QStringLiteral("LblTitle(0)"));
    sideTitle1_ = new QLabel(QStringLiteral("Definizioni"), title);
    sideTitle1_->setObjectName(QStringLiteral("LblTitle(1)"));
    QFont tf = sideTitle_->font();
    tf.setBold(true);
    sideTitle_->setFont(tf);
    sideTitle1_->setFont(tf);
    // Only the first page's title shows at start, matching page 0.
    sideTitle1_->hide();
    auto *close = new QToolButton(title);
    close->setObjectName(QStringLiteral("CmdCloseList"));
    close->setIcon(toolIcon(QStringLiteral("close")));
    close->setAutoRaise(true);
    // The close button only unchecks ShowListBar, whose toggled handler hides the panel.
    connect(close, &QToolButton::clicked, this, [this] { action(Cmd::ShowListBar)->setChecked(false); });
    tl->addWidget(functions);
    tl->addWidget(sideTitle_, 1);
    tl->addWidget(sideTitle1_, 1);
    tl->addWidget(close);
    layout->addWidget(title);

    layout->addWidget(search_->createSearchBox(sidePanel_));

    sidePages_ = new QStackedWidget(sidePanel_);
    sidePages_->setObjectName(QStringLiteral("SidePages"));
    // Page 0: the word lists.
    QWidget *searchPage = search_->createSearchPage(sidePages_);
    sidePages_->addWidget(searchPage);
    // Page 1: the clue lists, or the item list of the variants that have one.
    page1Stack_ = new QStackedWidget(sidePages_);
    page1Stack_->setObjectName(QStringLiteral("Page1"));
    QWidget *cluePage = clues_->createCluePage(page1Stack_);
    page1Stack_->addWidget(cluePage);
    page1Stack_->addWidget(items_->createItemPage(page1Stack_));
    sidePages_->addWidget(page1Stack_);
    layout->addWidget(sidePages_, 1);
}

void FrmMain::createStatusBar()
{
    status_ = new StatusPanes(this);
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    // The pane index is ignored. Word searches get the write-mode menu, and other types get the
    // status menu.
    connect(status_, &StatusPanes::paneMenuRequested, this, [this](int, const QPoint &pos) {
        if (traitsOf(editor_->doc().PuzzleType).wordSearch)
            menu(Cmd::MenuWriteMode)->popup(pos);
        else
            menu(Cmd::MenuStatus)->popup(pos);
    });
}

} // namespace tessaro
