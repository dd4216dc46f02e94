// Numbering and word slots.
#include "testmain.h"
#include "testutil.h"
#include "core/options.h"
#include "puzzles/docnumbering.h"
#include "puzzles/puzzledraft.h"
#include "puzzles/numbering.h"

#include <QtTest>

using namespace tessaro;

namespace {
// Joins the numbers with commas and no spaces. An empty vector gives an empty string, which is how
// the data rows write that a direction has no words.
QString joined(const QVector<int> &v)
{
    QStringList s;
    for (int n : v)
        s << QString::number(n);
    return s.join(QLatin1Char(','));
}

// Renders the number layer as one string per row, with cells separated by single spaces, reading
// at(row, column) from 1 up to rows() and cols(). A cell that starts no word shows 0.
QStringList numberRows(const NumberLayer &g)
{
    QStringList rows;
    for (int r = 1; r <= g.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= g.cols(); ++c)
            cells << QString::number(g.at(r, c));
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}
} // namespace

class TestNumbering : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbering_data();
    void numbering();
    void locatePass();
    void getWord_data();
    void getWord();
    void getNumberAndPrimo();
    void listsKeptUnderProtectionSkipAndPlay();
    void cipherNumbers();
    void protectedCluesDriftAndRealign();
};

void TestNumbering::numbering_data()
{
    QTest::addColumn<Variant>("type");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QStringList>("numbers");

    // Numbers are handed out in reading order, one for each cell that starts an across or down
    // slot. In an open 3x3 the three top cells take 1 to 3, and the starts of the next two rows
    // take 4 and 5.
    QTest::newRow("3x3 open") << Variant::Classico << QStringList{"...", "...", "..."} << "1,4,5" << "1,2,3"
                              << QStringList{"1 2 3", "4 0 0", "5 0 0"};
    // The A at row 1, column 2 has blacks on both sides, so its one-letter across run is no word.
    // Its column runs three cells, so it takes 1 down only. Cells under a black, such as row 2,
    // column 3, start down words too.
    QTest::newRow("letter between blacks starts only down") << Variant::Classico << QStringList{"#A#", "...", "..."} << "2,4" << "1,2,3"
                                                            << QStringList{"0 1 0", "2 0 3", "4 0 0"};
    // Row 1, column 1 starts two-cell runs both ways. Row 2, column 3 sits under a black and
    // beside a black, so it starts a down word only. Row 3, column 2 runs two cells across but one
    // cell down, so it starts an across word only.
    QTest::newRow("corner begins both ways") << Variant::Classico << QStringList{"..#", ".#.", "#.."} << "1,3" << "1,2"
                                             << QStringList{"1 0 0", "0 0 2", "0 3 0"};
    // Under Classico the "~" cell counts as open, so the numbers match those of the open grid.
    QTest::newRow("deleted cell does not stop a Classico word")
        << Variant::Classico << QStringList{".~.", "...", "..."} << "1,4,5" << "1,2,3" << QStringList{"1 2 3", "4 0 0", "5 0 0"};
    // Under Cruci forma the "~" splits row 1 into single cells, so 1 and 2 are down only. The cell
    // below it, row 2, column 2, starts a new down word, 4.
    QTest::newRow("deleted cell stops a Cruci forma word")
        << Variant::CruciForma << QStringList{".~.", "...", "..."} << "3,5" << "1,2,4" << QStringList{"1 0 2", "3 4 0", "5 0 0"};
    // The A has blacks to its right and below, so no run of two starts there and it gets 0. Row 2,
    // column 2 starts both an across and a down word, so 2 appears in both lists.
    QTest::newRow("isolated cell gets no number") << Variant::Classico << QStringList{"A#.", "#..", "..."} << "2,3" << "1,2"
                                                  << QStringList{"0 0 1", "0 2 0", "3 0 0"};
    // In Quadrato magico the first row carries 1 to 5 and the first column repeats them. Every
    // entry goes to the across list and the down list stays empty.
    QTest::newRow("Quadrato magico") << Variant::QuadratoMagico << QStringList{".....", ".....", ".....", ".....", "....."} << "1,2,3,4,5"
                                     << "" << QStringList{"1 2 3 4 5", "2 0 0 0 0", "3 0 0 0 0", "4 0 0 0 0", "5 0 0 0 0"};
    // Senza schema ignores the black in row 2. The first column numbers the rows, the first row
    // numbers the columns, and the lists run from 1 to the row count and from 1 to the column
    // count.
    QTest::newRow("Senza schema 4x6") << Variant::SenzaSchema << QStringList{"......", "..#...", "......", "......"} << "1,2,3,4"
                                      << "1,2,3,4,5,6"
                                      << QStringList{"1 2 3 4 5 6", "2 0 0 0 0 0", "3 0 0 0 0 0", "4 0 0 0 0 0"};
    // Cruci Puzzle gets neither numbers nor lists, even on a grid full of letters.
    QTest::newRow("Cruci Puzzle not numbered") << Variant::CruciPuzzle << QStringList{"ABC", "DEF", "GHI"} << "" << ""
                                               << QStringList{"0 0 0", "0 0 0", "0 0 0"};
}

