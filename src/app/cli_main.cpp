// tessaro-cli: the engine without windows, for scripts and measurements.
// Each subcommand lives in its own cli_<name>.cpp.

#include "cli_commands.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaro-cli"));
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        std::vector<tessaro::cli::Command> all = tessaro::cli::commands();
        std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return qstrcmp(a.name, b.name) < 0; });
        QTextStream out(stdout);
        out << "usage: tessaro-cli <command> [arguments]\n\ncommands:\n";
        for (const auto &c : all)
            out << "  " << c.name << (*c.usage ? " " : "") << c.usage << "\n";
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    for (const tessaro::cli::Command &c : tessaro::cli::commands()) {
        if (command == QLatin1String(c.name))
            return c.run(args);
    }
    tessaro::cli::printError(QStringLiteral("tessaro-cli: unknown command ") + command);
    return 2;
}
