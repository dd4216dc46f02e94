// The clipboard's texts and the RTF document of the clue lists and the word
// list.
#include "testmain.h"
#include "printfixtures.h"
#include "print/printcanvas.h"
#include "print/rtfexport.h"

#include <QtTest>
#include <cmath>

using namespace tessaro;

namespace {

// A fixed source: the second across entry has no clue, and the down entries hold accented letters
// and braces, so the escaping and the missing-definition paths both run; twoColumns 0 gives
// continuous clues and 1 one clue per line.
RtfSource source(int twoColumns, bool bold = true, bool italic = false, qint64 colour = 0, bool justify = true)
{
    RtfSource s;
    s.acrossEntries = QStringList{QStringLiteral("1. Città"), QStringLiteral("4. ")};
    s.downEntries = QStringList{QStringLiteral("1. È alto"), QStringLiteral("2. Va {su} e giù")};
    s.puzzleType = Variant::Classico;
    s.clueFont = FontSetting{QStringLiteral("Arial"), 8, bold, italic, colour};
    s.clueColor = colour;
    s.justify = justify;
    s.twoColumns = twoColumns;
    s.noDefin = QStringLiteral("NO DEFINIZIONE");
    return s;
}

// The measured values of the header: B (hanging indent) and S (space after).
QPair<QString, QString> measures(const RtfSource &s)
{
    const QFont f = PrintCanvas::printFont(s.clueFont);
    // B is the width of "XX. " converted from millimetres to twips (/25.4 * 1440): 5 mm gives 283.
    const int b = int(std::lround(PrintCanvas::measureWidth(QStringLiteral("XX. "), f) / 25.4 * 1440));
    const int twips = int(std::lround(PrintCanvas::measureHeight(f) / 25.4 * 1440));
    // S is the line height in twips divided by 10 and rounded: 4 mm is 227 twips, which gives 23.
    return {QString::number(b), QString::number(int(std::lround(twips / 10.0)))};
}

} // namespace

class TestRtfExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The folder is made once for the whole test case and held until the test object is destroyed.
    void initTestCase() { folder_ = std::make_unique<test::ProgramFolder>(); }
    void fixFormat_data();
    void fixFormat();
    void cluesContinuous();
    void cluesOnePerLine();
    void textLines_data();
    void textLines();
    void bytes();
    void plainText_data();
    void plainText();
    void wordList_data();
    void wordList();

private:
    std::unique_ptr<test::ProgramFolder> folder_;
};

void TestRtfExport::fixFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fixed");
    // Letters in FixFormat's table become \' hex escapes.
    QTest::newRow("a clue ending in à") << QString::fromUtf8("Città") << "Citt\\'e0";
    QTest::newRow("a capital È") << QString::fromUtf8("È alto") << "\\'c8 alto";
    QTest::newRow("every letter of the table") << QString::fromUtf8("àáÀÁèéÈÉìíÌÍòóÒÓùúÙÚ÷")
                                               << "\\'e0\\'e1\\'c0\\'c1\\'e8\\'e9\\'c8\\'c9\\'ec\\'ed\\'cc\\'cd"
                                                  "\\'f2\\'f3\\'d2\\'d3\\'f9\\'fa\\'d9\\'da\\'f7";
    // Characters outside the table pass through unchanged.
    QTest::newRow("others unchanged") << QString::fromUtf8("ça va? ñ") << QString::fromUtf8("ça va? ñ");
}

void TestRtfExport::fixFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, fixed);
    QCOMPARE(FixFormat(text), fixed);
}

void TestRtfExport::cluesContinuous()
{
    // An 8-point bold black font, justified, continuous clues.
    const RtfSource s = source(0);
    const auto [B, S] = measures(s);
    // Continuous clues have no hanging indent, so B is not needed here.
    Q_UNUSED(B);
    // Each number is wrapped in \b toggles, the missing clue is replaced, and the braces are
    // escaped with backslashes.
    const QString expected =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fprq2\\fcharset0 Arial;}}"
                       "{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
                       "\\viewkind4\\pard\\uc1\\cf1\\b\\f0\\fs16\\qj\\sa") +
        S +
        QStringLiteral("Orizzontali\\par "
                       "\\b 1. \\b Citt\\'e0 - \\b 4. \\b NO DEFINIZIONE - "
                       "\\par\\par \\pard\\qj\\b Verticali\\b\\par "
                       "\\b 1. \\b \\'c8 alto - \\b 2. \\b Va \\{su\\} e gi\\'f9 - "
                       "\\pard\\cf0\\f0\\fs16\\par}");
    QCOMPARE(RTF_Format(QString(), s), expected);
}

void TestRtfExport::cluesOnePerLine()
{
    // Regular italic red clues, one per line with a hanging indent.
    const RtfSource s = source(1, false, true, 255, false);
    const auto [B, S] = measures(s);
    const QString expected =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fprq2\\fcharset0 Arial;}}"
                       "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                       "\\viewkind4\\pard\\uc1\\fi-") +
        B + QStringLiteral("\\li") + B + QStringLiteral("\\cf1\\b\\f0\\fs16\\i\\ql\\sa") + S +
        QStringLiteral("Orizzontali\\par "
                       "\\b   1. \\b0 Citt\\'e0\\par\\b   4. \\b0 NO DEFINIZIONE\\par"
                       "\\par \\viewkind4\\pard\\uc1\\b\\fi-") +
        B + QStringLiteral("\\li") + B +
        QStringLiteral("\\cf1 Verticali\\b0\\par "
                       "\\b   1. \\b0 \\'c8 alto\\par\\b   2. \\b0 Va \\{su\\} e gi\\'f9\\par"
                       "\\pard\\cf0\\f0\\fs16\\par}");
    QCOMPARE(RTF_Format(QString(), s), expected);
    // Quadrato magico: one list, under "Definizioni".
    RtfSource q = s;
    q.puzzleType = Variant::QuadratoMagico;
    const QString magic = RTF_Format(QString(), q);
    QVERIFY(magic.contains(QLatin1String("Definizioni\\par ")));
    QVERIFY(!magic.contains(QLatin1String("Verticali")));
}

