// Nuovo and the word writer (SetWord) in every variant that writes words
// differently.
#include "testmain.h"
#include "testutil.h"
#include "grid/editor.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tessaro;

// QtTest runs each private slot as a separate test, and it runs setWord once for each row that
// setWord_data adds.
class TestWordWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nuovoClearsEverything();
    void setWord_data();
    void setWord();
    void setWordRefusals();
};

void TestWordWriter::nuovoClearsEverything()
{
    test::ProgramFolder folder;
    PuzzleEditor e;
    // The first argument is the column count and the second is the row count, as the checks after
    // Nuovo show (ColCount 15, RowCount 12).
    e.newDefaultPuzzle(15, 12);
    e.setMainLoaded(true);
    PuzzleDocument &d = e.doc();
    d.CellGrid.at(3, 3) = QStringLiteral("X");
    d.PuzzleInfo[1] = QStringLiteral("Titolo");
    d.GraphicSettings[gs::CellY] = QStringLiteral("30");
    d.CurrentFileName = QStringLiteral("/tmp/x.scm");
    d.WordSearchText = QStringLiteral("A\r\n");
    // The document is marked dirty on purpose, so that the check on dirty() after Nuovo proves the
    // flag is cleared.
    e.setDirty(true);
    e.Nuovo(false);
    QCOMPARE(d.RowCount, 12);
    QCOMPARE(d.ColCount, 15);
    for (const QString &c : d.CellGrid.cells())
        QVERIFY(c.isEmpty());
    for (const QString &g : d.GraphicSettings)
        QVERIFY(g.isEmpty());
    for (const QString &i : d.PuzzleInfo)
        QVERIFY(i.isEmpty());
    QVERIFY(d.CurrentFileName.isEmpty());
    QVERIFY(d.WordSearchText.isEmpty());
    QVERIFY(!e.dirty());
    // An empty 15x12 grid has no black squares, so each of its 12 rows is one across entry.
    QCOMPARE(d.AcrossList.size(), 12); // numbered again
    // The history starts from the cleared grid: nothing to undo into it.
    QCOMPARE(e.history().undoCount(), 1);
    QVERIFY(!e.history().canUndo());
}

void TestWordWriter::setWord_data()
{
    QTest::addColumn<Variant>("type");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<int>("x"); // cursor, from 0
    QTest::addColumn<int>("y");
    QTest::addColumn<Direction>("dir");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("expected");
    // The cursor is at column 1, but writing starts at the slot's first cell, column 0. The black
    // square at column 2 cuts "casa" down to "CA".
    QTest::newRow("across from the slot start") << Variant::Classico << QStringList{"..#..", ".....", "....."} << 1 << 0 << Direction::Across
                                                << "casa" << QStringList{"CA#..", ".....", "....."};
    // The cursor is on the last row of column 1, and writing starts at the top of that column.
    // "però »" loses its accent and the mark, leaving P, E, R, O, and the three-cell column keeps
    // P, E, R.
    QTest::newRow("down, accents and marks dropped") << Variant::Classico << QStringList{"...", "...", "..."} << 1 << 2 << Direction::Down
                                                     << QString::fromUtf8("però »") << QStringList{".P.", ".E.", ".R."};
    // Only the first two cells are overwritten, so the Z and W already in the row survive.
    QTest::newRow("shorter word keeps the rest") << Variant::Classico << QStringList{"XYZW", "....", "...."} << 0 << 0 << Direction::Across << "ab"
                                                 << QStringList{"ABZW", "....", "...."};
    QTest::newRow("leftovers in brackets ignored") << Variant::Classico << QStringList{"....", "....", "...."} << 0 << 0 << Direction::Across
                                                   << "casa [ltr]" << QStringList{"CASA", "....", "...."};
    // In CruciForma the '~' cell ends the slot the same way a black square does.
    QTest::newRow("stops at a deleted cell") << Variant::CruciForma << QStringList{"..~.", "....", "...."} << 0 << 0 << Direction::Across << "mare"
                                             << QStringList{"MA~.", "....", "...."};
    QTest::newRow("Quadrato magico: the writer alone fills the row")
        << Variant::QuadratoMagico << QStringList{"...", "...", "..."} << 0 << 0 << Direction::Across << "ape" << QStringList{"APE", "...", "..."};
}

void TestWordWriter::setWord()
{
    QFETCH(Variant, type);
    QFETCH(QStringList, grid);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(Direction, dir);
    QFETCH(QString, word);
    test::ProgramFolder folder;
    PuzzleEditor e;
    // The grid's width comes from the length of the first string and its height from the number of
    // strings. The variant is applied before the grid is replaced with the row's cells.
    e.newDefaultPuzzle(int(grid.first().size()), int(grid.size()));
    e.applyVariant(type);
    e.doc().CellGrid = test::gridFrom(grid);
    e.MuoviPunto(x, y, dir, 1);
    QVERIFY(e.SetWord(word));
    // QTEST compares the written grid, turned back into strings, with the row's "expected" column.
    QTEST(test::gridText(e.doc().CellGrid), "expected");
}

void TestWordWriter::setWordRefusals()
{
    test::ProgramFolder folder;
    PuzzleEditor e;
    // The grid is 4 columns by 3 rows.
    e.newDefaultPuzzle(4, 3);
    // Two letters per cell in Biletterale, three in Triletterale.
    e.applyVariant(Variant::Biletterale);
    e.MuoviPunto(0, 0, Direction::Across, 1);
    e.SetWord(QStringLiteral("casale"));
    // CellGrid.at takes the row and then the column, both counted from 1, so cursor (0,0) is
    // at(1,1). "casale" goes two letters per cell: CA, SA, LE across columns 1 to 3.
    QCOMPARE(e.doc().CellGrid.at(1, 1), QStringLiteral("CA"));
    QCOMPARE(e.doc().CellGrid.at(1, 3), QStringLiteral("LE"));
    e.applyVariant(Variant::Triletterale);
    e.MuoviPunto(0, 1, Direction::Across, 1);
    e.SetWord(QStringLiteral("casale"));
    // The cursor (0,1) is at(2,2)'s row 2. "casale" is split into CAS and ALE, so ALE lands in
    // column 2.
    QCOMPARE(e.doc().CellGrid.at(2, 2), QStringLiteral("ALE"));
    // Sillabico: the writer does nothing.
    e.applyVariant(Variant::Sillabico);
    // The grid is copied first so the check after the refused write can show that no cell changed.
    const CellLayer before = e.doc().CellGrid;
    QVERIFY(!e.SetWord(QStringLiteral("mare")));
    QCOMPARE(e.doc().CellGrid, before);
    // On a black square: message 1065 and no change.
    e.applyVariant(Variant::Classico);
    e.doc().CellGrid.at(3, 1) = BlackCell;
    // The cursor (0,2) is row 3, column 1, which is the black square set just above.
    e.MuoviPunto(0, 2, Direction::Across, 1);
    // The spy is created just before the call, so it counts only the message this SetWord emits.
    QSignalSpy info(&e, &PuzzleEditor::information);
    QVERIFY(!e.SetWord(QStringLiteral("mare")));
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().first().toInt(), 1065);
    // The separator line and "Nessun termine disponibile" are not words.
    e.MuoviPunto(0, 0, Direction::Across, 1);
    QVERIFY(!e.SetWord(QString(109, QLatin1Char('-'))));
    QVERIFY(!e.SetWord(Msg(1036)));
}

// The macro provides main() for this test class.
TESSARO_TEST_MAIN(TestWordWriter)
#include "tst_wordwriter.moc"
