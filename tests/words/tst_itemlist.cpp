// The item list rules: typed words, imports, the random draw, tidying, and
// the grid's words grouped by length.
#include "testmain.h"
#include "testutil.h"
#include "puzzles/gridwords.h"
#include "words/dictionary.h"
#include "words/itemlist.h"
#include "words/randomrange.h"

#include <QSet>
#include <QtTest>

using namespace tessaro;

// Tests the item-list helpers directly, with no files or program folder: typed words, text import,
// phrase splitting, tidying, length limits, the random draw and grid words.
class TestItemList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void randomInRangeVisitsEveryValueOnce_data();
    void randomInRangeVisitsEveryValueOnce();
    void typedWords();
    void importFromText();
    void importWithSpaces();
    void tidyReportsAmbiguousWords();
    void lengthControl();
    void gridWordsAndGroups();
};

// Ranges of several sizes, from 10 values up to 30000.
void TestItemList::randomInRangeVisitsEveryValueOnce_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("1..10") << 1 << 10;
    QTest::newRow("multiple of 4") << 0 << 23;
    QTest::newRow("prime size") << 5 << 17;
    QTest::newRow("large") << 100 << 30099;
}

// Draws exactly high - low + 1 values, one per value in the range, and requires them all to
// differ. Over 1..10, ten draws must give each of 1 to 10 once, so next() must not repeat within
// one pass over the range.
void TestItemList::randomInRangeVisitsEveryValueOnce()
{
    QFETCH(int, low);
    QFETCH(int, high);
    RandomInRange r;
    QSet<int> seen;
    for (int i = low; i <= high; ++i) {
        const int v = r.next(low, high);
        QVERIFY(v >= low && v <= high);
        seen.insert(v);
    }
    QCOMPARE(seen.size(), high - low + 1);
}

void TestItemList::typedWords()
{
    // The list is kept sorted and in capitals; the third argument of addTypedItem, 10, is the
    // longest word allowed.
    QStringList items{QStringLiteral("CASALE"), QStringLiteral("TORTA")};
    QString text;
    // A typed word is compared after capitalising. casa is taken as already present because CASALE
    // holds CASA, so index 0 is returned and nothing is added.
    TypedWordResult r = addTypedItem(items, QStringLiteral("casa"), 10, false, text);
    QCOMPARE(r.kind, TypedWordResult::Duplicate); // CASALE holds CASA: selected, not added
    QCOMPARE(r.index, 0);
    QCOMPARE(items.size(), 2);
    // Spaces around the word are trimmed. MARE goes between CASALE and TORTA to keep the order,
    // and a "MARE\r\n" line is added to `text`.
    r = addTypedItem(items, QStringLiteral(" mare "), 10, false, text);
    QCOMPARE(r.kind, TypedWordResult::Added);
    QCOMPARE(items, QStringList({"CASALE", "MARE", "TORTA"}));
    QVERIFY(text.contains(QStringLiteral("MARE\r\n")));
    // A two-letter word is refused, and so is a 26-letter word, which is longer than the limit of
    // 10.
    QCOMPARE(addTypedItem(items, QStringLiteral("re"), 10, false, text).kind, TypedWordResult::Refused);
    QCOMPARE(addTypedItem(items, QStringLiteral("precipitevolissimevolmente"), 10, false, text).kind,
             TypedWordResult::Refused);
    QString protectedText;
    // With the fourth argument true, the word is still added, but `text` gets nothing.
    QCOMPARE(addTypedItem(items, QStringLiteral("ORSO"), 10, true, protectedText).kind, TypedWordResult::Added);
    QVERIFY(protectedText.isEmpty());
}

void TestItemList::importFromText()
{
    // 50 distinct words of 5 to 8 letters, with noise around them.
    QStringList words;
    // Lengths cycle from 5 to 8. Letters step by 3 from a start that moves by 7, so word 0 is
    // "adgjm".
    for (int i = 0; i < 50; ++i) {
        QString w;
        const int len = 5 + i % 4;
        for (int k = 0; k < len; ++k)
            w += QChar(u'a' + (i * 7 + k * 3) % 26);
        words << w;
    }
    // The noise after the list gives a word too short (ab), digits, an apostrophe form, and a
    // repeat of the first word, which must not be counted twice: 50 words result.
    const QString text = words.join(QStringLiteral(", ")) + QStringLiteral(" ab 12 l'x ") + words.first();
    ItemRange range;
    range.count = 100;
    range.minLen = 5;
    range.maxLen = 8;
    const QStringList all = importItemsFromText(text, range);
    QCOMPARE(all.size(), 50);
    for (int i = 1; i < all.size(); ++i)
        QVERIFY(all[i - 1].size() >= all[i].size()); // longest first
    QCOMPARE(all.first(), all.first().toUpper());
    // With count 10, ten distinct words are picked from the fifty.
    range.count = 10;
    const QStringList some = importItemsFromText(text, range);
    QCOMPARE(some.size(), 10);
    QCOMPARE(QSet<QString>(some.begin(), some.end()).size(), 10);
    // A text without a final line break keeps its last word.
    range.count = 100;
    range.minLen = 3;
    QVERIFY(importItemsFromText(QStringLiteral("uno\r\ndue\r\ntre"), range).contains(QStringLiteral("TRE")));
}

