// The text form of the clue database: splitting lines, the pairs taken,
// importing awkward and huge files, exporting and reading back.

#include "testmain.h"
#include "testutil.h"
#include "clues/cluedatabase.h"
#include "clues/cluetextfile.h"

#include <QtTest>

using namespace tessaro;

namespace {

// QVERIFY returns from this helper on failure, so the helper returns void and the test goes on to
// fail at the import.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// An unreadable file gives an empty array, so the comparisons fail instead of reading a bad
// handle.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lambda holds db by reference, so the database must outlive the source. It passes a default
// ClueOrder and an empty second argument to forEachRecord, which calls fn for each record it
// visits.
ClueSource sourceOf(ClueDatabase &db)
{
    return [&db](const std::function<bool(const ClueRecord &)> &fn) { return db.forEachRecord(ClueOrder(), {}, fn); };
}

} // namespace

// One temporary directory serves all the slots and is removed with the object; each slot uses its
// own file names so that no slot sees another's files.
class TestClueText : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

private Q_SLOTS:
    void splitLine_data();
    void splitLine();
    void pairRules_data();
    void pairRules();
    void importReportsWhatItSkipped();
    void importOfNonPairsImportsNothing();
    void importOfAMillionLines();
    void exportAndImportRoundTrip();
    void exportWritesAnsiUnlessNeeded();
};

// Quoted fields may hold commas, a doubled quote inside quotes stands for one quote, a quote
// inside an unquoted field is literal, and spaces around a quoted field are dropped. An unclosed
// quote, or text right after a closing quote, makes the split fail.
void TestClueText::splitLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain") << "CASA,Abitazione" << true << QStringList{"CASA", "Abitazione"};
    QTest::newRow("quoted comma") << "CASA,\"Uno, due\"" << true << QStringList{"CASA", "Uno, due"};
    QTest::newRow("doubled quote") << "\"A\"\"B\",x" << true << QStringList{"A\"B", "x"};
    QTest::newRow("quote inside plain field") << "CASA,Il \"bello\"" << true << QStringList{"CASA", "Il \"bello\""};
    QTest::newRow("space before quote") << "CASA, \"Uno, due\" " << true << QStringList{"CASA", "Uno, due"};
    QTest::newRow("three fields") << "a,b,c" << true << QStringList{"a", "b", "c"};
    QTest::newRow("trailing comma") << "a," << true << QStringList{"a", ""};
    QTest::newRow("unclosed quote") << "CASA,\"broken" << false << QStringList{};
    QTest::newRow("text after quote") << "\"A\"x,b" << false << QStringList{};
}

void TestClueText::splitLine()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(QStringList, fields);
    QStringList got;
    QCOMPARE(splitClueLine(line, got), ok);
    // Failed splits leave no defined field list, so the fields are compared only on success.
    if (ok)
        QCOMPARE(got, fields);
}

// A pair needs exactly two fields. The word is upper-cased and stripped of spaces and must have 2
// to 50 letters; the clue is trimmed and must have 1 to 150 characters.
void TestClueText::pairRules_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("clue");
    QTest::newRow("plain") << "casa,  Abitazione " << true << "CASA" << "Abitazione";
    QTest::newRow("word with spaces") << " ca sa ,Abitazione" << true << "CASA" << "Abitazione";
    QTest::newRow("one letter") << "A,Vocale" << false << "" << "";
    QTest::newRow("two letters") << "RE,Sovrano" << true << "RE" << "Sovrano";
    // These rows sit on both sides of each length limit: 50 letters and 150 clue characters pass,
    // 51 and 151 fail.
    QTest::newRow("word of 50") << QString(QString(50, 'a') + ",x") << true << QString(50, 'A') << "x";
    QTest::newRow("word of 51") << QString(QString(51, 'a') + ",x") << false << "" << "";
    QTest::newRow("clue of 150") << QString("AB," + QString(150, 'x')) << true << "AB" << QString(150, 'x');
    QTest::newRow("clue of 151") << QString("AB," + QString(151, 'x')) << false << "" << "";
    QTest::newRow("empty clue") << "CASA, " << false << "" << "";
    QTest::newRow("three fields") << "CASA,Uno,due" << false << "" << "";
    QTest::newRow("one field") << "CASA" << false << "" << "";
    // A byte-order mark left inside a line by joined files is no text.
    QTest::newRow("only a mark for clue") << QString::fromUtf8("SOLE,\uFEFF") << false << "" << "";
    QTest::newRow("mark before the clue") << QString::fromUtf8("SOLE,\uFEFFAstro") << true << "SOLE" << "Astro";
}

