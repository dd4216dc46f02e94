// The text primitives of the printed page on a fixed font: bold clue
// numbers, justified paragraphs, wrapped columns, the joined clue text and
// the word-list columns.
#include "testmain.h"
#include "testutil.h"
#include "print/printcanvas.h"
#include "print/printtext.h"

#include <QtTest>

using namespace tessaro;

namespace {

// A page of 210 by 297 whose printable rectangle starts at (5, 5) and is 200 wide and 287 high;
// the page-break test checks positions against these numbers.
PageGeometry a4()
{
    PageGeometry g;
    g.paper = QSizeF(210, 297);
    g.printable = QRectF(5, 5, 200, 287);
    return g;
}

// Built through PrintCanvas::printFont, so the tests measure with the same font the canvas prints
// with: DejaVu Sans at 10, not bold, not italic, colour 0.
QFont fixedFont()
{
    return PrintCanvas::printFont(FontSetting{QStringLiteral("DejaVu Sans"), 10, false, false, 0});
}

// One text item taken from the finished pages, with the boldness of its font and its zero-based
// page index.
struct Printed
{
    QString text;
    QPointF pos;
    bool bold;
    int page;
};

// Walks every page in order and keeps only Text items, looking up boldness in pages.fonts by the
// item's font index; items of any other kind are dropped.
QList<Printed> printed(const PrintPages &pages)
{
    QList<Printed> out;
    for (int n = 0; n < pages.count(); ++n)
        for (const PageItem &it : pages.pages[n])
            if (it.kind == PageItem::Text)
                out << Printed{it.text, it.pos, pages.fonts[it.font].bold(), n};
    return out;
}

// The lines of printed text, top to bottom, words joined by one space.
QStringList lines(const QList<Printed> &items)
{
    // Rows are keyed by page, then by y rounded to hundredths, so float noise on one baseline
    // joins one row (29.999 and 30.001 both give 3000); QMap's key order yields pages first, then
    // top to bottom.
    QMap<QPair<int, int>, QList<Printed>> rows;
    for (const Printed &p : items)
        rows[{p.page, int(std::lround(p.pos.y() * 100))}] << p;
    QStringList out;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        QList<Printed> row = it.value();
        // Within a row the words are read left to right by x, whatever order the canvas stored
        // them in.
        std::sort(row.begin(), row.end(), [](const Printed &a, const Printed &b) { return a.pos.x() < b.pos.x(); });
        QString line;
        for (const Printed &p : row)
            line += p.text + QLatin1Char(' ');
        // simplified() drops the trailing space and collapses the doubled spaces left by tokens
        // that carry their own, such as " Casa - ".
        out << line.simplified();
    }
    return out;
}

} // namespace

class TestPrintText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitBoldNumbers_data();
    void splitBoldNumbers();
    void printTextBoldNumbers();
    void justify_data();
    void justify();
    void justifyRunsOntoNextPage();
    void wrap_data();
    void wrap();
    void joinClueEntries_data();
    void joinClueEntries();
    void listColumns();
};

void TestPrintText::splitBoldNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");
    // A number followed by a stop becomes its own token, and the text around it keeps its spaces,
    // so joining the tokens gives back the input.
    QTest::newRow("two clues") << "1. Casa - 12. Sole -" << QStringList{"1.", " Casa - ", "12.", " Sole -"};
    // Without a stop the digits are not split off.
    QTest::newRow("a number without a stop stays in its text") << "vale 10 euro" << QStringList{"vale 10 euro"};
    // Digits glued to letters are still split off when a stop follows.
    QTest::newRow("number inside a word") << "abc12. x" << QStringList{"abc", "12.", " x"};
    // Empty input gives an empty list, not a list holding one empty string.
    QTest::newRow("no text") << "" << QStringList{};
}

void TestPrintText::splitBoldNumbers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QCOMPARE(SplitBoldNumbers(text), tokens);
    // Round trip: splitting neither loses nor adds characters.
    QCOMPARE(SplitBoldNumbers(text).join(QString()), text);
}

void TestPrintText::printTextBoldNumbers()
{
    PrintCanvas c(a4(), true);
    c.setFont(fixedFont());
    // The text starts at x 10, y 20.
    const TextEnd end = PrintText(c, 10, 20, QStringLiteral("3. Vale 10 euro - 0. zero"));
    const QList<Printed> items = printed(c.take());
    QStringList bold, plain;
    for (const Printed &p : items)
        (p.bold ? bold : plain) << p.text;
    // Only "3." comes out bold: "10" has no stop, and "0." is expected among the plain text, so a
    // digit followed by a stop is not enough on its own.
    QCOMPARE(bold, QStringList{"3."});
    QVERIFY(plain.join(QString()).contains(QLatin1String("Vale 10 euro")));
    QVERIFY(plain.join(QString()).contains(QLatin1String("0.")));
    // The text fits on one line, so the returned end lies one line height below the start, and its
    // x has moved right past 10.
    QCOMPARE(end.y, 20 + PrintCanvas::measureHeight(fixedFont()));
    QVERIFY(end.x > 10);
}

