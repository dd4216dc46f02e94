// The figures of the statistics window on small grids.
#include "testmain.h"
#include "testutil.h"
#include "puzzles/puzzledraft.h"
#include "puzzles/numbering.h"
#include "puzzles/statistics.h"

#include <QRegularExpression>
#include <QtTest>

using namespace tessaro;

namespace {
// Builds a draft sized from the rows, with columns passed first, and sets the variant. It then
// puts the grid in and renumbers, so the clue lists and numbers match the grid before
// computeStatistics reads them.
PuzzleDraft load(const QStringList &rows, Variant type = Variant::Classico)
{
    const CellLayer g = test::gridFrom(rows);
    PuzzleDraft e(g.cols(), g.rows());
    e.applyVariant(type);
    e.doc().CellGrid = g;
    e.renumber(false);
    return e;
}

QString value(const PuzzleStatistics &s, const QString &caption, const QLocale &locale = QLocale::c())
{
    for (const StatisticsLine &l : generalLines(s, locale))
        if (l.caption == caption)
            return l.value;
    return QStringLiteral("<none>");
}
} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so that init and cleanup can give each test function its own folder, made
    // before the function runs and destroyed after it.
    std::unique_ptr<test::ProgramFolder> folder_;

private Q_SLOTS:
    void init() { folder_ = std::make_unique<test::ProgramFolder>(); }
    void cleanup() { folder_.reset(); }
    void emptyGrid_data();
    void emptyGrid();
    void unusedLetters();
    void readings_data();
    void readings();
    void words();
    void cluesToWrite();
    void frequencies();
    void syllables();
};

void TestStatistics::emptyGrid_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("percent");
    QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy) << "0,00%";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "0.00%";
}

void TestStatistics::emptyGrid()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, percent);
    // Ten rows of ten empty cells give 100 empties and ten across plus ten down slots, 20 in all.
    // Each of them still needs a clue and each is incomplete.
    PuzzleDraft e = load(QStringList(10, QStringLiteral("..........")));
    const PuzzleStatistics s = computeStatistics(e.doc());
    QCOMPARE(s.blacks, 0);
    QCOMPARE(s.letters, 0);
    QCOMPARE(s.empties, 100);
    QCOMPARE(value(s, "% caselle nere", locale), percent);
    QCOMPARE(value(s, "Vuote", locale), QStringLiteral("100"));
    QCOMPARE(s.across, 10);
    QCOMPARE(s.down, 10);
    QCOMPARE(value(s, "Totali", locale), QStringLiteral("20"));
    QCOMPARE(s.cluesToWrite, 20);
    QCOMPARE(s.incomplete, 20); // every slot has an empty cell
    QCOMPARE(s.repeated, 0);    // an empty slot is not a word
    // The twenty empty slots all read as the same ten "?" and are listed once.
    QCOMPARE(s.words, QStringList{"??????????"});
    QCOMPARE(s.unusedLetters, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));

    // A quarter of black squares, with the locale's separator.
    e = load({"#.#.", "....", "#.#.", "...."});
    // Four blacks out of sixteen cells make 25%, printed with the locale's decimal separator, so
    // the expected text is the earlier one with 0 turned into 25.
    QCOMPARE(value(computeStatistics(e.doc()), "% caselle nere", locale), percent.replace("0,00", "25,00").replace("0.00", "25.00"));
}

void TestStatistics::unusedLetters()
{
    // The four rows hold 27 letters, one black and four empty cells, and the lower-case abc count
    // as A, B and C.
    PuzzleDraft e = load({"ABCDEFGH", "IJKLMNOP", "RSTUVWXY", "abc#...."});
    const PuzzleStatistics s = computeStatistics(e.doc());
    QCOMPARE(s.unusedLetters, QStringLiteral("QZ")); // "abc" uses A, B and C again
    // Index 0 of letterCounts is A, which appears once in upper case and once in lower case, so
    // its count is 2.
    QCOMPARE(s.letterCounts[0], 2);
    QCOMPARE(s.letters, 27);
    QCOMPARE(s.blacks, 1);
    QCOMPARE(s.empties, 4);
    QCOMPARE(value(s, "Lettere non usate"), QStringLiteral("QZ"));
}

// Readings that an empty or mixed-case grid used to get wrong.
void TestStatistics::readings_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("incomplete");
    QTest::addColumn<int>("repeated");
    QTest::addColumn<QString>("unused");
    const QString all = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // casa and CASA are one word for the repeat count, which gives 1 repetition. The blacks
    // between them leave no down words.
    QTest::newRow("lower-case casa, upper-case CASA")
        << QStringList{"casa", "####", "CASA"} << 0 << 1 << QString(all).remove(QRegularExpression("[ACS]"));
    // The lower-case x, y and z remove X, Y and Z from the unused letters.
    QTest::newRow("letters used only in lower case") << QStringList{"xyz#", "####"} << 0 << 0
                                                     << QString(all).remove(QRegularExpression("[XYZ]"));
    // Slots with an empty cell are counted as incomplete and are not compared, so two alike ones
    // repeat nothing.
    QTest::newRow("two alike incomplete slots repeat nothing")
        << QStringList{"CA.A", "####", "CA.A"} << 2 << 0 << QString(all).remove(QRegularExpression("[AC]"));
    // The two complete RE slots make one repetition, and R. and .. are the two incomplete slots.
    QTest::newRow("one complete repeated, one incomplete")
        << QStringList{"RE#RE", "#####", "R.#.."} << 2 << 1 << QString(all).remove(QRegularExpression("[ER]"));
}

