#pragma once
// The subcommands of tessaro-cli. A subcommand registers itself with a
// static CommandRegistration in its own cli_<name>.cpp file.

#include "cli_args.h"

#include <QStringList>
#include <vector>

namespace tessaro {
struct OpenedPuzzle;
}

namespace tessaro::cli {

using RunFunction = int (*)(const QStringList &args);

// What a command needs of Qt: plain Core, or a GUI application without a
// display (fonts and painting: opening a puzzle numbers and draws its grid).
enum class NeedsGui { No, Yes };

// Whether a command reads puzzle files (and takes --accept-damaged).
enum class ReadsPuzzles { No, Yes };

struct Command
{
    const CliCommand *command; // name, options and operands
    RunFunction run;
    NeedsGui gui;
    ReadsPuzzles puzzles;
};

std::vector<Command> &commands();

struct CommandRegistration
{
    CommandRegistration(const CliCommand &command, RunFunction run, NeedsGui gui = NeedsGui::No,
                        ReadsPuzzles puzzles = ReadsPuzzles::No)
    {
        commands().push_back(Command{&command, run, gui, puzzles});
    }
};

// Writes a message to stderr as one or more whole lines: Windows line ends
// become plain ones and the text always ends with exactly one newline.
void printError(const QString &text);

// Opens a puzzle as the open command does, on a document (no editor, no
// GUI application); on failure prints the message and returns false (the
// command exits 2). A file that was read but is damaged prints its warning
// and fails too, unless --accept-damaged was given.
bool openForCommand(tessaro::OpenedPuzzle &opened, const QString &path);

// Loads the dictionary (the program's, or dict) as start-up does and the
// theme as the themes dialog does; onlyTheme limits the searches to it. On
// failure prints why and returns false.
bool loadWordsForCommand(const QString &dict, const QString &theme, bool onlyTheme);
void setAcceptDamaged(bool accept);

// Sets the program folder for the engine (settings, folders) from the
// executable's folder, as the program does at start-up.
void initEngine();

} // namespace tessaro::cli