void TestNumbering::numbering()
{
    QFETCH(Variant, type);
    QFETCH(QStringList, grid);
    const NumberingResult res = computeNumbering(test::gridFrom(grid), type, false);
    QTEST(joined(res.acrossNumbers), "across");
    QTEST(joined(res.downNumbers), "down");
    QTEST(numberRows(res.numbers), "numbers");
}

void TestNumbering::locatePass()
{
    const CellLayer g = test::gridFrom({"..#", ".#.", "#.."});
    // locateNumber answers with QPoint(column, row), so number 2, which sits at row 2, column 3,
    // comes back as (3, 2).
    QCOMPARE(locateNumber(g, Variant::Classico, 1), QPoint(1, 1));
    QCOMPARE(locateNumber(g, Variant::Classico, 2), QPoint(3, 2));
    QCOMPARE(locateNumber(g, Variant::Classico, 3), QPoint(2, 3));
    // A number that the grid never hands out yields (0, 0), which lies outside the 1-based grid.
    QCOMPARE(locateNumber(g, Variant::Classico, 9), QPoint(0, 0));
}

void TestNumbering::getWord_data()
{
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<Direction>("dir");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("word");
    // With the cursor on the S at column 3, the whole slot is still read from its start at column
    // 1, and each empty cell reads as "?".
    QTest::newRow("empty cells read ?") << QStringList{"C.S.", "....", "....", "...."} << Direction::Across << 3 << 1 << "C?S?";
    QTest::newRow("stops at black") << QStringList{"AB#CD", ".....", ".....", ".....", "....."} << Direction::Across << 2 << 1 << "AB";
    // When the reading starts on a black square, it moves on to the word that follows in the row,
    // here the CD after the "#".
    QTest::newRow("on a black reads the next word") << QStringList{"AB#CD", ".....", ".....", ".....", "....."} << Direction::Across
                                                    << 3 << 1 << "CD";
    // For GetWord the "~" ends a slot as a black does, so reading from column 4 gives only CD.
    QTest::newRow("stops at deleted") << QStringList{"A~CD", "....", "....", "...."} << Direction::Across << 4 << 1 << "CD";
    QTest::newRow("down") << QStringList{"A..", "B..", "#.."} << Direction::Down << 1 << 2 << "AB";
    // A "_" cell comes back as the '\b' character instead of the "?" used for an empty cell.
    QTest::newRow("blank mark kept") << QStringList{"A_C", "...", "..."} << Direction::Across << 1 << 1 << QStringLiteral("A\bC");
}

void TestNumbering::getWord()
{
    QFETCH(QStringList, grid);
    QFETCH(Direction, dir);
    QFETCH(int, x);
    QFETCH(int, y);
    QTEST(GetWord(test::gridFrom(grid), dir, x, y), "word");
}

