// Sudoku: possible symbols (Possibili), the aids of the word list, the
// typing check and the fill by forced symbols with its outcomes.
#include "testmain.h"
#include "testutil.h"
#include "core/messages.h"
#include "grid/editor.h"
#include "puzzles/sudoku.h"

#include <QtTest>

using namespace tessaro;
// Registers CellLayer with Qt's meta-type system, which QTest::addColumn<CellLayer> and QFETCH in
// fill_data and fill need.
Q_DECLARE_METATYPE(tessaro::CellLayer)

namespace {
// A solved 9 x 9 grid; cells are blanked from it for the cases.
const QStringList kSolved{"534678912", "672195348", "198342567", "859761423", "426853791",
                          "713924856", "961537284", "287419635", "345286179"};

// Takes the rows by value so kSolved stays whole; each blank is a QPoint of column x and row y,
// both 1-based, so {2, 1} turns row 1 column 2 into '.', which gridFrom then makes an EmptyCell.
CellLayer grid9(QStringList rows, const QList<QPoint> &blanks = {})
{
    for (const QPoint &p : blanks)
        rows[p.y() - 1][p.x() - 1] = QLatin1Char('.');
    return test::gridFrom(rows);
}

// The cells are left as CellLayer's constructor makes them; the tests use the result as an empty n
// by n grid.
CellLayer emptyGrid(int n)
{
    return CellLayer(n, n);
}

// Hooks whose ctrlHeld always answers the given state; their other members stay
// default-constructed. In fill_data, true lets the fill run, and false is expected to interrupt it
// before anything is placed.
SudokuFillHooks holding(bool ctrl)
{
    SudokuFillHooks h;
    h.ctrlHeld = [ctrl] { return ctrl; };
    return h;
}
} // namespace

class TestSudoku : public QObject
{
    Q_OBJECT
private:
    // A fresh folder per test function, so options and the Msg() texts compared below come from a
    // private folder and not from the user's.
    std::unique_ptr<test::ProgramFolder> folder_;

private Q_SLOTS:
    // QtTest runs init before each test function and cleanup after it, so no options or messages
    // carry over from one case to the next.
    void init() { folder_ = std::make_unique<test::ProgramFolder>(); }
    void cleanup() { folder_.reset(); }
    void possible_data();
    void possible();
    void forcedSymbolWithCtrl();
    void aids();
    void symbolsOfEachSize();
    void fill_data();
    void fill();
    void fillStopsOnRequest();
    void typingRefusesImpossibleSymbols();
};

// An expected status is "Possibili : " followed by each allowed symbol and a space, with one more
// space at the end; the row for a full cell also ends in "   -1", exactly as written.
void TestSudoku::possible_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("c");
    QTest::addColumn<QString>("status");

    QStringList oneLeft(9, QStringLiteral("........."));
    oneLeft[0] = QStringLiteral("12345678.");
    QTest::newRow("row holds 1-8: only 9") << oneLeft << 1 << 9 << "Possibili : 9  ";
    QTest::newRow("a full cell shows its symbol") << oneLeft << 1 << 1 << "Possibili : 9   -1";
    QTest::newRow("empty grid: every symbol")
        << QStringList(9, QStringLiteral(".........")) << 5 << 5 << "Possibili : 1 2 3 4 5 6 7 8 9  ";
    // For cell (1, 1): the row gives 1-4, the box gives 5 and 6 from row 2, and column 1 gives 7,
    // 8 and 9 from rows 4-6. All nine are taken, so the status is Msg(1097) and impossible is
    // true.
    QStringList blocked(9, QStringLiteral("........."));
    blocked[0] = QStringLiteral(".1234....");
    blocked[1] = QStringLiteral("56.......");
    blocked[3] = QStringLiteral("7........");
    blocked[4] = QStringLiteral("8........");
    blocked[5] = QStringLiteral("9........");
    QTest::newRow("row, column and box hold all nine") << blocked << 1 << 1 << Msg(1097);
    // gridFrom turns '#' into a black square and keeps X, 0 and a as text; none of them is in 1-9,
    // so cell (1, 5) still allows all nine.
    QStringList junk(9, QStringLiteral("........."));
    junk[0] = QStringLiteral("X#0a.....");
    QTest::newRow("symbols outside the alphabet are no symbols")
        << junk << 1 << 5 << "Possibili : 1 2 3 4 5 6 7 8 9  ";
}

