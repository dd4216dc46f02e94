/*
 * Forwards actions, menus, the document and the commands from FrmMain to each controller.
 * OnTopPause turns the window's stay-on-top state off for its own lifetime.
 */
#include "maincontroller.h"
#include "frmmain.h"

#include <QAction>

namespace tessaro {

// Parented to the window, the controller is destroyed with it. The editor and work area are
// fetched once, here.
MainController::MainController(FrmMain &main)
    : QObject(&main)
    , main_(main)
    , editor_(main.editor())
    , workArea_(main.workArea())
{
}

QAction *MainController::action(Cmd c) const
{
    return main_.action(c);
}

QAction *MainController::action(Cmd family, int index) const
{
    return main_.action(family, index);
}

QMenu *MainController::menu(Cmd c) const
{
    return main_.menu(c);
}

PuzzleDocument &MainController::doc() const
{
    return main_.document();
}

Commands &MainController::commands() const
{
    return main_.commands();
}

QWidget *MainController::window() const
{
    return &main_;
}

QString MainController::programTitle()
{
    return FrmMain::programTitle();
}

OnTopPause::OnTopPause(FrmMain &main)
    : main_(main)
    , wasOnTop_(main.action(Cmd::OnTop)->isChecked())
{
    if (wasOnTop_)
        main_.setOnTop(false);
}

OnTopPause::~OnTopPause()
{
    if (wasOnTop_)
        main_.setOnTop(true);
}

} // namespace tessaro
