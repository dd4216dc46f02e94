// The ".jpz" crossword XML: round trips of every variant a crossword file
// holds, a file of another program, the ZIP container, and hostile files.
#include "testmain.h"
#include "testutil.h"
#include "clues/cluelists.h"
#include "files/jpzformat.h"
#include "files/puzzlefiles.h"
#include "puzzles/numbering.h"
#include "puzzles/puzzledraft.h"

#include <QtTest>
#include <zlib.h>

using namespace tessaro;

namespace {

// Returns an empty array when the file can't be opened.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A ZIP container with one file, stored or deflated.
QByteArray zipOf(const QByteArray &content, bool deflated, quint32 declaredSize = 0)
{
    // A stored entry keeps the content unchanged.
    QByteArray packed = content;
    if (deflated) {
        // compressBound plus slack gives room for one deflate call with Z_FINISH to finish.
        packed.resize(int(compressBound(uLong(content.size()))) + 64);
        z_stream z{};
        // Level 9, with negative window bits for raw deflate with no zlib header, the form ZIP
        // method 8 holds.
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData()));
        z.avail_in = uInt(content.size());
        z.next_out = reinterpret_cast<Bytef *>(packed.data());
        z.avail_out = uInt(packed.size());
        deflate(&z, Z_FINISH);
        // The buffer is cut to the bytes actually produced.
        packed.resize(int(z.total_out));
        deflateEnd(&z);
    }
    // declaredSize replaces the uncompressed size in both headers, so a test can claim a huge size
    // while the CRC and data stay real.
    const quint32 size = declaredSize ? declaredSize : quint32(content.size());
    // The CRC covers the uncompressed content, as ZIP requires.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(content.constData()), uInt(content.size())));
    const QByteArray name("puzzle.xml");
    // ZIP numbers are little-endian; u32 writes the low half first.
    auto u16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray &b, quint32 v) { u16(b, quint16(v & 0xffff)); u16(b, quint16(v >> 16)); };
    const quint16 method = deflated ? 8 : 0;
    QByteArray z;
    // Local file header: version 20, no flags, the method, and zero time and date, followed by the
    // CRC, both sizes and the name length.
    u32(z, 0x04034b50); u16(z, 20); u16(z, 0); u16(z, method); u16(z, 0); u16(z, 0);
    u32(z, crc); u32(z, quint32(packed.size())); u32(z, size); u16(z, quint16(name.size())); u16(z, 0);
    z += name + packed;
    // The offset where the central directory starts; the end record stores it.
    const quint32 central = quint32(z.size());
    u32(z, 0x02014b50); u16(z, 20); u16(z, 20); u16(z, 0); u16(z, method); u16(z, 0); u16(z, 0);
    u32(z, crc); u32(z, quint32(packed.size())); u32(z, size); u16(z, quint16(name.size())); u16(z, 0); u16(z, 0);
    // The last zero is the local header's offset, since the only entry starts the archive.
    u16(z, 0); u16(z, 0); u32(z, 0); u32(z, 0);
    z += name;
    const quint32 centralSize = quint32(z.size()) - central;
    // End record: one entry on this disk and in total, the central directory's size and offset,
    // and no comment.
    u32(z, 0x06054b50); u16(z, 0); u16(z, 0); u16(z, 1); u16(z, 1); u32(z, centralSize); u32(z, central); u16(z, 0);
    return z;
}

QString foreignFile()
{
    return QStringLiteral(TESSARO_SOURCE_DIR "/fuzz/corpus/jpz/foreign.jpz");
}

} // namespace

class TestJpzFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { folder_ = std::make_unique<test::ProgramFolder>(); }
    void roundTrip_data();
    void roundTrip();
    void anotherProgramsFile();
    void zipContainer();
    void hostileFiles_data();
    void hostileFiles();

private:
    std::unique_ptr<test::ProgramFolder> folder_;
    QTemporaryDir dir_;
};

void TestJpzFormat::roundTrip_data()
{
    QTest::addColumn<Variant>("type");
    QTest::addColumn<QStringList>("rows");
    // Rows use "#" for a black cell and "_" for a deleted cell.
    QTest::newRow("Classico") << Variant::Classico << QStringList{"CASA#", "ORARE", "RE#TE", "TESTA", "E#ARE"};
    QTest::newRow("Cruci forma") << Variant::CruciForma << QStringList{"CASA_", "ORARE", "RE#TE", "TESTA", "_#ARE"};
    // In syllable rows "|" separates the cells, so "CA|SA|#" gives the three cells "CA", "SA" and
    // "#".
    QTest::newRow("Sillabico") << Variant::Sillabico << QStringList{"CA|SA|#", "RE|TE|SI", "#|LE|VA"};
}

