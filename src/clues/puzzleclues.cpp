#include "puzzleclues.h"
#include "cluedatabase.h"
#include "cluelists.h"
#include "core/cells.h"
#include "core/puzzledocument.h"
#include "puzzles/numbering.h"

namespace tessaro {

QVector<CluePair> collectPuzzleClues(const PuzzleDocument &doc)
{
    QVector<CluePair> pairs;
    // Cruci forma reads its words from the shape the grid shows, as typing does.
    const bool shaped = doc.PuzzleType == Variant::CruciForma && !doc.PlayMode && doc.MirrorGrid.rows() == doc.RowCount &&
                        doc.MirrorGrid.cols() == doc.ColCount;
    const CellLayer &cells = shaped ? doc.MirrorGrid : doc.CellGrid;
    for (Direction list : kBothDirections) {
        const QStringList &entries = entryList(doc, list);
        const QStringList &clues = list == Direction::Across ? doc.AcrossClues : doc.DownClues;
        for (int p = 0; p < entries.size() && p < clues.size(); ++p) {
            const QString clue = clues[p].trimmed();
            if (clue.isEmpty())
                continue;
            const QPoint first = GetPrimo(doc.NumberGrid, entryNumber(entries[p]));
            if (first.x() == 0)
                continue;
            const QString word = GetWord(cells, list, first.x(), first.y());
            // A slot that is not filled yet has no word to file the clue under.
            if (word.isEmpty() || word.contains(QLatin1Char('?')) || word.contains(BlankMark))
                continue;
            pairs << CluePair{word, clue};
        }
    }
    return pairs;
}

namespace {

AddCluesResult addOnce(ClueDatabase &db, const QVector<CluePair> &pairs)
{
    AddCluesResult res;
    const bool own = !db.inTransaction();
    if (own && !db.BeginTrans()) {
        res.error = db.lastError().text();
        return res;
    }
    for (const CluePair &p : pairs) {
        ++res.offered;
        db.clearError();
        if (db.Database_Fill(p.word, p.clue, false)) {
            ++res.added;
        } else if (db.lastError().isSet()) {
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

AddCluesResult AddPuzzleClues(ClueDatabase &db, const QVector<CluePair> &pairs)
{
    // Another setter's transaction may meet this one on the same records;
    // the server then ends one of them, which is run again.
    AddCluesResult res;
    for (int attempt = 0; attempt < 3; ++attempt) {
        db.clearError();
        res = addOnce(db, pairs);
        if (res.ok || db.inTransaction() || db.lastError().number != ClueDbErrors::TryAgain)
            break;
    }
    return res;
}

} // namespace tessaro
