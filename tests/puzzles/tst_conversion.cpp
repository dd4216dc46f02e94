// Converting a puzzle to each variant: markers, numbering, settings and
// refusals, on small fixture grids.
#include "testmain.h"
#include "testutil.h"
#include "core/options.h"
#include "grid/editor.h"
#include "puzzles/conversion.h"
#include "puzzles/numbering.h"

#include <QtTest>

using namespace tessaro;

namespace {
// A Classico holding every marker: '_' backspace mark, '~' deleted, '·' filler.
const QStringList kMixed{QStringLiteral("CASA"), QStringLiteral("A_~\u00b7"), QStringLiteral("#.OR"),
                         QStringLiteral("ERBA")};

// Sets up an editor of the grid's size with the chosen variant, then overwrites the cells with the
// raw rows. Applying the variant first keeps its setup from touching those rows, so markers of
// other variants survive. renumber(false) then rebuilds the word lists from the raw cells.
void load(PuzzleEditor &e, const QStringList &rows, Variant type = Variant::Classico)
{
    const CellLayer g = test::gridFrom(rows);
    e.setMainLoaded(true);
    e.newDefaultPuzzle(g.cols(), g.rows());
    e.applyVariant(type);
    e.doc().CellGrid = g; // as a file may hold it, markers of other variants included
    e.renumber(false);
}
} // namespace

// Tests the editor's conversion of a loaded puzzle into each variant by position. The position
// indexes the variant table, 0 to 13, as the data rows name them. Each slot gets a fresh
// ProgramFolder in init, which cleanup destroys.
class TestConversion : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<test::ProgramFolder> folder_;

private Q_SLOTS:
    void init() { folder_ = std::make_unique<test::ProgramFolder>(); }
    void cleanup() { folder_.reset(); }
    void everyVariant_data();
    void everyVariant();
    void settingsOfEachVariant_data();
    void settingsOfEachVariant();
    void magicSquareNeedsASquareGrid();
    void sudokuGrids_data();
    void sudokuGrids();
    void cluesFollowTheirWords();
    void kakuroStartAndSumMode();
    void variantNames_data();
    void variantNames();
};

void TestConversion::everyVariant_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");

    // U+00B7, the middle dot used as a filler.
    const QString filler(QChar(0xB7));
    // Fillers and deleted cells become empty (the backspace mark reads
    // '.' like any empty cell).
    const QStringList plain{"CASA", "A...", "#.OR", "ERBA"};
    // Shaped variants keep deleted cells; backspace marks and fillers go.
    const QStringList shaped{"CASA", "A.~.", "#.OR", "ERBA"};
    // For the plain rows, the words across are CASA, A..., .OR and ERBA, and the words down are CA
    // and columns 1 to 3, which gives 4 and 4.
    QTest::newRow("Classico") << 0 << plain << 4 << 4;
    QTest::newRow("Cifrato") << 1 << plain << 4 << 4;
    QTest::newRow("Segreto") << 2 << plain << 4 << 4;
    QTest::newRow("Senza schema: rows and columns") << 3 << plain << 4 << 4;
    QTest::newRow("Sillabico") << 4 << plain << 4 << 4;
    QTest::newRow("Biletterale") << 5 << plain << 4 << 4;
    QTest::newRow("Triletterale") << 6 << plain << 4 << 4;
    // In the shaped grid the '~' splits row 1 into "A." and a lone cell, and column 2 into a lone
    // S and "OB". That still leaves 4 words across and 4 down.
    QTest::newRow("Cruci forma: the deleted cell ends words") << 7 << shaped << 4 << 4;
    QTest::newRow("Intarsio") << 8 << shaped << 4 << 4;
    QTest::newRow("Linotipia") << 9 << shaped << 4 << 4;
    // The word search's page shows its word list; the clue lists stay aside.
    QTest::newRow("Cruci Puzzle: every free cell a filler, no numbers")
        << 10 << QStringList{"CASA", "A" + filler + filler + filler, "#" + filler + "OR", "ERBA"} << 4 << 4;
    QTest::newRow("Quadrato magico: one list, no word under a deleted cell") << 11 << shaped << 3 << 0;
    // The first row and column become black while the rest stay in place. The backspace mark and
    // the filler turn into empty cells, and '~' is kept. With computed sums, neither list has
    // entries.
    QTest::newRow("Kakuro: row 1 and column 1 black, computed sums")
        << 12 << QStringList{"####", "#.~.", "#.OR", "#RBA"} << 0 << 0;
    QTest::newRow("Sudoku: a new empty 9 x 9")
        << 13 << QStringList(9, QStringLiteral(".........")) << 0 << 0;
}

