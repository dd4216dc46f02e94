// The word-search engine, its highlighter and the small typing aids, on
// real grids with seeded runs.

#include "testmain.h"
#include "testutil.h"
#include "core/cells.h"
#include "placement/typingaids.h"
#include "placement/wordsearch.h"

#include <QSet>
#include <QTest>

using namespace tessaro;
using tessaro::test::gridFrom;
using tessaro::test::gridText;

namespace {

// Forty words with at most ten letters (BICICLETTA and PIANOFORTE are the longest), so a 20 x 20
// grid has room for all of them when all eight directions are allowed.
const QStringList kWords40 = {
    "ALBERO", "AMICIZIA", "ANGURIA", "AUTUNNO", "BALCONE", "BICICLETTA", "BOSCO", "CAMPANA", "CANDELA", "CASTELLO",
    "CIELO", "COLLINA", "CUCINA", "DIVANO", "FARFALLA", "FINESTRA", "FIUME", "FORMAGGIO", "GIARDINO", "GIRASOLE",
    "INVERNO", "LAVAGNA", "LIBRO", "LUNA", "MARE", "MONTAGNA", "NUVOLA", "OMBRELLO", "PANE", "PIANOFORTE",
    "PRIMAVERA", "QUADERNO", "SCUOLA", "SEDIA", "SOLE", "STELLA", "TAVOLO", "TRENO", "VALIGIA", "VULCANO"};

// A grid with every cell set to the filler value, which counts as free for the engine.
CellLayer fillers(int rows, int cols)
{
    return CellLayer(rows, cols, FillerCell);
}

// Whether word reads from some cell in a direction the mode allows.
bool readsInMode(const CellLayer &g, const QString &word, int mode)
{
    // Rows and columns are counted from 1. Every start cell is tried with each of the eight
    // direction codes, skipping codes the mode does not allow, and the letters are compared one by
    // one along the direction's step.
    for (int r = 1; r <= g.rows(); ++r)
        for (int c = 1; c <= g.cols(); ++c)
            for (int code = 1; code <= 8; ++code) {
                if (!directionAllowed(mode, code))
                    continue;
                const DirectionStep s = directionStep(code);
                int i = 0;
                while (i < word.size() && g.value(r + i * s.row, c + i * s.col) == QString(word.at(i)))
                    ++i;
                if (i == word.size())
                    return true;
            }
    return false;
}

} // namespace

class TestWordSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Four modes times three seeds gives twelve rows, so each direction set is checked on three
    // different random layouts.
    void fittingListIsPlacedWholly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<quint64>("seed");
        for (int mode = 0; mode <= 3; ++mode)
            for (quint64 seed : {1ull, 7ull, 2024ull})
                QTest::addRow("mode %d seed %llu", mode, seed) << mode << seed;
    }
    void fittingListIsPlacedWholly()
    {
        QFETCH(int, mode);
        QFETCH(quint64, seed);
        CellLayer g(20, 20);
        g.at(5, 5) = BlackCell; // black squares stay where they are
        // Only the first value (the mode) and the last (the seed) vary between rows of this test.
        WordSearchEngine engine(g, {mode, 100, seed});
        const WordSearchResult r = engine.FillTwist(kWords40);
        // All eight directions leave room for every word; fewer may not.
        if (mode == 3)
            QCOMPARE(r.skipped, QStringList());
        // Every input word ends up either placed or skipped; none is lost or counted twice.
        QCOMPARE(r.placed.size() + r.skipped.size(), kWords40.size());
        QVERIFY(!r.stopped && !r.noCellLeft);
        QCOMPARE(g.rows(), 20);
        QCOMPARE(g.cols(), 20);
        QCOMPARE(g.at(5, 5), BlackCell);
        for (const QString &w : r.placed)
            QVERIFY2(readsInMode(g, w, mode), qPrintable(w));
        // Longest first, each followed by CR LF.
        QVERIFY(r.placedText.startsWith(QStringLiteral("BICICLETTA\r\nPIANOFORTE\r\n")));
        // The reported count of available cells equals the number of filler cells still left in
        // the grid after the run.
        QCOMPARE(r.availableCells, ContaNere(g, FillerCell));
        // The highlighter finds every placed word.
        StrokeColours colours(Qt::yellow, false);
        const HighlightReport h = HighlightWords(g, r.placedText, colours);
        QCOMPARE(h.missing, QStringList());
        QCOMPARE(h.m, 0);
        // Nothing outside the grid changed: every cell is a filler, a black
        // square or a letter of a placed word.
        for (const QString &cell : g.cells())
            QVERIFY(cell == FillerCell || cell == BlackCell || (cell.size() == 1 && cell.at(0).isUpper()));
    }

    void sameSeedSameGrid()
    {
        // a and b share seed 99, while c differs only in its seed (100), so the grid depends on
        // the seed and on nothing else that changes between runs.
        CellLayer a(15, 15), b(15, 15), c(15, 15);
        WordSearchEngine(a, {3, 100, 99}).FillTwist(kWords40.mid(0, 20));
        WordSearchEngine(b, {3, 100, 99}).FillTwist(kWords40.mid(0, 20));
        WordSearchEngine(c, {3, 100, 100}).FillTwist(kWords40.mid(0, 20));
        QCOMPARE(gridText(a), gridText(b));
        QVERIFY(gridText(a) != gridText(c));
    }

    // Mode 0 draws only codes 1 and 2, mode 1 adds 3 and 4, mode 2 adds only 5, and mode 3 draws
    // all eight codes.
    void randPosDrawsOnlyAllowedDirections_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("allowed");
        QTest::newRow("forwards") << 0 << QList<int>{1, 2};
        QTest::newRow("backwards") << 1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("diagonal") << 2 << QList<int>{1, 2, 5};
        QTest::newRow("all") << 3 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    }
    void randPosDrawsOnlyAllowedDirections()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, allowed);
        CellLayer g = fillers(9, 9);
        WordSearchEngine engine(g, {mode, 100, 5});
        // RandPos is called here outside FillTwist, so the engine's count of free cells is
        // refreshed first, as fitWord does too.
        engine.recountAvailable();
        QSet<int> seen;
        // 400 draws on an empty 9 x 9 grid. A draw with direction 0 placed nothing and is skipped.
        // For the others, both the start cell and the cell two steps on (the last letter of ABC)
        // must lie inside the grid.
        for (int i = 0; i < 400; ++i) {
            int row = 0, col = 0, dir = 0;
            engine.RandPos(row, col, dir, QStringLiteral("ABC"));
            if (dir == 0)
                continue;
            seen.insert(dir);
            const DirectionStep s = directionStep(dir);
            QVERIFY(g.inside(row, col));
            QVERIFY(g.inside(row + 2 * s.row, col + 2 * s.col));
        }
        // The set must match exactly: every allowed code was drawn at least once and no other code
        // appeared.
        QCOMPARE(seen, QSet<int>(allowed.cbegin(), allowed.cend()));
    }

    void fitWord_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("dir");
        QTest::addColumn<QStringList>("after"); // empty: refused, grid unchanged
        const QString f = FillerCell;
        const QStringList empty3 = {f + f + f, f + f + f, f + f + f};
        // Direction 1 writes left to right, so SOL from row 2, column 1 fills that whole row.
        QTest::newRow("whole row") << empty3 << "SOL" << 2 << 1 << 1 << QStringList{f + f + f, "SOL", f + f + f};
        // Direction 3 writes leftwards from column 3, so row 1 reads LOS from the left.
        QTest::newRow("whole row backwards") << empty3 << "SOL" << 1 << 3 << 3 << QStringList{"LOS", f + f + f, f + f + f};
        // Direction 4 goes up from row 3, so column 2 reads L, O, S from top to bottom.
        QTest::newRow("whole column up") << empty3 << "SOL" << 3 << 2 << 4
                                         << QStringList{f + "L" + f, f + "O" + f, f + "S" + f};
        QTest::newRow("diagonal up-right") << empty3 << "SOL" << 3 << 1 << 7
                                           << QStringList{f + f + "L", f + "O" + f, "S" + f + f};
        // The grid's O is the word's second letter at that position, so the word may cross it.
        QTest::newRow("crossing on a shared letter") << QStringList{f + "O" + f, f + f + f, f + f + f} << "SOL" << 1 << 1
                                                     << 1 << QStringList{"SOL", f + f + f, f + f + f};
        QTest::newRow("never over another letter") << QStringList{f + "A" + f, f + f + f, f + f + f} << "SOL" << 1 << 1
                                                   << 1 << QStringList();
        QTest::newRow("never over a black square") << QStringList{f + "#" + f, f + f + f, f + f + f} << "SOL" << 1 << 1
                                                   << 1 << QStringList();
        QTest::newRow("never past the edge") << empty3 << "SOLE" << 1 << 1 << 1 << QStringList();
        // Direction 6 from row 2 would need a third row above row 1.
        QTest::newRow("never past the top") << empty3 << "SOL" << 2 << 1 << 6 << QStringList();
        QTest::newRow("no direction") << empty3 << "SOL" << 1 << 1 << 0 << QStringList();
    }
    void fitWord()
    {
        QFETCH(QStringList, grid);
        QFETCH(QString, word);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, dir);
        QFETCH(QStringList, after);
        CellLayer g = gridFrom(grid);
        const CellLayer before = g;
        // Mode 3 allows every direction code, so a refusal can only come from the cells or the
        // edges.
        WordSearchEngine engine(g, {3, 100, 1});
        engine.recountAvailable();
        // The result must be true exactly when the row expects a grid. A refused fit must leave
        // every cell as it was in the copy taken before.
        QCOMPARE(engine.FitWord(word, row, col, dir), !after.isEmpty());
        QCOMPARE(gridText(g), after.isEmpty() ? gridText(before) : after);
    }

    void gridOfBlackSquaresEndsWithNothingPlaced()
    {
        // A 6 x 6 grid made only of black squares has no free cell, so both words are skipped,
        // noCellLeft is set, and all 36 black squares remain.
        CellLayer g(6, 6, BlackCell);
        WordSearchEngine engine(g, {3, 100, 3});
        const WordSearchResult r = engine.FillTwist({QStringLiteral("SOLE"), QStringLiteral("MARE")});
        QVERIFY(r.noCellLeft);
        QCOMPARE(r.placedText, QString());
        QCOMPARE(r.skipped.size(), 2);
        QCOMPARE(ContaNere(g, BlackCell), 36);
    }

    void coveredGridSkipsTheRest()
    {
        // Two words fill a 2 x 4 grid; the third finds no free cell.
        CellLayer g(2, 4);
        // Mode 0 allows only codes 1 and 2. A four-letter word cannot run down a two-row grid, so
        // AAAA and BBBB each take a whole row, which leaves 0 cells for CCC.
        WordSearchEngine engine(g, {0, 200, 11});
        const WordSearchResult r = engine.FillTwist({QStringLiteral("AAAA"), QStringLiteral("BBBB"), QStringLiteral("CCC")});
        QCOMPARE(r.availableCells, 0);
        QVERIFY(r.placed.contains(QStringLiteral("AAAA")));
        QVERIFY(r.placed.contains(QStringLiteral("BBBB")));
        QCOMPARE(r.skipped, QStringList{QStringLiteral("CCC")});
    }

    void wordLongerThanTheGridIsReportedMissing()
    {
        CellLayer g(5, 5);
        // MONTAGNA has 8 letters and the grid only 5 columns and rows, so it is skipped while LUNA
        // is placed.
        WordSearchEngine engine(g, {3, 50, 8});
        const WordSearchResult r = engine.FillTwist({QStringLiteral("LUNA"), QStringLiteral("MONTAGNA")});
        QCOMPARE(r.skipped, QStringList{QStringLiteral("MONTAGNA")});
        StrokeColours colours(Qt::yellow, false);
        // MONTAGNA is added to the placed list by hand, so the highlighter sees one word it cannot
        // find.
        const HighlightReport h = HighlightWords(g, r.placedText + QStringLiteral("MONTAGNA\r\n"), colours);
        QCOMPARE(h.missing, QStringList{QStringLiteral(" - MONTAGNA")});
        // The title carries minus the number of missing words: one missing gives [-1], and the
        // "two missing" row below gives [-2].
        QCOMPARE(h.title(), QStringLiteral("[-1]  Doppie"));
    }

    void containedWordOnTheLongerOneIsNotRecorded()
    {
        // ORO can only fall on the letters of TESORO (one free cell is
        // left): the count of free cells does not change and the word is
        // not recorded.
        CellLayer g(1, 7);
        // Mode 1 allows reading both ways. TESORO takes 6 of the 7 cells, which leaves a single
        // free cell.
        WordSearchEngine engine(g, {1, 100, 4});
        const WordSearchResult r = engine.FillTwist({QStringLiteral("TESORO"), QStringLiteral("ORO")});
        QCOMPARE(r.placed, QStringList{QStringLiteral("TESORO")});
        QCOMPARE(r.placedText, QStringLiteral("TESORO\r\n"));
    }

    // The placed hook raises the stop flag on the third placement. The run must end with exactly
    // those three words and report that it was stopped.
    void stopEndsTheRun()
    {
        std::atomic_bool stop{false};
        WordSearchHooks hooks;
        hooks.stop = &stop;
        int placed = 0;
        hooks.placed = [&](const CellLayer &, const QString &) {
            if (++placed == 3)
                stop = true;
        };
        CellLayer g(20, 20);
        const WordSearchResult r = WordSearchEngine(g, {3, 100, 6}, hooks).FillTwist(kWords40);
        QVERIFY(r.stopped);
        QCOMPARE(r.placed.size(), 3);
    }

    void highlighterReports_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("strokes");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QStringList>("ambiguous");
        QTest::addColumn<QString>("title");
        // Row 1 reads SOLE forwards and row 4 reads ELOS, which is SOLE backwards. Row 2 holds
        // ANNA; the X cells match none of the words.
        const QStringList g = {"SOLEX", "ANNAX", "XXXXX", "ELOSX"};
        // SOLE is found twice in different places, so it gets two strokes and is listed as
        // ambiguous with its count.
        QTest::newRow("found once each way") << g << "SOLE\r\n" << 2 << QStringList() << QStringList{"2  SOLE"}
                                             << "[0]  Doppie";
        // ANNA reads the same both ways over the same cells of row 2: it gets two strokes but is
        // not reported as ambiguous.
        QTest::newRow("palindrome is not doubled") << g << "ANNA\r\n" << 2 << QStringList() << QStringList()
                                                   << "[0]  Doppie";
        QTest::newRow("two missing") << g << "LUNA\r\nMARE\r\n" << 0 << QStringList{" - LUNA", " - MARE"}
                                     << QStringList() << "[-2]  Doppie";
        // Spaces inside the word and case are ignored and blank lines are dropped, so "an na" is
        // searched for as ANNA and gives the same report as the palindrome row.
        QTest::newRow("spaces and marks ignored") << g << "an na\r\n\r\n  \r\n" << 2 << QStringList() << QStringList()
                                                  << "[0]  Doppie";
        QTest::newRow("diagonal") << QStringList{"AXX", "XBX", "XXC"} << "ABC\r\n" << 1 << QStringList()
                                  << QStringList() << "[0]  Doppie";
        QTest::newRow("anti-diagonal backwards") << QStringList{"XXA", "XBX", "CXX"} << "CBA\r\n" << 1 << QStringList()
                                                 << QStringList() << "[0]  Doppie";
    }
    void highlighterReports()
    {
        QFETCH(QStringList, grid);
        QFETCH(QString, list);
        QFETCH(int, strokes);
        QFETCH(QStringList, missing);
        QFETCH(QStringList, ambiguous);
        QFETCH(QString, title);
        StrokeColours colours(Qt::yellow, true);
        const HighlightReport h = HighlightWords(gridFrom(grid), list, colours);
        QCOMPARE(int(h.strokes.size()), strokes);
        QCOMPARE(h.missing, missing);
        QCOMPARE(h.ambiguous, ambiguous);
        QCOMPARE(h.title(), title);
    }

    void strokeCoversItsCellsAndFreeLettersAreTheRest()
    {
        // Row 3 starts with a filler cell. Points are (column, row), so SOLE across row 1 covers
        // (1,1) to (4,1).
        const CellLayer g = gridFrom({"SOLE", "XAYZ", QString(FillerCell) + "BCD"});
        StrokeColours colours(Qt::yellow, false);
        const QVector<Stroke> s = FindWordInGrid(g, QStringLiteral("sole"), colours);
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.first().cells(), (QVector<QPoint>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
        const FreeLetters free = freeLetters(g, s);
        // Letters not under any stroke are read row by row and filler cells are skipped: XAYZ from
        // row 2, then BCD from row 3.
        QCOMPARE(free.letters, QStringLiteral("XAYZBCD"));
        QCOMPARE(free.cells.first(), QPoint(1, 2));
    }

    void preparedList()
    {
        QStringList skipped;
        // Entries are trimmed, put in upper case and stripped of accents and punctuation. The
        // empty entry is dropped without being reported. xy is too short, the second CASA repeats
        // an earlier word, and the 21-letter word exceeds the limit of 10; skipped entries keep
        // their original spelling.
        const QStringList words = prepareWordList(
            {"  casa ", "Città!", "", "xy", "CASA", "la casa", "supercalifragilistico", "perché"}, 10, &skipped);
        QCOMPARE(words, (QStringList{"CASA", "CITTA", "LA CASA", "PERCHE"}));
        QCOMPARE(skipped, (QStringList{"xy", "CASA", "supercalifragilistico"}));
    }

    void fillEqualAndMoveNext()
    {
        CellLayer g = gridFrom({"...", "...", "..."});
        NumberLayer cipher(3, 3, 0);
        cipher.at(1, 1) = 4;
        cipher.at(2, 3) = 4;
        cipher.at(3, 2) = 5;
        // The cells at (1,1) and (2,3) both carry number 4, so one call writes A into both.
        QVERIFY(FillEqual(g, cipher, 1, 1, QStringLiteral("A")));
        QCOMPARE(gridText(g), (QStringList{"A..", "..A", "..."}));
        // The cell at (1,2) has number 0, so nothing is written and the call returns false.
        QVERIFY(!FillEqual(g, cipher, 1, 2, QStringLiteral("B"))); // no number

        const CellLayer solution = gridFrom({"ABA", "CAD", "EFA"});
        // The letter is matched without regard to case, and the search runs along the row. The
        // next A after (1,1) in row ABA is in column 3, returned as QPoint(3, 1).
        QCOMPARE(MoveNext(solution, 1, 1, QStringLiteral("a")), QPoint(3, 1));
        // From the last cell the search goes back to the start and finds the A at (1,1).
        QCOMPARE(MoveNext(solution, 3, 3, QStringLiteral("A")), QPoint(1, 1)); // wraps
        QCOMPARE(MoveNext(solution, 1, 2, QStringLiteral("Z")), QPoint());
    }

    void suggerisciPicksAnEmptyCell()
    {
        // Digits, # and _ mark different kinds of cell here. The only points accepted are (2,2),
        // the "." cell, and (3,3), the "_" cell; a null point is also allowed.
        const CellLayer g = gridFrom({"12#", "#.3", "45_"});
        std::mt19937_64 random(3);
        for (int i = 0; i < 20; ++i) {
            const QPoint p = Suggerisci(g, random);
            QVERIFY(p == QPoint(2, 2) || p == QPoint(3, 3) || p.isNull());
        }
        std::mt19937_64 again(3);
        // A grid made only of digits offers no cell to suggest, so the result is a null point.
        QVERIFY(Suggerisci(gridFrom({"12", "34"}), again).isNull());
    }
};

TESSARO_TEST_GUILESS_MAIN(TestWordSearch)
#include "tst_wordsearch.moc"
