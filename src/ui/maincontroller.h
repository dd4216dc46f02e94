#pragma once
// The common ground of the main window's controllers. The window is
// assembled from one controller per area (files, search and word games,
// clues, play, variants, picture, spelling, fill, print, the item list);
// each owns its commands' slots and its state, and reaches the window, the
// editor and the work area through this base.

#include "commands.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace tessaro {

class FrmMain;
class PuzzleEditor;
struct PuzzleDocument;
class WorkArea;

class MainController : public QObject
{
    Q_OBJECT
public:
    explicit MainController(FrmMain &main);

protected:
    QAction *action(Cmd c) const;
    QAction *action(Cmd family, int index) const;
    QMenu *menu(Cmd c) const;
    // The puzzle of the editor.
    PuzzleDocument &doc() const;
    Commands &commands() const;
    // The window, as the parent of the dialogs and message boxes.
    QWidget *window() const;
    static QString programTitle();

    FrmMain &main_;
    PuzzleEditor *const editor_;
    WorkArea *const workArea_;
};

// While it lives, a window kept on top ("Primo/Secondo piano") is a normal
// window, so that the dialogs it opens show over it.
class OnTopPause
{
public:
    explicit OnTopPause(FrmMain &main);
    ~OnTopPause();
    OnTopPause(const OnTopPause &) = delete;
    OnTopPause &operator=(const OnTopPause &) = delete;

private:
    FrmMain &main_;
    bool wasOnTop_;
};

} // namespace tessaro