void TestNumbering::getNumberAndPrimo()
{
    // With the black at row 2, column 2, Classico numbering places 1 at row 1, column 1, 2 and 3
    // at row 1, columns 3 and 4, 4 at row 2, column 3, 5 at row 3, column 1, 6 at row 3, column 2,
    // and 7 at row 4, column 1.
    const CellLayer g = test::gridFrom({"....", ".#..", "....", "...."});
    const NumberingResult res = computeNumbering(g, Variant::Classico, false);
    QCOMPARE(GetNumber(g, res.numbers, Variant::Classico, 1, 1, Direction::Down), -1);      // on the black square
    QCOMPARE(GetNumber(g, res.numbers, Variant::Classico, 3, 1, Direction::Across), res.numbers.at(2, 3));
    QCOMPARE(GetNumber(g, res.numbers, Variant::Classico, 3, 3, Direction::Down), 3);
    // GetPrimo also answers with QPoint(column, row). Number 4 starts at row 2, column 3, the cell
    // just after the black.
    QCOMPARE(GetPrimo(res.numbers, 4), QPoint(3, 2));
    // A number that is not in the layer gives (0, 0), as with locateNumber.
    QCOMPARE(GetPrimo(res.numbers, 99), QPoint(0, 0));
    // Senza schema: row and column numbers.
    QCOMPARE(GetNumber(g, res.numbers, Variant::SenzaSchema, 2, 3, Direction::Across), 4);
    // Both Senza schema calls are given the number layer that was computed for Classico above.
    QCOMPARE(GetNumber(g, res.numbers, Variant::SenzaSchema, 2, 3, Direction::Down), 3);
}

void TestNumbering::listsKeptUnderProtectionSkipAndPlay()
{
    test::ProgramFolder folder;
    // A fresh 5x5 draft already holds one across entry per row, each made of a number and an empty
    // clue.
    PuzzleDraft e(5, 5);
    PuzzleDocument &d = e.doc();
    QCOMPARE(d.AcrossList.size(), 5);
    QCOMPARE(d.AcrossList.first(), QStringLiteral("1. "));
    d.AcrossList[0] = QStringLiteral("1. Primo");
    d.AcrossClues[0] = QStringLiteral("Primo");
    // The black at row 1, column 3 splits the first row. Its second word now starts at row 1,
    // column 4 and takes 3, after 1 at column 1 and 2 going down from column 2.
    d.CellGrid.at(1, 3) = BlackCell;

    // With true, the number layer is rebuilt while the edited first across entry stays as written.
    e.renumber(true); // skip
    QCOMPARE(d.AcrossList.first(), QStringLiteral("1. Primo"));
    QCOMPARE(d.NumberGrid.at(1, 4), qint16(3)); // the numbers follow the grid

    // With ClueProtection set, renumber(false) leaves the clue text in place. The flag is then
    // cleared so that each following step checks one condition at a time.
    d.ClueProtection = true;
    e.renumber(false);
    QCOMPARE(d.AcrossClues.first(), QStringLiteral("Primo"));
    d.ClueProtection = false;

    // The first entry is also kept while PlayMode is 1.
    d.PlayMode = 1;
    e.renumber(false);
    QCOMPARE(d.AcrossList.first(), QStringLiteral("1. Primo"));
    d.PlayMode = 0;

    e.renumber(false); // a structural change in design mode: the clue follows its word
    QCOMPARE(d.AcrossList.first(), QStringLiteral("1. Primo"));
    // Word 1 across still starts at row 1, column 1 after the black was added, so its clue stays
    // on entry 1.
    QCOMPARE(d.AcrossClues.first(), QStringLiteral("Primo"));

    // options() is shared program state, so the flag is restored right after the call to keep the
    // change from reaching anything else.
    options().CluesFollowWords = false; // the lists start empty
    e.renumber(false);
    options().CluesFollowWords = true;
    QCOMPARE(d.AcrossList.first(), QStringLiteral("1. "));
    QCOMPARE(d.AcrossClues.first(), QString());
    // The clue list is rebuilt to the same length as the entry list, with one empty clue per
    // entry.
    QCOMPARE(d.AcrossClues.size(), d.AcrossList.size());
}

