// The rules of the clue lists without a window: tidying a typed clue, the
// "has clues" test, storing a clue, the separator, the place of the in-place
// box, the definitions editor's entry order and word, and the pairs a
// puzzle hands to the clue database.

#include "testmain.h"
#include "testutil.h"
#include "clues/cluelists.h"
#include "clues/definitionview.h"
#include "clues/puzzleclues.h"
#include "core/appearance.h"
#include "core/gridcursor.h"
#include "puzzles/docnumbering.h"
#include "puzzles/numbering.h"

#include <QtTest>

using namespace tessaro;

// Qt Test runs each slot ending in _data first to fill a table of rows, then runs the slot of the
// same name once per row, so each pair below is one table-driven check.
class TestClueLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void normalizeDefin_data();
    void normalizeDefin();
    void filledDefin_data();
    void filledDefin();
    void storeClue_data();
    void storeClue();
    void separatorReplacedEverywhere();
    void separatorChars_data();
    void separatorChars();
    void clueBoxRect_data();
    void clueBoxRect();
    void stepDefinition_data();
    void stepDefinition();
    void headerWordAt_data();
    void headerWordAt();
    void definitionWordOfRows();
    void puzzlePairs();
};

// Rules the rows pin down: the first letter is upper-cased, accented letters included; a full stop
// is dropped only after a closing parenthesis; text is split only on the spaced separator, and
// each part is trimmed and capitalised on its own; empty parts are kept, and digits pass through
// as they are.
void TestClueLists::normalizeDefin_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    const QString sep = QString::fromUtf8(" ÷ ");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("number") << "12" << "12";
    QTest::newRow("decimal") << "3,5" << "3,5";
    // The stop follows "(5)", so it goes, and "casa" becomes "Casa".
    QTest::newRow("letter count and full stop") << "casa di campagna (5)." << "Casa di campagna (5)";
    QTest::newRow("full stop after a letter stays") << "casa." << "Casa.";
    QTest::newRow("two clues") << QString("il tetto" + sep + "la casa") << QString("Il tetto" + sep + "La casa");
    // The input is "uno  ÷   due"; splitting on " ÷ " gives "uno " and "  due", and trimming each
    // part yields "Uno ÷ Due".
    QTest::newRow("spaces around parts") << QString("uno " + sep + "  due") << QString("Uno" + sep + "Due");
    // Two separators in a row leave an empty middle part, and it is kept, so the number of parts
    // does not change.
    QTest::newRow("empty part") << QString("uno" + sep + sep + "tre") << QString("Uno" + sep + sep + "Tre");
    QTest::newRow("one letter") << "a" << "A";
    QTest::newRow("two letters") << "ab" << "Ab";
    QTest::newRow("accented first letter") << QString::fromUtf8("è bello") << QString::fromUtf8("È bello");
    // Without its spaces the sign is ordinary text, so only the very first letter is capitalised.
    QTest::newRow("separator without spaces is text") << QString::fromUtf8("uno÷due") << QString::fromUtf8("Uno÷due");
}

void TestClueLists::normalizeDefin()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(NormalizeDefin(typed, QString::fromUtf8(" ÷ ")), stored);
}

// FilledDefin is true only when some clue in either array has four or more characters after
// trimming; three characters, even padded with spaces, and arrays that are empty or missing count
// as not filled.
void TestClueLists::filledDefin_data()
{
    QTest::addColumn<QStringList>("across");
    QTest::addColumn<QStringList>("down");
    QTest::addColumn<bool>("filled");
    QTest::newRow("none") << QStringList{""} << QStringList{""} << false;
    // "Ape" has three characters and "Re" has two, so neither reaches four.
    QTest::newRow("three characters") << QStringList{"Ape", ""} << QStringList{"Re"} << false;
    QTest::newRow("three with spaces") << QStringList{"  Ape  "} << QStringList{} << false;
    QTest::newRow("four across") << QStringList{"Casa"} << QStringList{} << true;
    QTest::newRow("four down") << QStringList{""} << QStringList{"", "Tetto"} << true;
    QTest::newRow("absent arrays") << QStringList{} << QStringList{} << false;
}

