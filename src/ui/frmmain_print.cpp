// The main window's printing commands: "Stam&pa", "Previsione di sta&mpa",
// "Imposta pa&gina..." and "Copia negli appunti", over PrintCommands.

#include "frmmain.h"
#include "printcommands.h"

#include <QAction>
#include <QMenu>

namespace tessaro {

void FrmMain::installPrint()
{
    print_ = new PrintCommands(this);
    connect(action(Cmd::Print), &QAction::triggered, this, [this] { print_->print(); });
    connect(action(Cmd::Preview), &QAction::triggered, this, [this] { print_->preview(); });
    connect(action(Cmd::PageSetup), &QAction::triggered, this, [this] { print_->pageSetup(); });
    for (int i = 0; i <= 4; ++i)
        connect(action(kCopyCommands[i]), &QAction::triggered, this, [this, i] { print_->copy(i); });
    connect(menu(Cmd::MenuFile), &QMenu::aboutToShow, print_, &PrintCommands::refreshCopyCommands);
    print_->refreshCopyCommands();
}

} // namespace tessaro