void TestNumbering::cipherNumbers()
{
    test::ProgramFolder folder;
    PuzzleDraft e(4, 4);
    // The variant is applied before any letters are written. renumber(true) then fills CipherGrid
    // from the letters.
    e.applyVariant(Variant::Cifrato);
    PuzzleDocument &d = e.doc();
    d.CellGrid.at(1, 1) = QStringLiteral("A");
    d.CellGrid.at(3, 4) = QStringLiteral("a");
    d.CellGrid.at(2, 2) = QStringLiteral("B");
    e.renumber(true);
    QVERIFY(d.CipherGrid.at(1, 1) > 0);
    // "A" and "a" share one cipher number, so letter case does not matter. A different letter gets
    // a different number, and an empty cell keeps 0.
    QCOMPARE(d.CipherGrid.at(1, 1), d.CipherGrid.at(3, 4));
    QVERIFY(d.CipherGrid.at(2, 2) != d.CipherGrid.at(1, 1));
    QCOMPARE(d.CipherGrid.at(4, 4), qint16(0));
}

void TestNumbering::protectedCluesDriftAndRealign()
{
    test::ProgramFolder folder;
    PuzzleDraft e(5, 5);
    PuzzleDocument &d = e.doc();
    // Every cell holds a letter, so there are five across words, one per row, numbered 1, 6, 7, 8
    // and 9.
    d.CellGrid = test::gridFrom({"CASAE", "ORARE", "RETTA", "TESTA", "EREDE"});
    e.renumber(false);
    // Each across clue names the row of its word.
    for (int k = 0; k < d.AcrossList.size(); ++k) {
        // GetPrimo turns each entry's number back into its start cell, and y() is that cell's row,
        // so each clue reads "riga" followed by the row.
        d.AcrossClues[k] = QStringLiteral("riga %1").arg(GetPrimo(d.NumberGrid, entryNumber(d.AcrossList[k])).y());
        // The entry text is rebuilt from the number and the clue, so AcrossList and AcrossClues
        // agree.
        d.AcrossList[k] = clueEntry(entryNumber(d.AcrossList[k]), d.AcrossClues[k]);
    }
    // A list that matches the grid shows no drift, whether protection is off or on.
    QVERIFY(clueDrifts(d, e.appearance()).isEmpty());
    d.ClueProtection = true;
    QVERIFY(clueDrifts(d, e.appearance()).isEmpty());

    // RE#TA: row 3 shrinks, a word starts at (3, 4) and every number after it moves on.
    d.CellGrid.at(3, 3) = BlackCell;
    // Numbering now gives RE in row 3 the number 7 and TA at row 3, column 4 the number 8. Row 4
    // takes 9, the down word under the black takes 10, and row 5 takes 11.
    e.renumber(false);
    QCOMPARE(d.AcrossList.size(), 5); // protected: untouched
    QString kinds;
    // Only across drifts are gathered, each written as "index:kind ".
    for (const ClueDrift &x : clueDrifts(d, e.appearance()))
        if (x.list == Direction::Across)
            kinds += QStringLiteral("%1:%2 ").arg(x.index).arg(int(x.kind));
    // Entry 2 keeps number 7, but its word shrinks from five letters to two. Entries 3 and 4 keep
    // numbers 8 and 9, which now start different cells.
    QCOMPARE(kinds, QStringLiteral("2:%1 3:%2 4:%2 ").arg(int(ClueDrift::LengthChanged)).arg(int(ClueDrift::SlotMoved)));

    // realignClues rebuilds the list for the new numbering and leaves protection on.
    realignClues(d, e.appearance());
    QVERIFY(d.ClueProtection);
    QVERIFY(clueDrifts(d, e.appearance()).isEmpty());
    // The sixth across entry is the new TA word.
    QCOMPARE(d.AcrossList.size(), 6);
    for (int k = 0; k < d.AcrossList.size(); ++k) {
        const QPoint start = GetPrimo(d.NumberGrid, entryNumber(d.AcrossList[k]));
        // The new word at column 4, row 3 has no clue yet. Every other entry must carry the "riga"
        // clue of the row where its word now starts, which shows that each clue followed its word
        // rather than its old number.
        const QString expected = start == QPoint(4, 3) ? QString() : QStringLiteral("riga %1").arg(start.y());
        QCOMPARE(d.AcrossClues[k], expected);
        QCOMPARE(entryClue(d.AcrossList[k]), expected);
    }
}

TESSARO_TEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