// Checks that impossible is set exactly when the status is Msg(1097), and that with the last
// argument false nothing is placed and the grid still equals the copy taken before the call.
void TestSudoku::possible()
{
    QFETCH(QStringList, rows);
    QFETCH(int, r);
    QFETCH(int, c);
    QFETCH(QString, status);
    CellLayer g = test::gridFrom(rows);
    const CellLayer before = g;
    const PossibiliResult p = Possibili(g, r, c, false);
    QCOMPARE(p.status, status);
    QCOMPARE(p.impossible, status == Msg(1097));
    QVERIFY(!p.placed);
    QCOMPARE(g, before);
}

// Row 1 holds 1-8, so cell (1, 9) is forced to 9; only the call with true writes it into the grid.
void TestSudoku::forcedSymbolWithCtrl()
{
    QStringList rows(9, QStringLiteral("........."));
    rows[0] = QStringLiteral("12345678.");
    CellLayer g = test::gridFrom(rows);
    QVERIFY(!Possibili(g, 1, 9, false).placed);
    QCOMPARE(g.at(1, 9), QString());
    const PossibiliResult p = Possibili(g, 1, 9, true);
    QVERIFY(p.placed);
    QCOMPARE(g.at(1, 9), QStringLiteral("9"));
    // Two possible symbols: nothing is written.
    QVERIFY(!Possibili(g, 2, 1, true).placed);
}

void TestSudoku::aids()
{
    QStringList rows(9, QStringLiteral("........."));
    rows[0] = QStringLiteral("1.3......");
    rows[4] = QStringLiteral(".2.......");
    rows[8] = QStringLiteral(".9.......");
    const CellLayer g = test::gridFrom(rows);
    // Row 1 misses 2 and 4-9, right-aligned in ten characters; column 2
    // misses 1 and 3-8, each under the cursor's column.
    QCOMPARE(sudokuAids(g, 1, 2),
             (QStringList{"   2456789", "  1", "  3", "  4", "  5", "  6", "  7", "  8"}));
    // A 5 x 5 grid is not a Sudoku size, so it gets no aids.
    QVERIFY(sudokuAids(CellLayer(5, 5), 1, 1).isEmpty());
}

// The alphabet depends on the size: 9 gives 1-9 and 16 gives 1-9 then A-G; a 10 x 10 grid or a 9
// by 16 grid gets none, so sudokuAllows refuses everything there.
void TestSudoku::symbolsOfEachSize()
{
    QCOMPARE(sudokuSymbols(emptyGrid(9)), QStringLiteral("123456789"));
    QCOMPARE(sudokuSymbols(emptyGrid(16)), QStringLiteral("123456789ABCDEFG"));
    QVERIFY(sudokuSymbols(emptyGrid(10)).isEmpty());
    QVERIFY(sudokuSymbols(CellLayer(9, 16)).isEmpty());
    CellLayer g16 = emptyGrid(16);
    // In a 16 x 16 grid the boxes are 4 x 4, so (4, 4) shares the box of (1, 1) and the lower-case
    // g blocks G; (5, 5) lies in the next box and in another row and column.
    g16.at(1, 1) = QStringLiteral("g");
    QVERIFY(!sudokuAllows(g16, 4, 4, QLatin1Char('G'))); // same box, case ignored
    QVERIFY(sudokuAllows(g16, 5, 5, QLatin1Char('g')));
    QVERIFY(!sudokuAllows(emptyGrid(9), 1, 1, QLatin1Char('A')));
    QVERIFY(!sudokuAllows(emptyGrid(10), 1, 1, QLatin1Char('1')));
    // (2, 2) shares its box with the g at (1, 1), so the list stops at F, before G.
    QVERIFY(Possibili(g16, 2, 2, false).status.startsWith(QStringLiteral("Possibili : 1 2 3 4 5 6 7 8 9 A B C D E F ")));
}

