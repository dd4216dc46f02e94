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

bool sudokuNeedsNewGrid(const PuzzleDocument &doc, Variant type)
{
    if (type != Variant::Sudoku)
        return false;
    const bool square9 = doc.RowCount == 9 && doc.ColCount == 9;
    const bool square16 = doc.RowCount == 16 && doc.ColCount == 16;
    return !(square9 || square16);
}

ConversionOutcome planConversion(const PuzzleDocument &doc, int position, bool kakuroSumsAsClues)
{
    ConversionOutcome o;
    const VariantTraits &v = variantAt(position);
    o.position = v.menuPosition;
    o.type = v.variant;
    const Variant t = v.variant;
    o.newPuzzle = sudokuNeedsNewGrid(doc, t);

    o.print = v.print;
    o.clueEditor = v.clueEditor;
    o.databaseClues = v.clueDatabase;

    o.playAndPicture = v.playMode;
    o.digitList = v.digitsOnly;
    o.findButtons = v.dictionaryWords;
    o.protectionToggle = !v.digitsOnly;
    o.cursorHighlight = !v.wordSearch;
    o.resetItemRange = v.wordSearch;
    o.itemList = v.itemList;
    o.cellEditBox = v.syllabic;
    o.numberStrip = t == Variant::SenzaSchema;
    o.wordSearch = v.wordSearch;
    o.acrossTitle = t == Variant::QuadratoMagico ? 1091 : 1059;
    if (t == Variant::Kakuro) {
        // The menu shows the sum mode in use; with sums as clues the clues
        // are the sums and are written in the clue editor.
        o.autoSum = !kakuroSumsAsClues;
        o.clueEditor = kakuroSumsAsClues;
    }
    // The settings stay readable for a magic square read from a file that
    // is not square: it keeps its variant without a conversion.
    if (t == Variant::QuadratoMagico && doc.RowCount != doc.ColCount) {
        o.refused = true;
        o.message = notPermittedText();
    }
    return o;
}

void normaliseMarkers(CellLayer &g, Variant type)
{
    switch (type) {
    case Variant::CruciForma:
    case Variant::Linotipia:
    case Variant::Intarsio:
    case Variant::QuadratoMagico:
    case Variant::Kakuro:
        for (QString &cell : g.cells())
            if (cell == BlankMark || cell == FillerCell)
                cell = EmptyCell;
        break;
    case Variant::CruciPuzzle:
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
    const Variant type = o.type;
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
    if (type == Variant::Cifrato)
        doc.CipherGrid.reset(doc.RowCount, doc.ColCount, 0);
    if (type == Variant::QuadratoMagico)
        look.symmetry = Normale;
    if (type == Variant::Kakuro) {
        // The sums show in the light colour on the clue cells unless the
        // puzzle says otherwise; row 1 and column 1 are the first clue cells.
        if (doc.GraphicSettings[gs::InvertNumbers].isEmpty())
            look.invertNumbers = true;
        KakuroStart(doc.CellGrid);
    }
    if (traitsOf(type).digitsOnly && !isNumberedType(type, look.kakuroSumMode) && !doc.ClueProtection) {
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
