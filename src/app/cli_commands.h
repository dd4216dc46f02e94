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
    const char *usage; // the arguments, for the help text
};

std::vector<Command> &commands();

struct CommandRegistration
{
    CommandRegistration(const char *name, RunFunction run, const char *usage = "")
    {
        commands().push_back(Command{name, run, usage});
    }
};

// Writes a message to stderr as one or more whole lines: Windows line ends
// become plain ones and the text always ends with exactly one newline.
void printError(const QString &text);

// Sets the program folder for the engine (settings, folders) from the
// executable's folder, as the program does at start-up.
void initEngine();

} // namespace tessaro::cli
