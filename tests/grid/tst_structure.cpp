// Black squares, symmetry, bulk commands, rows and columns, undo.
#include "testmain.h"
#include "testutil.h"
#include "grid/editor.h"
#include "grid/gridrenderer.h"
#include "grid/structure.h"

#include <QtTest>

using namespace tessaro;

namespace {
QString cells(const QVector<QPoint> &v)
{
    QStringList s;
    for (const QPoint &p : v)
        s << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return s.join(QLatin1Char(' '));
}
} // namespace

class TestStructure : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void symmetry_data();
    void symmetry();
    void shiftClickTogglesWithPartners();
    void blackSquareOverLetterAndBack();
    void bulkCommands();
    void rowsAndColumnsWithinLimits();
    void undoCapacityAndRedo();
};

void TestStructure::symmetry_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("c");
    QTest::addColumn<QString>("expected"); // (row,col) pairs
    QTest::newRow("none") << 0 << 9 << 9 << 2 << 3 << "2,3";
    QTest::newRow("normale 15x15") << 1 << 15 << 15 << 1 << 3 << "1,3 15,13";
    QTest::newRow("normale even centre pair") << 1 << 10 << 10 << 5 << 5 << "5,5 6,6";
    QTest::newRow("normale odd centre") << 1 << 9 << 9 << 5 << 5 << "5,5";
    QTest::newRow("doppia 13x13") << 2 << 13 << 13 << 2 << 3 << "2,3 12,11 11,2 3,12";
    QTest::newRow("doppia odd centre") << 2 << 13 << 13 << 7 << 7 << "7,7";
    QTest::newRow("doppia even") << 2 << 10 << 10 << 1 << 1 << "1,1 10,10 10,1 1,10";
    QTest::newRow("speculare 9x11") << 3 << 9 << 11 << 2 << 3 << "2,3 2,9 8,3 8,9";
    QTest::newRow("speculare even") << 3 << 10 << 10 << 5 << 5 << "5,5 5,6 6,5 6,6";
    QTest::newRow("destra/sinistra") << 4 << 9 << 11 << 2 << 3 << "2,3 2,9";
    QTest::newRow("destra/sinistra odd middle") << 4 << 9 << 11 << 2 << 6 << "2,6";
    QTest::newRow("alto/basso") << 5 << 9 << 11 << 2 << 3 << "2,3 8,3";
    QTest::newRow("alto/basso even") << 5 << 10 << 10 << 5 << 1 << "5,1 6,1";
}

void TestStructure::symmetry()
{
    QFETCH(int, mode);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, r);
    QFETCH(int, c);
    QTEST(cells(symmetryCells(mode, rows, cols, r, c)), "expected");
}

void TestStructure::shiftClickTogglesWithPartners()
{
    test::ProgramFolder folder;
    PuzzleEditor e;
    e.newDefaultPuzzle(15, 15);
    e.setMainLoaded(true);
    e.setSymmetryMode(Normale);
    e.toggleBlackAt(1, 3);
    QCOMPARE(e.doc().CellGrid.at(1, 3), BlackCell);
    QCOMPARE(e.doc().CellGrid.at(15, 13), BlackCell);
    QCOMPARE(ContaNere(e.doc().CellGrid, BlackCell), 2);
    e.toggleBlackAt(15, 13);
    QCOMPARE(ContaNere(e.doc().CellGrid, BlackCell), 0);
    QVERIFY(e.dirty());
    QVERIFY(e.history().canUndo());
}

void TestStructure::blackSquareOverLetterAndBack()
{
    test::ProgramFolder folder;
    PuzzleEditor e;
    e.newDefaultPuzzle(5, 5);
    e.doc().CellGrid.at(2, 2) = QStringLiteral("A");
    e.toggleBlackAt(2, 2);
    QCOMPARE(e.doc().CellGrid.at(2, 2), BlackCell);
    e.toggleBlackAt(2, 2);
    QCOMPARE(e.doc().CellGrid.at(2, 2), EmptyCell); // not the old letter
}

