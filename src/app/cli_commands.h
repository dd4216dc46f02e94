#pragma once
// The subcommands of tessaro-cli. A subcommand registers itself with a
// static CommandRegistration in its own cli_<name>.cpp file.

#include <QStringList>
#include <vector>

namespace tessaro::cli {

using RunFunction = int (*)(const QStringList &args);

struct Command
{
    const char *name;
    RunFunction run;
};

std::vector<Command> &commands();

struct CommandRegistration
{
    CommandRegistration(const char *name, RunFunction run) { commands().push_back(Command{name, run}); }
};

// Sets the program folder for the engine (settings, folders) from the
// executable's folder, as the program does at start-up.
void initEngine();

} // namespace tessaro::cli
