// tessaro-cli: the engine without windows, for scripts and measurements.
// Each subcommand lives in its own cli_<name>.cpp.

#include "cli_commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace tessaro::cli;

namespace {

const Command *findCommand(const char *name)
{
    // Linear search by exact, case-sensitive name; returns a pointer into the registry, which
    // stays valid because nothing is registered after static initialisation.
    for (const Command &c : commands())
        if (std::strcmp(name, c.command->name) == 0)
            return &c;
    return nullptr;
}

int help(bool asked)
{
    // Sorts a copy, so the registry that findCommand walks keeps its order.
    std::vector<Command> all = commands();
    std::sort(all.begin(), all.end(),
              [](const auto &a, const auto &b) { return std::strcmp(a.command->name, b.command->name) < 0; });
    QTextStream out(stdout);
    out << "usage: tessaro-cli <command> [arguments]   (tessaro-cli <command> --help for its options)\n\ncommands:\n";
    for (const auto &c : all)
        out << "  " << cliSynopsis(*c.command).mid(QStringLiteral("usage: tessaro-cli ").size()) << "\n";
    out << "\nA command that reads a puzzle fails on a damaged file unless given --accept-damaged\n"
           "(what could be read is used).\n"
           "Exit status: 0 done; 1 failed (no result for a valid input); 2 bad input (usage, a file\n"
           "that cannot be read or is damaged); 3 the fill ran out of time.\n";
    // Asked for with --help or -h exits 0; no command at all is a usage error and exits 2.
    return asked ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The command is found from raw argv before any application exists, because it decides which
    // application class to build.
    const Command *command = argc > 1 ? findCommand(argv[1]) : nullptr;
    // Commands that draw get a GUI application without a display: numbering
    // draws the grid, and text needs the fonts of a GUI application.
    std::unique_ptr<QCoreApplication> app;
    if (command && command->gui == NeedsGui::Yes) {
        // Set before QGuiApplication is constructed, so the offscreen platform plugin is chosen
        // and no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("tessaro-cli"));
    QStringList args = app->arguments();
    // Drops the program name; the command name is dropped after the help and unknown-command
    // checks.
    args.removeFirst();
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h"))
        return help(!args.isEmpty());
    if (!command) {
        printError(QStringLiteral("tessaro-cli: unknown command ") + args.first());
        return 2;
    }
    args.removeFirst();
    // Every --accept-damaged is removed wherever it stands, so the command's parser never sees it;
    // commands that read no puzzles keep it and their parser rejects it.
    if (command->puzzles == ReadsPuzzles::Yes && args.removeAll(QStringLiteral("--accept-damaged")) > 0)
        setAcceptDamaged(true);
    return command->run(args);
}
