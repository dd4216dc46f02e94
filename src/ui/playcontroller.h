#pragma once
// Play mode of the main window: "Mo&do" (design and play), the solution
// check, the word-search engine run from the search box, the highlighter
// (the strokes over the word search, the solver's strokes in play) and the
// Kakuro hint.

#include "maincontroller.h"

#include <QPoint>
#include <QVector>

namespace tessaro {

struct Stroke;

class PlayController : public MainController
{
    Q_OBJECT
public:
    explicit PlayController(FrmMain &main);
    // Before the window goes: the grid's children outlive this controller.
    void uninstall();

    // "Progetto" (off) and "Gioco" (on); fromToggle: the toolbar toggle.
    void setPlayMode(bool on, bool fromToggle = false);
    // The commands and lists follow the mode of the puzzle.
    void syncPlayWindow();
    void cmdVerificaSoluzione();
    // The word-search engine over the item list (the run button of a Cruci
    // Puzzle); seed 0 takes the clock.
    void runWordSearch(quint64 seed = 0);
    bool wordSearchRunning() const;
    // "Evidenzia parole": every placed word struck through, the missing and
    // doubled ones named; ctrl: thick strokes and the solution letters.
    void cmdHighlightWords(bool ctrl);
    // One word struck through (the item window), after a redraw when asked.
    void highlightWord(const QString &word, bool redrawFirst);
    // The strokes drawn over the grid now.
    QVector<Stroke> gridStrokes() const;
    // The wrong cells marked by the last "Verifica soluzione" (column, row).
    QVector<QPoint> wrongCellMarks() const;
    // Kakuro in play: one empty cell revealed.
    void cmdSuggerisci();

private:
    class Overlay;
    void markFoundWords();
    void markFoundItems();
    void refreshCheckCommand();
    void strokeReleased(QPoint from, QPoint to);

    Overlay *play_ = nullptr; // a child of this controller
};

} // namespace tessaro
