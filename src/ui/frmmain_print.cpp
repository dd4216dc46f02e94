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
    connect(action(QStringLiteral("mn_file(9)")), &QAction::triggered, this, [this] { print_->print(); });
    connect(action(QStringLiteral("mn_file(10)")), &QAction::triggered, this, [this] { print_->preview(); });
    connect(action(QStringLiteral("mn_file(11)")), &QAction::triggered, this, [this] { print_->pageSetup(); });
    for (int i = 0; i <= 4; ++i)
        connect(action(QStringLiteral("mn_copy(%1)").arg(i)), &QAction::triggered, this, [this, i] { print_->copy(i); });
    connect(menu(QStringLiteral("mnFile")), &QMenu::aboutToShow, print_, &PrintCommands::refreshCopyCommands);
    print_->refreshCopyCommands();
}

} // namespace tessaro
