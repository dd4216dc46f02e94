#pragma once
// The open and save commands on the grid editor: the document read by
// files/puzzlefiles.h becomes the editor's puzzle, and the editor's puzzle
// is saved with the appearance in use. The window and tessaro-cli's
// commands that edit a puzzle (fill, print, word search) go through here.

#include "files/puzzlefiles.h"

namespace tessaro {

class PuzzleEditor;
class RecentFiles;

// Opens path into the editor. On success the editor holds the puzzle (see
// OpenedPuzzle), the cursor is on the first cell and the path is added to
// recent when given. On failure the editor holds an empty new puzzle of
// its current size and type, and messages ends with 1022.
OpenResult openPuzzleFile(PuzzleEditor &editor, const QString &path, RecentFiles *recent = nullptr);

// Saves the editor's puzzle (savePuzzleDocument); on success the editor is
// not modified any more and the path is added to recent when given.
SaveResult savePuzzleFile(PuzzleEditor &editor, const QString &path, const AskYesNo &askYesNo,
                          RecentFiles *recent = nullptr);

} // namespace tessaro