void TestStructure::bulkCommands()
{
    test::ProgramFolder folder;
    PuzzleEditor e;
    e.newDefaultPuzzle(4, 4);
    PuzzleDocument &d = e.doc();
    d.CellGrid = test::gridFrom({"AB#.", "C_..", "#...", "...."});
    e.renumber(false);
    d.AcrossClues[0] = QStringLiteral("Prima");
    d.AcrossList[0] = QStringLiteral("1. Prima");

    // Cancella lettere keeps the clues.
    QVERIFY(e.CancellaLettere());
    QCOMPARE(test::gridText(d.CellGrid), QStringList({"..#.", "....", "#...", "...."}));
    QCOMPARE(d.AcrossList[0], QStringLiteral("1. Prima"));
    QVERIFY(!e.CancellaLettere()); // nothing left: no change, no undo step

    // Riempie vuote: blank-marked cells count as empty.
    d.CellGrid.at(2, 2) = BlankMark;
    const int undoBefore = e.history().undoCount();
    QVERIFY(e.RiempieVuote(true));
    QCOMPARE(ContaNere(d.CellGrid, BlackCell), 16);
    QCOMPARE(e.history().undoCount(), undoBefore + 1);
    QVERIFY(!e.RiempieVuote(true));
    QCOMPARE(e.history().undoCount(), undoBefore + 1);

    // Cancella nere, then Cancella vuote.
    QVERIFY(e.CancellaNere());
    QCOMPARE(ContaNere(d.CellGrid, BlackCell), 0);
    QVERIFY(e.CancellaVuote());
    QCOMPARE(ContaNere(d.CellGrid, DeletedCell), 16);

    // ArrReplace on a grid without empty cells changes nothing.
    QVERIFY(!ArrReplace(d.CellGrid, EmptyCell, BlankMark));
}

void TestStructure::rowsAndColumnsWithinLimits()
{
    test::ProgramFolder folder;
    PuzzleEditor e;
    e.newDefaultPuzzle(3, 3);
    e.doc().CellGrid.at(3, 3) = QStringLiteral("Z");
    QVERIFY(!e.addRow(-1)); // 3 rows: nothing
    QCOMPARE(e.doc().RowCount, 3);
    QVERIFY(e.addColumn(1));
    QCOMPARE(e.doc().ColCount, 4);
    QCOMPARE(e.doc().CellGrid.at(3, 3), QStringLiteral("Z"));
    QCOMPARE(e.doc().CellGrid.at(3, 4), EmptyCell);
    QCOMPARE(GridRenderer(&e).picture().width(), 4 * e.geometry().W + 3);
    // A new size is a step like any other.
    QVERIFY(e.history().canUndo());
    e.Undo();
    QCOMPARE(e.doc().ColCount, 3);
    e.Redo();
    QCOMPARE(e.doc().ColCount, 4);
    QCOMPARE(e.doc().CellGrid.at(3, 4), EmptyCell);
    e.newDefaultPuzzle(50, 4);
    QVERIFY(!e.addColumn(1));
    QVERIFY(e.addRow(-1));
    QCOMPARE(e.doc().RowCount, 3);
    QCOMPARE(e.doc().NumberGrid.rows(), 3);
}

void TestStructure::undoCapacityAndRedo()
{
    test::ProgramFolder folder;
    options().nUndoRedo = 3;
    PuzzleEditor e;
    e.newDefaultPuzzle(5, 5);
    for (int i = 1; i <= 4; ++i) {
        e.doc().CellGrid.at(1, i) = QString(QChar(u'A' + i - 1));
        e.recordChange(QStringLiteral("lettera"));
    }
    // Three steps are kept: the oldest went.
    QCOMPARE(e.history().undoCount(), 4);
    e.Undo();
    e.Undo();
    e.Undo();
    QCOMPARE(test::gridText(e.doc().CellGrid).first(), QStringLiteral("A...."));
    QVERIFY(!e.history().canUndo());
    QVERIFY(e.history().canRedo());
    e.Redo();
    QCOMPARE(test::gridText(e.doc().CellGrid).first(), QStringLiteral("AB..."));
    // A new change empties the redo stack; nothing changed records nothing.
    e.doc().CellGrid.at(5, 5) = QStringLiteral("Z");
    e.recordChange(QStringLiteral("lettera"));
    QVERIFY(!e.history().canRedo());
    const int steps = e.history().undoCount();
    e.recordChange(QStringLiteral("lettera"));
    QCOMPARE(e.history().undoCount(), steps);
}

TESSARO_TEST_MAIN(TestStructure)
#include "tst_structure.moc"