void TestClueLists::filledDefin()
{
    QFETCH(QStringList, across);
    QFETCH(QStringList, down);
    QFETCH(bool, filled);
    PuzzleDocument doc;
    doc.AcrossClues = across;
    doc.DownClues = down;
    QCOMPARE(FilledDefin(doc), filled);
}

// pos is the selected row, typed is the raw input, entry is the expected list line, and changed is
// the expected report.
void TestClueLists::storeClue_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("changed");
    // The input is trimmed, the stop after "(5)" goes, and the text is capitalised and written
    // after the entry's own "11. " number.
    QTest::newRow("second entry") << 1 << "  tetto (5).  " << "11. Tetto (5)" << true;
    // A selection of -1 falls back to row 0.
    QTest::newRow("no selection writes the first") << -1 << "nuovo" << "1. Nuovo" << true;
    // The entry text is still replaced with "VECCHIO", but a difference only in letter case does
    // not set the change flag.
    QTest::newRow("case only is no change") << 0 << "VECCHIO" << "1. VECCHIO" << false;
    // Emptying keeps the number and its ". " prefix.
    QTest::newRow("emptied") << 0 << "" << "1. " << true;
    // Row 2 exists in the list but not in the two-item clue array, so storing must reach past the
    // end of the array.
    QTest::newRow("array shorter than list") << 2 << "ultimo" << "12. Ultimo" << true;
}

void TestClueLists::storeClue()
{
    QFETCH(int, pos);
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(bool, changed);
    test::ProgramFolder folder;
    PuzzleDocument doc;
    // List lines carry "number. text", while the clue array holds only the text and is one item
    // shorter.
    doc.AcrossList = {"1. Vecchio", "11. ", "12. "};
    doc.AcrossClues = {"Vecchio", ""};
    bool didChange = false;
    tessaro::storeClue(doc, Direction::Across, pos, typed, &didChange);
    // Same fallback from -1 to row 0 as storeClue uses, so the check looks at the line that was
    // written.
    const int p = std::max(0, pos);
    QCOMPARE(doc.AcrossList[p], entry);
    // The clue array must match the text part of the list line as entryClue reads it; value()
    // gives an empty string past the end.
    QCOMPARE(doc.AcrossClues.value(p), entryClue(entry));
    QCOMPARE(didChange, changed);
    // Storing edits a line in place and never adds or removes list lines.
    QCOMPARE(doc.AcrossList.size(), 3);
}

// The replacement must reach the numbered lists and the clue arrays of both directions. The second
// call returns false because no old separator is left, so the return value tells whether anything
// changed.
void TestClueLists::separatorReplacedEverywhere()
{
    PuzzleDocument doc;
    const QString oldSep = QString::fromUtf8(" ÷ ");
    doc.AcrossList = {QString("1. Uno" + oldSep + "Due"), "2. Tre"};
    doc.DownList = {QString("1. A" + oldSep + "B" + oldSep + "C")};
    doc.AcrossClues = {QString("Uno" + oldSep + "Due"), "Tre"};
    doc.DownClues = {QString("A" + oldSep + "B" + oldSep + "C")};
    QVERIFY(replaceClueSeparator(doc, oldSep, " / "));
    QCOMPARE(doc.AcrossList, QStringList({"1. Uno / Due", "2. Tre"}));
    QCOMPARE(doc.DownList, QStringList({"1. A / B / C"}));
    QCOMPARE(doc.AcrossClues, QStringList({"Uno / Due", "Tre"}));
    QCOMPARE(doc.DownClues, QStringList({"A / B / C"}));
    QVERIFY(!replaceClueSeparator(doc, oldSep, " / "));
}

