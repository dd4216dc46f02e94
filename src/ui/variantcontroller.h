#pragma once
// The variants of the main window: "&Converti a schema" and the new-grid
// dialog's variant, Kakuro ("Auto Somma", the combination list of the
// cursor's run, the combination search), Sudoku (the aids of the word list,
// the fill by forced symbols) and the statistics window.

#include "maincontroller.h"
#include "core/direction.h"

namespace tessaro {

class VariantController : public MainController
{
    Q_OBJECT
public:
    explicit VariantController(FrmMain &main);

    // "&Converti a schema": the variant at a position of the menu.
    void cmdConvert(int position);
    // A new empty puzzle of a variant (the new-grid dialog).
    void newPuzzleOfVariant(int cols, int rows, int position);
    // After a change of variant the listed run is forgotten; a Kakuro
    // without its table says so once.
    void forgetRun() { haveLast_ = false; }
    void reportMissingTable();

    // The word list's aids of the cursor: the Kakuro combinations of the
    // run, the Sudoku candidates of the cell.
    void refreshVariantAids();
    // A double click has listed a run's combinations: the next cursor move keeps them.
    void keepCombinationsOnNextMove();
    // The Kakuro combination search of a search box text, listed in the
    // word list (the search box, the word-function menu, a run's double click).
    void runKakuroSearch(const QString &text);
    // The combinations of the run at the cursor.
    void kakuroSearchFromRun();
    // The Sudoku fill (Ctrl+Enter on the grid).
    void cmdSudokuFill();
    // The statistics window ("Statistiche").
    void cmdStatistics();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void cmdAutoSomma();

    // The run for which the Kakuro combinations were listed.
    QString lastRun_;
    Direction lastDir_ = Direction::Across;
    bool haveLast_ = false;
    bool filling_ = false;
    bool tableReported_ = false;
    bool suppressCombos_ = false;
};

} // namespace tessaro
