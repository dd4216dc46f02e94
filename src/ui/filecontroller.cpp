// The file commands of the main window.

#include "frminfo.h"
#include "frmloader.h"
#include "frmmain.h"
#include "filecontroller.h"
#include "playcontroller.h"
#include "cluecontroller.h"
#include "spellingcontroller.h"
#include "itemcontroller.h"
#include "searchcontroller.h"
#include "workarea.h"
#include "windowdialogs.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/textutil.h"
#include "core/wrini.h"
#include "grid/editorfiles.h"
#include "files/htmlpage.h"
#include "files/puzzleformat.h"
#include "files/recentfiles.h"
#include "files/safefile.h"
#include "files/shortcuts.h"
#include "core/puzzledocument.h"
#include "puzzles/conversion.h"
#include "puzzles/variants.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

namespace tessaro {

namespace {

// "description|pattern|..." as a Qt file-dialog filter.
QString dialogFilter(const QString &pairs)
{
    // Even indices are descriptions and odd ones their patterns; the i + 1 bound drops a trailing
    // description that has no pattern. Example: "A|*.a;*.b" gives "A (*.a *.b)".
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    // Qt's file dialogs separate one filter from the next with ";;".
    return filters.join(QStringLiteral(";;"));
}

} // namespace

FileController::FileController(FrmMain &main)
    : MainController(main)
    , recent_(std::make_unique<RecentFiles>(options().MaxMenu))
{
    // Only these five commands are connected here: Explore opens the file dialog and Filter opens
    // the puzzle browser.
    connect(action(Cmd::Explore), &QAction::triggered, this, &FileController::cmdExplore);
    connect(action(Cmd::Filter), &QAction::triggered, this, &FileController::cmdBrowser);
    connect(action(Cmd::Save), &QAction::triggered, this, &FileController::cmdSave);
    connect(action(Cmd::SaveAs), &QAction::triggered, this, &FileController::cmdSaveAs);
    connect(action(Cmd::ExportWebPage), &QAction::triggered, this, &FileController::cmdExportWebPage);
}

FileController::~FileController() = default;

RecentFiles &FileController::recent()
{
    return *recent_;
}

bool FileController::savePrompt(bool alsoGraphics, bool forgetName)
{
    PuzzleDocument &doc = this->doc();
    // An unchanged puzzle needs no question; changed graphics count only when alsoGraphics is set.
    if (!(doc.Dirty || (alsoGraphics && doc.GraphicsChanged)))
        return true;
    const auto answer = QMessageBox::question(window(), programTitle(), Msg(1012),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes) {
        // "Yes" saves under the current name or through the dialog; a failed or cancelled save
        // returns false, so the caller does not replace the puzzle.
        if (!SalvaFile(QString(), false))
            return false;
        // With forgetName the document's file name is cleared after a successful save.
        if (forgetName)
            doc.CurrentFileName.clear();
    }
    return true;
}

QString FileController::startFolder() const
{
    const AppPaths &p = appPaths();
    // The preset puzzles folder is used while PathPredef is set or until a file has been opened
    // through the dialog. After that the empty result lets the dialog choose its own start. When
    // the puzzles folder is not a directory, the program folder is used.
    if (options().PathPredef || openedByDialog_ == 0)
        return QFileInfo(p.PuzzlesFolder).isDir() ? p.PuzzlesFolder : p.programFolder;
    return QString();
}

bool FileController::SalvaFile(const QString &name, bool forceDialog)
{
    PuzzleDocument &doc = this->doc();
    QString path = name;
    if (path.isEmpty()) {
        // The current name is reused only when that file exists and its path is absolute, so a new
        // puzzle, or one with a relative name, always goes through the dialog.
        if (!forceDialog && FileExists(doc.CurrentFileName) && QFileInfo(doc.CurrentFileName).isAbsolute()) {
            path = doc.CurrentFileName;
        } else {
            // Stay-on-top is switched off for the modal dialog and restored afterwards, whatever
            // the answer.
            const bool onTop = action(Cmd::OnTop)->isChecked();
            if (onTop)
                main_.setOnTop(false);
            QString folder = startFolder();
            // With no start folder, the dialog opens in the current file's folder, or in the home
            // folder when there is no file.
            if (folder.isEmpty() && FileExists(doc.CurrentFileName))
                folder = QFileInfo(doc.CurrentFileName).path();
            const QString proposed = WithSlash(folder.isEmpty() ? QDir::homePath() : folder) +
                                     proposedSaveName(doc.CurrentFileName);
            QFileDialog dlg(window(), Msg(1116), proposed, dialogFilter(puzzleFileFilter()));
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setDefaultSuffix(defaultPuzzleExtension());
            dlg.setObjectName(QStringLiteral("SaveDialog"));
            // Acceptance also requires a non-empty selection, so first() below always has an
            // element.
            const bool accepted = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
            if (onTop)
                main_.setOnTop(true);
            if (!accepted)
                return false;
            path = dlg.selectedFiles().first();
        }
    }
    // savePuzzleFile does the writing. The lambda answers its yes/no questions with a message box
    // and ignores the numeric id. The recent list is passed so that the save can update it.
    const SaveResult r = savePuzzleFile(
        *editor_, path,
        [this](int, const QString &text) {
            return QMessageBox::question(window(), programTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes;
        },
        recent_.get());
    if (!r.ok) {
        // Cancelled saves and failures without text show nothing. A nonzero messageTitle gives a
        // warning under that message; otherwise a critical box is shown.
        if (!r.cancelled && !r.text.isEmpty()) {
            if (r.messageTitle != 0)
                QMessageBox::warning(window(), Msg(r.messageTitle), r.text);
            else
                QMessageBox::critical(window(), programTitle(), r.text);
        }
        return false;
    }
    // Only after a successful save: Info is enabled, the recent menu is rebuilt and the caption is
    // refreshed.
    action(Cmd::Info)->setEnabled(true);
    fillRecentMenu();
    main_.updateCaption();
    return true;
}

bool FileController::Carica(const QString &path)
{
    // No file is opened while the dictionary is loading (message 1003).
    if (main_.search()->dictionaryLoading()) {
        main_.warning(1003);
        return false;
    }
    // Play mode is left before the new puzzle is loaded.
    if (doc().PlayMode)
        main_.play()->setPlayMode(false, true);
    main_.setUpdatesEnabled(false);
    const OpenResult r = openPuzzleFile(*editor_, path, recent_.get());
    main_.afterDocumentChange();
    const PuzzleDocument &doc = this->doc();
    if (r.ok) {
        // The side panel shows the clues of a full grid, the search otherwise.
        if (main_.sidePanelVisible()) {
            const Variant t = doc.PuzzleType;
            const bool full = !CaselleVuote(doc.CellGrid);
            // Digits-only variants get page 0. Others get page 1 when the grid has no empty cells
            // or the variant is a word search, and page 0 otherwise; for example, a crossword with
            // empty cells gets 0.
            main_.showSidePage(traitsOf(t).digitsOnly ? 0 : (full || traitsOf(t).wordSearch) ? 1 : 0);
        }
    }
    main_.setUpdatesEnabled(true);
    // The recent menu and caption are refreshed even on failure, because openPuzzleFile was given
    // the recent list and may have changed it.
    fillRecentMenu();
    main_.updateCaption();
    if (!r.ok) {
        // Message 1022 is shown when the open gives no text.
        QMessageBox::critical(window(), programTitle(), r.text.isEmpty() ? Msg(1022) : r.text);
        return false;
    }
    // Notice 1068 is shown as information under "New Version", the locked-solution notice as
    // information, and any other nonzero notice as a warning.
    if (r.notice == 1068)
        QMessageBox::information(window(), QStringLiteral("New Version"), r.noticeText);
    else if (r.notice == kNoticeLockedSolution)
        QMessageBox::information(window(), programTitle(), r.noticeText);
    else if (r.notice != 0)
        QMessageBox::warning(window(), programTitle(), r.noticeText);
    workArea_->focusGrid();
    // The Info dialog opens when the load result asks for it.
    if (r.showInformation)
        main_.cmdInfo();
    return true;
}

void FileController::cmdExplore()
{
    if (main_.search()->dictionaryLoading()) {
        main_.warning(1003);
        return;
    }
    // Graphics-only changes are asked about here, and forgetName is set, before the dialog opens.
    if (!savePrompt(true, true))
        return;
    const bool onTop = action(Cmd::OnTop)->isChecked();
    if (onTop)
        main_.setOnTop(false);
    QFileDialog dlg(window(), QStringLiteral("Apri"), startFolder(), dialogFilter(puzzleFileFilter()));
    dlg.setObjectName(QStringLiteral("OpenDialog"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    const bool accepted = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    if (onTop)
        main_.setOnTop(true);
    if (!accepted)
        return;
    // Only successful dialog opens are counted; once the count is nonzero, startFolder returns an
    // empty string unless PathPredef is set.
    if (Carica(dlg.selectedFiles().first()))
        ++openedByDialog_;
}

void FileController::cmdBrowser()
{
    if (main_.search()->dictionaryLoading()) {
        main_.warning(1003);
        return;
    }
    if (!savePrompt(true, true))
        return;
    // The browser is created on first use with the main window as parent. Because loader_ is a
    // QPointer, it becomes null if the browser is destroyed, and a new browser is then built.
    if (!loader_)
        loader_ = new FrmLoader(&main_);
    loader_->activate();
}

void FileController::cmdSave()
{
    if (main_.search()->dictionaryLoading()) {
        main_.warning(1003);
        return;
    }
    SalvaFile(QString(), false);
}

void FileController::cmdExportWebPage()
{
    const PuzzleDocument &doc = this->doc();
    // A variant the page does not play is refused before the dialog.
    WebPageOutcome page = makeWebPage(doc);
    // The page is built before any dialog, so a variant the page cannot play is reported without
    // asking for a file name.
    if (!page.ok) {
        main_.dialogs().report(window(), programTitle(), page.error, true);
        return;
    }
    QString suggested;
    // An absolute current name gives the same path with ".html". Otherwise the name is message
    // 1011 in the start folder, or in the home folder when the start folder is empty.
    if (QFileInfo(doc.CurrentFileName).isAbsolute())
        suggested = PathPart(doc.CurrentFileName, PathSelector::WithoutExtension) + QStringLiteral(".html");
    else
        suggested = WithSlash(startFolder().isEmpty() ? QDir::homePath() : startFolder()) + Msg(1011) +
                    QStringLiteral(".html");
    QString path;
    {
        // The inner block limits the OnTopPause object to the dialog call.
        OnTopPause pause(main_);
        path = main_.dialogs().saveFileName(window(), webText(WebText::DialogCaption), suggested,
                                            webText(WebText::FileFilter) + QStringLiteral(" (*.html *.htm)"));
    }
    if (path.isEmpty())
        return;
    // ".html" is added only when there is no suffix; a name with some other suffix keeps it.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".html");
    const WriteOutcome written = writeFileSafely(path, page.html);
    if (!written.ok()) {
        // A positive message number picks a numbered message; otherwise the writer's error text is
        // shown.
        main_.dialogs().report(window(), programTitle(),
                               written.message > 0 ? Msg(written.message) : written.errorText, true);
        return;
    }
    // Success is reported only in the status bar, with the path in native separators.
    main_.setStatusMessage(webTextWith(WebText::Saved, {QDir::toNativeSeparators(path)}));
}

void FileController::cmdSaveAs()
{
    if (main_.search()->dictionaryLoading()) {
        main_.warning(1003);
        return;
    }
    SalvaFile(QString(), true);
}

void FileController::fillRecentMenu()
{
    QMenu *m = menu(Cmd::MenuRecent);
    // The menu is rebuilt from scratch each time. Each item stores its path in both data and
    // tooltip, and item i gets the object name "mnMRU(i)".
    m->clear();
    const RecentFiles &r = *recent_;
    for (int i = 0; i < r.count(); ++i) {
        QAction *a = m->addAction(r.caption(i));
        a->setObjectName(QStringLiteral("mnMRU(%1)").arg(i));
        a->setData(r.paths().at(i));
        a->setToolTip(r.paths().at(i));
        // The lambda reads the path from the action when it fires, not when it is connected.
        connect(a, &QAction::triggered, this, [this, a] { openRecent(a->data().toString()); });
    }
    // The separator and the clear item appear only when there are entries; an empty list also
    // disables the whole submenu.
    if (r.count() > 0) {
        m->addSeparator();
        QAction *clear = m->addAction(QStringLiteral("Cancella recenti"));
        clear->setObjectName(QStringLiteral("mnMRUClear"));
        connect(clear, &QAction::triggered, this, [this] {
            // Rebuilding after the clear leaves the submenu empty and disabled.
            recent_->clear();
            fillRecentMenu();
        });
    }
    m->menuAction()->setEnabled(r.count() > 0);
}

void FileController::openRecent(const QString &path)
{
    if (main_.search()->dictionaryLoading()) {
        main_.warning(1003);
        return;
    }
    // A file that no longer exists is dropped from the list and the menu is rebuilt before the
    // message; no save is offered.
    if (!FileExists(path)) {
        recent_->removePath(path);
        fillRecentMenu();
        QMessageBox::information(window(), programTitle(), Msg(1019));
        return;
    }
    // Unlike the dialog opens, this does not ask about graphics-only changes and keeps the file
    // name.
    if (!savePrompt(false, false))
        return;
    // A file that exists but fails to open is also dropped from the list.
    if (!Carica(path)) {
        recent_->removePath(path);
        fillRecentMenu();
    }
}

void FileController::onFilesDropped(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // Only the first dropped path is used, after following shortcuts; a path with a non-puzzle
    // extension is ignored without a message.
    QString path = resolveShortcutChain(paths.first());
    if (path.isEmpty() || !isPuzzleFileExtension(QFileInfo(path).suffix()))
        return;
    if (!savePrompt(false, false))
        return;
    Carica(path);
}

bool FileController::acceptsDrop(const QStringList &paths) const
{
    if (paths.isEmpty())
        return false;
    const QString path = resolveShortcutChain(paths.first());
    // This is the same test onFilesDropped applies, so a drag is accepted exactly when the drop
    // would go on to try an open.
    return !path.isEmpty() && isPuzzleFileExtension(QFileInfo(path).suffix());
}

bool FileController::openAtStart(const QString &commandLine)
{
    QString arg = commandLine.trimmed();
    // At most one leading and one trailing quote are removed; for example, "x y" in quotes becomes
    // x y, and quotes inside are kept.
    if (arg.startsWith(QLatin1Char('"')))
        arg.remove(0, 1);
    if (arg.endsWith(QLatin1Char('"')))
        arg.chop(1);
    if (!arg.isEmpty()) {
        const QString path = resolveShortcutChain(arg);
        if (!path.isEmpty() && FileExists(path) && isPuzzleFileExtension(QFileInfo(path).suffix()))
            return Carica(path);
        // A named argument that fails these checks returns false without falling back to the last
        // session.
        return false;
    }
    const ProgramOptions &opt = options();
    // Only with no argument does the LastSession option reopen LastOpen, and only if it still
    // exists and has a puzzle extension.
    if (opt.LastSession && FileExists(opt.LastOpen) && isPuzzleFileExtension(QFileInfo(opt.LastOpen).suffix()))
        return Carica(opt.LastOpen);
    return false;
}

FrmLoader *FileController::loader() const
{
    // Null until the browser has been opened, and again after it is destroyed.
    return loader_.data();
}
} // namespace tessaro
