// The menus, the tool bar, the side panel and the status bar of FrmMain.
// Object names follow the control names of the language files:
// "mn_file(3)" is the fourth item of the File menu, and so on.

#include "clueselection.h"
#include "frmmain.h"
#include "helptopics.h"
#include "icons.h"
#include "language.h"
#include "statusbar.h"
#include "wordboxfilter.h"
#include "workarea.h"
#include "core/messages.h"
#include "core/options.h"
#include "grid/editor.h"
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

QAction *FrmMain::addAction(QMenu *menu, const QString &name, const QString &text, const QKeySequence &key,
                            bool checkable)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setCheckable(checkable);
    if (menu)
        menu->addAction(a);
    actions_.insert(name, a);
    return a;
}

QAction *FrmMain::action(const QString &objectName) const
{
    return actions_.value(objectName);
}

QMenu *FrmMain::menu(const QString &objectName) const
{
    return menus_.value(objectName);
}

void FrmMain::setLater(const QStringList &names)
{
    // Present, but the work behind them comes with later versions.
    for (const QString &n : names) {
        if (QAction *a = action(n)) {
            a->setEnabled(false);
            a->setProperty("later", true);
        } else if (QMenu *m = menu(n)) {
            m->menuAction()->setEnabled(false);
            m->menuAction()->setProperty("later", true);
        }
    }
}