void TestClueText::pairRules()
{
    QFETCH(QString, line);
    QFETCH(bool, taken);
    QFETCH(QString, word);
    QFETCH(QString, clue);
    QString w, c;
    QCOMPARE(parseCluePair(line, w, c), taken);
    if (taken) {
        QCOMPARE(w, word);
        QCOMPARE(c, clue);
    }
}

// Of the 11 non-empty lines (the empty line is not counted, and a lone \r also ends a line), 4 are
// skipped: the unclosed quote, the control byte, the 200000-character clue and the one-letter
// word. That leaves 7 taken; the repeated CASA is not added again, so 6 are added. The last line
// is read even without a line end.
void TestClueText::importReportsWhatItSkipped()
{
    QByteArray text;
    text += "\xEF\xBB\xBF"; // UTF-8 mark
    text += "CASA,Abitazione\r\n";
    text += "TETTO,\"Copertura, in alto\"\r\n";
    text += "\r\n";
    text += "ROTTA,\"quote never closed\r\n";
    text += "BIN\x01" "ARIO,Con un byte di controllo\r\n";
    text += QByteArray("LUNGA,") + QByteArray(200000, 'x') + "\r\n";
    text += "X,Una lettera\r\n";
    text += "CITT\xC3\x80,Urbe\r\n";
    text += "MARE,Acqua salata\rSOLE,Stella\n";
    text += "CASA,Abitazione\r\n"; // already there
    text += "ULTIMA,Senza a capo";
    writeBytes(path("import.txt"), text);
    ClueDatabase db;
    QVERIFY(db.Database_Open(path("import.db")));
    const ClueImportResult r = importClueText(db, path("import.txt"));
    QVERIFY(r.readable);
    QVERIFY(r.format);
    QVERIFY(r.error.isEmpty());
    QCOMPARE(r.lines, 11);
    QCOMPARE(r.skipped, 4);
    QCOMPARE(r.taken, 7);
    QCOMPARE(r.added, 6);
    QCOMPARE(r.total, 6);
    QStringList clues;
    QVERIFY(db.Collette_Clue("TETTO", clues));
    QCOMPARE(clues, QStringList{"Copertura, in alto"});
    QVERIFY(db.Collette_Clue(QString::fromUtf8("CITTÀ"), clues));
    QVERIFY(db.Collette_Clue("ULTIMA", clues));
    // The import closes its transaction even though some lines were skipped.
    QVERIFY(!db.inTransaction());
}

// A file that can be read but holds no valid pair reports a bad format and adds nothing; a missing
// file is reported as unreadable, with an error text.
void TestClueText::importOfNonPairsImportsNothing()
{
    writeBytes(path("nonpairs.txt"), "hello\r\nworld\r\n\x00\x01\x02\x03");
    ClueDatabase db;
    QVERIFY(db.Database_Open(path("nonpairs.db")));
    const ClueImportResult r = importClueText(db, path("nonpairs.txt"));
    QVERIFY(r.readable);
    QVERIFY(!r.format);
    QCOMPARE(r.added, 0);
    QCOMPARE(db.RecordCount(), 0);
    const ClueImportResult missing = importClueText(db, path("missing.txt"));
    QVERIFY(!missing.readable);
    QVERIFY(!missing.error.isEmpty());
}