void TestRtfExport::textLines_data()
{
    QTest::addColumn<Variant>("type");
    QTest::addColumn<bool>("justify");
    QTest::addColumn<QString>("body");
    QTest::newRow("word list of a Classico, justified")
        << Variant::Classico << true << "\\b0\\par\\b casa - \\b0\\b sole - \\b0";
    QTest::newRow("word list of a Classico, one per line")
        << Variant::Classico << false << "\\b0\\par\\b casa\\b0\\par\\b sole\\b0\\par";
    QTest::newRow("Intarsio groups, justified")
        << Variant::Intarsio << true << "\\b0\\par\\b 4 lettere\\b0\\par\\b CASA\\b0\\par\\b SOLE\\b0\\par";
    QTest::newRow("Intarsio groups, one line")
        << Variant::Intarsio << false << "\\b0\\par\\b 4 lettere\\b0 - \\b CASA\\b0 - \\b SOLE\\b0 - ";
}

void TestRtfExport::textLines()
{
    QFETCH(Variant, type);
    QFETCH(bool, justify);
    QFETCH(QString, body);
    RtfSource s = source(0, true, false, 0, justify);
    s.puzzleType = type;
    // The Intarsio text is a heading line followed by tab-indented words; the Classico text is two
    // plain words.
    const QString text = type == Variant::Intarsio ? QStringLiteral("4 lettere\r\n\tCASA\r\n\tSOLE\r\n")
                                          : QStringLiteral("casa\r\nsole");
    const QString rtf = RTF_Format(text, s);
    // The body is cut out between the header's "\sa" + S and the closing "\pard\cf0", so only the
    // list part is compared.
    const QString start = QStringLiteral("\\sa") + measures(s).second;
    const int from = int(rtf.indexOf(start)) + int(start.size());
    const int to = int(rtf.indexOf(QLatin1String("\\pard\\cf0")));
    QCOMPARE(rtf.mid(from, to - from), body);
}

void TestRtfExport::bytes()
{
    // The input mixes an escape already written out, ç and €, and U+03A9 (937 in decimal).
    const QByteArray b = rtfBytes(QStringLiteral("Citt\\'e0 ") + QString::fromUtf8("ç €") + QChar(0x3A9));
    QCOMPARE(b, QByteArray("Citt\\'e0 \xe7 \x80\\u937?"));
}

void TestRtfExport::plainText_data()
{
    QTest::addColumn<int>("twoColumns");
    QTest::addColumn<QString>("text");
    // Plain text uses upper-case headings, CRLF line ends, the replacement for the missing clue,
    // and braces without escapes.
    QTest::newRow("continuous") << 0
                                << QString::fromUtf8("ORIZZONTALI\r\n1. Città - 4. NO DEFINIZIONE - \r\n\r\nVERTICALI\r\n"
                                                     "1. È alto - 2. Va {su} e giù - ");
    // One clue per line indents each clue by two spaces and leaves two blank lines before the
    // second heading.
    QTest::newRow("one per line") << 1
                                  << QString::fromUtf8("ORIZZONTALI\r\n  1. Città\r\n  4. NO DEFINIZIONE\r\n\r\n\r\n"
                                                       "VERTICALI\r\n  1. È alto\r\n  2. Va {su} e giù\r\n");
}

void TestRtfExport::plainText()
{
    QFETCH(int, twoColumns);
    QFETCH(QString, text);
    QCOMPARE(cluesPlainText(source(twoColumns)), text);
}

void TestRtfExport::wordList_data()
{
    QTest::addColumn<Variant>("type");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("list");
    QTest::newRow("Classico: sorted, lower case, a space as ?")
        << Variant::Classico << QStringList{"SOLE", "####", "CA.A"} << "ca?a - sole - ";
    QTest::newRow("Quadrato magico of 5: five words, not ten")
        << Variant::QuadratoMagico << QStringList{"SALTA", "AVERE", "LEONE", "TRNSR", "AEERE"}
        << "aeere - avere - leone - salta - trnsr - ";
}

void TestRtfExport::wordList()
{
    QFETCH(Variant, type);
    QFETCH(QStringList, rows);
    QFETCH(QString, list);
    test::PuzzleRecipe recipe;
    recipe.type = type;
    recipe.rows = rows;
    auto e = test::makePuzzle(recipe);
    QCOMPARE(wordListText(e->doc(), {}, 0), list);
    // wordListForText puts the text in upper case and drops the tab before each word.
    QCOMPARE(wordListForText(QStringLiteral("4 lettere\r\n\tcasa\r\n")), QStringLiteral("4 LETTERE\r\nCASA\r\n"));
}

TESSARO_TEST_MAIN(TestRtfExport)
#include "tst_rtfexport.moc"