void TestPrintText::justify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    // At a width of 150 the three short words fit on a single line, which is also the last line
    // and so stays left-aligned.
    QTest::newRow("fits one line: left-aligned") << "uno due tre" << 150.0;
    // At a width of 70 only two of the long words fit per line, so every line but the last is
    // stretched.
    QTest::newRow("two words per line") << "primaparola secondaparola terzaparola quartaparola" << 70.0;
    // A long paragraph at a width of 60 exercises the bold numbers and the rules for breaking at
    // numbers and dashes.
    QTest::newRow("long paragraph") << QString("1. Capitale d'Italia - 2. Fiume di Firenze - 3. Lo e' il sole - "
                                               "4. Si beve al mattino - 5. Vale 10 euro - 6. Nota musicale -")
                                    << 60.0;
}

void TestPrintText::justify()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    PrintCanvas c(a4(), true);
    c.setFont(fixedFont());
    TextColumn col;
    col.x1 = 20;
    col.x2 = 20 + width;
    col.y = 30;
    col.lineHeight = c.height();
    // JustifyText returns the y of its last line; this is checked against the row count below.
    const double last = JustifyText(c, text, col);
    const QList<Printed> items = printed(c.take());
    // Every word printed once, in order.
    QCOMPARE(lines(items).join(QLatin1Char(' ')), text.simplified());
    QMap<int, QList<Printed>> rows;
    for (const Printed &p : items)
        rows[int(std::lround((p.pos.y() - 30) / col.lineHeight))] << p;
    // With three rows the last line is at 30 + 2h.
    QCOMPARE(last, 30 + (rows.size() - 1) * col.lineHeight);
    // Bold numbers are wider, so they are measured with a bold copy of the font.
    const QFont bold = [] { QFont f = fixedFont(); f.setBold(true); return f; }();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        QList<Printed> row = it.value();
        std::sort(row.begin(), row.end(), [](const Printed &a, const Printed &b) { return a.pos.x() < b.pos.x(); });
        QCOMPARE(row.first().pos.x(), 20.0); // every line starts at the left edge
        const Printed &tail = row.last();
        // The right end of a line is the last item's x plus its width measured in its own weight.
        const double right = tail.pos.x() + PrintCanvas::measureWidth(tail.text, tail.bold ? bold : fixedFont());
        if (it.key() == rows.lastKey())
            QVERIFY2(right < 20 + width, "the last line is left-aligned, not stretched");
        else
            QVERIFY2(std::abs(right - (20 + width)) < 0.01, "a justified line ends at the right edge");
        for (const Printed &p : row) // numbers bold, words in the font's weight
            QCOMPARE(p.bold, p.text.endsWith(QLatin1Char('.')) && p.text.at(0).isDigit());
    }
    // A number does not end a line and a dash does not start one.
    for (const QString &line : lines(items)) {
        QVERIFY2(!line.startsWith(QLatin1String("- ")) && line != QLatin1String("-"), qPrintable(line));
        QVERIFY2(!QRegularExpression(QStringLiteral("\\d\\.$")).match(line).hasMatch(), qPrintable(line));
    }
}

void TestPrintText::justifyRunsOntoNextPage()
{
    PrintCanvas c(a4(), true);
    c.setFont(fixedFont());
    TextColumn col;
    col.x1 = 50;
    col.x2 = 150;
    // Starting at y 270, near the bottom of the printable area, 120 words cannot fit, so the text
    // must continue on a second page.
    col.y = 270;
    col.lineHeight = c.height();
    QStringList words;
    for (int i = 0; i < 120; ++i)
        words << QStringLiteral("parola%1").arg(i);
    JustifyText(c, words.join(QLatin1Char(' ')), col);
    const PrintPages pages = c.take();
    QCOMPARE(pages.count(), 2);
    const QList<Printed> items = printed(pages);
    double firstOnPage2 = 1e9, leftOnPage2 = 1e9;
    for (const Printed &p : items) {
        // The bottom of each line stays within 287.
        QVERIFY(p.pos.y() + col.lineHeight <= 287 + 1e-6); // nothing below the printable area
        if (p.page == 1) {
            firstOnPage2 = std::min(firstOnPage2, p.pos.y());
            leftOnPage2 = std::min(leftOnPage2, p.pos.x());
        }
    }
    // On the second page the text is expected to start at x 10 and y 10, not at the column's x1 of
    // 50 or its starting y.
    QCOMPARE(firstOnPage2, 10.0);
    QCOMPARE(leftOnPage2, 10.0);
    // No word is lost or repeated across the page break.
    QCOMPARE(lines(items).join(QLatin1Char(' ')), words.join(QLatin1Char(' ')));
}

