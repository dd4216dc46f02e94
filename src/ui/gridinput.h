#pragma once
// The grid's keys and mouse: turns the work area's events into edit
// commands of the editor (cursor moves, black squares, erasing, rows and
// columns) and into requests for the window (search, options, stop,
// close). The eraser ("Gomma") is a mode of the input: the left button
// erases while dragging, as the middle button always does. Otherwise a
// drag with the left button (or a click and a Ctrl+click on the opposite
// corner) marks a region for the fill.

#include <QObject>
#include <QPoint>
#include <QSet>

namespace tessaro {

class PuzzleEditor;
class RegionSelection;

class GridInput : public QObject
{
    Q_OBJECT
public:
    explicit GridInput(PuzzleEditor *editor, QObject *parent = nullptr);

    // Keys: true when the key was used. keyUp takes the keys held down.
    bool keyDown(int key, Qt::KeyboardModifiers mods);
    bool keyUp(int key, Qt::KeyboardModifiers mods, const QSet<int> &held);
    // The mouse over the grid, in grid-picture pixels.
    void mousePress(const QPoint &picturePos, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void mouseMove(const QPoint &picturePos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void mouseRelease(const QPoint &picturePos, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void doubleClick(const QPoint &picturePos, Qt::KeyboardModifiers mods);

    void setEraseMode(bool on) { eraseMode_ = on; }
    bool eraseMode() const { return eraseMode_; }
    // An eraser drag is under way.
    bool erasing() const { return erasing_; }
    // The region the mouse marks; none: dragging does nothing.
    void setRegionSelection(RegionSelection *region) { region_ = region; }

Q_SIGNALS:
    void stopRequested();                             // Pause/Esc: stop a running search
    void closeRequested();                            // Esc released on the grid
    void searchRequested(Qt::KeyboardModifiers mods); // double click on a slot
    // Kakuro in design: a double click on a run lists its combinations; the
    // list of the cursor move that follows must not replace them.
    void runCombinationsRequested(Qt::KeyboardModifiers mods);
    void gridOptionsRequested(); // double click on a black square, or in a Sudoku

private:
    PuzzleEditor *editor_;
    bool eraseMode_ = false;
    bool erasing_ = false;
    RegionSelection *region_ = nullptr;
    bool escapeClearedRegion_ = false; // its release must not close the window
    bool doubleClicked_ = false;       // the release that follows is no Ctrl+click
};

} // namespace tessaro
