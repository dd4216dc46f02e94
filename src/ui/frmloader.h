#pragma once
// The file browser "Scegli schema": the puzzles (or models) of one variant
// found in the program folder and its subfolders, with their author, title,
// size and notes. Closing only hides it; its folder list stays loaded.

#include <QWidget>

class QLabel;
class QListWidget;
class QSplitter;
class QToolButton;

namespace tessaro {

class FrmMain;

class FrmLoader : public QWidget
{
    Q_OBJECT
public:
    explicit FrmLoader(FrmMain *main);
    // Shows the browser on the variant of the open puzzle.
    void activate();
    void listVariant(int position);
    void setExtension(const QString &ext); // "scm" or "tcm"
    void setShowFolders(bool on);
    QListWidget *variantList() const { return variants_; }
    QListWidget *fileList() const { return files_; }
    QString headerText() const;
    QString notesText() const;
    // Opens the file of row (as a double click does).
    void openRow(int row);
    // Writes the window's place to the settings (when it lies on the screen).
    void savePlacement();
    // Takes the texts of the language in use: the language file's captions
    // and the variant names of the main window's variant menu.
    void retranslate();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void pointAt(int row);
    void relist();
    void fillVariantNames();
    void showExtensionTip();
    FrmMain *main_;
    QListWidget *variants_;
    QListWidget *files_;
    QLabel *header_;
    QLabel *notes_;
    QSplitter *splitter_;
    QToolButton *extToggle_;
    QToolButton *folderToggle_;
    QStringList folders_;
    QString baseCaption_;
    QString tipPuzzles_;
    QString tipModels_;
    QString extension_ = QStringLiteral("scm");
    bool showFolders_ = false;
};

} // namespace tessaro
