/*
 * Provides the program's main window, which ties one puzzle editor to the grid view, the side
 * panel and many controllers. The constructor creates the editor, controllers and widgets in an
 * order set by their dependencies, and connectEditor routes the editor's signals to the window and
 * the controllers. loadSequence runs once at start to apply the stored views, language, options
 * and recent files and to open a puzzle. After any change of variant or document,
 * applyVariantWindow and afterDocumentChange bring the commands, lists and status back in line.
 * Closing asks about unsaved work, then writes settings, with closing_ keeping the second pass
 * from asking again.
 */
#include "clueselection.h"
#include "frmmain.h"
#include "archivecontroller.h"
#include "filecontroller.h"
#include "playcontroller.h"
#include "frmitem.h"
#include "variantcontroller.h"
#include "cluecontroller.h"
#include "spellingcontroller.h"
#include "itemcontroller.h"
#include "searchcontroller.h"
#include "fillcontroller.h"
#include "picturecontroller.h"
#include "printcontroller.h"
#include "windowdialogs.h"
#include "gridzoom.h"
#include "frmabout.h"
#include "frminfo.h"
#include "frmloader.h"
#include "frmnewgrid.h"
#include "frmoption.h"
#include "helpwindow.h"
#include "icons.h"
#include "language.h"
#include "qttranslation.h"
#include "statusbar.h"
#include "uihelpers.h"
#include "workarea.h"
#include "gridinput.h"
#include "core/appearance.h"
#include "core/fonts.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/textutil.h"
#include "core/wrini.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "grid/gridpicture.h"
#include "puzzles/numbering.h"
#include "puzzles/variants.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStringListModel>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include "files/recentfiles.h"
#include "words/dictionary.h"

namespace tessaro {

namespace {
// Window places are kept in twips: 1440 per inch, 15 per pixel at 96 dpi.
double twipsPerPixel() { return 15.0 / ScaleFactor(); }
// Pixels to twips, rounded. At 15 twips per pixel, 700 px becomes 10500.
int toTwips(int px) { return int(std::lround(px * twipsPerPixel())); }
// Twips to pixels, rounded. At 15 twips per pixel, 7500 becomes 500 px.
int fromTwips(double tw) { return int(std::lround(tw / twipsPerPixel())); }
} // namespace

QString FrmMain::programTitle()
{
    return QStringLiteral("Tessaro");
}

FrmMain::FrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowIcon(toolIcon(QStringLiteral("app")));
    setAcceptDrops(true);
    dialogs_ = std::make_unique<WindowDialogs>();
    // The editor comes first because the clue selection, the work area and every controller use
    // it.
    editor_ = new PuzzleEditor(this);
    clueSelection_ = new ClueSelection(editor_, this);
    workArea_ = new WorkArea(editor_, this);

    createActions();
    // The controllers below are created before connectEditor, which connects directly to clues_
    // and the work area's input. The side panel must also exist before the splitter adds it.
    files_ = new FileController(*this);
    search_ = new SearchController(*this);
    items_ = new ItemController(*this);
    clues_ = new ClueController(*this);
    createToolBar();
    createSidePanel();
    createStatusBar();

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("Splitter"));
    splitter_->addWidget(sidePanel_);
    splitter_->addWidget(workArea_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);
    sidePanel_->setMinimumWidth(scaled(100));
    setCentralWidget(splitter_);
    connectEditor();
    picture_ = new PictureController(*this);
    installView();
    search_->installWordGames();
    fill_ = new FillController(*this);
    archive_ = new ArchiveController(*this);
    variants_ = new VariantController(*this);
    play_ = new PlayController(*this);
    print_ = new PrintController(*this);
    clues_->install();
    spelling_ = new SpellingController(*this);
    setWindowTitle(programTitle());
}

FrmMain::~FrmMain()
{
    // The play controller is uninstalled first, while the editor and windows it works with still
    // exist.
    play_->uninstall();
}

void FrmMain::setDialogs(std::unique_ptr<WindowDialogs> dialogs)
{
    // A null argument falls back to a fresh default set of dialogs, so dialogs_ is never null.
    dialogs_ = dialogs ? std::move(dialogs) : std::make_unique<WindowDialogs>();
}

