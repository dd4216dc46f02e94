/*
 * Connects file reading and writing to the grid editor. Opening either hands the loaded document
 * and its appearance to the editor, or falls back to an empty puzzle. Saving writes the editor's
 * document with the appearance in use, then clears the modified flag. The recent-files list is
 * touched only after a success.
 */
#include "editorfiles.h"
#include "editor.h"
#include "files/recentfiles.h"

namespace tessaro {

namespace {

// A failed open leaves an empty new puzzle of the current size and type.
void emptyPuzzle(PuzzleEditor &editor)
{
    // Both clue arrays are emptied before Nuovo(false) resets the document, so no clue from the
    // failed file or the earlier puzzle survives.
    PuzzleDocument &doc = editor.doc();
    PuzzleDocument::resetClues(doc.AcrossClues);
    PuzzleDocument::resetClues(doc.DownClues);
    doc.FileVersion = 2;
    editor.Nuovo(false);
    // With mainLoaded on, Nuovo's new puzzle is already numbered and drawn. Otherwise it is
    // numbered here, the cursor is put back at its default place and the puzzle is marked
    // unmodified.
    if (!editor.mainLoaded()) {
        editor.renumber(false);
        editor.cursor = GridCursor();
        editor.setDirty(false);
    }
}

} // namespace

OpenResult openPuzzleFile(PuzzleEditor &editor, const QString &path, RecentFiles *recent)
{
    OpenedPuzzle opened = openPuzzleDocument(path);
    if (!opened.result.ok) {
        emptyPuzzle(editor);
        return opened.result;
    }
    // The document is moved in; openPuzzleDocument's copy is not used after this.
    editor.loadDocument(std::move(opened.doc), opened.look);
    if (recent)
        recent->AddMenu(path);
    return opened.result;
}

SaveResult savePuzzleFile(PuzzleEditor &editor, const QString &path, const AskYesNo &askYesNo, RecentFiles *recent)
{
    const SaveResult r = savePuzzleDocument(editor.doc(), editor.appearance(), path, askYesNo);
    if (!r.ok)
        return r;
    if (recent)
        recent->AddMenu(path);
    // The modified flag is cleared only after the write succeeded; a failed save returns first and
    // leaves it set.
    editor.setDirty(false);
    return r;
}

} // namespace tessaro