// Punctuation signs, including the two non-ASCII ones, count as separator characters; letters
// (accented too), digits and space do not.
void TestClueLists::separatorChars_data()
{
    QTest::addColumn<QString>("ch");
    QTest::addColumn<bool>("taken");
    QTest::newRow("slash") << "/" << true;
    QTest::newRow("dash") << "-" << true;
    QTest::newRow("semicolon") << ";" << true;
    QTest::newRow("tilde") << "~" << true;
    QTest::newRow("division sign") << QString(QChar(247)) << true;
    QTest::newRow("inverted question mark") << QString(QChar(191)) << true;
    QTest::newRow("letter") << "a" << false;
    QTest::newRow("digit") << "7" << false;
    QTest::newRow("space") << " " << false;
    QTest::newRow("a with grave") << QString(QChar(224)) << false;
}

void TestClueLists::separatorChars()
{
    QFETCH(QString, ch);
    QFETCH(bool, taken);
    QCOMPARE(isSeparatorChar(ch.at(0)), taken);
}

void TestClueLists::clueBoxRect_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("firstVisible");
    QTest::addColumn<int>("count");
    QTest::addColumn<QRect>("box");
    // A list at (10, 20), 200 x 104: (104 - 4) / 20 = 5 rows fit.
    QTest::newRow("first row, no scroll bar") << 0 << 0 << 5 << QRect(10 + 2 + 30, 22, 200 - 4 - 30, 20);
    QTest::newRow("third row") << 2 << 0 << 5 << QRect(42, 22 + 40, 166, 20);
    // Row 7 shown from row 5 sits 2 rows down, at y 62; 9 entries exceed the 5 that fit, so the
    // 16-pixel bar is taken off the width: 166 - 16 = 150.
    QTest::newRow("scrolled, with scroll bar") << 7 << 5 << 9 << QRect(42, 22 + 40, 166 - 16, 20);
}

void TestClueLists::clueBoxRect()
{
    QFETCH(int, selected);
    QFETCH(int, firstVisible);
    QFETCH(int, count);
    QFETCH(QRect, box);
    ClueBoxPlace p;
    p.list = QRect(10, 20, 200, 104);
    p.numberWidth = 30;
    p.itemHeight = 20;
    p.selected = selected;
    p.firstVisible = firstVisible;
    p.count = count;
    p.scrollBarWidth = 16;
    QCOMPARE(tessaro::clueBoxRect(p), box);
    // A y of 45 lies in the row that starts at 40, with rows 20 high, so it is the third visible
    // row: firstVisible + 2.
    QCOMPARE(entryAtY(firstVisible, 45, 20), firstVisible + 2);
}

// Stepping runs through every across entry, then every down entry, and wraps at both ends in
// either direction. With no down entries, forward from the last across entry wraps to the first
// across entry.
void TestClueLists::stepDefinition_data()
{
    QTest::addColumn<int>("downCount");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("toList");
    QTest::addColumn<int>("toPos");
    QTest::newRow("next across") << 2 << 0 << 0 << true << 0 << 1;
    QTest::newRow("last across to first down") << 2 << 0 << 2 << true << 1 << 0;
    QTest::newRow("last down to first across") << 2 << 1 << 1 << true << 0 << 0;
    QTest::newRow("first across back to last down") << 2 << 0 << 0 << false << 1 << 1;
    QTest::newRow("first down back to last across") << 2 << 1 << 0 << false << 0 << 2;
    QTest::newRow("no down list wraps across") << 0 << 0 << 2 << true << 0 << 0;
}

void TestClueLists::stepDefinition()
{
    QFETCH(int, downCount);
    QFETCH(int, list);
    QFETCH(int, pos);
    QFETCH(bool, forward);
    QFETCH(int, toList);
    QFETCH(int, toPos);
    PuzzleDocument doc;
    doc.AcrossList = {"1. ", "3. ", "5. "};
    for (int i = 0; i < downCount; ++i)
        doc.DownList << clueEntry(i + 1);
    // List 0 stands for across and 1 for down, as the rows use them.
    Direction dir = directionOfList(list);
    // stepDefinition rewrites dir and pos in place; it returns true for every row here.
    QVERIFY(tessaro::stepDefinition(doc, dir, pos, forward));
    QCOMPARE(listIndex(dir), toList);
    QCOMPARE(pos, toPos);
}

