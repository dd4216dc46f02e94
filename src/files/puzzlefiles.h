#pragma once
// The open and save commands without their window: every way of opening a
// puzzle (dialog, browser, recent files, command line, drag and drop) ends
// in openPuzzleFile, every save in savePuzzleFile. They change the editor's
// document and report message numbers; the window shows the messages, asks
// the questions and updates its menus, caption and panels.

#include <QList>
#include <QString>
#include <functional>

namespace tessaro {

class PuzzleEditor;
class RecentFiles;

struct OpenResult
{
    bool ok = false;
    QList<int> messages; // on failure, in the order they are shown (error icon)
    QString text;        // their texts, one per line
    int type = 0;        // the puzzle type read
    // Shown after a successful open: 1068 (an older version, information),
    // or a warning that the file was damaged but could be read (1020 the
    // picture's placement, 1022 the file's own checks).
    int notice = 0;
    QString noticeText;
    // A file that carries author, title and notes (".scm", ".tcm", ".ipuz",
    // ".puz"), with "InfoOnOpen" set and information to show: the window
    // opens the information dialog.
    bool showInformation = false;
    int message() const { return messages.isEmpty() ? 0 : messages.first(); }
};

// Opens path into the editor. On success the document holds the file, the
// cursor is on the first cell, the variant read is applied with the clue
// texts kept and merged into the clue lists, a play-mode file is in play
// mode, CurrentFileName is path and the document is not dirty; the path is
// added to recent when given. On failure the editor holds an empty new
// puzzle of its current size and type, and messages ends with 1022.
OpenResult openPuzzleFile(PuzzleEditor &editor, const QString &path, RecentFiles *recent = nullptr);

struct SaveResult
{
    bool ok = false;
    bool cancelled = false; // the user said No to a question
    int message = 0;        // message number of a refusal or failure, -1 for a system error
    QString text;           // the text to show (message text or the system's)
    int messageTitle = 0;   // the title's message number, when not the program's title
};

// Asked for a Yes/No question: the message number and its full text. True is Yes.
using AskYesNo = std::function<bool(int message, const QString &text)>;

// Saves the editor's puzzle to path in the format of its extension (the
// program's own for any other). Exchange formats refuse Cifrato (1024) and
// play mode (1077) and ask 1067 when the appearance was changed; ".cru"
// takes only a complete Classico without picture up to 13 x 14 (1024, 1025,
// 1016). The program's own format refills the appearance record, marks the
// empty cells of the shaped variants and prepares the clue arrays by type.
// The old file is replaced only once the new one is completely written.
// On success CurrentFileName is path, Dirty and GraphicsChanged are cleared
// and the path is added to recent when given.
SaveResult savePuzzleFile(PuzzleEditor &editor, const QString &path, const AskYesNo &askYesNo,
                          RecentFiles *recent = nullptr);

// The file dialogs' filter ("description|pattern" pairs) and default extension.
QString puzzleFileFilter();
QString defaultPuzzleExtension();
// The name the save dialog proposes for the open file.
QString proposedSaveName(const QString &currentFileName);
// Extensions that can be dropped on the grid or given to the open command.
bool isPuzzleFileExtension(const QString &extension);

} // namespace tessaro