void TestItemList::importWithSpaces()
{
    // SplitPhrases(text, 4, 8) joins "la" to the next word, giving "la casa" (7 characters), and
    // keeps "sul" and "lago" as separate entries.
    QCOMPARE(SplitPhrases({QStringLiteral("la casa sul lago")}, 4, 8), QStringList({"la casa", "sul", "lago"}));
    ItemRange range;
    range.count = 100;
    range.minLen = 4;
    range.maxLen = 8;
    range.allowSpaces = true;
    // With spaces allowed, the import keeps LA CASA and LAGO; SUL is dropped for having fewer than
    // 4 letters, and the longer entry comes first.
    QCOMPARE(importItemsFromText(QStringLiteral("la casa sul lago"), range), QStringList({"LA CASA", "LAGO"}));
}

void TestItemList::tidyReportsAmbiguousWords()
{
    QString report;
    // The input has an empty line, a tab inside "ORO\tX", and a repeated ORO.
    const QString tidy = tidyWordList(QStringLiteral("TESORO\r\n\r\nORO\tX\r\nORO\r\nMARE\r\n"), &report);
    // The report gives one line per pair, "short  ~  long": ORO is found inside TESORO and inside
    // OROX, the word the tab line makes.
    QCOMPARE(report, QStringLiteral("ORO  ~  TESORO\r\nORO  ~  OROX\r\n"));
    // The tidied text keeps only MARE and ORO, one each, sorted, with CRLF endings; the empty line
    // and the longer words of the report are gone.
    QCOMPARE(tidy, QStringLiteral("MARE\r\nORO\r\n"));
}

void TestItemList::lengthControl()
{
    QStringList items{QStringLiteral("CORTO"), QStringLiteral("LUNGHISSIMO"), QStringLiteral("MEDIO")};
    // LenListControl returns how many entries it removed: LUNGHISSIMO has 11 letters, above 8.
    QCOMPARE(LenListControl(items, 8), 1);
    QCOMPARE(items, QStringList({"CORTO", "MEDIO"}));
    QStringList withTab{QStringLiteral("\tLUNGHISSIMO"), QStringLiteral("LUNGHISSIMO")};
    QCOMPARE(LenListControl(withTab, 8), 1); // stops at the first entry holding a tab
    QCOMPARE(withTab.size(), 1);
}

void TestItemList::gridWordsAndGroups()
{
    // Three rows of five cells: # is a black cell and . an empty one.
    const CellLayer g = test::gridFrom({"CASA#", "A#.R#", "SOLE~"});
    // A one-letter run between blacks is never collected; incomplete runs only with statistics.
    QCOMPARE(gridWords(g, false), QStringList({"CASA", "SOLE", "CAS", "ARE"}));
    // With statistics on, incomplete runs are kept with a space for each empty cell: " R" across
    // in row 2, and "S L" down in column 3.
    QCOMPARE(gridWords(g, true), QStringList({"CASA", " R", "SOLE", "CAS", "S L", "ARE"}));
    // Grouping gives a "N lettere" header for each length, shortest first, with the words under it
    // after a tab; an empty cell becomes ?.
    QCOMPARE(groupWordsByLength(gridWords(g, true)),
             QStringList({"2 lettere", "\t?R", "3 lettere", "\tARE", "\tCAS", "\tS?L", "4 lettere", "\tCASA", "\tSOLE"}));
    GridRun run;
    QVERIFY(findWordInGrid(g, QStringLiteral("sole"), &run));
    // Positions count from 1: SOLE starts in the first cell of the third row.
    QCOMPARE(run.row, 3);
    QCOMPARE(run.col, 1);
    QCOMPARE(run.dir, Direction::Across);
    // A ? in the word looked for matches any letter, so a?e finds ARE, going down in column 4.
    QVERIFY(findWordInGrid(g, QStringLiteral("a?e"), &run));
    QCOMPARE(run.dir, Direction::Down);
    QCOMPARE(run.col, 4);
    QVERIFY(!findWordInGrid(g, QStringLiteral("mare"), &run));
}

TESSARO_TEST_GUILESS_MAIN(TestItemList)
#include "tst_itemlist.moc"
