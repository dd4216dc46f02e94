// The file commands of FrmMain: open (dialog, recent files, drag and drop,
// command line, last session), save and save as, the recent-files menu.

#include "frminfo.h"
#include "frmloader.h"
#include "frmmain.h"
#include "playcontroller.h"
#include "cluecontroller.h"
#include "spellingcontroller.h"
#include "itemcontroller.h"
#include "searchcontroller.h"
#include "workarea.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/textutil.h"
#include "core/wrini.h"
#include "grid/editorfiles.h"
#include "files/puzzleformat.h"
#include "files/recentfiles.h"
#include "files/shortcuts.h"
#include "grid/editor.h"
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
    // Splits on '|' and takes the parts in pairs, so an odd trailing part is dropped by the i + 1
    // < size bound. Semicolons between patterns become spaces, as Qt expects. For example,
    // "Puzzles|*.a;*.b" gives "Puzzles (*.a *.b)".
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    // Qt separates the filters of a dialog with ";;".
    return filters.join(QStringLiteral(";;"));
}

} // namespace

RecentFiles &FrmMain::recent()
{
    // recent_ is dereferenced without a check, so it must exist before any caller gets here.
    return *recent_;
}

// Returns true when the caller may go on: nothing is unsaved, the user answered No, or the user
// answered Yes and the save succeeded. Graphics changes count only when alsoGraphics is set.
// Cancel or a failed save gives false.
bool FrmMain::savePrompt(bool alsoGraphics, bool forgetName)
{
    PuzzleDocument &doc = editor_->doc();
    if (!(doc.Dirty || (alsoGraphics && doc.GraphicsChanged)))
        return true;
    const auto answer = QMessageBox::question(this, programTitle(), Msg(1012),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes) {
        if (!SalvaFile(QString(), false))
            return false;
        if (forgetName)
            doc.CurrentFileName.clear();
    }
    return true;
}

// The puzzles folder (or the program folder when that is not a directory) is used when PathPredef
// is set or no puzzle has yet been opened through the dialog. Otherwise the result is empty, and
// SalvaFile then falls back to the current file's folder.
QString FrmMain::startFolder() const
{
    const AppPaths &p = appPaths();
    if (options().PathPredef || openedByDialog_ == 0)
        return QFileInfo(p.PuzzlesFolder).isDir() ? p.PuzzlesFolder : p.programFolder;
    return QString();
}