void TestConversion::everyVariant()
{
    QFETCH(int, position);
    QFETCH(QStringList, grid);
    QFETCH(int, across);
    QFETCH(int, down);
    PuzzleEditor e;
    load(e, kMixed);
    const ConversionOutcome o = e.convertToVariant(position);
    QVERIFY(!o.refused);
    QCOMPARE(o.position, position);
    QCOMPARE(e.doc().PuzzleType, variantAt(position).variant);
    QCOMPARE(test::gridText(e.doc().CellGrid), grid);
    QCOMPARE(int(e.doc().AcrossList.size()), across);
    QCOMPARE(int(e.doc().DownList.size()), down);
    // A variant without numbers has none in its number layer either.
    if (position == 10 || position == 12 || position == 13)
        for (qint16 n : e.doc().NumberGrid.cells())
            QCOMPARE(n, qint16(0));
}

void TestConversion::settingsOfEachVariant_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("printGrid");
    QTest::addColumn<bool>("clueEditor");
    QTest::addColumn<bool>("database");
    QTest::addColumn<bool>("digits");
    QTest::addColumn<bool>("itemList");
    QTest::addColumn<bool>("cellEditBox");
    QTest::addColumn<int>("acrossTitle");

    // The last column is a message code for the across title; only Quadrato magico uses a
    // different one.
    QTest::newRow("Classico") << 0 << true << true << true << false << false << false << 1059;
    QTest::newRow("Cifrato") << 1 << false << false << false << false << false << false << 1059;
    QTest::newRow("Segreto") << 2 << false << true << true << false << false << false << 1059;
    QTest::newRow("Senza schema") << 3 << false << true << false << false << false << false << 1059;
    QTest::newRow("Sillabico") << 4 << true << true << true << false << false << true << 1059;
    QTest::newRow("Biletterale") << 5 << true << true << true << false << false << true << 1059;
    QTest::newRow("Triletterale") << 6 << true << true << true << false << false << true << 1059;
    QTest::newRow("Cruci forma") << 7 << true << true << true << false << false << false << 1059;
    QTest::newRow("Intarsio") << 8 << true << false << false << false << true << false << 1059;
    QTest::newRow("Linotipia") << 9 << true << false << false << false << true << false << 1059;
    QTest::newRow("Cruci Puzzle") << 10 << true << false << false << false << true << false << 1059;
    QTest::newRow("Quadrato magico") << 11 << true << true << false << false << false << false << 1091;
    QTest::newRow("Kakuro") << 12 << true << false << false << true << false << false << 1059;
    QTest::newRow("Sudoku") << 13 << true << false << false << true << false << false << 1059;
}

