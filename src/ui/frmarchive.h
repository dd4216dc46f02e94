#pragma once
// FrmArchive, "Parole già usate": the open puzzle's entries against the
// clue archive's history. One tab lists every entry with how often its
// word was used in archived puzzles, the last date and the puzzles, and
// whether its clue was used before (for this word or another); the table
// sorts by any column and a double click puts the cursor on the entry's
// slot. The other tab gives the archive's figures (pairs, words, puzzles,
// uses, the entries used most, the puzzles by month) and exports the uses
// as CSV.

#include <QWidget>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace tessaro {

class ClueDatabase;
class FrmMain;
class PuzzleEditor;

class FrmArchive : public QWidget
{
    Q_OBJECT
public:
    explicit FrmArchive(FrmMain *main);
    ~FrmArchive() override;

    // Opens the clue database and fills both tabs; false (with the error
    // shown) when the database cannot be read.
    bool open();
    // Reads the report and the figures again.
    void refresh();
    // "Esporta CSV...": every use into the file the setter names.
    void exportCsv();
    // The cursor to the slot of the report's row (as a double click).
    void goToRow(int row);

    QTableWidget *reportTable() const { return report_; }
    QTableWidget *topTable() const { return top_; }
    QLabel *statsLabel() const { return stats_; }
    QLabel *summaryLabel() const { return summary_; }
    QCheckBox *sinceBox() const { return sinceOn_; }
    QDateEdit *sinceDate() const { return since_; }

    // The report table's columns.
    enum Column { ColNumber, ColDirection, ColWord, ColUses, ColLast, ColPuzzles, ColClue, ColClueUses, ColClueLast,
                  ColClueWords, ColumnCount };

private:
    void fillReport();
    void fillStats();
    void showError(const QString &text);

    FrmMain *main_;
    PuzzleEditor *editor_;
    std::unique_ptr<ClueDatabase> db_;
    QTabWidget *tabs_ = nullptr;
    QCheckBox *sinceOn_ = nullptr;
    QDateEdit *since_ = nullptr;
    QLabel *summary_ = nullptr;
    QTableWidget *report_ = nullptr;
    QLabel *stats_ = nullptr;
    QTableWidget *top_ = nullptr;
    QTableWidget *months_ = nullptr;
    QPushButton *export_ = nullptr;
};

} // namespace tessaro
