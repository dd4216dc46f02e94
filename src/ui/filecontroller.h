#pragma once
// The file commands of the main window: open (dialog, the puzzle browser,
// recent files, drag and drop, command line, last session), save and save
// as, the save question, the recent-files menu and the web page export.

#include "maincontroller.h"

#include <QPointer>

#include <memory>

namespace tessaro {

class FrmLoader;
class RecentFiles;

class FileController : public MainController
{
    Q_OBJECT
public:
    explicit FileController(FrmMain &main);
    ~FileController() override;

    // Opens a puzzle file the way every open command does; false on failure
    // (the message has been shown).
    bool Carica(const QString &path);
    // Saves the puzzle: an empty name uses the open file's name unless
    // forceDialog, else asks in the save dialog. False when not saved.
    bool SalvaFile(const QString &name, bool forceDialog);
    // Offers to save a changed puzzle before it is replaced; false when
    // the user cancelled.
    bool savePrompt(bool alsoGraphics, bool forgetName);
    // The folder the file dialogs start in.
    QString startFolder() const;
    // The file named on the command line, or the last session's; false
    // when none was opened.
    bool openAtStart(const QString &commandLine);
    bool acceptsDrop(const QStringList &paths) const;
    void onFilesDropped(const QStringList &paths);

    RecentFiles &recent();
    void fillRecentMenu();
    // The puzzle browser ("Filtro..."), once it has been opened.
    FrmLoader *loader() const;

private:
    void cmdExplore();
    void cmdBrowser();
    void cmdSave();
    void cmdSaveAs();
    // "Esporta pagina web...": the page that plays the puzzle in a browser.
    void cmdExportWebPage();
    void openRecent(const QString &path);

    std::unique_ptr<RecentFiles> recent_;
    QPointer<FrmLoader> loader_;
    int openedByDialog_ = 0;
};

} // namespace tessaro
