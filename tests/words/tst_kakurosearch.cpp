// The Kakuro combination search: sum, length and unique modes, the filter,
// the keys, and the refused inputs.
#include "testmain.h"
#include "testutil.h"
#include "core/messages.h"
#include "core/tables.h"
#include "words/kakurosearch.h"
#include "words/search.h"

#include <QtTest>

using namespace tessaro;

// Each test gets a new program folder from init. cleanup passes an empty table to LoadKakuroTable
// before dropping the folder, because the table state lives outside the folder.
class TestKakuroSearch : public QObject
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
    void bySum();
    void byLength();
    void byLengthFiltered();
    void unique();
    void keys_data();
    void keys();
    void refused_data();
    void refused();
    void damagedTable();
};

// A bare number is a sum: every set of distinct digits 1 to 9 that adds up to it, each digit
// followed by a space.
void TestKakuroSearch::bySum()
{
    const KakuroSearchResult r = KakuroSearch(QStringLiteral("10"));
    QCOMPARE(r.outcome, KakuroSearchResult::Listed);
    // The order is by size: the pairs, then the triples, then 1+2+3+4, which is the only
    // four-digit set with sum 10.
    QCOMPARE(r.items, (QStringList{"1 9 ", "2 8 ", "3 7 ", "4 6 ", "2 3 5 ", "1 4 5 ", "1 3 6 ", "1 2 7 ", "1 2 3 4 "}));
    QCOMPARE(r.status, QStringLiteral("9  Combinazioni"));
    // 45 is the sum of all nine digits, so just one set is left. Spaces around the number are
    // ignored: 3 gives only 1+2.
    QCOMPARE(KakuroSearch(QStringLiteral("45")).items, QStringList{"1 2 3 4 5 6 7 8 9 "});
    QCOMPARE(KakuroSearch(QStringLiteral(" 3 ")).items, QStringList{"1 2 "});
}

void TestKakuroSearch::byLength()
{
    // A number followed by = is a length: every set of that many digits, each with its sum.
    const KakuroSearchResult r = KakuroSearch(QStringLiteral("2="));
    QCOMPARE(r.mode, KakuroSearchMode::Length);
    // 38 items: a header, an empty line, then the C(9,2) = 36 pairs. The header "2\9->36" gives
    // the length, the digit count and the number of sets.
    QCOMPARE(r.items.size(), 38);
    QCOMPARE(r.items.at(0), QStringLiteral("2\\9->36"));
    QCOMPARE(r.items.at(1), QString());
    QCOMPARE(r.items.at(2), QStringLiteral("1 2  =3"));
    QCOMPARE(r.items.at(3), QStringLiteral("1 3  =4"));
    QCOMPARE(r.items.last(), QStringLiteral("8 9  =17"));
    QCOMPARE(r.status, QStringLiteral("36  Combinazioni"));
    // Every combination of a length, in text order.
    QStringList combos = KakuroSearch(QStringLiteral("4 =")).items.mid(2);
    // After the header and the empty line, C(9,4) = 126 four-digit sets.
    QCOMPARE(combos.size(), 126);
    QStringList sorted = combos;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(combos, sorted);
    QCOMPARE(KakuroSearch(QStringLiteral("9=")).items.mid(2), QStringList{"1 2 3 4 5 6 7 8 9  =45"});
}

void TestKakuroSearch::byLengthFiltered()
{
    // After | come digits that every set must hold. Three-digit sets holding 1 and 5 can take any
    // of the other seven digits as the third: 7 of the C(9,3) = 84 sets. The header shows both
    // counts, and the listed sets carry no sums.
    const KakuroSearchResult r = KakuroSearch(QStringLiteral("3=|15"));
    QCOMPARE(r.items, (QStringList{" ** 3\\9->7\\84 **", "", "1 2 5 ", "1 3 5 ", "1 4 5 ", "1 5 6 ", "1 5 7 ",
                                   "1 5 8 ", "1 5 9 "}));
    QCOMPARE(r.status, QStringLiteral("7  Combinazioni"));
    // The double click's text with an empty run lists them all, with sums.
    const KakuroSearchResult all = KakuroSearch(QStringLiteral("3=|"));
    QCOMPARE(all.items.at(0), QStringLiteral("3\\9->84"));
    QCOMPARE(all.items.at(2), QStringLiteral("1 2 3  =6"));
    // Only one pair holds both 1 and 2, so the list is that one set.
    QCOMPARE(KakuroSearch(QStringLiteral("2=|12")).items, (QStringList{" ** 2\\9->1\\36 **", "", "1 2 "}));
}

