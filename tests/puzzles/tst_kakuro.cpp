// Kakuro: the sum-combination table, the combination list of the cursor's
// run, the typing checks and the text of a run's double click.
#include "testmain.h"
#include "testutil.h"
#include "core/tables.h"
#include "grid/editor.h"
#include "ui/gridinput.h"
#include "puzzles/kakuro.h"
#include "puzzles/numbering.h"

#include <QFile>
#include <QtTest>

using namespace tessaro;

namespace {
// Reads the sum-combination table from the Qt resource; if the resource cannot be opened, the
// result is an empty array.
QByteArray resourceTable()
{
    QFile f(QStringLiteral(":/tabella.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Like load in the conversion tests, but for Kakuro. The sum mode is toggled only when it differs
// from the one wanted, because toggleKakuroSumMode flips it.
void kakuro(PuzzleEditor &e, const QStringList &rows, bool sumsAsClues = false)
{
    const CellLayer g = test::gridFrom(rows);
    e.setMainLoaded(true);
    e.newDefaultPuzzle(g.cols(), g.rows());
    e.applyVariant(Variant::Kakuro);
    if (sumsAsClues != e.appearance().kakuroSumMode)
        e.toggleKakuroSumMode();
    e.doc().CellGrid = g;
    e.renumber(false);
}

// Writes clue texts in list order, as the clue box does.
void setSums(PuzzleEditor &e, const QStringList &across, const QStringList &down)
{
    // Only the first across.size() and down.size() entries are rewritten, keeping each entry's
    // number; every index must already exist in the lists.
    PuzzleDocument &d = e.doc();
    for (int i = 0; i < across.size(); ++i)
        d.AcrossList[i] = clueEntry(entryNumber(d.AcrossList[i]), across[i]);
    for (int i = 0; i < down.size(); ++i)
        d.DownList[i] = clueEntry(entryNumber(d.DownList[i]), down[i]);
}
} // namespace

// Tests the Kakuro helpers against a loaded table and small grids. cleanup reloads with an empty
// array, which succeeds (damagedTables checks this), so a damaged table from one slot never
// reaches the next.
class TestKakuro : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<test::ProgramFolder> folder_;

private Q_SLOTS:
    void init() { folder_ = std::make_unique<test::ProgramFolder>(); }
    void cleanup()
    {
        LoadKakuroTable(QByteArray());
        folder_.reset();
    }
    void tableIsComplete();
    void damagedTables_data();
    void damagedTables();
    void combinationList_data();
    void combinationList();
    void sumsAsClues();
    void playModeMarks();
    void typingChecks_data();
    void typingChecks();
    void runSearchText();
    void clueTextsThatAreNotNumbers();
};

void TestKakuro::tableIsComplete()
{
    QVERIFY(KakuroTableUsable());
    // One line for each sum from 3 to 45 gives 45 - 3 + 1 = 43 lines, each holding a sum, a tab
    // and its combinations.
    QCOMPARE(KakuroTable().size(), 43);
    QCOMPARE(KakuroTable().first(), QStringLiteral("3\t12"));
    QCOMPARE(KakuroTable().last(), QStringLiteral("45\t123456789"));
    // The order follows the table line: the pairs come first, then the triples in the order the
    // table lists them, then 1234.
    QCOMPARE(kakuroCombinations(10),
             (QStringList{"19", "28", "37", "46", "235", "145", "136", "127", "1234"}));
    // Sums below 3 or above 45 have no line in the table, so the result is empty.
    QVERIFY(kakuroCombinations(2).isEmpty());
    QVERIFY(kakuroCombinations(46).isEmpty());
}

void TestKakuro::damagedTables_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray good = resourceTable();
    QTest::newRow("missing") << QByteArray();
    // Cutting at the last CRLF drops the line for 45.
    QTest::newRow("one line short") << good.left(good.lastIndexOf("\r\n"));
    QByteArray wrong = good;
    // Turns 28 into 29 on the line for sum 10, so that combination no longer adds up to 10.
    wrong.replace("10\t19\t28", "10\t19\t29");
    QTest::newRow("a combination with the wrong sum") << wrong;
    QByteArray dropped = good;
    dropped.replace("\t1234\r\n11", "\r\n11");
    QTest::newRow("a combination left out") << dropped;
    QByteArray twice = good;
    twice.replace("3\t12\r\n", "3\t12\t12\r\n");
    QTest::newRow("a combination twice") << twice;
    // The same table with LF line endings is refused too, so the loader requires CRLF.
    QTest::newRow("LF lines") << QByteArray(good).replace("\r\n", "\n");
}

void TestKakuro::damagedTables()
{
    QFETCH(QByteArray, text);
    PuzzleEditor e;
    kakuro(e, {"###", "#12", "#.."});
    // An empty array would succeed in reloading, so the "missing" row passes "x" instead.
    QVERIFY(!LoadKakuroTable(text.isEmpty() ? QByteArray("x") : text));
    QVERIFY(!KakuroTableUsable());
    QVERIFY(kakuroCombinations(10).isEmpty());
    // No combination is ever listed from a damaged table.
    const KakuroList list = KakuroCombinationList(e.doc(), false, 1, 1, Direction::Across);
    QCOMPARE(list.count, 0);
    // Restores a usable table before cleanup runs.
    QVERIFY(LoadKakuroTable(QByteArray()));
}

void TestKakuro::combinationList_data()
{
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<Direction>("dir");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("status");

    // The across run 7 9 adds up to 16, which only 7 + 9 makes, so that combination is marked "
    // x". The down run 7 8 adds up to 15, which 6 9 and 7 8 make, and only 7 8 is marked.
    const QStringList g{"####", "#79#", "#8.#", "####"};
    QTest::newRow("a full run of two marks its own digits")
        << g << 1 << 1 << Direction::Across << QStringList{"16/2", "", "7 9  x"} << "1  Combinazioni";
    QTest::newRow("down run: target from its digits")
        << g << 1 << 1 << Direction::Down << QStringList{"15/2", "", "6 9 ", "7 8  x"} << "2  Combinazioni";
    // The run "2." reaches only 2 so far, and no two different digits add up to 2.
    QTest::newRow("one digit: the sum so far, no combination of two")
        << QStringList{"####", "#2.#", "#..#", "####"} << 2 << 1 << Direction::Across << QStringList{"2/2", ""} << "0  Combinazioni";
    QTest::newRow("empty run: no target, nothing shown")
        << QStringList{"####", "#..#", "#..#", "####"} << 1 << 1 << Direction::Across << QStringList{} << QString();
    QTest::newRow("a run of one cell shows nothing")
        << QStringList{"###", "#5#", "###"} << 1 << 1 << Direction::Across << QStringList{} << QString();
}

void TestKakuro::combinationList()
{
    QFETCH(QStringList, grid);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(Direction, dir);
    QFETCH(QStringList, lines);
    QFETCH(QString, status);
    PuzzleEditor e;
    kakuro(e, grid);
    const KakuroList list = KakuroCombinationList(e.doc(), false, x, y, dir);
    QCOMPARE(list.lines, lines);
    QCOMPARE(list.status, status);
    QCOMPARE(list.shown, !lines.isEmpty());
}

void TestKakuro::sumsAsClues()
{
    PuzzleEditor e;
    // The sum mode is turned on before the grid is filled, so the runs get numbered entries that
    // setSums can write into.
    kakuro(e, {"####", "#.3.", "#...", "#..."}, true);
    QCOMPARE(e.doc().AcrossList.size(), 3);
    // Row 1's target is 23 over 3 cells, which only 6 8 9 makes. The 3 already in that run is in
    // none of those combinations, so nothing is marked.
    setSums(e, {"23", "6", "x7"}, {});
    // The clue decides the target; marks follow the digits entered.
    KakuroList l = KakuroCombinationList(e.doc(), true, 2, 1, Direction::Across);
    QCOMPARE(l.lines, (QStringList{"23/3", "", "6 8 9 "}));
    l = KakuroCombinationList(e.doc(), true, 1, 2, Direction::Across);
    QCOMPARE(l.lines, (QStringList{"6/3", "", "1 2 3 "}));
    // A clue that is not a number leaves the digit sum, here none.
    l = KakuroCombinationList(e.doc(), true, 1, 3, Direction::Across);
    QVERIFY(!l.shown);
    // With a digit entered: the digits still free are shown.
    setSums(e, {"7"}, {});
    // at(2, 3) is the '3' in row 1's run, replaced by 1. Against the new target 7 over 3 cells,
    // only 1 2 4 remains, and "[24]" lists the digits still free.
    e.doc().CellGrid.at(2, 3) = QStringLiteral("1");
    l = KakuroCombinationList(e.doc(), true, 1, 1, Direction::Across);
    QCOMPARE(l.lines, (QStringList{"7/3", "", "1 2 4  - [24]"}));
}

void TestKakuro::playModeMarks()
{
    PuzzleEditor e;
    kakuro(e, {"####", "#...", "#..."});
    PuzzleDocument &d = e.doc();
    d.SolutionGrid = test::gridFrom({"####", "#213", "#..."});
    // In play mode the target comes from the solution, 2+1+3 = 6, while the marks come from the
    // digits the solver has entered in CellGrid.
    d.PlayMode = 1;
    // The run of the solution sums to 6: one combination, marked by what
    // the solver has entered.
    KakuroList l = KakuroCombinationList(d, false, 1, 1, Direction::Across);
    QCOMPARE(l.lines, (QStringList{"6/3", "", "1 2 3 "}));
    d.CellGrid.at(2, 2) = QStringLiteral("1");
    l = KakuroCombinationList(d, false, 1, 1, Direction::Across);
    QCOMPARE(l.lines, (QStringList{"6/3", "", "1 2 3  - [23]"}));
    d.CellGrid.at(2, 3) = QStringLiteral("3");
    d.CellGrid.at(2, 4) = QStringLiteral("2");
    l = KakuroCombinationList(d, false, 1, 1, Direction::Across);
    QCOMPARE(l.lines, (QStringList{"6/3", "", "1 2 3  x"}));
    // A digit outside the only combination removes every mark, including the " x".
    d.CellGrid.at(2, 4) = QStringLiteral("4");
    l = KakuroCombinationList(d, false, 1, 1, Direction::Across);
    QCOMPARE(l.lines, (QStringList{"6/3", "", "1 2 3 "}));
}

void TestKakuro::typingChecks_data()
{
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<Direction>("dir");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("written");

    // Each refused row puts a digit that already appears in the cursor cell's across or down run,
    // or in the cell itself: 5 starts row 1, 7 sits in column 3, and (1, 1) already holds 5.
    const QStringList g{"####", "#5..", "#..7", "#..."};
    QTest::newRow("a digit of the across run is refused") << g << 2 << 1 << Direction::Across << "5" << false;
    QTest::newRow("a digit of the down run is refused") << g << 3 << 1 << Direction::Across << "7" << false;
    QTest::newRow("retyping the cell's own digit is refused") << g << 1 << 1 << Direction::Down << "5" << false;
    QTest::newRow("a free digit is written") << g << 2 << 1 << Direction::Across << "3" << true;
    QTest::newRow("a digit elsewhere in the grid does not count") << g << 2 << 3 << Direction::Across << "5" << true;
    QTest::newRow("letters are ignored") << g << 2 << 1 << Direction::Across << "A" << false;
    QTest::newRow("zero is not a Kakuro digit") << g << 2 << 1 << Direction::Across << "0" << false;
}

void TestKakuro::typingChecks()
{
    QFETCH(QStringList, grid);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(Direction, dir);
    QFETCH(QString, key);
    QFETCH(bool, written);
    PuzzleEditor e;
    kakuro(e, grid);
    e.MuoviPunto(x, y, dir, 1);
    const CellLayer before = e.doc().CellGrid;
    QSignalSpy beeps(&e, &PuzzleEditor::beep);
    e.typeChar(key.at(0));
    // The cursor's x, y are 0-based while CellGrid.at takes the row first and is 1-based.
    QCOMPARE(e.doc().CellGrid.at(y + 1, x + 1), written ? key : before.at(y + 1, x + 1));
    if (!written) {
        QCOMPARE(e.doc().CellGrid, before);
        // Refused digits 1 to 9 beep once; letters and zero are ignored silently.
        QCOMPARE(beeps.size(), key.at(0).isDigit() && key != QLatin1String("0") ? 1 : 0);
    }
}

void TestKakuro::runSearchText()
{
    PuzzleEditor e;
    kakuro(e, {"#####", "#5.2.", "#....", "#...."});
    // The search text is the run length, "=|", then the digits the run already holds in ascending
    // order. This is the same pattern the CLI's Kakuro search accepts, such as "3=|15".
    QCOMPARE(kakuroRunSearchText(e.doc(), 2, 1, Direction::Across), QStringLiteral("4=|25"));
    QCOMPARE(kakuroRunSearchText(e.doc(), 1, 2, Direction::Down), QStringLiteral("3=|5"));
    QCOMPARE(kakuroRunSearchText(e.doc(), 1, 3, Direction::Across), QStringLiteral("4=|"));
    // The double click asks for the run's combinations (the window keeps
    // the next list away), not for a word search.
    GridInput input(&e);
    QSignalSpy combinations(&input, &GridInput::runCombinationsRequested);
    QSignalSpy words(&input, &GridInput::searchRequested);
    const GridGeometry g = e.geometry();
    // The point lies a couple of pixels inside a cell, computed from the grid geometry's W and H.
    input.doubleClick(QPoint(g.W * 2 + 2, g.H + 2), Qt::NoModifier);
    QCOMPARE(combinations.size(), 1);
    QCOMPARE(words.size(), 0);
}

// The test makes no comparisons; it passes if nothing crashes. The clue texts cover a word, a
// number too large for an int, a negative number and an empty string, read both in sums mode and
// in play mode.
void TestKakuro::clueTextsThatAreNotNumbers()
{
    // Sums as clues written as text, from a file: no crash, no target.
    PuzzleEditor e;
    kakuro(e, {"####", "#12.", "#..."}, true);
    setSums(e, {"dieci", "999999999999"}, {"-3", ""});
    e.doc().PlayMode = 1;
    // Copying the grid makes the solution hold the same 1 and 2 that play mode reads its target
    // from.
    e.doc().SolutionGrid = e.doc().CellGrid;
    // Every cell is queried in both directions, including the black border cells.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (Direction dir : kBothDirections)
                KakuroCombinationList(e.doc(), true, x, y, dir);
    e.MuoviPunto(3, 1, Direction::Across, 1);
    e.typeChar(QLatin1Char('4'));
    // Play mode is turned back off before the editor is destroyed.
    e.doc().PlayMode = 0;
}

TESSARO_TEST_MAIN(TestKakuro)
#include "tst_kakuro.moc"