void FrmMain::connectEditor()
{
    connect(editor_, &PuzzleEditor::undoStateChanged, this, &FrmMain::refreshUndoActions);
    connect(editor_, &PuzzleEditor::statusChanged, this, &FrmMain::refreshStatus);
    connect(editor_, &PuzzleEditor::cluesChanged, clues_, &ClueController::refreshClueLists);
    connect(clueSelection_, &ClueSelection::changed, clues_, &ClueController::refreshClueSelection);
    connect(editor_, &PuzzleEditor::dirtyChanged, this, [this] { updateCaption(); });
    connect(editor_, &PuzzleEditor::beep, this, &FrmMain::beep);
    connect(editor_, &PuzzleEditor::information, this, [this](int m) {
        QMessageBox::information(this, programTitle(), Msg(m));
    });
    connect(editor_, &PuzzleEditor::emptyCellsChanged, this, &FrmMain::onEmptyCells);
    connect(editor_, &PuzzleEditor::messagesReset, this, [this] { statusMessage_.clear(); });
    GridInput *input = workArea_->input();
    connect(input, &GridInput::gridOptionsRequested, this, &FrmMain::cmdGridOptions);
    connect(input, &GridInput::closeRequested, this, [this] { close(); });
    connect(input, &GridInput::searchRequested, this, [this](Qt::KeyboardModifiers mods) { search_->onSearchRequested(mods); });
    connect(input, &GridInput::runCombinationsRequested, this, [this](Qt::KeyboardModifiers mods) {
        // The combination run keeps its combinations for the next move, then takes the same path
        // as a search request.
        variants_->keepCombinationsOnNextMove();
        search_->onSearchRequested(mods);
    });
    connect(input, &GridInput::stopRequested, search_, &SearchController::pressStop);
    connect(editor_, &PuzzleEditor::pictureChanged, this, [this] {
        const PuzzleDocument &d = editor_->doc();
        // The word list is taken from the grid after a picture change, but only for variants that
        // place items and only in design mode.
        if (placesItems(d.PuzzleType) && !d.PlayMode)
            items_->GrabWords();
    });
    connect(editor_, &PuzzleEditor::cursorChanged, this, [this] { items_->SelectList(); });
    connect(editor_, &PuzzleEditor::sizeChanged, this, [this] { items_->checkItemLengths(); });
    // An undo or redo that brings another variant back: the window follows.
    connect(editor_, &PuzzleEditor::variantRestored, this, &FrmMain::afterDocumentChange);
    connect(editor_, &PuzzleEditor::documentReset, this, [this] {
        // A reset document drops the search results, the eraser and protection states, the search
        // text, and both lists.
        search_->clearLists();
        action(Cmd::Eraser)->setChecked(false);
        action(Cmd::ProtectClues)->setChecked(false);
        search_->searchBox()->clear();
        clues_->refreshClueLists();
        items_->refreshItemList();
    });
    connect(workArea_, &WorkArea::copyRequested, this, &FrmMain::cmdCopyWord);
    connect(workArea_, &WorkArea::pasteRequested, this, &FrmMain::cmdPasteWord);

}

// ---------------------------------------------------------------------------
// Start-up

void FrmMain::restoreWindowPlace()
{
    // Saved places are "left|top|width|height|sidepanel" in twips. Any bad field, or a width or
    // height of zero or less, falls back to the default.
    WRini &ini = WRini::instance();
    const QString place = ini.read(QStringLiteral("POSITION"), QStringLiteral("Main"), QString());
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                           : QRect(0, 0, 1024, 768);
    bool placed = false;
    if (!place.isEmpty() && place.contains(QLatin1Char('|'))) {
        const QStringList p = place.split(QLatin1Char('|'));
        if (p.size() >= 5) {
            bool ok[5];
            double v[5];
            for (int i = 0; i < 5; ++i)
                v[i] = parseLocaleNumber(p[i], &ok[i]);
            if (ok[0] && ok[1] && ok[2] && ok[3] && ok[4] && v[2] > 0 && v[3] > 0) {
                // The size is clamped to between 320×240 and 10000×10000 px, so a damaged value
                // cannot produce an unusable window.
                const int w = std::clamp(fromTwips(v[2]), 320, 10000);
                const int h = std::clamp(fromTwips(v[3]), 240, 10000);
                resize(w, h);
                move(fromTwips(v[0]), fromTwips(v[1]));
                // The side panel stays at least 100 scaled px wide and leaves at least 100 scaled
                // px for the grid.
                lastSidePanelWidth_ = std::clamp(fromTwips(v[4]), scaled(100), std::max(scaled(100), w - scaled(100)));
                placed = true;
            }
        }
    }
    if (!placed) {
        // The default is 10500×7500 twips, which is 700×500 px at 15 twips per pixel. It is
        // centred on the screen's available area, and the side panel gets 250 px.
        const int w = fromTwips(10500), h = fromTwips(7500);
        resize(w, h);
        move(screen.left() + (screen.width() - w) / 2, screen.top() + (screen.height() - h) / 2);
        lastSidePanelWidth_ = 250;
    }
    splitter_->setSizes({lastSidePanelWidth_, std::max(100, width() - lastSidePanelWidth_)});
}