// The header holds words joined by the spaced separator; the word is the one around character
// index at.
void TestClueLists::headerWordAt_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("word");
    const QString sep = QString::fromUtf8(" ÷ ");
    QTest::newRow("single word") << "CASA" << 2 << "CASA";
    QTest::newRow("first of two") << QString("CASA" + sep + "TE??O") << 1 << "CASA";
    QTest::newRow("second of two") << QString("CASA" + sep + "TE??O") << 9 << "TE??O";
    QTest::newRow("on the separator") << QString("CASA" + sep + "TETTO") << 5 << "";
}

void TestClueLists::headerWordAt()
{
    QFETCH(QString, header);
    QFETCH(int, at);
    QFETCH(QString, word);
    QCOMPARE(tessaro::headerWordAt(header, at, QString::fromUtf8(" ÷ ")), word);
}

// GridCursor takes the column, then the row: {3, 0} is 'C' in row 0. '#' ends a slot, and an empty
// '.' cell appears as '?'.
void TestClueLists::definitionWordOfRows()
{
    test::ProgramFolder folder;
    PuzzleDocument doc;
    GridCursor cursor;
    doc.RowCount = 3;
    doc.ColCount = 6;
    doc.CellGrid = test::gridFrom({"AB#C.E", "......", "X#YZ#W"});
    doc.PuzzleType = Variant::SenzaSchema;
    cursor = GridCursor{3, 0, Direction::Across};
    // In SenzaSchema the whole row is given, with its slots of two or more cells joined by the
    // separator; row 2 has the one-cell slots X and W, so only YZ is left.
    QCOMPARE(definitionWord(doc, cursor), QString::fromUtf8("AB ÷ C?E"));
    cursor = GridCursor{3, 2, Direction::Across};
    QCOMPARE(definitionWord(doc, cursor), QString("YZ"));
    cursor = GridCursor{0, 1, Direction::Down};
    // Column 0 going down is A, empty, X, so the result is "A?X".
    QCOMPARE(definitionWord(doc, cursor), QString("A?X"));
    doc.PuzzleType = Variant::Classico;
    cursor = GridCursor{4, 0, Direction::Across};
    // In Classico only the slot under the cursor is given; column 4 is the empty cell of C.E.
    QCOMPARE(definitionWord(doc, cursor), QString("C?E"));
}

void TestClueLists::puzzlePairs()
{
    test::ProgramFolder folder;
    PuzzleDocument doc;
    doc.RowCount = 3;
    doc.ColCount = 4;
    doc.CellGrid = test::gridFrom({"CASA", "A#.E", "RE#T"});
    // numberDocument builds the numbered lists from the grid before any clue is set.
    numberDocument(doc, Appearance(), false);
    // Across: 1 CASA, 4 ?E, 5 RE; down: 1 CAR, 2 S?, 3 AET.
    QCOMPARE(doc.AcrossList, QStringList({"1. ", "4. ", "5. "}));
    QCOMPARE(doc.DownList, QStringList({"1. ", "2. ", "3. "}));
    // The padded clue comes back trimmed in the pair. "Incompleta" belongs to ?E, down 2 is S?,
    // and down 3 has no clue, so none of these three gives a pair.
    doc.AcrossClues = {" Abitazione ", "Incompleta", "Sovrano"};
    doc.DownClues = {"Automobile", "Mezza", ""};
    QStringList got;
    for (const CluePair &p : collectPuzzleClues(doc))
        got << p.word + QLatin1Char('=') + p.clue;
    // Slots with an empty cell and entries without a clue give no pair.
    QCOMPARE(got, QStringList({"CASA=Abitazione", "RE=Sovrano", "CAR=Automobile"}));
}

TESSARO_TEST_MAIN(TestClueLists)
#include "tst_cluelists.moc"