void TestJpzFormat::roundTrip()
{
    // Through .jpz and back through .scm: grid, variant, clues, title and
    // author as they were.
    QFETCH(Variant, type);
    QFETCH(QStringList, rows);
    QVector<QStringList> cells;
    // A row with "|" is split there; any other row gives one cell per character.
    for (const QString &r : rows)
        cells << (r.contains(QLatin1Char('|')) ? r.split(QLatin1Char('|')) : [&] {
            QStringList l;
            for (QChar c : r)
                l << QString(c);
            return l;
        }());
    // Width is the first row's cell count and height the row count: 5 by 5, or 3 by 3 for
    // Sillabico.
    PuzzleDraft p(int(cells.first().size()), int(cells.size()));
    p.applyVariant(type);
    PuzzleDocument &d = p.doc();
    for (int r = 1; r <= d.RowCount; ++r)
        for (int c = 1; c <= d.ColCount; ++c) {
            const QString v = cells[r - 1][c - 1];
            // The grid is indexed from 1 while cells is indexed from 0, hence the minus one on
            // both.
            d.CellGrid.at(r, c) = v == QLatin1String("#") ? BlackCell : v == QLatin1String("_") ? DeletedCell : v;
        }
    // Numbering comes first, so AcrossList and DownList hold the words the clues are stored
    // against.
    p.renumber(false);
    for (int k = 0; k < d.AcrossList.size(); ++k)
        storeClue(d, Direction::Across, k, QStringLiteral("Orizzontale %1").arg(k + 1));
    for (int k = 0; k < d.DownList.size(); ++k)
        storeClue(d, Direction::Down, k, QStringLiteral("Verticale %1 <e> & \"virgolette\"").arg(k + 1));
    d.PuzzleInfo[0] = QStringLiteral("Anna Rossi");
    d.PuzzleInfo[1] = QStringLiteral("Prova & verifica");

    const JpzFormat jpz;
    // checkWrite must report 0 for each of these variants before the file is written.
    QCOMPARE(jpz.checkWrite(d), 0);
    const QString path = dir_.filePath(QStringLiteral("prova.jpz"));
    QVERIFY(jpz.write(d, path).ok());
    OpenedPuzzle back = openPuzzleDocument(path);
    QVERIFY2(back.result.ok, qPrintable(back.result.text));
    const QString scm = dir_.filePath(QStringLiteral("prova.scm"));
    // Saving what was read back to .scm, with its look, and opening it again checks that the read
    // document holds all the native format needs.
    QVERIFY(savePuzzleDocument(back.doc, back.look, scm, [](int, const QString &) { return true; }).ok);
    const OpenedPuzzle again = openPuzzleDocument(scm);
    QVERIFY(again.result.ok);
    for (const PuzzleDocument *x : {static_cast<const PuzzleDocument *>(&back.doc), &again.doc}) {
        QCOMPARE(x->PuzzleType, type);
        QCOMPARE(test::gridText(x->CellGrid), test::gridText(d.CellGrid));
        // Clue lists are compared only up to the number of words, so entries past the last word
        // play no part.
        QCOMPARE(x->AcrossClues.mid(0, d.AcrossList.size()), d.AcrossClues.mid(0, d.AcrossList.size()));
        QCOMPARE(x->DownClues.mid(0, d.DownList.size()), d.DownClues.mid(0, d.DownList.size()));
        QCOMPARE(x->PuzzleInfo[0], d.PuzzleInfo[0]);
        QCOMPARE(x->PuzzleInfo[1], d.PuzzleInfo[1]);
    }
}