// A given name is saved as is. Without one, the current name is reused when it is an existing
// absolute path and forceDialog is off; otherwise the save dialog asks. Only a successful save
// enables Info, rebuilds the recent menu and updates the caption.
bool FrmMain::SalvaFile(const QString &name, bool forceDialog)
{
    PuzzleDocument &doc = editor_->doc();
    QString path = name;
    if (path.isEmpty()) {
        if (!forceDialog && FileExists(doc.CurrentFileName) && QFileInfo(doc.CurrentFileName).isAbsolute()) {
            path = doc.CurrentFileName;
        } else {
            // The on-top state is switched off while the modal dialog runs and restored
            // afterwards, whether or not the user accepted.
            const bool onTop = action(Cmd::OnTop)->isChecked();
            if (onTop)
                setOnTop(false);
            QString folder = startFolder();
            if (folder.isEmpty() && FileExists(doc.CurrentFileName))
                folder = QFileInfo(doc.CurrentFileName).path();
            // The proposed path uses the start folder, else the current file's folder, else the
            // home directory, joined with a name built from the current file name.
            const QString proposed = WithSlash(folder.isEmpty() ? QDir::homePath() : folder) +
                                     proposedSaveName(doc.CurrentFileName);
            QFileDialog dlg(this, Msg(1116), proposed, dialogFilter(puzzleFileFilter()));
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            // A name typed without an extension gets the default puzzle extension.
            dlg.setDefaultSuffix(defaultPuzzleExtension());
            dlg.setObjectName(QStringLiteral("SaveDialog"));
            const bool accepted = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
            if (onTop)
                setOnTop(true);
            if (!accepted)
                return false;
            path = dlg.selectedFiles().first();
        }
    }
    // Each question from the save routine becomes a Yes/No box, and only Yes returns true.
    const SaveResult r = savePuzzleFile(
        *editor_, path,
        [this](int, const QString &text) {
            return QMessageBox::question(this, programTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes;
        },
        recent_.get());
    if (!r.ok) {
        // A cancelled save, or a failure with no text, stays silent. Otherwise a message title
        // picks a warning under that title, and no title picks a critical box.
        if (!r.cancelled && !r.text.isEmpty()) {
            if (r.messageTitle != 0)
                QMessageBox::warning(this, Msg(r.messageTitle), r.text);
            else
                QMessageBox::critical(this, programTitle(), r.text);
        }
        return false;
    }
    action(Cmd::Info)->setEnabled(true);
    fillRecentMenu();
    updateCaption();
    return true;
}

bool FrmMain::Carica(const QString &path)
{
    // Opening is refused while the search's dictionary is loading, and play mode is left before
    // the editor takes the new file.
    if (search_->dictionaryLoading()) {
        warning(1003);
        return false;
    }
    if (editor_->doc().PlayMode)
        play_->setPlayMode(false, true);
    // Painting stays off across the open and the window refresh, and it is turned back on before
    // any message box is shown.
    setUpdatesEnabled(false);
    const OpenResult r = openPuzzleFile(*editor_, path, recent_.get());
    // This runs on failure too, so the window always matches whatever document the editor now
    // holds.
    afterDocumentChange();
    const PuzzleDocument &doc = editor_->doc();
    if (r.ok) {
        // The side panel shows the clues of a full grid, the search otherwise.
        if (sidePanel_->isVisible()) {
            const Variant t = doc.PuzzleType;
            const bool full = !CaselleVuote(doc.CellGrid);
            // Digits-only variants always get page 0 (the search). Word-search variants get page
            // 1, and other variants get page 1 only when the grid has no empty cells.
            showSidePage(traitsOf(t).digitsOnly ? 0 : (full || traitsOf(t).wordSearch) ? 1 : 0);
        }
    }
    setUpdatesEnabled(true);
    fillRecentMenu();
    updateCaption();
    if (!r.ok) {
        QMessageBox::critical(this, programTitle(), r.text.isEmpty() ? Msg(1022) : r.text);
        return false;
    }
    // Notice 0 means none. Notice 1068 and the locked-solution notice get information boxes, and
    // any other notice gets a warning.
    if (r.notice == 1068)
        QMessageBox::information(this, QStringLiteral("New Version"), r.noticeText);
    else if (r.notice == kNoticeLockedSolution)
        QMessageBox::information(this, programTitle(), r.noticeText);
    else if (r.notice != 0)
        QMessageBox::warning(this, programTitle(), r.noticeText);
    workArea_->focusGrid();
    if (r.showInformation)
        cmdInfo();
    return true;
}

void FrmMain::afterDocumentChange()
{
    const PuzzleDocument &doc = editor_->doc();
    // The window's variant layout is rebuilt from a conversion plan for the document's own type,
    // taking the sum mode from the editor's appearance.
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
    // Word-search puzzles get no cursor highlight.
    workArea_->setCursorHighlight(!traitsOf(doc.PuzzleType).wordSearch);
    workArea_->updateCellEditBox();
    workArea_->viewport()->update();
    refreshStatus();
}

// Each successful open through this dialog raises openedByDialog_. From then on startFolder stops
// forcing the puzzles folder unless PathPredef is set.
void FrmMain::cmdExplore()
{
    if (search_->dictionaryLoading()) {
        warning(1003);
        return;
    }
    // Here graphics changes count as unsaved, and a puzzle saved at this prompt loses its file
    // name.
    if (!savePrompt(true, true))
        return;
    const bool onTop = action(Cmd::OnTop)->isChecked();
    if (onTop)
        setOnTop(false);
    QFileDialog dlg(this, QStringLiteral("Apri"), startFolder(), dialogFilter(puzzleFileFilter()));
    dlg.setObjectName(QStringLiteral("OpenDialog"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    const bool accepted = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    if (onTop)
        setOnTop(true);
    if (!accepted)
        return;
    if (Carica(dlg.selectedFiles().first()))
        ++openedByDialog_;
}

void FrmMain::cmdBrowser()
{
    if (search_->dictionaryLoading()) {
        warning(1003);
        return;
    }
    if (!savePrompt(true, true))
        return;
    // The loader is made once, owned by the window, and reused on later calls.
    if (!loader_)
        loader_ = new FrmLoader(this);
    loader_->activate();
}

void FrmMain::cmdSave()
{
    if (search_->dictionaryLoading()) {
        warning(1003);
        return;
    }
    SalvaFile(QString(), false);
}

void FrmMain::cmdSaveAs()
{
    if (search_->dictionaryLoading()) {
        warning(1003);
        return;
    }
    // Save As always shows the dialog, while Save reuses the current name when it can.
    SalvaFile(QString(), true);
}

void FrmMain::fillRecentMenu()
{
    QMenu *m = menu(Cmd::MenuRecent);
    // The menu is rebuilt from scratch each time. Each entry keeps its path in its data, and the
    // lambda reads that path when the entry is triggered.
    m->clear();
    const RecentFiles &r = *recent_;
    for (int i = 0; i < r.count(); ++i) {
        QAction *a = m->addAction(r.caption(i));
        a->setObjectName(QStringLiteral("mnMRU(%1)").arg(i));
        a->setData(r.paths().at(i));
        a->setToolTip(r.paths().at(i));
        connect(a, &QAction::triggered, this, [this, a] { openRecent(a->data().toString()); });
    }
    if (r.count() > 0) {
        m->addSeparator();
        QAction *clear = m->addAction(QStringLiteral("Cancella recenti"));
        clear->setObjectName(QStringLiteral("mnMRUClear"));
        connect(clear, &QAction::triggered, this, [this] {
            recent_->clear();
            fillRecentMenu();
        });
    }
    // With an empty list there is no clear entry, and the submenu is disabled.
    m->menuAction()->setEnabled(r.count() > 0);
}

void FrmMain::openRecent(const QString &path)
{
    if (search_->dictionaryLoading()) {
        warning(1003);
        return;
    }
    // A missing file is dropped from the list before any save prompt, and a file that fails to
    // load is dropped afterwards. Graphics changes alone do not prompt here.
    if (!FileExists(path)) {
        recent_->removePath(path);
        fillRecentMenu();
        QMessageBox::information(this, programTitle(), Msg(1019));
        return;
    }
    if (!savePrompt(false, false))
        return;
    if (!Carica(path)) {
        recent_->removePath(path);
        fillRecentMenu();
    }
}

void FrmMain::onFilesDropped(const QStringList &paths)
{
    // Only the first dropped path is used. Shortcuts are resolved, and any other extension is
    // ignored without a message.
    if (paths.isEmpty())
        return;
    QString path = resolveShortcutChain(paths.first());
    if (path.isEmpty() || !isPuzzleFileExtension(QFileInfo(path).suffix()))
        return;
    if (!savePrompt(false, false))
        return;
    Carica(path);
}

bool FrmMain::acceptsDrop(const QStringList &paths) const
{
    if (paths.isEmpty())
        return false;
    // This is the same test that onFilesDropped applies before loading.
    const QString path = resolveShortcutChain(paths.first());
    return !path.isEmpty() && isPuzzleFileExtension(QFileInfo(path).suffix());
}

bool FrmMain::openAtStart(const QString &commandLine)
{
    // One leading and one trailing quote are stripped, so "\"C:/a b/x.scm\"" becomes C:/a b/x.scm.
    QString arg = commandLine.trimmed();
    if (arg.startsWith(QLatin1Char('"')))
        arg.remove(0, 1);
    if (arg.endsWith(QLatin1Char('"')))
        arg.chop(1);
    if (!arg.isEmpty()) {
        const QString path = resolveShortcutChain(arg);
        if (!path.isEmpty() && FileExists(path) && isPuzzleFileExtension(QFileInfo(path).suffix()))
            return Carica(path);
        // A command-line argument that does not qualify returns false without trying the last
        // session.
        return false;
    }
    const ProgramOptions &opt = options();
    // The last session is reopened only when the option is on and the saved path exists with a
    // puzzle extension. The result tells whether a puzzle was loaded.
    if (opt.LastSession && FileExists(opt.LastOpen) && isPuzzleFileExtension(QFileInfo(opt.LastOpen).suffix()))
        return Carica(opt.LastOpen);
    return false;
}

} // namespace tessaro

namespace tessaro {
FrmLoader *FrmMain::loader() const
{
    // The result is null before cmdBrowser first makes the loader, and also null once the loader
    // object has been destroyed.
    return loader_.data();
}
} // namespace tessaro
