#include "conversion.h"
#include "core/cells.h"
#include "docnumbering.h"
#include "core/appearance.h"
#include "core/puzzledocument.h"
#include "core/wrini.h"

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

void resetDocument(PuzzleDocument &doc, Appearance &look)
{
    doc.ClueProtection = false;
    doc.FoundWords = QStringList{QString()};
    doc.clearContent();
    doc.AcrossList.clear();
    doc.DownList.clear();
    doc.PlayMode = 0;
    look = LoadAppearance(doc, WRini::instance());
    look.updateCellSize(doc.PuzzleType);
    doc.GraphicsChanged = false;
    doc.CurrentFileName.clear();
}

ConversionOutcome convertDocument(PuzzleDocument &doc, Appearance &look, int position, bool keepClueTexts,
                                  NumberingOutcome *numbered)
{
    ConversionOutcome o = planConversion(doc, position, look.kakuroSumMode);
    if (o.refused)
        return o;
    const int type = o.type;
    if (o.newPuzzle) {
        // Sudoku lives on 9 x 9 or 16 x 16 grids: a new empty 9 x 9 puzzle.
        doc.RowCount = doc.ColCount = 9;
        doc.createLayers();
        resetDocument(doc, look);
    }
    doc.PuzzleType = type;
    // The variant's appearance; the symmetry in use stays.
    const int symmetry = look.symmetry;
    look = LoadAppearance(doc, WRini::instance());
    look.symmetry = symmetry;
    doc.GraphicsChanged = false;
    if (type == Cifrato)
        doc.CipherGrid.reset(doc.RowCount, doc.ColCount, 0);
    if (type == QuadratoMagico)
        look.symmetry = Normale;
    if (type == Kakuro) {
        // The sums show in the light colour on the clue cells unless the
        // puzzle says otherwise; row 1 and column 1 are the first clue cells.
        if (doc.GraphicSettings[gs::InvertNumbers].isEmpty())
            look.invertNumbers = true;
        KakuroStart(doc.CellGrid);
    }
    if ((type == Kakuro || type == Sudoku) && !isNumberedType(type, look.kakuroSumMode) && !doc.ClueProtection) {
        // Computed sums and Sudoku have no clue lists: the entries of the
        // variant converted from would name runs that do not exist.
        doc.AcrossList.clear();
        doc.DownList.clear();
    }
    look.updateCellSize(doc.PuzzleType);
    normaliseMarkers(doc.CellGrid, type);
    const NumberingOutcome n = numberDocument(doc, look, false, keepClueTexts);
    if (numbered)
        *numbered = n;
    // The settings the outcome reports follow the appearance now in use.
    const ConversionOutcome now = planConversion(doc, position, look.kakuroSumMode);
    o.autoSum = now.autoSum;
    o.clueEditor = now.clueEditor;
    return o;
}

} // namespace tessaro
