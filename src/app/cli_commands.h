#pragma once
// The subcommands of tessaro-cli. A subcommand registers itself with a
// static CommandRegistration in its own cli_<name>.cpp file.

#include <QStringList>
#include <vector>

namespace tessaro {
class PuzzleEditor;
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
    const char *name;
    RunFunction run;
    const char *usage; // the arguments, for the help text
    NeedsGui gui;
    ReadsPuzzles puzzles;
};

std::vector<Command> &commands();

struct CommandRegistration
{
    CommandRegistration(const char *name, RunFunction run, const char *usage = "", NeedsGui gui = NeedsGui::No,
                        ReadsPuzzles puzzles = ReadsPuzzles::No)
    {
        // A command that draws opens puzzles too.
        if (gui == NeedsGui::Yes)
            puzzles = ReadsPuzzles::Yes;
        commands().push_back(Command{name, run, usage, gui, puzzles});
    }
};

// Writes a message to stderr as one or more whole lines: Windows line ends
// become plain ones and the text always ends with exactly one newline.
void printError(const QString &text);

// Opens a puzzle as the open command does (the editor as the loaded main
// window has it); on failure prints the message and returns false (the
// command exits 2). A file that was read but is damaged prints its warning
// and fails too, unless --accept-damaged was given.
bool openForCommand(tessaro::PuzzleEditor &editor, const QString &path);
// The same on a document, for the commands that read or convert a file
// without editing it (no editor, no GUI application).
bool openForCommand(tessaro::OpenedPuzzle &opened, const QString &path);
void setAcceptDamaged(bool accept);

// Sets the program folder for the engine (settings, folders) from the
// executable's folder, as the program does at start-up.
void initEngine();

} // namespace tessaro::cli