void TestJpzFormat::anotherProgramsFile()
{
    // Its own numbers, words given as ranges or cell by cell, markup in the
    // title and the clues, a copyright: each clue on its word by the word's cells.
    const OpenedPuzzle p = openPuzzleDocument(foreignFile());
    QVERIFY2(p.result.ok, qPrintable(p.result.text));
    const PuzzleDocument &d = p.doc;
    QCOMPARE(d.PuzzleType, Variant::CruciForma); // a cell outside the shape
    QCOMPARE(test::gridText(d.CellGrid).first(), QStringLiteral("CASA"));
    QCOMPARE(d.PuzzleInfo[1], QStringLiteral("Un piccolo cruciverba"));
    QCOMPARE(d.PuzzleInfo[0], QStringLiteral("Lia Neri"));
    QVERIFY(d.PuzzleInfo[2].contains(QStringLiteral("Per cominciare.")));
    QVERIFY(d.PuzzleInfo[2].contains(QStringLiteral("Settimanale")));
    // The clue whose word starts at (col, row): each entry's number goes to GetPrimo on
    // NumberGrid. A miss returns "(no word)", which fails the comparison with readable text.
    auto clueAt = [&](Direction dir, int col, int row) {
        const QStringList &entries = entryList(d, dir);
        const QStringList &texts = dir == Direction::Across ? d.AcrossClues : d.DownClues;
        for (int k = 0; k < entries.size(); ++k)
            if (GetPrimo(d.NumberGrid, entryNumber(entries[k])) == QPoint(col, row))
                return texts.value(k);
        return QStringLiteral("(no word)");
    };
    // Coordinates are column then row, matching QPoint(col, row) above.
    QCOMPARE(clueAt(Direction::Across, 1, 1), QStringLiteral("Abitazione"));
    QCOMPARE(clueAt(Direction::Across, 3, 2), QStringLiteral("Metallo prezioso"));
    QCOMPARE(clueAt(Direction::Across, 1, 3), QStringLiteral("Sovrano"));
    QCOMPARE(clueAt(Direction::Down, 1, 1), QStringLiteral("Automobile"));
    QCOMPARE(clueAt(Direction::Down, 3, 1), QStringLiteral("Senso unico"));
    QCOMPARE(clueAt(Direction::Down, 4, 1), QStringLiteral("Aria"));
}

void TestJpzFormat::zipContainer()
{
    const QByteArray xml = readFile(foreignFile());
    const JpzFormat jpz;
    // Stored and deflated containers of the same XML must give the same first across clue.
    for (bool deflated : {false, true}) {
        PuzzleDocument d;
        QVERIFY(jpz.readBytes(zipOf(xml, deflated), d).ok);
        QCOMPARE(d.AcrossClues.value(0), QStringLiteral("Abitazione"));
    }
    // A zipped corpus file, not built by zipOf, must also read.
    QVERIFY(jpz.readBytes(readFile(QStringLiteral(TESSARO_SOURCE_DIR "/fuzz/corpus/jpz/zipped.jpz")), *std::make_unique<PuzzleDocument>()).ok);
}

void TestJpzFormat::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("data");
    // Each row must fail to read; firstMessage is the first message expected, and every row must
    // also end with 1022.
    QTest::addColumn<int>("firstMessage");
    const QByteArray xml = readFile(foreignFile());
    // The second entity expands to four copies of the first, and it is put in place of a clue
    // text.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]>\n";
    laughs += xml.mid(xml.indexOf("<crossword-compiler-applet")).replace("Abitazione", "&lol2;");
    QTest::newRow("entities expanded") << laughs << 1022;
    // An entity whose value would come from a local system file, put in place of a clue.
    QByteArray external = "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n";
    external += xml.mid(xml.indexOf("<crossword-compiler-applet")).replace("Abitazione", "&secret;");
    QTest::newRow("external entity") << external << 1022;
    // The XML is cut off halfway through.
    QTest::newRow("cut short") << xml.left(xml.size() / 2) << 1022;
    QTest::newRow("not a crossword") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>") << 1022;
    QByteArray huge = xml;
    // A width of 4000 is the only row whose first message differs: 1042.
    huge.replace("width=\"4\" height=\"3\"", "width=\"4000\" height=\"3\"");
    QTest::newRow("grid too large") << huge << 1042;
    // The header claims 0x7fffffff uncompressed bytes while the data stays real.
    QTest::newRow("zip declaring a huge file") << zipOf(xml, true, 0x7fffffff) << 1022;
    // Sixty bytes end inside the first entry, before the central directory.
    QTest::newRow("zip cut short") << zipOf(xml, true).left(60) << 1022;
    // One byte over kMaxJpzFileSize; the content is only spaces.
    QTest::newRow("too large a file") << QByteArray(int(kMaxJpzFileSize) + 1, ' ') << 1022;
    QByteArray outside = xml;
    // A cell at x=9 in a grid 4 cells wide.
    outside.replace("<cell x=\"1\" y=\"1\"", "<cell x=\"9\" y=\"1\"");
    QTest::newRow("cell outside the grid") << outside << 1022;
}

void TestJpzFormat::hostileFiles()
{
    QFETCH(QByteArray, data);
    QFETCH(int, firstMessage);
    PuzzleDocument d;
    const ReadOutcome r = JpzFormat().readBytes(data, d);
    QVERIFY(!r.ok);
    QCOMPARE(r.messages.value(0), firstMessage);
    // Even when another message comes first, as with the oversized grid, the list ends with 1022.
    QCOMPARE(r.messages.last(), 1022);
}

TESSARO_TEST_MAIN(TestJpzFormat)
#include "tst_jpzformat.moc"