void FrmMain::loadSequence(const QString &commandLine)
{
    ProgramOptions &opt = options();
    WRini &ini = WRini::instance();

    // Views.
    action(Cmd::ShowToolBar)->setChecked(opt.ToolBox);
    action(Cmd::ShowListBar)->setChecked(opt.ListBox);
    action(Cmd::ShowStatusBar)->setChecked(opt.StatusBox);
    toolBar_->setVisible(opt.ToolBox);
    sidePanel_->setVisible(opt.ListBox);
    statusBar()->setVisible(opt.StatusBox);
    zoom_->read(ini);

    updateCaption();
    restoreWindowPlace();
    // Read now but applied only at the end, once the puzzle is loaded. The value 2 means
    // maximized, 1 minimized, anything else normal.
    const int state = ini.readInt(QStringLiteral("POSITION"), QStringLiteral("WState"), 0);

    // Language.
    MLSFillMenuLanguages(menu(Cmd::MenuLanguage));
    ApplyLanguage(this, QStringLiteral("FrmMain"));

    // Options that the window shows.
    QAction *transp = action(Cmd::Transparent);
    transp->setVisible(opt.AllowTransp);
    action(Cmd::Pattern)->setEnabled(opt.Pattern);
    action(Cmd::NoPattern)->setEnabled(opt.Pattern);
    workArea_->setPatternOn(opt.Pattern);
    workArea_->setShadowOn(opt.Shadow);
    if (FileExists(opt.PatternImg))
        workArea_->setBackgroundImage(opt.PatternImg);
    if (opt.AllowTransp && opt.Transparent)
        transp->setChecked(true);
    editor_->setHistoryCapacity(opt.nUndoRedo);
    applyListFont();

    // Recent files.
    files_->recent().load(ini);
    files_->fillRecentMenu();

    // The puzzle: the command-line file, the last session or a new one.
    editor_->setMainLoaded(true);
    if (!files_->openAtStart(commandLine)) {
        // When no file opens, a new Classico grid of the default size is made, and the window is
        // synced to it.
        editor_->doc().PuzzleType = Variant::Classico;
        editor_->newDefaultPuzzle(opt.OrizSquares, opt.VertSquares);
        afterDocumentChange();
    }
    // loaded_ is set only now, so showSidePage does not switch the side panel on during start-up.
    // Opening a file or making a grid can set the dirty flag, which is reset here.
    loaded_ = true;
    editor_->setDirty(false);
    updateCaption();
    refreshUndoActions();
    refreshDesignControls();
    onEmptyCells(CaselleVuote(editor_->doc().CellGrid));
    if (QAction *v = action(Cmd::ConvertTo, variantPositionOfType(editor_->doc().PuzzleType)))
        v->setChecked(true);
    if (QAction *sym = action(Cmd::Symmetry, editor_->symmetryMode()))
        sym->setChecked(true);
    if (sidePage() == 0)
        showSidePage(0);

    if (state == 2)
        showMaximized();
    else if (state == 1)
        showMinimized();
    else
        show();
    workArea_->focusGrid();
    refreshStatus();
}

void FrmMain::applyListFont()
{
    const QString text = WRini::instance().read(QStringLiteral("FONT"), objectName(), QString());
    // At least two characters and a '|' are needed. Otherwise the stored font is ignored.
    if (text.size() <= 1 || !text.contains(QLatin1Char('|')))
        return;
    // Fields missing from the stored text take the window's own font family and size.
    const FontSetting listFont = FontSetting::parse(text, FontSetting{font().family(), font().pointSizeF(), false, false, 0});
    const QFont f = listFont.font();
    // Only widgets marked with the "listFont" property get the list font and its text colour.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!w->property("listFont").toBool())
            continue;
        w->setFont(f);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Text, colorFromRgbInt(listFont.color));
        w->setPalette(pal);
    }
}

// ---------------------------------------------------------------------------
// Shut-down