void TestPrintText::wrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("breaks after spaces")
        << "aaa bbb ccc ddd eee fff ggg hhh" << 0.0 << QStringList{"aaa bbb ccc", "ddd eee fff", "ggg hhh"};
    QTest::newRow("a bracket goes to the next line")
        << "aaaa bbbb (ccc)" << 0.0 << QStringList{"aaaa bbbb", "(ccc)"};
    QTest::newRow("may break after an apostrophe")
        << "parola dell'altro" << 0.0 << QStringList{"parola dell'", "altro"};
    // An empty expected list skips the line comparison; only the kept letters and the width limit
    // are checked.
    QTest::newRow("a word wider than the column is cut")
        << "precipitevolissimevolmente" << 25.0 << QStringList{};
    QTest::newRow("the clue number stays with its clue")
        << "1. Casa - 22. Sole - 3. Mare -" << 0.0 << QStringList{"1. Casa -", "22. Sole -", "3. Mare -"};
}

void TestPrintText::wrap()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, expected);
    const QFont font = fixedFont();
    // A width of 0: the width of the first expected line plus a little.
    if (width == 0)
        width = PrintCanvas::measureWidth(expected.first() + QStringLiteral("xx"), font);
    PrintCanvas c(a4(), true);
    c.setFont(font);
    TextColumn col;
    col.x1 = 20;
    col.x2 = 20 + width;
    col.y = 30;
    col.lineHeight = c.height();
    WrapColumn(c, text, col);
    const QList<Printed> items = printed(c.take());
    const QStringList got = lines(items);
    if (!expected.isEmpty())
        QCOMPARE(got, expected);
    // Spaces are removed before comparing, because breaks swallow spaces and a cut word gets none;
    // every other character must survive in order.
    QCOMPARE(QString(got.join(QString())).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    for (const Printed &p : items) {
        QFont f = font;
        f.setBold(p.bold);
        // Each item's right edge, measured in its own weight, stays inside the column, within
        // 0.01.
        QVERIFY2(p.pos.x() + PrintCanvas::measureWidth(p.text, f) <= 20 + width + 0.01, qPrintable(p.text));
    }
}

void TestPrintText::joinClueEntries_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("withMissing");
    QTest::addColumn<QString>("joined");
    // Each entry is followed by " - ", with no space after the final dash.
    QTest::newRow("clues") << QStringList{"1. Casa", "4. Sole"} << true << "1. Casa - 4. Sole -";
    // With the flag set, an entry made of only a number gets the given text in place of its clue.
    QTest::newRow("an entry without clue") << QStringList{"1. Casa", "4. "} << true << "1. Casa - 4. NO DEFINIZIONE -";
    // Without the flag, the empty entry is kept as it is, which leaves two spaces before the dash.
    QTest::newRow("kept as it is without the flag") << QStringList{"1. ", "4. Sole"} << false << "1.  - 4. Sole -";
    QTest::newRow("empty list") << QStringList{} << true << "";
}

void TestPrintText::joinClueEntries()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, withMissing);
    QFETCH(QString, joined);
    // A single space is passed as the separator.
    QCOMPARE(JoinClueEntries(entries, QStringLiteral(" "), withMissing, QStringLiteral("NO DEFINIZIONE")), joined);
}

void TestPrintText::listColumns()
{
    PrintCanvas c(a4(), true);
    c.setFont(fixedFont());
    // One heading followed by 29 tab-indented words: 30 items.
    QStringList items{QStringLiteral("3 lettere")};
    for (int i = 0; i < 29; ++i)
        items << QStringLiteral("\tPAROLA%1").arg(i);
    const double h = c.height();
    // Beside a grid 10 lines high: columns of 10, the item that overflows
    // included.
    const ListLayout beside = ListColumns(c, items, 60, 10.5 * h, true, 65);
    QCOMPARE(beside.perColumn, 10);
    // Below the grid the columns grow until the block fits the grid's width.
    const ListLayout below = ListColumns(c, items, 60, 10.5 * h, false, 0);
    QVERIFY(below.rect.width() <= 60.0);
    QVERIFY(below.perColumn > 1);
    // A heading is bold when the flag is false and plain when it is true; a tab-indented word is
    // not bold.
    QVERIFY(listItemBold(QStringLiteral("3 lettere"), false));
    QVERIFY(!listItemBold(QStringLiteral("3 lettere"), true));
    QVERIFY(!listItemBold(QStringLiteral("\tCASA"), false));
}

TESSARO_TEST_MAIN(TestPrintText)
#include "tst_printtext.moc"
