#pragma once
// FrmTheme, the dictionaries dialog ("Dizionari"): page "Dizionario" shows
// the dictionary in use with its statistics and letter chart and imports a
// new one; page "Temi" lists the theme files of the themes folder, shows and
// opens one for editing, and "OK" makes the chosen one the theme that every
// search reads first.

#include "words/workhooks.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QCheckBox;
class QFileSystemWatcher;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace tessaro {

class LetterChart;
class ElidedLabel;

// What the dialog needs from the main window.
struct ThemeDialogHooks
{
    std::function<void()> askSaveDictionary;     // the question about unsaved dictionary changes
    std::function<WorkHooks()> workHooks;         // progress in the main window's status bar
    std::function<void(bool)> dictionaryLoading;  // a dictionary or theme is being read
    std::function<void()> dictionaryChanged;      // the status bar and search commands follow
    std::function<void(int)> showHelp;            // help topic by context number
};

class FrmTheme : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTheme(const ThemeDialogHooks &hooks, QWidget *parent = nullptr);
    ~FrmTheme() override;

    // Brings page 0 ("Dizionario") or 1 ("Temi") to the front.
    void showPage(int page);
    int page() const;

    // "OK": the chosen theme is read into the theme store (or none is kept).
    void accept() override;
    // The close box: the theme in use stays as it was.
    void reject() override;

    // Replaces the open-file dialog of "Cerca nuovo  dizionario..." (tests).
    std::function<QString()> chooseDictionaryFile;
    // "Cerca nuovo  dizionario...".
    void replaceDictionary();
    // The statistics of the dictionary, or of the chosen theme when the
    // check box "Dizionario" is cleared; pie is the chart's form.
    void refreshStatistics(bool pie);

    QString chosenThemePath() const { return chosen_; }
    QListWidget *themeList() const { return list_; }
    QPlainTextEdit *themeText() const { return themeText_; }
    QPlainTextEdit *statisticsText() const { return stats_; }
    QLabel *countLabel() const;
    QCheckBox *dictionaryCheck() const { return dictCheck_; }
    LetterChart *chart() const { return chart_; }
    QToolButton *chartButton() const { return chartButton_; }

protected:
    bool event(QEvent *e) override;

private:
    void buildThemeList();
    void chooseRow(int row);
    void showTheme();
    void clearTheme();
    void openForEditing();
    void updateDictionaryCheck();

    ThemeDialogHooks hooks_;
    QRadioButton *pageOption_[2] = {nullptr, nullptr};
    QStackedWidget *pages_ = nullptr;
    ElidedLabel *dictPath_ = nullptr;
    QLabel *notice_ = nullptr;
    QPushButton *newDict_ = nullptr;
    QPlainTextEdit *stats_ = nullptr;
    LetterChart *chart_ = nullptr;
    QStackedWidget *statsStack_ = nullptr;
    QToolButton *chartButton_ = nullptr;
    QCheckBox *dictCheck_ = nullptr;
    ElidedLabel *folder_ = nullptr;
    QListWidget *list_ = nullptr;
    QPlainTextEdit *themeText_ = nullptr;
    QLabel *count_ = nullptr;
    QPushButton *edit_ = nullptr;
    QLabel *openError_ = nullptr;
    QFileSystemWatcher *watcher_ = nullptr;

    QStringList paths_;        // theme file paths, in list order from entry 2 on
    QString chosen_;           // the theme file chosen in the list
    QString atOpening_;        // ThemePath when the dialog opened
    bool onlyThemeAtOpening_ = false;
    bool noTheme_ = false;     // "Nessun tema" was chosen: "Usa solo tema" goes off
    bool reloaded_ = false;    // a dictionary is in memory (NewLoadDict), or was read here
    bool folderMessageShown_ = false;
    bool guard_ = false;       // the list's selection is being set by the dialog
    QDateTime shownStamp_;     // modification time of the theme text shown
    qint64 shownSize_ = -1;
};

} // namespace tessaro
