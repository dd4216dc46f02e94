/*
 * Reads the filled entries of a puzzle's grid with their clues and stores them in the clue
 * database, optionally with the puzzle in the archive. collectPuzzleEntries is the source;
 * collectPuzzleClues and archiveEntries reshape its output. AddPuzzleClues wraps addOnce in a
 * retry loop. addOnce does the whole store in one transaction, rolled back on failure when it
 * opened that transaction itself.
 */
#include "puzzleclues.h"
#include "cluedatabase.h"
#include "cluelists.h"
#include "core/cells.h"
#include "core/puzzledocument.h"
#include "puzzles/numbering.h"

#include <QFileInfo>

namespace tessaro {

QVector<PuzzleEntry> collectPuzzleEntries(const PuzzleDocument &doc)
{
    QVector<PuzzleEntry> out;
    // Cruci forma reads its words from the shape the grid shows, as typing does.
    const bool shaped = doc.PuzzleType == Variant::CruciForma && !doc.PlayMode && doc.MirrorGrid.rows() == doc.RowCount &&
                        doc.MirrorGrid.cols() == doc.ColCount;
    const CellLayer &cells = shaped ? doc.MirrorGrid : doc.CellGrid;
    for (Direction list : kBothDirections) {
        const QStringList &entries = entryList(doc, list);
        const QStringList &clues = list == Direction::Across ? doc.AcrossClues : doc.DownClues;
        for (int p = 0; p < entries.size(); ++p) {
            const int number = entryNumber(entries[p]);
            // An x of 0 from GetPrimo is taken as no cell bearing that number, and the entry is
            // skipped.
            const QPoint first = GetPrimo(doc.NumberGrid, number);
            if (first.x() == 0)
                continue;
            const QString word = GetWord(cells, list, first.x(), first.y());
            // A slot that is not filled yet has no word to file the clue under.
            if (word.isEmpty() || word.contains(QLatin1Char('?')) || word.contains(BlankMark))
                continue;
            // Clues are matched to entries by position; an entry past the end of the clue list
            // gets an empty clue.
            const QString clue = p < clues.size() ? clues[p].trimmed() : QString();
            out << PuzzleEntry{ArchiveEntry{number, list, word, clue}, first};
        }
    }
    return out;
}

QVector<ArchiveEntry> archiveEntries(const QVector<PuzzleEntry> &entries)
{
    QVector<ArchiveEntry> out;
    out.reserve(entries.size());
    for (const PuzzleEntry &e : entries)
        out << e.entry;
    return out;
}

QVector<CluePair> collectPuzzleClues(const PuzzleDocument &doc)
{
    QVector<CluePair> pairs;
    for (const PuzzleEntry &e : collectPuzzleEntries(doc)) {
        if (!e.entry.clue.isEmpty())
            pairs << CluePair{e.entry.word, e.entry.clue, e.entry.number, e.entry.direction};
    }
    return pairs;
}

ArchivePuzzle archivePuzzleOf(const PuzzleDocument &doc, const QDate &added)
{
    ArchivePuzzle p;
    p.author = doc.PuzzleInfo[0].trimmed();
    p.title = doc.PuzzleInfo[1].trimmed();
    // A puzzle never saved has a name ("Nuovo schema") and no file.
    const QFileInfo file(doc.CurrentFileName);
    // Only the file's name is kept, not its directory, and only when the path names an existing
    // file.
    p.fileName = !doc.CurrentFileName.isEmpty() && file.isFile() ? file.fileName() : QString();
    p.added = added;
    return p;
}

namespace {

AddCluesResult addOnce(ClueDatabase &db, const QVector<CluePair> &pairs, const ArchivePuzzle *puzzle)
{
    AddCluesResult res;
    // A caller's open transaction is joined, not nested; this function then neither commits nor
    // rolls back, and a failure is left to the caller.
    const bool own = !db.inTransaction();
    if (own && !db.BeginTrans(true)) {
        res.error = db.lastError().text();
        return res;
    }
    for (const CluePair &p : pairs) {
        ++res.offered;
        // The error is cleared before each call so a false return can be told apart: with no error
        // set, the pair counts as offered but not added, and the loop goes on.
        db.clearError();
        if (db.Database_Fill(p.word, p.clue, false)) {
            ++res.added;
        } else if (db.lastError().isSet()) {
            res.error = db.lastError().text();
            if (own)
                db.Rollback();
            // added is reported as 0 on any failure, whether or not this function could roll back.
            res.added = 0;
            return res;
        }
    }
    // The puzzle is recorded only when it can be identified and the database schema is at least
    // the archive version; otherwise uses stays -1.
    if (puzzle && puzzle->identified() && db.schemaVersion() >= ClueDatabase::kArchiveVersion) {
        QVector<ArchiveEntry> entries;
        entries.reserve(pairs.size());
        for (const CluePair &p : pairs)
            entries << ArchiveEntry{p.number, p.direction, p.word, p.clue};
        db.clearError();
        res.uses = ClueArchive(db).recordPuzzle(*puzzle, entries);
        if (res.uses < 0) {
            res.error = db.lastError().text();
            if (own)
                db.Rollback();
            res.added = 0;
            return res;
        }
    }
    if (own && !db.CommitTrans()) {
        res.error = db.lastError().text();
        db.Rollback();
        res.added = 0;
        return res;
    }
    res.ok = true;
    res.total = db.RecordCount();
    return res;
}

} // namespace

AddCluesResult AddPuzzleClues(ClueDatabase &db, const QVector<CluePair> &pairs, const ArchivePuzzle *puzzle)
{
    // Another setter's transaction may meet this one on the same records;
    // the server then ends one of them, which is run again. SQLite says
    // busy (5) or locked (6) when another program held the file too long.
    AddCluesResult res;
    // Up to five attempts. The loop stops on success; when a transaction is still open (the
    // caller's, since addOnce closes any it opened); or on an error other than TryAgain, except
    // that codes 5 and 6 are retried when the database is not a server.
    for (int attempt = 0; attempt < 5; ++attempt) {
        db.clearError();
        res = addOnce(db, pairs, puzzle);
        const int n = db.lastError().number;
        if (res.ok || db.inTransaction() ||
            (n != ClueDbErrors::TryAgain && (db.isServer() || (n != 5 && n != 6))))
            break;
    }
    return res;
}

} // namespace tessaro