void TestStatistics::readings()
{
    QFETCH(QStringList, rows);
    QFETCH(int, incomplete);
    QFETCH(int, repeated);
    QFETCH(QString, unused);
    PuzzleDraft e = load(rows);
    const PuzzleStatistics s = computeStatistics(e.doc());
    QCOMPARE(s.incomplete, incomplete);
    QCOMPARE(s.repeated, repeated);
    QCOMPARE(s.unusedLetters, unused);
}

void TestStatistics::words()
{
    // Across gives casa twice and re twice, while the down runs give cr, ae and ar. Each word is
    // listed once, in lower case and sorted.
    PuzzleDraft e = load({"CASA#", "#####", "casa#", "RE#RE"});
    const PuzzleStatistics s = computeStatistics(e.doc());
    // CASA and casa are one word and one repetition, RE twice another.
    QCOMPARE(s.words, (QStringList{"ae", "ar", "casa", "cr", "re"}));
    QCOMPARE(s.repeated, 2);
    // twoLetter counts distinct words: ae, ar, cr and re make 4, although five slots have two
    // letters.
    QCOMPARE(s.twoLetter, 4);
    // The mean runs over distinct words: (2 + 2 + 4 + 2 + 2) / 5 = 2.4.
    QCOMPARE(s.meanLength, 2.4);
    QCOMPARE(s.incomplete, 0);
    QCOMPARE(value(s, "Media parole", QLocale(QLocale::Italian)), QStringLiteral("2,4"));
    QCOMPARE(value(s, "Parole ripetute"), QStringLiteral("2"));
    const QList<StatisticsLine> lines = generalLines(s);
    // With repetitions present, the repeated-words line carries the alert flag.
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                        [](const StatisticsLine &l) { return l.caption == QLatin1String("Parole ripetute") && l.alert; }));

    // An empty cell makes a word incomplete, shown with "?".
    e = load({"CA.A", "####", "RE.."});
    const PuzzleStatistics t = computeStatistics(e.doc());
    // Incomplete words still appear in the list, in lower case with "?" for each empty cell.
    QCOMPARE(t.words, (QStringList{"ca?a", "re??"}));
    QCOMPARE(t.incomplete, 2);
    QCOMPARE(t.repeated, 0);
}

void TestStatistics::cluesToWrite()
{
    PuzzleDraft e = load({"CASA", "A#LE", "SALE"});
    PuzzleDocument &d = e.doc();
    QVERIFY(d.AcrossList.size() >= 3);
    // Of the first three across entries, one is left empty. A one-letter clue counts as written,
    // so two fewer clues remain to be written.
    d.AcrossList[0] = clueEntry(entryNumber(d.AcrossList[0]), QStringLiteral("Dimora"));
    d.AcrossList[1] = clueEntry(entryNumber(d.AcrossList[1]), QString()); // still to write
    d.AcrossList[2] = clueEntry(entryNumber(d.AcrossList[2]), QStringLiteral("a"));
    const int entries = int(d.AcrossList.size() + d.DownList.size());
    QCOMPARE(computeStatistics(d).cluesToWrite, entries - 2);
}

void TestStatistics::frequencies()
{
    PuzzleDraft e = load({"CASA#", "A#LE#", "SALE#"});
    const PuzzleStatistics s = computeStatistics(e.doc());
    // CASA, LE, SALE across; CAS, SLL, AEE down.
    QCOMPARE(s.lengths, (QMap<int, int>{{2, 1}, {3, 3}, {4, 2}}));
    const QStringList n = frequencyLines(s, false, QLocale::c());
    QVERIFY(!n.isEmpty());
    QCOMPARE(n.first(), QStringLiteral("2 lettere =\t%1").arg(s.lengths.value(2)));
    // frequencyLineLength reads the length back from the start of a line.
    QCOMPARE(frequencyLineLength(n.first()), 2);
    const QStringList p = frequencyLines(s, true, QLocale(QLocale::Italian));
    QCOMPARE(p.size(), n.size());
    // In percent form each count is divided by s.total and printed with two decimals in the given
    // locale.
    QCOMPARE(p.first(), QStringLiteral("2 lettere =\t%1%").arg(QLocale(QLocale::Italian).toString(100.0 * s.lengths.value(2) / s.total, 'f', 2)));

    // Without clue lists the percentages are of the words.
    e = load({"CASA", "ALE.", "SE..", "A..."}, Variant::Kakuro);
    // Kakuro has no clue lists, so total is 0, and no line may show nan or inf.
    const PuzzleStatistics k = computeStatistics(e.doc());
    QCOMPARE(k.total, 0);
    for (const QString &line : frequencyLines(k, true, QLocale::c()))
        QVERIFY2(!line.contains(QLatin1String("nan")) && !line.contains(QLatin1String("inf")), qPrintable(line));
}

void TestStatistics::syllables()
{
    PuzzleDraft e = load({"CA", "SA"}, Variant::Sillabico);
    // The syllable QUA goes into a single cell.
    e.doc().CellGrid.at(1, 1) = QStringLiteral("QUA");
    const PuzzleStatistics s = computeStatistics(e.doc());
    QVERIFY(s.syllabic);
    // letters counts cells, so QUA, A, S and A make 4.
    QCOMPARE(s.letters, 4);
    QCOMPARE(generalLines(s).at(4).caption, Msg(1081));
    // The letters inside a syllable count as used.
    QVERIFY(!s.unusedLetters.contains(QLatin1Char('Q')));
    QVERIFY(!s.unusedLetters.contains(QLatin1Char('U')));
}

TESSARO_TEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