bool FrmMain::closeQuery()
{
    PuzzleDocument &doc = editor_->doc();
    // Asks only when the puzzle or its graphics changed. Yes is the default button.
    if (doc.Dirty || doc.GraphicsChanged) {
        const auto answer = QMessageBox::question(this, programTitle(), Msg(1012),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                  QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return false;
        // A save that is cancelled or fails keeps the program open, so
        // nothing is lost.
        if (answer == QMessageBox::Yes && !files_->SalvaFile(QString(), false))
            return false;
    }
    // A dictionary that could not be saved keeps the program open, so the
    // words added or deleted are not lost.
    if (!search_->askSaveDictionary()) {
        // The window is shown so that it is visible when the program stays open.
        show();
        return false;
    }
    return true;
}

void FrmMain::writeSettingsAtClose()
{
    WRini &ini = WRini::instance();
    ProgramOptions &opt = options();
    ini.beginBatch();
    opt.ToolBox = action(Cmd::ShowToolBar)->isChecked();
    opt.ListBox = action(Cmd::ShowListBar)->isChecked();
    opt.StatusBox = action(Cmd::ShowStatusBar)->isChecked();
    // In full screen, the bars were switched off by cmdFullScreen. The flags saved before full
    // screen are stored instead.
    if (fullScreen_) {
        opt.ToolBox = beforeFullScreen_.toolBar;
        opt.ListBox = beforeFullScreen_.listBar;
        opt.StatusBox = beforeFullScreen_.statusBar;
    }

    // Position, only for a normal window that lies wholly on the screen.
    // The place is the frame's corner and the size the inner size: what
    // move() and resize() take back at the next start.
    const QRect g(pos(), size());
    const QRect screen = windowHandle() && windowHandle()->screen() ? windowHandle()->screen()->geometry()
                                                                    : QRect(0, 0, 1 << 16, 1 << 16);
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    // Only a normal window larger than 5000×4000 twips, with its frame strictly inside the screen,
    // is saved. Otherwise the earlier saved place stays.
    if (normal && toTwips(g.width()) > 5000 && toTwips(g.height()) > 4000 && g.left() > screen.left() &&
        g.top() > screen.top() && g.left() < screen.right() - g.width() && g.top() < screen.bottom() - g.height()) {
        // A hidden side panel reports no useful width, so the width remembered when it was hidden
        // is used.
        const int side = sidePanel_->isVisible() ? sidePanel_->width() : lastSidePanelWidth_;
        ini.write(QStringLiteral("POSITION"), QStringLiteral("Main"),
                  QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(toTwips(g.left()))
                      .arg(toTwips(g.top()))
                      .arg(toTwips(g.width()))
                      .arg(toTwips(g.height()))
                      .arg(toTwips(side)));
    }
    int state = 0;
    if (windowState() & Qt::WindowMinimized)
        state = 1;
    else if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        state = 2;
    if (fullScreen_)
        state = beforeFullScreen_.state & Qt::WindowMaximized ? 2 : 0;
    ini.write(QStringLiteral("POSITION"), QStringLiteral("WState"), QString::number(state));

    opt.LastOpen = editor_->doc().CurrentFileName;
    // The dictionary is stored only when one is in use. Otherwise the stored dictionary stays.
    if (!dictionaryState().path.isEmpty()) {
        opt.Dictionary = dictionaryState().path;
        opt.DisplayName = dictionaryState().displayName;
    }
    opt.Transparent = action(Cmd::Transparent)->isChecked();
    opt.PatternImg = workArea_->backgroundPath();
    opt.writeAtExit(ini, editor_->doc().PlayMode, opt.AllowTransp);
    zoom_->write(ini);

    // Recent files: capacity, then the list in menu order.
    files_->recent().setMaxMenu(opt.MaxMenu);
    files_->recent().save(ini);
    ini.endBatch(); // a failed write is ignored
}

void FrmMain::closeEvent(QCloseEvent *e)
{
    // close() inside this handler, or a repeated close, is accepted without asking again.
    if (closing_) {
        e->accept();
        return;
    }
    if (!closeQuery()) {
        e->ignore();
        return;
    }
    closing_ = true;
    // Sets the flag so a running search stops.
    search_->stopFlag() = true;
    hide();
    writeSettingsAtClose();
    if (help_)
        help_->close();
    // The loader is only ever hidden, so its place is saved here.
    if (files_->loader()) {
        files_->loader()->savePlacement();
        files_->loader()->hide();
    }
    e->accept();
}

// ---------------------------------------------------------------------------
// Refreshing what the window shows

void FrmMain::updateCaption()
{
    const PuzzleDocument &doc = editor_->doc();
    const QString name = doc.CurrentFileName;
    QString caption;
    // The name counts as untitled when it is empty, equals the untitled text or is not an absolute
    // path.
    if (name.isEmpty() || name == Msg(1011) || !QFileInfo(name).isAbsolute())
        caption = programTitle() + QStringLiteral("     ") + Msg(1011);
    else
        caption = programTitle() + QStringLiteral("  -->  ") + QFileInfo(name).fileName();
    // "[*]" is Qt's placeholder for the modified mark, which is shown or hidden by
    // setWindowModified.
    setWindowTitle(caption + QStringLiteral("[*]"));
    setWindowModified(doc.Dirty);
}

void FrmMain::refreshUndoActions()
{
    const PuzzleHistory &h = editor_->history();
    // "Annulla definizione 5 orizzontale", "Ripeti riempimento automatico":
    // the language file's caption, then what the step was.
    auto caption = [](QAction *a, bool can, const QString &label) {
        // The base caption is stored on the action. It is taken again when the text no longer
        // starts with it, for example after a change of language. Base "Annulla" with label
        // "definizione 5 orizzontale" gives "Annulla definizione 5 orizzontale". When the step
        // cannot be undone, the caption is just "Annulla".
        QString base = a->property("baseText").toString();
        if (base.isEmpty() || !a->text().startsWith(base)) {
            base = a->text();
            a->setProperty("baseText", base);
        }
        a->setEnabled(can);
        a->setText(can && !label.isEmpty() ? base + QLatin1Char(' ') + label : base);
    };
    caption(action(Cmd::Undo), h.canUndo(), h.undoLabel());
    caption(action(Cmd::Redo), h.canRedo(), h.redoLabel());
}

void FrmMain::setStatusMessage(const QString &text)
{
    statusMessage_ = text;
    refreshStatus();
}

void FrmMain::refreshStatus()
{
    const PuzzleEditor &e = *editor_;
    status_->setPane(0, statusMessage_);
    status_->setPane(1, dictionaryStatusText());
    // The cursor position is shown 1-based, so cell (0,0) appears as "1:1".
    QString pos = QString::number(e.cursor.x + 1) + QLatin1Char(':') + QString::number(e.cursor.y + 1);
    if (traitsOf(e.doc().PuzzleType).wordSearch) {
        const int available = ContaNere(e.doc().CellGrid, FillerCell);
        // The write mode is coded as reversed = 1 plus diagonal = 2. With both on, the status
        // shows "FM = 3".
        const int mode = (action(Cmd::WriteReversed)->isChecked() ? 1 : 0) +
                         (action(Cmd::WriteDiagonal)->isChecked() ? 2 : 0);
        pos += QStringLiteral("     ") + QString::number(e.doc().ColCount) + QLatin1Char('x') +
               QString::number(e.doc().RowCount) + QStringLiteral("     ") + Msg(1082) + QStringLiteral(": ") +
               QString::number(available) + QStringLiteral("     FM = ") + QString::number(mode);
    } else {
        pos += QStringLiteral("      ") + e.wordStatus();
    }
    status_->setPane(2, pos);
}

void FrmMain::applyVariantWindow(const ConversionOutcome &o)
{
    const PuzzleDocument &doc = editor_->doc();
    const bool updates = updatesEnabled();
    // Repaints stay off while many controls change, and the earlier setting is restored at the
    // end.
    setUpdatesEnabled(false);
    auto enable = [this](Cmd c, bool on) { commands_.enable(c, on); };

    // No play mode and no picture in Sudoku.
    enable(Cmd::MenuMode, o.playAndPicture);
    enable(Cmd::InsertPicture, o.playAndPicture);

    // The word list: digits in a fixed-width font for Kakuro and Sudoku,
    // the user's list font otherwise.
    if (o.digitList) {
        // The word list is emptied, since its words are not valid for the new variant. The
        // "digitFont" property marks the fixed-width font so it can be undone later.
        search_->wordModel()->setStringList({});
        const FontSetting courier{QStringLiteral("Courier"), search_->wordList()->font().pointSizeF(), false, false, 0};
        QFont f = courier.font();
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        search_->wordList()->setFont(f);
        search_->wordList()->setProperty("digitFont", true);
    } else if (search_->wordList()->property("digitFont").toBool()) {
        search_->wordModel()->setStringList({});
        search_->wordList()->setProperty("digitFont", false);
        search_->wordList()->setFont(font());
        applyListFont();
    }
    enable(Cmd::NewTerms, o.findButtons && !search_->dictionaryLoading());
    if (o.resetItemRange)
        items_->resetRange();
    workArea_->setCursorHighlight(o.cursorHighlight);
    variants_->forgetRun();
    // Kakuro answers from its table; the word search runs its engine.
    const QString search = search_->searchBox()->text().trimmed();
    // Kakuro runs only with a non-empty search text. The word search can always run. Other
    // variants need a ready dictionary and a search that canRunSearch accepts.
    search_->runButton()->setEnabled(o.type == Variant::Kakuro ? !search.isEmpty() : o.wordSearch || (search_->dictionaryReady() && SearchController::canRunSearch(search)));

    // The menu item of the variant; the item editor closes.
    if (QAction *v = action(Cmd::ConvertTo, o.position))
        v->setChecked(true);
    if (items_->itemWindow())
        items_->itemWindow()->close();

    // The settings of the variant.
    if (QAction *sym = action(Cmd::Symmetry, editor_->symmetryMode()))
        sym->setChecked(true);
    action(Cmd::AutoSum)->setChecked(o.autoSum);
    items_->refreshItemList();
    if (o.wordSearch) {
        action(Cmd::WriteReversed)->setChecked(true);
        action(Cmd::WriteDiagonal)->setChecked(true);
        // Item lengths are not checked while the clue selection is guarded.
        if (!clueSelection_->guarded())
            items_->checkItemLengths();
        search_->runButton()->setEnabled(true);
        showSidePage(1);
    } else {
        showSidePage(sidePage());
    }
    // The page set-up's three print flags follow the variant.
    if (print_)
        applyPrintSelection(print_->setup(), o.print, o.type);
    // "Editor definizioni" and "Aggiungi definizioni a database" follow the
    // variant; the definitions editor closes on a change of variant.
    clues_->refreshClueCommands();

    refreshDesignControls();
    clues_->refreshClueLists();
    onEmptyCells(CaselleVuote(doc.CellGrid));
    workArea_->updateCellEditBox();
    workArea_->viewport()->update();
    setUpdatesEnabled(updates);
    variants_->refreshVariantAids();
    play_->syncPlayWindow();
    refreshStatus();

    // The missing-table report comes last, after the window has been repainted for Kakuro.
    if (o.type == Variant::Kakuro)
        variants_->reportMissingTable();
}

void FrmMain::afterDocumentChange()
{
    const PuzzleDocument &doc = editor_->doc();
    // Plans a conversion to the document's own variant, which resyncs the window to what was
    // loaded or restored.
    applyVariantWindow(planConversion(doc, variantPositionOfType(doc.PuzzleType), editor_->appearance().kakuroSumMode));
    if (QAction *v = action(Cmd::ConvertTo, variantPositionOfType(doc.PuzzleType)))
        v->setChecked(true);
    if (QAction *sym = action(Cmd::Symmetry, editor_->symmetryMode()))
        sym->setChecked(true);
    action(Cmd::ProtectClues)->setChecked(doc.ClueProtection);
    clues_->refreshClueLists();
    items_->refreshItemList();
    refreshDesignControls();
    refreshUndoActions();
    onEmptyCells(CaselleVuote(doc.CellGrid));
    // The cursor is highlighted except in the word search.
    workArea_->setCursorHighlight(!traitsOf(doc.PuzzleType).wordSearch);
    workArea_->updateCellEditBox();
    workArea_->viewport()->update();
    refreshStatus();
}

bool FrmMain::sidePanelVisible() const
{
    return sidePanel_->isVisible();
}

void FrmMain::refreshDesignControls()
{
    const PuzzleDocument &doc = editor_->doc();
    // PlayMode 0 is design. Most design commands need it and also need the variant to serve them.
    const bool designing = doc.PlayMode == 0;
    const Variant t = doc.PuzzleType;
    auto enable = [this](Cmd c, bool on) { commands_.enable(c, on); };
    // Design commands the variant serves.
    auto design = [&](Cmd c) { return designing && commandServes(c, t); };
    enable(Cmd::DeleteEmpty, design(Cmd::DeleteEmpty));
    enable(Cmd::MenuResize, design(Cmd::MenuResize));
    enable(Cmd::MenuSymmetry, design(Cmd::MenuSymmetry));
    // Segreto's player finds the black squares and may clear them.
    enable(Cmd::DeleteBlacks, design(Cmd::DeleteBlacks) || t == Variant::Segreto);
    // FillEmpty also needs at least one empty cell.
    enable(Cmd::FillEmpty, design(Cmd::FillEmpty) && CaselleVuote(doc.CellGrid));
    enable(Cmd::MenuWriteMode, design(Cmd::MenuWriteMode));
    enable(Cmd::Eraser, commandServes(Cmd::Eraser, t));
    enable(Cmd::InsertPicture, design(Cmd::InsertPicture));
    enable(Cmd::ProtectClues, commandServes(Cmd::ProtectClues, t));
    enable(Cmd::New, designing);
    enable(Cmd::MenuConvert, designing);
    enable(Cmd::ToolConvert, designing);
}

void FrmMain::onEmptyCells(bool any)
{
    const Variant t = editor_->doc().PuzzleType;
    QAction *fill = action(Cmd::FillEmpty);
    fill->setEnabled(any && commandServes(Cmd::FillEmpty, t) && !editor_->doc().PlayMode);
    QAction *find = action(Cmd::ToolFind);
    // In Kakuro play, the find command gives a hint from its table and does not need a dictionary.
    const bool kakuroHint = t == Variant::Kakuro && editor_->doc().PlayMode; // needs no dictionary
    // Find needs empty cells and a variant that serves it. It is off in Kakuro design and needs a
    // ready dictionary except for a Kakuro hint.
    find->setEnabled(any && commandServes(Cmd::FindWord, t) && !(t == Variant::Kakuro && !editor_->doc().PlayMode) &&
                     (search_->dictionaryReady() || kakuroHint));
}

// ---------------------------------------------------------------------------
// Commands

void FrmMain::warning(int message, const QString &title)
{
    QMessageBox::warning(this, title.isEmpty() ? programTitle() : title, Msg(message));
}

void FrmMain::beep(int frequency, int ms)
{
    // The frequency and length are ignored. Only the system beep sounds.
    Q_UNUSED(frequency);
    Q_UNUSED(ms);
    QApplication::beep();
}

void FrmMain::cmdNew()
{
    // While the dictionary is loading, no new puzzle can be made.
    if (search_->dictionaryLoading()) {
        warning(1003);
        return;
    }
    PuzzleDocument &doc = editor_->doc();
    if (doc.Dirty || doc.GraphicsChanged) {
        const auto answer = QMessageBox::question(this, programTitle(), Msg(1012),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes) {
            if (!files_->SalvaFile(QString(), false))
                return;
            // After a save, the saved file's name is dropped from the document before the new grid
            // is made.
            doc.CurrentFileName.clear();
        }
    }
    FrmNewGrid dlg(editor_->doc(), this);
    QStringList captions;
    // The captions are taken from the "convert to" actions in variant order, so the dialog's
    // positions match the variant positions.
    for (int i = 0; i < kVariantCount; ++i)
        captions << action(Cmd::ConvertTo, i)->text();
    dlg.setVariantCaptions(captions);
    connect(&dlg, &FrmNewGrid::helpRequested, this, &FrmMain::showHelp);
    if (dlg.exec() == QDialog::Accepted)
        variants_->newPuzzleOfVariant(dlg.columns(), dlg.rows(), dlg.variantPosition());
    editor_->setDirty(false);
    updateCaption();
}

void FrmMain::cmdInfo()
{
    if (search_->dictionaryLoading()) {
        warning(1003);
        return;
    }
    FrmInfo dlg(editor_->doc(), this);
    // Nothing is recorded unless the dialog was accepted and something was edited.
    if (dlg.exec() != QDialog::Accepted || !dlg.edited())
        return;
    const std::array<QString, 3> info = dlg.info();
    PuzzleDocument &doc = editor_->doc();
    for (int i = 0; i < 3; ++i)
        doc.PuzzleInfo[std::size_t(i)] = info[std::size_t(i)].trimmed();
    editor_->setDirty(true);
    // The info change becomes one undoable step.
    editor_->recordChange(editText(EditText::Info));
}

void FrmMain::cmdAbout()
{
    const bool onTop = action(Cmd::OnTop)->isChecked();
    // Staying on top is switched off while the dialog runs, so the dialog is not hidden behind the
    // window, and is restored afterwards.
    if (onTop)
        setOnTop(false);
    FrmAbout dlg(this);
    dlg.exec();
    if (onTop)
        setOnTop(true);
}

void FrmMain::Opzione(int page)
{
    FrmOption dlg(this, page);
    dlg.exec();
    // The options are reapplied after the dialog whether it was accepted or not.
    workArea_->setPatternOn(options().Pattern);
    workArea_->setShadowOn(options().Shadow);
    action(Cmd::Pattern)->setEnabled(options().Pattern);
    action(Cmd::NoPattern)->setEnabled(options().Pattern);
    editor_->setHistoryCapacity(options().nUndoRedo);
    workArea_->updateCellEditBox();
    workArea_->viewport()->update();
    refreshStatus();
}

void FrmMain::cmdOptions()
{
    Opzione(0);
}

void FrmMain::cmdGridOptions()
{
    Opzione(1);
}

void FrmMain::cmdToggleToolBar(bool on)
{
    toolBar_->setVisible(on);
}

void FrmMain::cmdToggleListBar(bool on)
{
    // The width is remembered before hiding, and a reopened panel gets it back. For example, with
    // 250 and a 900 px splitter the sizes are {250, 650}.
    if (!on && sidePanel_->isVisible())
        lastSidePanelWidth_ = sidePanel_->width();
    sidePanel_->setVisible(on);
    action(Cmd::ShowNewWords)->setEnabled(on);
    if (on)
        splitter_->setSizes({lastSidePanelWidth_, std::max(100, splitter_->width() - lastSidePanelWidth_)});
}

void FrmMain::cmdToggleStatusBar(bool on)
{
    statusBar()->setVisible(on);
}

void FrmMain::cmdFullScreen()
{
    QAction *tb = action(Cmd::ShowToolBar);
    QAction *lb = action(Cmd::ShowListBar);
    QAction *sb = action(Cmd::ShowStatusBar);
    QAction *rl = action(Cmd::ShowRulers);
    if (!fullScreen_) {
        // The window state and the four bar flags are saved so that a second call, or the settings
        // at close, can restore them.
        beforeFullScreen_ = {windowState(), tb->isChecked(), sb->isChecked(), lb->isChecked(), rl->isChecked()};
        fullScreen_ = true;
        tb->setChecked(false);
        lb->setChecked(false);
        sb->setChecked(false);
        rl->setChecked(false);
        showMaximized();
    } else {
        fullScreen_ = false;
        tb->setChecked(beforeFullScreen_.toolBar);
        lb->setChecked(beforeFullScreen_.listBar);
        sb->setChecked(beforeFullScreen_.statusBar);
        rl->setChecked(beforeFullScreen_.rulers);
        setWindowState(beforeFullScreen_.state);
    }
    action(Cmd::FullScreen)->setCheckable(true);
    action(Cmd::FullScreen)->setChecked(fullScreen_);
}

void FrmMain::setOnTop(bool on)
{
    const bool visible = isVisible();
    // Changing the window flags hides a visible window, so it is shown again.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        show();
    // The action is synced only when it differs, so a call from its own toggle does not change it
    // again.
    if (action(Cmd::OnTop)->isChecked() != on)
        action(Cmd::OnTop)->setChecked(on);
}

PuzzleDocument &FrmMain::document() const
{
    return editor_->doc();
}

int FrmMain::sidePage() const
{
    return sidePages_->currentIndex();
}

void FrmMain::showSidePage(int page)
{
    const Variant type = editor_->doc().PuzzleType;
    const bool items = traitsOf(type).itemList;
    // The inner stack on page 1 shows the item list for variants that have one, and page 0
    // otherwise.
    page1Stack_->setCurrentIndex(items ? 1 : 0);
    sidePages_->setCurrentIndex(page);
    QAction *toggle = action(Cmd::ToggleSidePage);
    if (toggle->isChecked() != (page == 1))
        toggle->setChecked(page == 1);
    sideTitle_->setVisible(page == 0);
    sideTitle1_->setVisible(page == 1);
    const int count = page == 1 ? items_->itemList()->count() : search_->wordModel()->rowCount();
    // The status shows the count of words on page 0, or of items for the word search.
    if (page == 0 || traitsOf(editor_->doc().PuzzleType).wordSearch) {
        statusMessage_ = QString::number(count) + QStringLiteral("  Item");
        refreshStatus();
    }
    // Once loaded, showing a page also brings back a hidden side panel.
    if (!sidePanel_->isVisible() && loaded_)
        action(Cmd::ShowListBar)->setChecked(true);
}

void FrmMain::cmdLanguage(QAction *a)
{
    const QString name = a->data().toString();
    // An action without a language name does nothing.
    if (name.isEmpty())
        return;
    // The check marks are set by hand so that exactly one language stays checked.
    for (QAction *o : a->actionGroup() ? a->actionGroup()->actions() : QList<QAction *>{})
        o->setChecked(o == a);
    // The order matters: select and store the language, load its messages, install Qt's
    // translator, then apply the texts to the windows.
    MessageTable::instance().setCurrentLanguage(name);
    WRini::instance().write(QStringLiteral("LANGUAGE"), QStringLiteral("CurrentLanguage"), name);
    MessageTable::instance().load();
    InstallQtTranslator(name);
    ApplyLanguage(this, QStringLiteral("FrmMain"));
    // Other visible named windows are retranslated here. The loader is skipped because its
    // retranslate also renames its variants.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w != files_->loader() && w->isVisible() && !w->objectName().isEmpty())
            ApplyLanguage(w, w->objectName());
    if (files_->loader())
        files_->loader()->retranslate();
    search_->searchBox()->setPlaceholderText(Msg(1015));
    clues_->retranslate();
    // Moves the cursor onto its own cell, keeping the direction, so the texts that depend on the
    // cursor are rebuilt in the new language.
    editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, kKeepDirection, 1);
    updateCaption();
    refreshStatus();
}