void TestSudoku::fill_data()
{
    QTest::addColumn<CellLayer>("grid");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("placed");
    QTest::addColumn<QPoint>("where"); // column, row of an impossible cell

    QTest::newRow("empty grid, Ctrl down: more than one solution")
        << emptyGrid(9) << true << int(SudokuFillResult::MoreThanOne) << 0 << QPoint();
    // Six blanks, so placed is 6 and fill then checks the result cell for cell against kSolved.
    QTest::newRow("forced cells are filled to the end")
        << grid9(kSolved, {{1, 1}, {5, 5}, {9, 9}, {2, 1}, {1, 2}, {3, 7}}) << true << int(SudokuFillResult::Finished)
        << 6 << QPoint();
    QTest::newRow("Ctrl released: interrupted, nothing placed")
        << grid9(kSolved, {{1, 1}, {5, 5}}) << false << int(SudokuFillResult::Interrupted) << 0 << QPoint();
    QTest::newRow("a full grid is finished at once")
        << grid9(kSolved) << true << int(SudokuFillResult::Finished) << 0 << QPoint();
    QStringList clash = kSolved;
    clash[0] = QStringLiteral(".34678915"); // row 1 now holds 5 twice and lacks 2
    clash[3][0] = QLatin1Char('2');        // so does column 1's 2 in row 4
    // Cell (1, 1) sees 3, 4, 6, 7, 8, 9, 1 and 5 in its row, which leaves only 2, and the 2 put in
    // row 4 removes that from its column, so the fill reports Impossible at column 1, row 1.
    QTest::newRow("no possible symbol: impossible, with its cell")
        << test::gridFrom(clash) << true << int(SudokuFillResult::Impossible) << 0 << QPoint(1, 1);
    QTest::newRow("other sizes are no Sudoku")
        << emptyGrid(10) << true << int(SudokuFillResult::NotSudoku) << 0 << QPoint();
    // X at (1, 1) and the two-character "17" at (2, 2) are not symbols and are kept; only (9, 9)
    // is filled, so placed is 1.
    CellLayer junk = grid9(kSolved, {{9, 9}});
    junk.at(1, 1) = QStringLiteral("X");
    junk.at(2, 2) = QStringLiteral("17");
    QTest::newRow("symbols outside the alphabet stay, the rest is filled")
        << junk << true << int(SudokuFillResult::Finished) << 1 << QPoint();
}

void TestSudoku::fill()
{
    QFETCH(CellLayer, grid);
    QFETCH(bool, ctrl);
    QFETCH(int, outcome);
    QFETCH(int, placed);
    QFETCH(QPoint, where);
    CellLayer g = grid;
    int reported = 0;
    SudokuFillHooks h = holding(ctrl);
    // Each report must come after the symbol is in the grid, and the count of reports must equal
    // the placed count in the result.
    h.placed = [&](int r, int c) {
        QVERIFY(!g.at(r, c).isEmpty());
        ++reported;
    };
    const SudokuFillResult r = SudokuFill(g, h);
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(r.placed, placed);
    QCOMPARE(reported, placed);
    if (outcome == SudokuFillResult::Impossible) {
        QCOMPARE(r.col, where.x());
        QCOMPARE(r.row, where.y());
    }
    // The whole-grid check runs only on finished 9 x 9 cases without the X, because the junk case
    // keeps its X and its "17".
    if (outcome == SudokuFillResult::Finished && grid.rows() == 9 && grid.at(1, 1) != QLatin1String("X"))
        QCOMPARE(test::gridText(g), kSolved);
}

void TestSudoku::fillStopsOnRequest()
{
    CellLayer g = grid9(kSolved, {{1, 1}, {5, 5}, {9, 9}});
    int yields = 0;
    SudokuFillHooks h = holding(true);
    h.yield = [&] { ++yields; };
    // stop answers true once three yields have happened; three yields in all show the fill checks
    // stop after a yield and does not yield again.
    h.stop = [&] { return yields >= 3; };
    const SudokuFillResult r = SudokuFill(g, h);
    QCOMPARE(int(r.outcome), int(SudokuFillResult::Interrupted));
    QCOMPARE(yields, 3);
}

void TestSudoku::typingRefusesImpossibleSymbols()
{
    PuzzleEditor e;
    e.setMainLoaded(true);
    e.newDefaultPuzzle(9, 9);
    e.applyVariant(Variant::Sudoku);
    e.doc().CellGrid.at(1, 5) = QStringLiteral("7");
    // MuoviPunto takes 0-based x and y, so the cursor goes to cell (1, 1).
    e.MuoviPunto(0, 0, Direction::Across, 1);
    QSignalSpy beeps(&e, &PuzzleEditor::beep);
    e.typeChar(QLatin1Char('7')); // in the row
    e.typeChar(QLatin1Char('A')); // not a 9 x 9 symbol
    QCOMPARE(e.doc().CellGrid.at(1, 1), QString());
    // The two refused keys give a single beep between them.
    QCOMPARE(beeps.size(), 1);
    e.typeChar(QLatin1Char('3'));
    QCOMPARE(e.doc().CellGrid.at(1, 1), QStringLiteral("3"));
    // The status lists what the next cell may take.
    QCOMPARE(e.wordStatus(), QStringLiteral("Possibili : 1 2 4 5 6 8 9  "));
}

// Registers the class under its own name, to run with a QApplication when the test program is
// given that name.
TESSARO_TEST_MAIN(TestSudoku)
#include "tst_sudoku.moc"