void TestKakuroSearch::unique()
{
    // A number followed by ? lists only the sums that exactly one set of that length can make. For
    // pairs: 3, 4, 16 and 17. A sum such as 5 is left out because both 1+4 and 2+3 make it.
    const KakuroSearchResult r = KakuroSearch(QStringLiteral("2?"));
    QCOMPARE(r.mode, KakuroSearchMode::Unique);
    QCOMPARE(r.items, (QStringList{"3 = [ 1 2 ]", "4 = [ 1 3 ]", "16 = [ 7 9 ]", "17 = [ 8 9 ]"}));
    QCOMPARE(r.status, QStringLiteral("4  Combinazioni"));
    QCOMPARE(KakuroSearch(QStringLiteral("3 ?")).items.first(), QStringLiteral("6 = [ 1 2 3 ]"));
}

// Shift and Ctrl passed to KakuroSearch can change the mode the text alone would pick.
void TestKakuroSearch::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count");
    // Ctrl reads a bare number as a length: 3 gives the 84 three-digit sets, not the sets summing
    // to 3.
    QTest::newRow("Ctrl: a number by length") << "3" << false << true << int(KakuroSearchMode::Length) << 84;
    QTest::newRow("Shift: the unique ones") << "2" << true << false << int(KakuroSearchMode::Unique) << 4;
    // With both keys held, Shift decides: the unique mode, with 4 results for pairs.
    QTest::newRow("Shift wins over Ctrl") << "2" << true << true << int(KakuroSearchMode::Unique) << 4;
    QTest::newRow("Shift over a length text") << "2=" << true << false << int(KakuroSearchMode::Unique) << 4;
    // Ctrl makes 10 a length, and a length above 9 is refused. The mode is still reported as
    // Length.
    QTest::newRow("a sum out of the length range with Ctrl") << "10" << false << true
                                                              << int(KakuroSearchMode::Length) << -1;
}

void TestKakuroSearch::keys()
{
    QFETCH(QString, text);
    QFETCH(bool, shift);
    QFETCH(bool, ctrl);
    QFETCH(int, mode);
    QFETCH(int, count);
    const KakuroSearchResult r = KakuroSearch(text, shift, ctrl);
    QCOMPARE(int(r.mode), mode);
    // A negative count marks the rows expected to be refused.
    if (count < 0) {
        QCOMPARE(r.outcome, KakuroSearchResult::InvalidRange);
    } else {
        QCOMPARE(r.outcome, KakuroSearchResult::Listed);
        QCOMPARE(r.count, count);
    }
}

void TestKakuroSearch::refused_data()
{
    QTest::addColumn<QString>("text");
    // Among the refused texts: 46 is above the largest sum, 45. 2 is below 1+2 = 3. Lengths 1 and
    // 10 are outside 2 to 9. There is also text that is not a number, a filter with no length
    // before it, a filter without =, and a number that does not fit in an int.
    for (const char *t : {"46", "2", "0", "1=", "10=", "1?", "10?", "abc", "3x", "-5", "3.5", "=", "?", "|15", "3|15",
                          "99999999999"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

void TestKakuroSearch::refused()
{
    QFETCH(QString, text);
    const KakuroSearchResult r = KakuroSearch(text);
    QCOMPARE(r.outcome, KakuroSearchResult::InvalidRange);
    // A refused text gives no list and no status text.
    QVERIFY(r.items.isEmpty());
    QVERIFY(r.status.isEmpty());
}

void TestKakuroSearch::damagedTable()
{
    // A malformed table text makes LoadKakuroTable return false; a valid sum then finds no table
    // to use.
    QVERIFY(!LoadKakuroTable("3\t12\r\n"));
    QCOMPARE(KakuroSearch(QStringLiteral("10")).outcome, KakuroSearchResult::NoTable);
    // Input errors are still reported as such.
    QCOMPARE(KakuroSearch(QStringLiteral("46")).outcome, KakuroSearchResult::InvalidRange);
    // cerca hands Kakuro texts to the combination search.
    SearchContext c;
    c.puzzleType = Variant::Kakuro;
    // When the puzzle type is Kakuro, cerca does not search words; its outcome is Kakuro.
    QCOMPARE(cerca(QStringLiteral("3=|15"), c).outcome, SearchOutcome::Kakuro);
}

TESSARO_TEST_MAIN(TestKakuroSearch)
#include "tst_kakurosearch.moc"
