#pragma once
// Opening and saving puzzle files on a document: every way of opening a
// puzzle (dialog, browser, recent files, command line, drag and drop, the
// command line tool) reads it with openPuzzleDocument, every save writes
// with savePuzzleDocument. They report message numbers; the window shows
// the messages, asks the questions and updates its menus, caption and
// panels (grid/editorfiles.h hands the document to the editor).

#include "core/appearance.h"
#include "core/puzzledocument.h"

#include <QList>
#include <QString>
#include <functional>

namespace tessaro {

struct OpenResult
{
    bool ok = false;
    QList<int> messages; // on failure, in the order they are shown (error icon)
    QString text;        // their texts, one per line
    Variant type = Variant::Classico; // the puzzle type read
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

// A puzzle read from a file, ready to edit: the variant read applied with
// the clue texts kept and merged into the clue lists, a play-mode file in
// play mode, CurrentFileName the path and nothing modified; and the
// appearance it brings. On failure result.messages ends with 1022 and the
// document is empty.
struct OpenedPuzzle
{
    OpenResult result;
    PuzzleDocument doc;
    Appearance look;
};
OpenedPuzzle openPuzzleDocument(const QString &path);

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

// Saves the puzzle, with the appearance in use, to path in the format of its
// extension (the program's own for any other). Exchange formats refuse
// Cifrato (1024) and play mode (1077) and ask 1067 when the appearance was
// changed; ".cru" takes only a complete Classico without picture up to 13 x
// 14 (1024, 1025, 1016). The program's own format refills the appearance
// record, marks the empty cells of the shaped variants and prepares the
// clue arrays by type. The old file is replaced only once the new one is
// completely written. On success CurrentFileName is path and Dirty and
// GraphicsChanged are cleared.
SaveResult savePuzzleDocument(PuzzleDocument &doc, const Appearance &look, const QString &path,
                              const AskYesNo &askYesNo);

// The file dialogs' filter ("description|pattern" pairs) and default extension.
QString puzzleFileFilter();
QString defaultPuzzleExtension();
// The name the save dialog proposes for the open file.
QString proposedSaveName(const QString &currentFileName);
// Extensions that can be dropped on the grid or given to the open command.
bool isPuzzleFileExtension(const QString &extension);

} // namespace tessaro
