#pragma once
// FrmData, "DB Editor": the clue database editor. A table of every record
// (word, clue) over the database, edited in place, sorted by a click on a
// column header; a menu to open or create another database, compact and
// repair it, import and export text, and search. Everything changed while
// it is open is one transaction, committed or rolled back on leaving
// (the close box asks; Escape discards).

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QTableView;
class QToolButton;

namespace tessaro {

class ClueDatabase;
class ClueTableModel;
class FrmMain;

class FrmData : public QDialog
{
    Q_OBJECT
public:
    explicit FrmData(FrmMain *main);
    ~FrmData() override;

    // Opens the program's clue database and shows its records in a new
    // transaction; false (the error shown) when it cannot be opened.
    bool openDatabase();

    ClueTableModel *model() const { return model_; }
    QTableView *table() const { return table_; }
    ClueDatabase *database() const { return db_.get(); }
    QMenu *toolMenu() const { return menu_; }

    // The menu's commands.
    void cmdOpen();
    void cmdCreate();
    void cmdCompact();
    void cmdRepair();
    void cmdImport();
    void cmdExport();
    void cmdFind();
    // A click on a column header.
    void sortBy(int column);
    // Asks about the changes and commits or rolls them back; false on Cancel.
    bool settle();

    // Tests answer the file dialogs through this: 0 open, 1 create,
    // 2 import, 3 export; an empty answer cancels.
    std::function<QString(int which)> fileDialogHook;

    // Escape: leaves without committing anything.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString askFile(int which);
    void reloadRecords();
    void updateCaption();
    void updateHeaders();
    void release();
    void afterEnter(int row, int column, const QString &text);
    QString caption(const char *name) const;
    void reopen(const QString &path);

    FrmMain *main_;
    std::unique_ptr<ClueDatabase> db_;
    ClueTableModel *model_ = nullptr;
    QTableView *table_ = nullptr;
    QToolButton *cmdMenu_ = nullptr;
    QMenu *menu_ = nullptr;
    bool nextDescending_ = true;
    bool changed_ = false;
};

} // namespace tessaro