void TestConversion::settingsOfEachVariant()
{
    QFETCH(int, position);
    QFETCH(bool, printGrid);
    QFETCH(bool, clueEditor);
    QFETCH(bool, database);
    QFETCH(bool, digits);
    QFETCH(bool, itemList);
    QFETCH(bool, cellEditBox);
    QFETCH(int, acrossTitle);
    PuzzleEditor e;
    load(e, {"....", "....", "....", "...."});
    const ConversionOutcome o = e.convertToVariant(position);
    // Only the first flag of the print selection varies between variants; the other two are always
    // true and false here.
    QCOMPARE(o.print, (PrintSelection{printGrid, true, false}));
    QCOMPARE(o.clueEditor, clueEditor);
    QCOMPARE(o.databaseClues, database);
    QCOMPARE(o.digitList, digits);
    QCOMPARE(o.itemList, itemList);
    QCOMPARE(o.cellEditBox, cellEditBox);
    QCOMPARE(o.acrossTitle, acrossTitle);
    // Each of these flags is derived from the position: every variant but Sudoku keeps play and
    // picture, only Cruci Puzzle has the word search, only Senza schema has the number strip, and
    // positions 0 to 9 plus 11 have the find buttons.
    QCOMPARE(o.playAndPicture, position != 13);
    QCOMPARE(o.wordSearch, position == 10);
    QCOMPARE(o.numberStrip, position == 3);
    QCOMPARE(o.findButtons, position < 10 || position == 11);
    if (position == 11)
        QCOMPARE(e.symmetryMode(), 1); // "Norma&le"
    if (position == 1)
        QCOMPARE(e.doc().CipherGrid.rows(), 4);
}

// A 13 x 15 grid cannot become a magic square. The refusal must leave the type, every cell (the
// filler included) and the dirty flag as they were, and applyVariant must report failure for the
// same variant.
void TestConversion::magicSquareNeedsASquareGrid()
{
    PuzzleEditor e;
    QStringList rows(13, QStringLiteral("..............."));
    // This row is 14 characters plus a filler, so 15 wide like the others.
    rows[0] = QStringLiteral("CASA#.........\u00b7");
    load(e, rows);
    const CellLayer before = e.doc().CellGrid;
    // Clearing the flag lets the later check prove that the refused conversion did not mark the
    // document as changed.
    e.setDirty(false);
    const ConversionOutcome o = e.convertToVariant(11);
    QVERIFY(o.refused);
    QVERIFY(!o.message.isEmpty());
    QCOMPARE(e.doc().PuzzleType, Variant::Classico);
    QCOMPARE(e.doc().CellGrid, before); // not even the filler was touched
    QVERIFY(!e.dirty());
    QVERIFY(!e.applyVariant(Variant::QuadratoMagico));
}

void TestConversion::sudokuGrids_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("kept");
    QTest::newRow("15 x 15 becomes an empty 9 x 9") << 15 << false;
    QTest::newRow("9 x 9 keeps its digits") << 9 << true;
    QTest::newRow("16 x 16 keeps its digits") << 16 << true;
    QTest::newRow("3 x 3 becomes 9 x 9") << 3 << false;
}

void TestConversion::sudokuGrids()
{
    QFETCH(int, size);
    QFETCH(bool, kept);
    PuzzleEditor e;
    // A 5 sits in the top-left corner and a 3 in the bottom-right. CellGrid.at is read 1-based
    // below, so at(1, 1) and at(n, n) are those two corners.
    QStringList rows(size, QString(size, QLatin1Char('.')));
    rows[0][0] = QLatin1Char('5');
    rows[size - 1][size - 1] = QLatin1Char('3');
    load(e, rows);
    // A clue is set before converting; after the conversion, AcrossList must be empty whether or
    // not the digits were kept.
    e.doc().AcrossClues = QStringList{QStringLiteral("uno")};
    const ConversionOutcome o = e.convertToVariant(13);
    QCOMPARE(o.newPuzzle, !kept);
    const int n = kept ? size : 9;
    QCOMPARE(e.doc().RowCount, n);
    QCOMPARE(e.doc().ColCount, n);
    QCOMPARE(e.doc().CellGrid.at(1, 1), kept ? QStringLiteral("5") : QString());
    QCOMPARE(e.doc().CellGrid.at(n, n), kept ? QStringLiteral("3") : QString());
    QVERIFY(e.doc().AcrossList.isEmpty());
}