void FrmMain::cmdListFont()
{
    WRini &ini = WRini::instance();
    const FontSetting old = FontSetting::parse(ini.read(QStringLiteral("FONT"), objectName(), QString()), FontSetting{});
    QFont f;
    if (!chooseFont(this, search_->wordList()->font(), f))
        return;
    // Only the family, size, bold and italic come from the dialog. The colour stays as stored.
    FontSetting chosen{storedFamily(old.name, f.family()), f.pointSizeF(), f.bold(), f.italic(), old.color};
    ini.write(QStringLiteral("FONT"), objectName(), chosen.toText());
    applyListFont();
}

void FrmMain::cmdPattern()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Pattern"), QString(),
                                                      QStringLiteral("Immagini (*.bmp *.gif *.jpeg *.jpg *.png *.ico)"));
    if (path.isEmpty())
        return;
    workArea_->setBackgroundImage(path);
    options().PatternImg = path;
}

void FrmMain::cmdNoPattern()
{
    workArea_->setBackgroundImage(QString());
    options().PatternImg.clear();
}

void FrmMain::cmdTransparent(bool on)
{
    // Transparency is fixed at 88% opacity.
    setWindowOpacity(on ? 0.88 : 1.0);
    options().Transparent = on;
}

void FrmMain::cmdSymmetry(int mode)
{
    editor_->setSymmetryMode(mode);
    editor_->setDirty(true);
}