void TestClueText::importOfAMillionLines()
{
    // A million lines, nearly all out of bounds, and a pair at each end.
    QByteArray text;
    // Each "A,b\n" line is 4 bytes, so reserving 6 MB keeps the 999998 appends from growing the
    // buffer.
    text.reserve(6 * 1000000);
    text += "PRIMA,La prima\n";
    for (int i = 0; i < 999998; ++i)
        text += "A,b\n";
    text += "ULTIMA,L'ultima\n";
    writeBytes(path("million.txt"), text);
    ClueDatabase db;
    QVERIFY(db.Database_Open(path("million.db")));
    const ClueImportResult r = importClueText(db, path("million.txt"));
    // Every line is counted. Each "A,b" has a one-letter word and is skipped, which leaves only
    // the first and last pairs.
    QCOMPARE(r.lines, 1000000);
    QCOMPARE(r.skipped, 999998);
    QCOMPARE(r.added, 2);
}

// The database takes all seven records, but the export writes only six, leaving out the one-letter
// word "A". So the read-back checks only the first six.
void TestClueText::exportAndImportRoundTrip()
{
    const QList<QPair<QString, QString>> records = {
        {"CASA", "Abitazione, dimora"},
        {"VIRGOLETTE", "Il \"segno\""},
        {"APOSTROFO", "Dall'alto"},
        {"PERCENTO", "Il 100%; tutto"},
        {"CITAZIONE", "\"Amarcord\" di Fellini"},
        {QString::fromUtf8("CITTÀ"), QString::fromUtf8("Più grande ÷ Urbe")},
        {"A", "Scartata: una lettera"},
    };
    ClueDatabase db;
    QVERIFY(db.Database_Open(path("roundtrip.db")));
    for (const auto &r : records)
        QVERIFY(db.addRecord(r.first, r.second) > 0);
    const ClueExportResult out = exportClueText(sourceOf(db), path("roundtrip.txt"));
    QVERIFY(out.ok);
    QCOMPARE(out.written, 6);
    const QByteArray bytes = readBytes(path("roundtrip.txt"));
    // A clue with a comma is written in quotes; the apostrophe line shows that a clue without a
    // comma or quote is written bare. Lines end in CRLF.
    QVERIFY(bytes.contains("CASA,\"Abitazione, dimora\"\r\n"));
    QVERIFY(bytes.contains("APOSTROFO,Dall'alto\r\n"));

    ClueDatabase back;
    QVERIFY(back.Database_Open(path("roundtrip-back.db")));
    const ClueImportResult in = importClueText(back, path("roundtrip.txt"));
    QCOMPARE(in.added, 6);
    QCOMPARE(in.skipped, 0);
    for (const auto &r : records.mid(0, 6)) {
        QStringList clues;
        QVERIFY2(back.Collette_Clue(r.first, clues), qPrintable(r.first));
        QCOMPARE(clues, QStringList{r.second});
    }
}

// While every character fits in one byte, the file holds one byte per accented letter and no mark.
// Once Ω is added, the whole file is UTF-8 and starts with the mark.
void TestClueText::exportWritesAnsiUnlessNeeded()
{
    ClueDatabase db;
    QVERIFY(db.Database_Open(path("encoding.db")));
    QVERIFY(db.addRecord(QString::fromUtf8("CITTÀ"), QString::fromUtf8("Più grande")) > 0);
    QVERIFY(exportClueText(sourceOf(db), path("ansi.txt")).ok);
    QCOMPARE(readBytes(path("ansi.txt")), QByteArray("CITT\xC0,Pi\xF9 grande\r\n"));
    QVERIFY(db.addRecord("OMEGA", QString::fromUtf8("Lettera Ω")) > 0);
    QVERIFY(exportClueText(sourceOf(db), path("utf8.txt")).ok);
    const QByteArray utf8 = readBytes(path("utf8.txt"));
    QVERIFY(utf8.startsWith("\xEF\xBB\xBF"));
    QVERIFY(utf8.contains(QString::fromUtf8("OMEGA,Lettera Ω\r\n").toUtf8()));
    // An existing file is replaced.
    QVERIFY(exportClueText(sourceOf(db), path("ansi.txt")).ok);
    // The database has not changed since utf8.txt was written, so the overwritten file must now
    // hold exactly the same bytes.
    QCOMPARE(readBytes(path("ansi.txt")), utf8);
}

TESSARO_TEST_GUILESS_MAIN(TestClueText)
#include "tst_cluetext.moc"
