#include "cli_commands.h"
#include "core/messages.h"
#include "core/paths.h"

#include <QCoreApplication>

namespace tessaro::cli {

std::vector<Command> &commands()
{
    static std::vector<Command> list;
    return list;
}

void initEngine()
{
    setAppPaths(AppPaths::resolve(QCoreApplication::applicationDirPath()));
    MessageTable::instance().load();
}

} // namespace tessaro::cli
