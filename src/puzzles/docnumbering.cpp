/*
 * Numbers the grid and keeps each clue attached to its slot, identified by where the slot starts
 * and its direction. Before numbering, numberDocument gathers the clue texts keyed by slotKey of
 * their start cells. It then resets NumberGrid, rebuilds the lists from computeNumbering and hands
 * each clue to the new entry whose slot starts at the same cell. keepAnchors then records each
 * entry's slot start and length in AcrossAnchors/DownAnchors. Under clue protection, clueDrifts
 * compares those anchors with a fresh numbering, and realignClues moves the clues to the new
 * numbers by their anchors.
 */
#include "docnumbering.h"
#include "playmode.h"
#include "variants.h"
#include "core/appearance.h"
#include "core/cells.h"
#include "core/options.h"
#include "core/puzzledocument.h"
#include "core/tables.h"

#include <QHash>

namespace tessaro {

// Keeps MirrorGrid sized to the document; only shaped variants get the shown grid copied into it,
// which CruciForma numbering then scans.
void refreshMirrorGrid(PuzzleDocument &doc)
{
    const Variant type = doc.PuzzleType;
    if (traitsOf(type).wordSearch)
        return;
    // The grid is recreated only when its size differs; an unshaped variant keeps whatever content
    // a same-sized grid had.
    if (doc.MirrorGrid.rows() != doc.RowCount || doc.MirrorGrid.cols() != doc.ColCount)
        doc.MirrorGrid.reset(doc.RowCount, doc.ColCount);
    if (!isShapedType(type))
        return;
    const CellLayer &shown = doc.PlayMode ? doc.SolutionGrid : doc.CellGrid;
    for (int r = 1; r <= doc.RowCount; ++r)
        for (int c = 1; c <= doc.ColCount; ++c)
            doc.MirrorGrid.at(r, c) = shown.value(r, c);
}

namespace {

// A clue by the start cell and direction of its slot.
using CarriedClues = QHash<quint64, QString>;

quint64 slotKey(QPoint start, Direction dir)
{
    // Row in the high 32 bits, column shifted by 2 and the direction code in the low two bits:
    // (3,5) becomes (5 << 32) | 12 | code. Keys stay distinct while the code is below 4.
    return (quint64(start.y()) << 32) | (quint64(start.x()) << 2) | quint64(code(dir));
}

// The clue texts of the lists as they are, by the cells the numbers stood on.
CarriedClues carriedClues(const PuzzleDocument &doc)
{
    CarriedClues out;
    for (Direction dir : kBothDirections) {
        const QStringList &entries = dir == Direction::Across ? doc.AcrossList : doc.DownList;
        const QStringList &texts = dir == Direction::Across ? doc.AcrossClues : doc.DownClues;
        const QVector<SlotAnchor> &anchors = dir == Direction::Across ? doc.AcrossAnchors : doc.DownAnchors;
        // Clues are keyed by anchors only when there is exactly one anchor per entry; otherwise by
        // the cell where the entry's number stands in the current NumberGrid.
        for (int k = 0; k < entries.size(); ++k) {
            // The clue arrays are what is saved and what the lists show.
            const QString text = texts.value(k);
            if (text.trimmed().isEmpty())
                continue;
            // Where the entry's slot started when the lists last followed
            // the grid; else where its number stands.
            const QPoint start = anchors.size() == entries.size() ? anchors[k].start
                                                                  : GetPrimo(doc.NumberGrid, entryNumber(entries[k]));
            // An x of 0 means no start cell was found, because grid columns start at 1.
            if (start.x() > 0)
                out.insert(slotKey(start, dir), text);
        }
    }
    return out;
}

// The cell (column, row) where each number stands.
QHash<int, QPoint> numberCells(const NumberLayer &numbers)
{
    // Scanning is row by row, so a number found on several cells keeps the first one.
    QHash<int, QPoint> out;
    for (int r = 1; r <= numbers.rows(); ++r)
        for (int c = 1; c <= numbers.cols(); ++c)
            if (const int n = numbers.at(r, c); n > 0 && !out.contains(n))
                out.insert(n, QPoint(c, r));
    return out;
}

// Each new entry whose slot starts where an old one did takes its clue.
void placeCarriedClues(PuzzleDocument &doc, const CarriedClues &carried)
{
    // Nothing to carry leaves the lists and clue arrays as they are.
    if (carried.isEmpty())
        return;
    const QHash<int, QPoint> starts = numberCells(doc.NumberGrid);
    for (Direction dir : kBothDirections) {
        QStringList &entries = dir == Direction::Across ? doc.AcrossList : doc.DownList;
        QStringList &texts = dir == Direction::Across ? doc.AcrossClues : doc.DownClues;
        // The clue array is padded so each entry has a text slot.
        if (texts.size() < entries.size())
            texts.resize(entries.size());
        for (int k = 0; k < entries.size(); ++k) {
            const int n = entryNumber(entries[k]);
            // A number without a cell looks up start (0,0); carriedClues never stores that key, so
            // the entry is skipped.
            const auto text = carried.constFind(slotKey(starts.value(n), dir));
            if (text == carried.constEnd())
                continue;
            entries[k] = clueEntry(n, *text);
            texts[k] = *text;
        }
    }
}

// Each entry's slot as the numbering has it now.
void keepAnchors(PuzzleDocument &doc, const CellLayer &scan)
{
    // Anchors are rebuilt one per entry, in list order. An entry whose number has no cell keeps a
    // default anchor with no start.
    const QHash<int, QPoint> starts = numberCells(doc.NumberGrid);
    for (Direction dir : kBothDirections) {
        const QStringList &entries = dir == Direction::Across ? doc.AcrossList : doc.DownList;
        QVector<SlotAnchor> &anchors = dir == Direction::Across ? doc.AcrossAnchors : doc.DownAnchors;
        anchors.clear();
        anchors.reserve(entries.size());
        for (const QString &entry : entries) {
            SlotAnchor a;
            const QPoint start = starts.value(entryNumber(entry));
            if (start.x() > 0) {
                a.start = start;
                a.length = int(slotCells(scan, dir, start.x(), start.y()).size());
            }
            anchors << a;
        }
    }
}

} // namespace

// Numbers the grid, rebuilds the clue lists when allowed, fills CipherGrid for Cifrato and
// refreshes the anchors. The result reports what was done.
NumberingOutcome numberDocument(PuzzleDocument &doc, const Appearance &look, bool keepLists, bool keepClueTexts)
{
    NumberingOutcome out;
    const Variant type = doc.PuzzleType;
    // The clues by the cells their numbers stand on, before the numbers go.
    CarriedClues carried;
    // Clues are carried only when the lists are rebuilt here with empty texts and the
    // CluesFollowWords option is on. They must be read now, because carriedClues needs the old
    // NumberGrid that is reset just below.
    if (!doc.PlayMode && !doc.ClueProtection && !keepLists && !keepClueTexts && options().CluesFollowWords)
        carried = carriedClues(doc);
    // Runs before numbering, because CruciForma numbers the mirror.
    refreshMirrorGrid(doc);
    doc.NumberGrid.reset(doc.RowCount, doc.ColCount, 0);
    // A variant without numbers keeps an all-zero NumberGrid and untouched lists.
    if (!isNumberedType(type, look.kakuroSumMode))
        return out;
    out.numbered = true;
    // In play mode on a Segreto grid with no letters, only number 1 is placed, at the design's
    // first numbered cell; lists and anchors stay as they were.
    if (doc.PlayMode && type == Variant::Segreto && !gridHasLetters(doc.CellGrid)) {
        // The solver starts from a blank grid: only the first number of
        // the design shows.
        const QPoint first = firstNumberedCell(doc.SolutionGrid, type);
        if (!first.isNull()) {
            doc.NumberGrid.at(first.y(), first.x()) = 1;
            out.firstNumberOnly = first;
        }
        return out;
    }
    // Lists are rebuilt only while editing, without protection and when the caller doesn't keep
    // them; otherwise they keep their texts and order.
    const bool rebuild = !doc.PlayMode && !doc.ClueProtection && !keepLists;
    if (rebuild) {
        doc.AcrossList.clear();
        doc.DownList.clear();
    }
    const CellLayer &scan = type == Variant::CruciForma ? doc.MirrorGrid : doc.CellGrid;
    out.numbers = computeNumbering(scan, type, look.kakuroSumMode);
    if (rebuild) {
        for (int n : out.numbers.acrossNumbers)
            doc.AcrossList << clueEntry(n);
        for (int n : out.numbers.downNumbers)
            doc.DownList << clueEntry(n);
    }
    doc.NumberGrid = out.numbers.numbers;
    // Each nonzero cipherNumber goes into CipherGrid and is also reported as a cell (column, row)
    // with its number.
    if (type == Variant::Cifrato) {
        const CellLayer &src = doc.PlayMode ? doc.SolutionGrid : doc.CellGrid;
        doc.CipherGrid.reset(doc.RowCount, doc.ColCount, 0);
        for (int r = 1; r <= doc.RowCount; ++r) {
            for (int c = 1; c <= doc.ColCount; ++c) {
                const int n = cipherNumber(src.value(r, c));
                doc.CipherGrid.at(r, c) = qint16(n);
                if (n != 0) {
                    out.cipherCells << QPoint(c, r);
                    out.cipherNumbers << n;
                }
            }
        }
    }
    // The clue arrays are emptied to one empty text per entry before the carried clues are placed;
    // an empty list leaves its clue array as it was.
    if (rebuild && !keepClueTexts) {
        if (!doc.AcrossList.isEmpty())
            doc.AcrossClues = QStringList(doc.AcrossList.size(), QString());
        if (!doc.DownList.isEmpty())
            doc.DownClues = QStringList(doc.DownList.size(), QString());
        placeCarriedClues(doc, carried);
    }
    out.listsRebuilt = rebuild;
    // The lists follow the grid: their slots are remembered. Protected, they
    // keep the slots they had (an opened file's are taken as they are).
    const bool anchorsMissing = doc.AcrossAnchors.size() != doc.AcrossList.size()
                                || doc.DownAnchors.size() != doc.DownList.size();
    // While editing, anchors follow the new numbering unless protection is on. Protected lists get
    // anchors only when their counts don't match the entries.
    if (!doc.PlayMode && (!doc.ClueProtection || anchorsMissing))
        keepAnchors(doc, scan);
    return out;
}

// Reports, under protection only, how each anchored entry's slot stands in a fresh numbering; the
// document itself is not changed.
QVector<ClueDrift> clueDrifts(const PuzzleDocument &doc, const Appearance &look)
{
    QVector<ClueDrift> out;
    if (!doc.ClueProtection || doc.PlayMode || !isNumberedType(doc.PuzzleType, look.kakuroSumMode))
        return out;
    const CellLayer &scan = doc.PuzzleType == Variant::CruciForma ? doc.MirrorGrid : doc.CellGrid;
    const NumberingResult now = computeNumbering(scan, doc.PuzzleType, look.kakuroSumMode);
    for (Direction dir : kBothDirections) {
        const QStringList &entries = dir == Direction::Across ? doc.AcrossList : doc.DownList;
        const QVector<SlotAnchor> &anchors = dir == Direction::Across ? doc.AcrossAnchors : doc.DownAnchors;
        const QVector<int> &numbers = dir == Direction::Across ? now.acrossNumbers : now.downNumbers;
        // Entries without an anchor, and anchors of length 0, are not checked.
        for (int k = 0; k < entries.size() && k < anchors.size(); ++k) {
            const SlotAnchor &was = anchors[k];
            if (was.length == 0)
                continue;
            ClueDrift d;
            d.list = dir;
            d.index = k;
            d.number = entryNumber(entries[k]);
            d.oldLength = was.length;
            // The entry's number is gone from this direction: its slot no longer exists.
            if (!numbers.contains(d.number)) {
                d.kind = ClueDrift::SlotGone;
                out << d;
                continue;
            }
            const QPoint start = GetPrimo(now.numbers, d.number);
            d.newLength = int(slotCells(scan, dir, start.x(), start.y()).size());
            // A different start is reported as SlotMoved even if the length also changed;
            // LengthChanged means only the length differs.
            if (start != was.start) {
                d.kind = ClueDrift::SlotMoved;
                out << d;
            } else if (d.newLength != was.length) {
                d.kind = ClueDrift::LengthChanged;
                out << d;
            }
        }
    }
    return out;
}

// Moves the protected clues to the slots they were written for, then restores the protection.
void realignClues(PuzzleDocument &doc, const Appearance &look)
{
    // The clues by the start cells their slots had.
    CarriedClues carried;
    for (Direction dir : kBothDirections) {
        const QVector<SlotAnchor> &anchors = dir == Direction::Across ? doc.AcrossAnchors : doc.DownAnchors;
        const QStringList &texts = dir == Direction::Across ? doc.AcrossClues : doc.DownClues;
        for (int k = 0; k < anchors.size(); ++k)
            if (anchors[k].length > 0 && !texts.value(k).trimmed().isEmpty())
                carried.insert(slotKey(anchors[k].start, dir), texts.value(k));
    }
    const bool protection = doc.ClueProtection;
    // Protection is lifted so that numberDocument rebuilds the lists and refreshes the anchors to
    // the new slots.
    doc.ClueProtection = false;
    // With the lists cleared, numberDocument's own carrying finds no entries, so only the
    // anchor-based clues gathered above are placed.
    doc.AcrossList.clear();
    doc.DownList.clear();
    numberDocument(doc, look, false);
    placeCarriedClues(doc, carried);
    doc.ClueProtection = protection;
}

} // namespace tessaro
