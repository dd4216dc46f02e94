#include "conversion.h"
#include "core/cells.h"
#include "core/puzzledocument.h"

#include <cerrno>
#include <cstring>

namespace tessaro {

namespace {
// The system's text for an operation that cannot be performed.
QString notPermittedText()
{
    return QString::fromLocal8Bit(std::strerror(EPERM));
}
} // namespace

bool sudokuNeedsNewGrid(const PuzzleDocument &doc, int type)
{
    if (type != Sudoku)
        return false;
    const bool square9 = doc.RowCount == 9 && doc.ColCount == 9;
    const bool square16 = doc.RowCount == 16 && doc.ColCount == 16;
    return !(square9 || square16);
}

ConversionOutcome planConversion(const PuzzleDocument &doc, int position, bool kakuroSumsAsClues)
{
    ConversionOutcome o;
    const VariantInfo &v = variantAt(position);
    o.position = v.position;
    o.type = v.type;
    const int t = v.type;
    o.newPuzzle = sudokuNeedsNewGrid(doc, t);

    const VariantSettings s = variantSettings(t);
    o.print = s.print;
    o.clueEditor = s.clueEditor;
    o.databaseClues = s.databaseClues;

    o.playAndPicture = t != Sudoku;
    o.digitList = t == Kakuro || t == Sudoku;
    o.findButtons = !(o.digitList || t == CruciPuzzle);
    o.protectionToggle = !o.digitList;
    o.cursorHighlight = t != CruciPuzzle;
    o.resetItemRange = t == CruciPuzzle;
    o.itemList = t == Intarsio || t == Linotipia || t == CruciPuzzle;
    o.cellEditBox = isSyllabicType(t);
    o.numberStrip = t == SenzaSchema;
    o.wordSearch = t == CruciPuzzle;
    o.acrossTitle = t == QuadratoMagico ? 1091 : 1059;
    if (t == Kakuro) {
        // The menu shows the sum mode in use; with sums as clues the clues
        // are the sums and are written in the clue editor.
        o.autoSum = !kakuroSumsAsClues;
        o.clueEditor = kakuroSumsAsClues;
    }
    // The settings stay readable for a magic square read from a file that
    // is not square: it keeps its variant without a conversion.
    if (t == QuadratoMagico && doc.RowCount != doc.ColCount) {
        o.refused = true;
        o.message = notPermittedText();
    }
    return o;
}

void normaliseMarkers(CellLayer &g, int type)
{
    switch (type) {
    case CruciForma:
    case Linotipia:
    case Intarsio:
    case QuadratoMagico:
    case Kakuro:
        for (QString &cell : g.cells())
            if (cell == BlankMark || cell == FillerCell)
                cell = EmptyCell;
        break;
    case CruciPuzzle:
        // A backspace mark is an empty cell too: it becomes a free cell.
        for (QString &cell : g.cells())
            if (cell.isEmpty() || cell == BlankMark || cell == DeletedCell)
                cell = FillerCell;
        break;
    default:
        for (QString &cell : g.cells())
            if (cell == FillerCell || cell == DeletedCell)
                cell = EmptyCell;
        break;
    }
}

void KakuroStart(CellLayer &g)
{
    for (int r = 1; r <= g.rows(); ++r)
        g.at(r, 1) = BlackCell;
    for (int c = 1; c <= g.cols(); ++c)
        g.at(1, c) = BlackCell;
}

} // namespace tessaro