void TestConversion::cluesFollowTheirWords()
{
    // Segreto has the slots of Classico: every clue stays with its word,
    // unless the setter turned that off (then only the protection keeps them).
    for (const auto &[protect, follow] : {std::pair{false, true}, {true, true}, {false, false}, {true, false}}) {
        // The last case leaves this option false, so the slot sets it back to true at the end.
        options().CluesFollowWords = follow;
        PuzzleEditor e;
        load(e, {"CASA", "A#LE", "SALE"});
        PuzzleDocument &d = e.doc();
        for (int i = 0; i < d.AcrossList.size(); ++i) {
            // Each clue is written into both AcrossClues and its AcrossList entry, keeping the
            // entry's number, so the two start out in agreement.
            d.AcrossClues[i] = QStringLiteral("orizzontale %1").arg(i);
            d.AcrossList[i] = clueEntry(entryNumber(d.AcrossList[i]), d.AcrossClues[i]);
        }
        const QStringList numbered = d.AcrossList;
        d.ClueProtection = protect;
        e.convertToVariant(2); // Segreto
        QCOMPARE(d.AcrossList.size(), numbered.size());
        for (int i = 0; i < numbered.size(); ++i) {
            QCOMPARE(entryNumber(d.AcrossList[i]), entryNumber(numbered[i]));
            QCOMPARE(entryClue(d.AcrossList[i]), protect || follow ? entryClue(numbered[i]) : QString());
            // After conversion AcrossClues must still mirror the clue part of each AcrossList
            // entry.
            QCOMPARE(d.AcrossClues.value(i), entryClue(d.AcrossList[i]));
        }
    }
    options().CluesFollowWords = true;
}

void TestConversion::kakuroStartAndSumMode()
{
    PuzzleEditor e;
    // After conversion, row 0 and column 0 are black and the inner cells are kept as they were, as
    // the expected rows show.
    load(e, {"CASA", "ALE.", "SE..", "A..."});
    ConversionOutcome o = e.convertToVariant(12);
    QCOMPARE(test::gridText(e.doc().CellGrid), (QStringList{"####", "#LE.", "#E..", "#..."}));
    QVERIFY(e.appearance().invertNumbers);
    QVERIFY(o.autoSum);
    QVERIFY(!o.clueEditor);

    // Sums as clues: the runs are numbered and clued; back to computed
    // sums empties both lists.
    e.toggleKakuroSumMode();
    QVERIFY(e.appearance().kakuroSumMode);
    // The three inner rows and three inner columns are runs of three cells, so each list has 3
    // numbered entries.
    QCOMPARE(e.doc().AcrossList.size(), 3);
    QCOMPARE(e.doc().DownList.size(), 3);
    // Converting again to Kakuro keeps sums-as-clues mode, which turns autoSum off and the clue
    // editor on.
    o = e.convertToVariant(12);
    QVERIFY(!o.autoSum);
    QVERIFY(o.clueEditor);
    e.toggleKakuroSumMode();
    QVERIFY(e.doc().AcrossList.isEmpty());
    QVERIFY(e.doc().DownList.isEmpty());
}

// Names match regardless of case and accents, and a hyphen, an underscore or a space all stand for
// the space in a variant's name. Unknown and empty names give -1.
void TestConversion::variantNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::newRow("plain") << "cifrato" << 1;
    QTest::newRow("hyphen for the space") << "cruci-forma" << 7;
    QTest::newRow("case and space") << "Quadrato Magico" << 11;
    QTest::newRow("accent ignored") << "sénza_schema" << 3;
    QTest::newRow("unknown") << "cruciverba" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestConversion::variantNames()
{
    QFETCH(QString, name);
    QFETCH(int, position);
    QCOMPARE(variantPositionByName(name), position);
}

TESSARO_TEST_MAIN(TestConversion)
#include "tst_conversion.moc"
