// tessaro-cli convert IN OUT: opens IN as the open command does (reader by
// extension, variant and numbering included) and saves OUT as the save
// command does (writer by extension).

#include "cli_commands.h"
#include "files/puzzlefiles.h"
#include "grid/editor.h"

#include <QGuiApplication>
#include <QTextStream>
#include <memory>

namespace tessaro::cli {

namespace {

int convert(const QStringList &args)
{
    if (args.size() != 2) {
        printError(QStringLiteral("usage: tessaro-cli convert IN OUT"));
        return 2;
    }
    // The grid is drawn while it is numbered, and drawing text needs the
    // fonts of a GUI application: one without a display, for this command.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tessaro-cli";
    static char *argv[] = {name, nullptr};
    QGuiApplication gui(argc, argv);
    initEngine();

    PuzzleEditor editor;
    editor.mainLoaded = true;
    const OpenResult opened = openPuzzleFile(editor, args.at(0));
    if (!opened.ok) {
        printError(opened.text);
        return 1;
    }
    // A question can only come from an appearance change; there is none here.
    const SaveResult saved = savePuzzleFile(editor, args.at(1), [](int, const QString &) { return true; });
    if (!saved.ok) {
        printError(saved.text);
        return 1;
    }
    return 0;
}

const CommandRegistration registration("convert", convert,
                                        "IN OUT");

} // namespace

} // namespace tessaro::cli
