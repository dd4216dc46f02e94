#include "docnumbering.h"
#include "playmode.h"
#include "variants.h"
#include "core/appearance.h"
#include "core/cells.h"
#include "core/puzzledocument.h"
#include "core/tables.h"

namespace tessaro {

void refreshMirrorGrid(PuzzleDocument &doc)
{
    const Variant type = doc.PuzzleType;
    if (traitsOf(type).wordSearch)
        return;
    if (doc.MirrorGrid.rows() != doc.RowCount || doc.MirrorGrid.cols() != doc.ColCount)
        doc.MirrorGrid.reset(doc.RowCount, doc.ColCount);
    if (!isShapedType(type))
        return;
    const CellLayer &shown = doc.PlayMode ? doc.SolutionGrid : doc.CellGrid;
    for (int r = 1; r <= doc.RowCount; ++r)
        for (int c = 1; c <= doc.ColCount; ++c)
            doc.MirrorGrid.at(r, c) = shown.value(r, c);
}

NumberingOutcome numberDocument(PuzzleDocument &doc, const Appearance &look, bool keepLists, bool keepClueTexts)
{
    NumberingOutcome out;
    const Variant type = doc.PuzzleType;
    refreshMirrorGrid(doc);
    doc.NumberGrid.reset(doc.RowCount, doc.ColCount, 0);
    if (!isNumberedType(type, look.kakuroSumMode))
        return out;
    out.numbered = true;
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
    if (rebuild && !keepClueTexts) {
        if (!doc.AcrossList.isEmpty())
            doc.AcrossClues = QStringList(doc.AcrossList.size(), QString());
        if (!doc.DownList.isEmpty())
            doc.DownClues = QStringList(doc.DownList.size(), QString());
    }
    out.listsRebuilt = rebuild;
    return out;
}

} // namespace tessaro