void FrmMain::cmdEraser(bool on)
{
    workArea_->input()->setEraseMode(on);
}

void FrmMain::cmdCopyWord()
{
    QGuiApplication::clipboard()->setText(editor_->copyWord());
}

void FrmMain::cmdPasteWord()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        editor_->pasteText(text);
}

void FrmMain::cmdCancellaDefinizioni()
{
    // Does nothing when there are no clues or in play mode. The confirmation defaults to No.
    if (!editor_->FilledDefin() || editor_->doc().PlayMode)
        return;
    QMessageBox box(QMessageBox::Critical, programTitle(), Msg(1008), QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    // Every clue goes: none follows its word.
    editor_->doc().AcrossClues.clear();
    editor_->doc().DownClues.clear();
    editor_->doc().AcrossList.clear();
    editor_->doc().DownList.clear();
    const bool protection = editor_->doc().ClueProtection;
    // Protection is turned off for the renumbering so that it runs over every word. The user's
    // setting is then put back.
    editor_->doc().ClueProtection = false;
    editor_->renumber(false);
    editor_->doc().ClueProtection = protection;
    editor_->setDirty(true);
    editor_->recordChange(editText(EditText::DeleteClues));
}

void FrmMain::cmdProtect(bool on)
{
    editor_->doc().ClueProtection = on;
    clues_->refreshDriftMarks();
}

void FrmMain::dragEnterEvent(QDragEnterEvent *e)
{
    QStringList paths;
    // Only local files are offered, and the drop is accepted only when the file controller takes
    // those paths.
    for (const QUrl &u : e->mimeData()->urls())
        if (u.isLocalFile())
            paths << u.toLocalFile();
    if (files_->acceptsDrop(paths))
        e->acceptProposedAction();
}

void FrmMain::dropEvent(QDropEvent *e)
{
    QStringList paths;
    for (const QUrl &u : e->mimeData()->urls())
        if (u.isLocalFile())
            paths << u.toLocalFile();
    e->acceptProposedAction();
    files_->onFilesDropped(paths);
}

void FrmMain::showHelp(int context)
{
    // The help window is made on first use and deletes itself when closed.
    if (!help_) {
        help_ = new HelpWindow(this);
        help_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // For an unknown topic, a warning with the context number appears and the window is not shown.
    if (!help_->showTopic(context)) {
        QMessageBox::warning(this, programTitle(),
                             QStringLiteral("Argomento della guida non trovato.\n\n%1").arg(context));
        return;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

} // namespace tessaro
