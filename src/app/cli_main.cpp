// tessaro-cli: the engine without windows, for scripts and measurements.
// Each subcommand lives in its own cli_<name>.cpp.

#include "cli_commands.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaro-cli"));
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        QTextStream(stdout) << "usage: tessaro-cli <command> [arguments]\n\n"
                               "commands:\n"
                               "  search [--dict FILE] [--theme FILE] [--only-theme] [--max-items N] [--time] PATTERN\n"
                               "  convert IN OUT\n"
                               "  import-dictionary [--out FILE] SOURCE [SOURCE...]\n"
                               "  clues [--db PATH] lookup WORD | add-puzzle FILE | import FILE | export FILE\n";
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    for (const tessaro::cli::Command &c : tessaro::cli::commands()) {
        if (command == QLatin1String(c.name))
            return c.run(args);
    }
    QTextStream(stderr) << "tessaro-cli: unknown command " << command << "\n";
    return 2;
}