void FrmMain::createActions()
{
    QMenuBar *bar = menuBar();
    auto topMenu = [&](const QString &name, const QString &title) {
        QMenu *m = bar->addMenu(title);
        m->setObjectName(name);
        menus_.insert(name, m);
        return m;
    };
    auto subMenu = [&](QMenu *parent, const QString &name, const QString &title) {
        QMenu *m = parent->addMenu(title);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name + QStringLiteral("Item"));
        menus_.insert(name, m);
        return m;
    };
    auto sep = [](QMenu *m, const QString &name) {
        QAction *s = m->addSeparator();
        s->setObjectName(name);
    };

    // ---- File ----
    QMenu *file = topMenu(QStringLiteral("mnFile"), QStringLiteral("&File"));
    connect(addAction(file, QStringLiteral("mn_file(0)"), QStringLiteral("&Nuovo..."), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, &FrmMain::cmdNew);
    QMenu *open = subMenu(file, QStringLiteral("mn_file(1)"), QStringLiteral("&Apri..."));
    connect(addAction(open, QStringLiteral("mn_open(0)"), QStringLiteral("Esplora..."), QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, &FrmMain::cmdExplore);
    connect(addAction(open, QStringLiteral("mn_open(1)"), QStringLiteral("Filtra"), QKeySequence(Qt::CTRL | Qt::Key_F)),
            &QAction::triggered, this, &FrmMain::cmdBrowser);
    sep(file, QStringLiteral("mn_file(2)"));
    connect(addAction(file, QStringLiteral("mn_file(3)"), QStringLiteral("&Salva"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &FrmMain::cmdSave);
    connect(addAction(file, QStringLiteral("mn_file(4)"), QStringLiteral("Sal&va con nome...")), &QAction::triggered,
            this, &FrmMain::cmdSaveAs);
    sep(file, QStringLiteral("mn_file(5)"));
    QMenu *copy = subMenu(file, QStringLiteral("mn_file(6)"), QStringLiteral("Copia negli appunti"));
    addAction(copy, QStringLiteral("mn_copy(0)"), QStringLiteral("Schema"));
    addAction(copy, QStringLiteral("mn_copy(1)"), QStringLiteral("Schema risolto"));
    addAction(copy, QStringLiteral("mn_copy(2)"), QStringLiteral("Definizioni"));
    addAction(copy, QStringLiteral("mn_copy(3)"), QStringLiteral("Lista parole"));
    addAction(copy, QStringLiteral("mn_copy(4)"), QStringLiteral("Immagine"));
    QMenu *recent = subMenu(file, QStringLiteral("mn_file(7)"), QStringLiteral("&Recenti..."));
    recent->menuAction()->setEnabled(false);
    sep(file, QStringLiteral("mn_file(8)"));
    addAction(file, QStringLiteral("mn_file(9)"), QStringLiteral("Stam&pa"), QKeySequence(Qt::CTRL | Qt::Key_P));
    addAction(file, QStringLiteral("mn_file(10)"), QStringLiteral("Previsione di sta&mpa"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(file, QStringLiteral("mn_file(11)"), QStringLiteral("Imposta pa&gina..."), QKeySequence(Qt::CTRL | Qt::Key_I));
    addAction(file, QStringLiteral("mn_file(12)"), QStringLiteral("Modifica schema con MSWrd..."));
    sep(file, QStringLiteral("mn_file(13)"));
    connect(addAction(file, QStringLiteral("mn_file(14)"), QStringLiteral("&Informazioni..."), QKeySequence(Qt::Key_F12)),
            &QAction::triggered, this, &FrmMain::cmdInfo);
    addAction(file, QStringLiteral("mn_file(15)"), QStringLiteral("Statistiche..."));
    sep(file, QStringLiteral("mn_file(16)"));
    connect(addAction(file, QStringLiteral("mn_file(17)"), QStringLiteral("&Chiudi")), &QAction::triggered, this,
            &QWidget::close);

    // ---- Modifica ----
    QMenu *edit = topMenu(QStringLiteral("mnEdit"), QStringLiteral("&Modifica"));
    connect(addAction(edit, QStringLiteral("mn_edit(0)"), QStringLiteral("&Annulla"), QKeySequence(Qt::CTRL | Qt::Key_Z)),
            &QAction::triggered, this, [this] { editor_->Undo(); });
    connect(addAction(edit, QStringLiteral("mn_edit(1)"), QStringLiteral("&Ripeti"), QKeySequence(Qt::CTRL | Qt::Key_W)),
            &QAction::triggered, this, [this] { editor_->Redo(); });
    connect(addAction(edit, QStringLiteral("mn_edit(2)"), QStringLiteral("Cancella c&ronologia annulla/ripete")),
            &QAction::triggered, this, [this] { editor_->ClearHistory(); });
    sep(edit, QStringLiteral("mn_edit(3)"));
    connect(addAction(edit, QStringLiteral("mn_edit(4)"), QStringLiteral("Cancella definizioni")), &QAction::triggered,
            this, &FrmMain::cmdCancellaDefinizioni);
    connect(edit, &QMenu::aboutToShow, this, [this] {
        const UndoHistory &h = editor_->history();
        action(QStringLiteral("mn_edit(2)"))->setEnabled(h.canRedo() || h.undoCount() > 1);
        action(QStringLiteral("mn_edit(4)"))->setEnabled(editor_->FilledDefin() && !editor_->doc().PlayMode);
    });

    // ---- Schema ----
    QMenu *schema = topMenu(QStringLiteral("mnSchema"), QStringLiteral("S&chema"));
    QMenu *convert = subMenu(schema, QStringLiteral("mn_schema(0)"), QStringLiteral("&Converti a schema"));
    variantGroup_ = new QActionGroup(this);
    variantGroup_->setExclusive(true);
    for (int i = 0; i < kVariantCount; ++i) {
        const VariantTraits &v = variantAt(i);
        QAction *a = addAction(convert, QStringLiteral("mn_conv(%1)").arg(i), QString::fromUtf8(v.caption), {}, true);
        a->setData(code(v.variant));
        variantGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { cmdConvert(i); });
    }
    QMenu *symmetry = subMenu(schema, QStringLiteral("mn_schema(1)"), QStringLiteral("&Simmetria"));
    symmetryGroup_ = new QActionGroup(this);
    symmetryGroup_->setExclusive(true);
    const QStringList symNames{QStringLiteral("&Nessuna"), QStringLiteral("Norma&le"), QStringLiteral("&Doppia"),
                               QStringLiteral("S&peculare"), QStringLiteral("&Destra/Sinistra"),
                               QStringLiteral("Alto/&Basso")};
    for (int i = 0; i < symNames.size(); ++i) {
        QAction *a = addAction(symmetry, QStringLiteral("mn_sym(%1)").arg(i), symNames[i], {}, true);
        symmetryGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { cmdSymmetry(i); });
    }
    connect(symmetry, &QMenu::aboutToShow, this, [this] {
        action(QStringLiteral("mn_sym(2)"))->setEnabled(editor_->doc().RowCount == editor_->doc().ColCount);
    });
    connect(addAction(schema, QStringLiteral("mn_schema(2)"), QStringLiteral("Riempie &vuote")), &QAction::triggered,
            this, [this] { editor_->RiempieVuote(true); });
    sep(schema, QStringLiteral("mn_schema(3)"));
    connect(addAction(schema, QStringLiteral("mn_schema(4)"), QStringLiteral("&Gomma"), {}, true), &QAction::toggled,
            this, &FrmMain::cmdEraser);
    connect(addAction(schema, QStringLiteral("mn_schema(5)"), QStringLiteral("&Cancella vuote")), &QAction::triggered,
            this, [this] { editor_->CancellaVuote(); });
    connect(addAction(schema, QStringLiteral("mn_schema(6)"), QStringLiteral("Cancella lettere")), &QAction::triggered,
            this, [this] { editor_->CancellaLettere(); });
    connect(addAction(schema, QStringLiteral("mn_schema(7)"), QStringLiteral("Cancella nere")), &QAction::triggered,
            this, [this] { editor_->CancellaNere(); });
    sep(schema, QStringLiteral("mn_schema(8)"));
    QMenu *modify = subMenu(schema, QStringLiteral("mn_schema(9)"), QStringLiteral("Modifica... "));
    connect(addAction(modify, QStringLiteral("mn_mod(0)"), QStringLiteral("+ colonna")), &QAction::triggered, this,
            [this] { editor_->addColumn(1); });
    connect(addAction(modify, QStringLiteral("mn_mod(1)"), QStringLiteral("- colonna")), &QAction::triggered, this,
            [this] { editor_->addColumn(-1); });
    connect(addAction(modify, QStringLiteral("mn_mod(2)"), QStringLiteral("+ riga")), &QAction::triggered, this,
            [this] { editor_->addRow(1); });
    connect(addAction(modify, QStringLiteral("mn_mod(3)"), QStringLiteral("- riga")), &QAction::triggered, this,
            [this] { editor_->addRow(-1); });
    addAction(schema, QStringLiteral("mn_schema(10)"), QStringLiteral("&Inserisci/conferma immagine"), {}, true);
    addAction(schema, QStringLiteral("mn_schema(11)"), QStringLiteral("Elimina i&mmagine"));
    sep(schema, QStringLiteral("mn_schema(12)"));
    addAction(schema, QStringLiteral("mn_schema(13)"), QStringLiteral("Auto Somma"), {}, true);
    QMenu *writeMode = subMenu(schema, QStringLiteral("mn_schema(14)"), QStringLiteral("Modo scrittura"));
    connect(addAction(writeMode, QStringLiteral("mn_wmode(0)"), QStringLiteral("Capovolgi"), {}, true),
            &QAction::toggled, this, [this] { refreshStatus(); });
    connect(addAction(writeMode, QStringLiteral("mn_wmode(1)"), QStringLiteral("Diagonale"), {}, true),
            &QAction::toggled, this, [this] { refreshStatus(); });
    addAction(schema, QStringLiteral("mn_schema(15)"), QStringLiteral("Evidenzia parole"));
    connect(schema, &QMenu::aboutToShow, this, &FrmMain::refreshDesignControls);

    // ---- Mostra ----
    QMenu *view = topMenu(QStringLiteral("mnView"), QStringLiteral("M&ostra"));
    connect(addAction(view, QStringLiteral("mn_view(0)"), QStringLiteral("&CommandBar"), QKeySequence(Qt::CTRL | Qt::Key_F7), true),
            &QAction::toggled, this, &FrmMain::cmdToggleToolBar);
    connect(addAction(view, QStringLiteral("mn_view(1)"), QStringLiteral("&ListBar"), QKeySequence(Qt::CTRL | Qt::Key_F8), true),
            &QAction::toggled, this, &FrmMain::cmdToggleListBar);
    connect(addAction(view, QStringLiteral("mn_view(2)"), QStringLiteral("&StatusBar"), QKeySequence(Qt::CTRL | Qt::Key_F9), true),
            &QAction::toggled, this, &FrmMain::cmdToggleStatusBar);
    addAction(view, QStringLiteral("mn_view(3)"), QStringLiteral("&Righelli"), {}, true);
    connect(addAction(view, QStringLiteral("mn_view(4)"), QStringLiteral("List&New"), {}, true), &QAction::toggled, this,
            [this](bool on) { listNewWord_->setVisible(on); });
    sep(view, QStringLiteral("mn_view(5)"));
    connect(addAction(view, QStringLiteral("mn_view(6)"), QStringLiteral("Schermo intero"), QKeySequence(Qt::Key_F11)),
            &QAction::triggered, this, &FrmMain::cmdFullScreen);
    connect(addAction(view, QStringLiteral("mn_view(7)"), QStringLiteral("&Primo/Secondo piano"), QKeySequence(Qt::Key_F5), true),
            &QAction::toggled, this, &FrmMain::cmdOnTop);
    sep(view, QStringLiteral("mn_view(8)"));
    connect(addAction(view, QStringLiteral("mn_view(9)"), QStringLiteral("Schema/&Definizioni"), QKeySequence(Qt::CTRL | Qt::Key_F12)),
            &QAction::triggered, this, [this] { cmdSidePage(sidePages_->currentIndex() == 0 ? 1 : 0); });
    connect(addAction(view, QStringLiteral("mn_view(10)"), QStringLiteral("Termini usati..."), {}, true),
            &QAction::triggered, this, [this] { toggleItemWindow(); });
    connect(view, &QMenu::aboutToShow, this, [this] {
        action(QStringLiteral("mn_view(10)"))->setEnabled(traitsOf(editor_->doc().PuzzleType).wordSearch &&
                                                          !editor_->doc().PlayMode);
    });
    addAction(view, QStringLiteral("mn_view(11)"), QStringLiteral("Editor definizioni"), QKeySequence(Qt::Key_F6));
    addAction(view, QStringLiteral("mn_view(12)"), QStringLiteral("Editor database..."), QKeySequence(Qt::Key_F7));
    sep(view, QStringLiteral("mn_view(13)"));
    QMenu *pattern = subMenu(view, QStringLiteral("mn_view(14)"), QStringLiteral("Sfondo"));
    connect(addAction(pattern, QStringLiteral("mn_pattern(0)"), QStringLiteral("Pattern...")), &QAction::triggered, this,
            &FrmMain::cmdPattern);
    connect(addAction(pattern, QStringLiteral("mn_pattern(1)"), QStringLiteral("No pattern")), &QAction::triggered, this,
            &FrmMain::cmdNoPattern);
    QAction *transp = addAction(pattern, QStringLiteral("mn_pattern(2)"), QStringLiteral("Trasparente"), {}, true);
    connect(transp, &QAction::toggled, this, &FrmMain::cmdTransparent);

    // ---- Strumenti ----
    QMenu *tools = topMenu(QStringLiteral("mnTools"), QStringLiteral("&Strumenti"));
    connect(addAction(tools, QStringLiteral("mn_tools(0)"), QStringLiteral("&Trova termine"), QKeySequence(Qt::Key_F2)),
            &QAction::triggered, this, [this] { onSearchRequested(QApplication::keyboardModifiers()); });
    connect(addAction(tools, QStringLiteral("mn_tools(1)"), QStringLiteral("&Nuovi termini?..."), QKeySequence(Qt::Key_F3)),
            &QAction::triggered, this, &FrmMain::cmdNewTerms);
    connect(addAction(tools, QStringLiteral("mn_tools(2)"), QStringLiteral("Proteggi &definizioni"), QKeySequence(Qt::Key_F4), true),
            &QAction::toggled, this, &FrmMain::cmdProtect);
    addAction(tools, QStringLiteral("mn_tools(3)"), QStringLiteral("Aggiungi definizioni a database"));
    addAction(tools, QStringLiteral("mn_tools(4)"), QStringLiteral("Controllo ortografia    (MSWord)..."), QKeySequence(Qt::Key_F9));
    sep(tools, QStringLiteral("mn_tools(5)"));
    connect(addAction(tools, QStringLiteral("mn_tools(6)"), QStringLiteral("&Opzioni..."), QKeySequence(Qt::CTRL | Qt::Key_F6)),
            &QAction::triggered, this, &FrmMain::cmdOptions);
    connect(addAction(tools, QStringLiteral("mn_tools(7)"), QStringLiteral("Opzioni schema..."),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)),
            &QAction::triggered, this, &FrmMain::cmdGridOptions);
    connect(addAction(tools, QStringLiteral("mn_tools(8)"), QStringLiteral("Font liste...")), &QAction::triggered, this,
            &FrmMain::cmdListFont);
    QMenu *lang = subMenu(tools, QStringLiteral("mn_tools(9)"), QStringLiteral("Lingua..."));
    connect(lang, &QMenu::triggered, this, &FrmMain::cmdLanguage);
    connect(tools, &QMenu::aboutToShow, this, [this] {
        const Variant t = editor_->doc().PuzzleType;
        action(QStringLiteral("mn_tools(1)"))->setEnabled(traitsOf(t).dictionaryWords &&
                                                           !DictionaryLoading);
        QAction *find = action(QStringLiteral("mn_tools(0)"));
        if (!find->property("later").toBool())
            find->setEnabled(!traitsOf(t).wordSearch && t != Variant::Sudoku && NewLoadDict);
    });

    // ---- Dizionari ----
    QMenu *dict = topMenu(QStringLiteral("mn_dict"), QStringLiteral("&Dizionari"));
    addAction(dict, QStringLiteral("mn_dic(0)"), QStringLiteral("Cambia dizionario..."));
    addAction(dict, QStringLiteral("mn_dic(1)"), QStringLiteral("Cambia tema..."));
    addAction(dict, QStringLiteral("mn_dic(2)"), QStringLiteral("Usa solo tema"), {}, true);

    // ---- Modo ----
    QMenu *mode = topMenu(QStringLiteral("mnMode"), QStringLiteral("Mo&do"));
    modeGroup_ = new QActionGroup(this);
    QAction *design = addAction(mode, QStringLiteral("mn_mode(0)"), QStringLiteral("Progetto"), {}, true);
    QAction *play = addAction(mode, QStringLiteral("mn_mode(1)"), QStringLiteral("Gioco"), {}, true);
    modeGroup_->addAction(design);
    modeGroup_->addAction(play);
    design->setChecked(true);
    sep(mode, QStringLiteral("mn_mode(2)"));
    addAction(mode, QStringLiteral("mn_mode(3)"), QStringLiteral("Verifica soluzione"), QKeySequence(Qt::Key_F8));

    // ---- Help ----
    QMenu *help = topMenu(QStringLiteral("mnHelp"), QStringLiteral("&?"));
    connect(addAction(help, QStringLiteral("mn_help(0)"), QStringLiteral("&Help"), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, [this] { showHelp(HelpTopic::Contents); });
    connect(addAction(help, QStringLiteral("mn_help(1)"), QStringLiteral("Help schema"), QKeySequence(Qt::CTRL | Qt::Key_F1)),
            &QAction::triggered, this, [this] { showHelp(helpTopicForType(editor_->doc().PuzzleType)); });
    connect(addAction(help, QStringLiteral("mn_help(2)"), QStringLiteral("? Help contest"), QKeySequence(Qt::SHIFT | Qt::Key_F1)),
            &QAction::triggered, this, [] { QWhatsThis::enterWhatsThisMode(); });
    sep(help, QStringLiteral("mn_help(3)"));
    connect(addAction(help, QStringLiteral("mn_help(4)"), QStringLiteral("&About...")), &QAction::triggered, this,
            &FrmMain::cmdAbout);

    // ---- status pane menu ----
    QMenu *statusMenu = new QMenu(this);
    statusMenu->setObjectName(QStringLiteral("mnStatus"));
    menus_.insert(QStringLiteral("mnStatus"), statusMenu);
    auto *statusGroup = new QActionGroup(this);
    QAction *pos = addAction(statusMenu, QStringLiteral("mn_status(0)"), QStringLiteral("Posizione"), {}, true);
    QAction *word = addAction(statusMenu, QStringLiteral("mn_status(1)"), QStringLiteral("Parola"), {}, true);
    statusGroup->addAction(pos);
    statusGroup->addAction(word);
    pos->setChecked(true);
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
    struct Button
    {
        const char *name, *tip, *icon, *command;
    };
    const Button buttons[] = {
        {"Button(0)", "Nuovo...", "new", "mn_file(0)"},
        {"Button(1)", "Apri...", "open", nullptr},
        {"Button(2)", "Salva", "save", "mn_file(3)"},
        {"Button(3)", "Stampa", "print", "mn_file(9)"},
        {"Button(4)", "Aggiorna database", "database", "mn_tools(3)"},
        {"Button(5)", "Annulla azione", "undo", "mn_edit(0)"},
        {"Button(6)", "Ripeti azione", "redo", "mn_edit(1)"},
        {"Button(7)", "Editor definizioni", "clues", "mn_view(11)"},
        {"Button(8)", "Nuovi termini nello schema?", "newterms", "mn_tools(1)"},
        {"Button(9)", "Converti schema...", "convert", nullptr},
        {"Button(10)", "Trova termine adatto", "find", nullptr},
        {"Button(11)", "Preview", "preview", "mn_file(10)"},
        {"Button(12)", "Evidenziatore", "highlighter", "mn_schema(15)"},
    };
    for (const Button &b : buttons) {
        auto *a = new QAction(toolIcon(QString::fromLatin1(b.icon)), QString::fromUtf8(b.tip), this);
        a->setObjectName(QString::fromLatin1(b.name));
        a->setToolTip(QString::fromUtf8(b.tip));
        actions_.insert(a->objectName(), a);
        if (b.command) {
            QAction *cmd = action(QString::fromLatin1(b.command));
            connect(a, &QAction::triggered, cmd, &QAction::trigger);
            a->setEnabled(cmd->isEnabled());
            connect(cmd, &QAction::changed, a, [a, cmd] { a->setEnabled(cmd->isEnabled()); });
        }
        toolBar_->addAction(a);
        if (QString::fromLatin1(b.name) == QLatin1String("Button(2)") ||
            QString::fromLatin1(b.name) == QLatin1String("Button(4)") ||
            QString::fromLatin1(b.name) == QLatin1String("Button(6)") ||
            QString::fromLatin1(b.name) == QLatin1String("Button(9)"))
            toolBar_->addSeparator();
    }
    // "Apri..." and "Converti schema..." pop up their submenus.
    auto popup = [this](const QString &button, QMenu *m) {
        QAction *a = action(button);
        connect(a, &QAction::triggered, this, [this, button, m] {
            QWidget *w = toolBar_->widgetForAction(action(button));
            m->popup(w ? w->mapToGlobal(QPoint(0, w->height())) : QCursor::pos());
        });
    };
    popup(QStringLiteral("Button(1)"), menu(QStringLiteral("mn_file(1)")));
    popup(QStringLiteral("Button(9)"), menu(QStringLiteral("mn_schema(0)")));
    connect(action(QStringLiteral("Button(10)")), &QAction::triggered, this,
            [this] { onSearchRequested(QApplication::keyboardModifiers()); });
    action(QStringLiteral("Button(10)"))->setEnabled(false);
    action(QStringLiteral("Button(12)"))->setVisible(false);
    toolBar_->addSeparator();

    // The run and stop buttons of the search share one place.
    for (int i = 0; i < 2; ++i) {
        runStop_[i] = new QToolButton(this);
        runStop_[i]->setObjectName(QStringLiteral("CmdRunStop(%1)").arg(i));
        runStop_[i]->setIcon(toolIcon(i == 0 ? QStringLiteral("run") : QStringLiteral("stop")));
        runStop_[i]->setToolTip(i == 0 ? QStringLiteral("Avvia ricerca manualmente") : QStringLiteral("Ferma ricerca"));
        runStop_[i]->setAutoRaise(true);
        runStop_[i]->setEnabled(false);
    }
    connect(runStop_[0], &QToolButton::clicked, this, &FrmMain::pressRun);
    connect(runStop_[1], &QToolButton::clicked, this, &FrmMain::pressStop);
    toolBar_->addWidget(runStop_[0])->setObjectName(QStringLiteral("CmdRunStopItem(0)"));
    QAction *stopItem = toolBar_->addWidget(runStop_[1]);
    stopItem->setObjectName(QStringLiteral("CmdRunStopItem(1)"));
    stopItem->setVisible(false);
    toolBar_->addSeparator();

    // Toggles.
    struct Toggle
    {
        const char *name, *tip, *icon, *command;
    };
    const Toggle toggles[] = {
        {"Toggle(0)", "Ricerca/Definizioni", "panel", nullptr},
        {"Toggle(1)", "Primo/secondo piano", "ontop", "mn_view(7)"},
        {"Toggle(2)", "Proteggi definizioni", "protect", "mn_tools(2)"},
        {"Toggle(3)", "Inserisci immagine", "picture", "mn_schema(10)"},
        {"Toggle(4)", "Mostra/Nasconde righelli", "rulers", "mn_view(3)"},
        {"Toggle(5)", "Modo Cancella", "eraser", "mn_schema(4)"},
        {"Toggle(6)", "Modo", "mode", nullptr},
    };
    for (const Toggle &t : toggles) {
        auto *a = new QAction(toolIcon(QString::fromLatin1(t.icon)), QString::fromUtf8(t.tip), this);
        a->setObjectName(QString::fromLatin1(t.name));
        a->setToolTip(QString::fromUtf8(t.tip));
        a->setCheckable(true);
        actions_.insert(a->objectName(), a);
        toolBar_->addAction(a);
        if (t.command) {
            QAction *cmd = action(QString::fromLatin1(t.command));
            // Each shows the other's state; either one switches both.
            connect(a, &QAction::toggled, cmd, [cmd](bool on) {
                if (cmd->isChecked() != on)
                    cmd->setChecked(on);
            });
            connect(cmd, &QAction::toggled, a, [a](bool on) {
                if (a->isChecked() != on)
                    a->setChecked(on);
            });
            a->setEnabled(cmd->isEnabled());
            connect(cmd, &QAction::changed, a, [a, cmd] { a->setEnabled(cmd->isEnabled()); });
        }
    }
    Q_EMIT action(QStringLiteral("Toggle(3)"))->changed();
    connect(action(QStringLiteral("Toggle(0)")), &QAction::toggled, this, [this](bool on) { cmdSidePage(on ? 1 : 0); });
    action(QStringLiteral("Toggle(6)"))->setEnabled(false);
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
    sideTitle1_->hide();
    auto *close = new QToolButton(title);
    close->setObjectName(QStringLiteral("CmdCloseList"));
    close->setIcon(toolIcon(QStringLiteral("close")));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { action(QStringLiteral("mn_view(1)"))->setChecked(false); });
    tl->addWidget(functions);
    tl->addWidget(sideTitle_, 1);
    tl->addWidget(sideTitle1_, 1);
    tl->addWidget(close);
    layout->addWidget(title);

    textFilter_ = new QLineEdit(sidePanel_);
    textFilter_->setObjectName(QStringLiteral("TextFilter"));
    textFilter_->setPlaceholderText(Msg(1015));
    textFilter_->setClearButtonEnabled(true);
    textFilter_->setAcceptDrops(false); // files dropped here open as on the grid
    textFilter_->setProperty("listFont", true);
    auto *filter = new WordBoxFilter(this);
    textFilter_->installEventFilter(filter);
    connect(filter, &WordBoxFilter::enterPressed, this, [this] {
        if (searchBusy())
            pressStop();
        else
            pressRun();
    });
    connect(textFilter_, &QLineEdit::textChanged, this, [this](const QString &t) {
        runStop_[0]->setEnabled(NewLoadDict && canRunSearch(t));
    });
    layout->addWidget(textFilter_);

    sidePages_ = new QStackedWidget(sidePanel_);
    sidePages_->setObjectName(QStringLiteral("SidePages"));
    // Page 0: the word lists.
    auto *searchPage = new QSplitter(Qt::Vertical, sidePages_);
    searchPage->setObjectName(QStringLiteral("SearchPage"));
    listWord_ = new QListView(searchPage);
    listWord_->setObjectName(QStringLiteral("ListWord"));
    listWord_->setUniformItemSizes(true);
    listWord_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listWord_->setProperty("listFont", true);
    wordModel_ = new QStringListModel(this);
    listWord_->setModel(wordModel_);
    listWord_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listWord_, &QListView::clicked, this, &FrmMain::onWordClicked);
    connect(listWord_, &QListView::customContextMenuRequested, this, &FrmMain::wordListMenu);
    listNewWord_ = new QListWidget(searchPage);
    listNewWord_->setObjectName(QStringLiteral("ListNewWord"));
    listNewWord_->setProperty("listFont", true);
    listNewWord_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listNewWord_->setContextMenuPolicy(Qt::CustomContextMenu);
    listNewWord_->viewport()->installEventFilter(this);
    connect(listNewWord_, &QListWidget::customContextMenuRequested, this, &FrmMain::newWordsMenu);
    connect(listNewWord_, &QListWidget::itemClicked, this, &FrmMain::onNewWordClicked);
    listNewWord_->hide();
    sidePages_->addWidget(searchPage);
    // Page 1: the clue lists, or the item list of the variants that have one.
    page1Stack_ = new QStackedWidget(sidePages_);
    page1Stack_->setObjectName(QStringLiteral("Page1"));
    auto *cluePage = new QSplitter(Qt::Vertical, page1Stack_);
    cluePage->setObjectName(QStringLiteral("CluePage"));
    for (int i = 0; i < 2; ++i) {
        auto *box = new QWidget(cluePage);
        auto *bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(2);
        lblDef_[i] = new QLabel(i == 0 ? Msg(1059) : Msg(1060), box);
        lblDef_[i]->setObjectName(QStringLiteral("LblDef(%1)").arg(i));
        QFont f = lblDef_[i]->font();
        f.setBold(true);
        lblDef_[i]->setFont(f);
        lstDef_[i] = new QListWidget(box);
        lstDef_[i]->setObjectName(QStringLiteral("LstDef(%1)").arg(i));
        lstDef_[i]->setProperty("listFont", true);
        lstDef_[i]->setUniformItemSizes(true);
        bl->addWidget(lblDef_[i]);
        bl->addWidget(lstDef_[i], 1);
        connect(lstDef_[i], &QListWidget::currentRowChanged, this, [this, i](int row) {
            if (clueSelection_->guarded() || row < 0)
                return;
            clueSelection_->select(directionOfList(i), row);
        });
    }
    page1Stack_->addWidget(cluePage);
    page1Stack_->addWidget(createItemPage(page1Stack_));
    sidePages_->addWidget(page1Stack_);
    layout->addWidget(sidePages_, 1);
}

void FrmMain::createStatusBar()
{
    status_ = new StatusPanes(this);
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    connect(status_, &StatusPanes::paneMenuRequested, this, [this](int, const QPoint &pos) {
        if (traitsOf(editor_->doc().PuzzleType).wordSearch)
            menu(QStringLiteral("mn_schema(14)"))->popup(pos);
        else
            menu(QStringLiteral("mnStatus"))->popup(pos);
    });
}

} // namespace tessaro
