// The program's own puzzle file: its byte layout, round trips through the
// open and save commands, version 1 files, and malformed files.

#include "testmain.h"
#include "filetesting.h"
#include "grid/editorfiles.h"
#include "files/scmformat.h"
#include "core/messages.h"
#include "core/textutil.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

using namespace tessaro;
using namespace filetesting;

namespace {

// Little-endian pieces for building expected files by hand.
QByteArray le16(int v)
{
    // Writes the low 16 bits of v, least significant byte first: 258 gives 02 01, and -1 gives FF
    // FF.
    QByteArray b(2, '\0');
    qToLittleEndian<qint16>(qint16(v), b.data());
    return b;
}
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}
// A length-prefixed string: a 16-bit byte count of the converted text, then those bytes. The count
// is of bytes, not of characters.
QByteArray str(const QString &s)
{
    const QByteArray a = toAnsi(s);
    return le16(int(a.size())) + a;
}

// A 12 by 8 PNG encoded in memory, filled with colour except for one black pixel at (3, 2).
QByteArray pngBytes(QColor colour)
{
    QImage img(12, 8, QImage::Format_RGB32);
    img.fill(colour);
    img.setPixelColor(3, 2, Qt::black);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// A version 1 file: no header, the old 13-entry appearance record.
QByteArray version1File(Variant type)
{
    // Four information strings, the 13 appearance strings, columns 4 and rows 3, the type byte, a
    // zero byte, three 16-bit values, 12 cells and three clues.
    QByteArray b;
    for (const char *s : {"Autore", "Titolo", "Note", ""})
        b += str(QString::fromLatin1(s));
    // The version test below shows where these land in the larger record: Times at 0, 12 at 1, -1
    // at 3, Verdana at 5, 9 at 6, 30 at 11 and 255 at 16, with 2, 4, 7 and 8 left empty.
    for (const char *s : {"Times", "12", "-1", "Verdana", "9", "-1", "3", "30", "16777215", "1", "2", "3", "255"})
        b += str(QString::fromLatin1(s));
    b += char(4); // columns
    b += char(3); // rows
    b += char(type);
    b += char(0);
    // The 2 and the 1 agree with the two across clues and the one down clue at the end of the
    // file.
    b += le16(2) + le16(1) + le16(0);
    const char *cells[] = {"C", " ", "A", "A", "L", "S", "R", "E", "I", "D", "A", " "}; // column by column
    for (const char *c : cells)
        b += str(QString::fromLatin1(c));
    b += str(QStringLiteral("prima")) + str(QStringLiteral("seconda")) + str(QStringLiteral("giù"));
    return b;
}

bool ask(int, const QString &)
{
    return true;
}

} // namespace

class TestScmFormat : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    // The empty puzzle a failed open leaves.
    void verifyEmptyPuzzle(const PuzzleEditor &editor)
    {
        const PuzzleDocument &doc = editor.doc();
        for (const QString &cell : doc.CellGrid.cells())
            QVERIFY(cell.isEmpty());
        QCOMPARE(doc.CellGrid.rows(), doc.RowCount);
        QCOMPARE(doc.CellGrid.cols(), doc.ColCount);
        QVERIFY(doc.CurrentFileName.isEmpty());
        QVERIFY(!doc.hasPicture());
        QVERIFY(doc.pictureBytes.isEmpty());
        QCOMPARE(doc.PlayMode, 0);
        for (const QString &s : doc.PuzzleInfo)
            QVERIFY(s.isEmpty());
        for (const QString &c : doc.AcrossClues + doc.DownClues)
            QVERIFY(c.isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        useProgramFolder(dir);
    }

    // Builds the expected file byte by byte and compares the whole of it. The header is 12 bytes:
    // magic at 0 to 2, version at 3 and 4, a 32-bit length at 5 to 8, then type, columns and rows
    // at 9, 10 and 11. The malformed rows patch these same offsets.
    void layoutOfClassico3x3()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, {"ABC", "D#E", "FGH"});
        setClues(editor, {"uno", "tre"}, {"giù", "due"});
        QCOMPARE(editor.doc().AcrossList, QStringList({"1. uno", "3. tre"}));
        const QString file = path("layout.scm");
        QVERIFY(savePuzzleFile(editor, file, ask).ok);

        const PuzzleDocument &doc = editor.doc();
        QCOMPARE(doc.GraphicSettings[gs::PlayFlag], QStringLiteral("0"));
        for (int i = 24; i <= 27; ++i)
            QVERIFY(doc.GraphicSettings[std::size_t(i)].isEmpty());
        // The length is written as 0 here and filled in at the end, once the total size is known.
        QByteArray expected = QByteArrayLiteral("SCM") + le16(2) + le32(0) + char(0) + char(3) + char(3);
        for (int i = 0; i < 4; ++i)
            expected += le16(0);
        for (const QString &s : doc.GraphicSettings)
            expected += str(s);
        // The across and down counts, 2 and 2, come before the cells.
        expected += le16(2) + le16(2);
        // Cells go column by column, so rows ABC, D#E, FGH are written A D F, B # G, C E H, with
        // the black square stored as one space.
        for (const char *cell : {"A", "D", "F", "B", " ", "G", "C", "E", "H"})
            expected += str(QString::fromLatin1(cell));
        expected += str(QStringLiteral("uno")) + str(QStringLiteral("tre"));
        // "giù" is written by hand as three bytes with ù as 0xF9, so the test fixes the
        // single-byte encoding instead of relying on str.
        expected += le16(3) + QByteArray("gi\xf9", 3) + str(QStringLiteral("due"));
        expected += le16(0);
        // The length field holds the size of the whole file, header included.
        expected.replace(5, 4, le32(qint32(expected.size())));
        QCOMPARE(fileBytes(file), expected);
    }

    void roundTrip_data()
    {
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("across");
        QTest::addColumn<QStringList>("down");
        QTest::addColumn<QStringList>("player"); // play mode: the player's grid
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("blankMarks"); // empty cells stored as the blank mark

        const QStringList none;
        QTest::newRow("classico") << Variant::Classico << QStringList{"CANE", "A#RE", "SOLE"}
                                  << QStringList{"animale", "isola", "astro"} << QStringList{"caso", "anno", "ere"}
                                  << none << false << false;
        QTest::newRow("segreto") << Variant::Segreto << QStringList{"MARE", "ORA#", "LAGO"} << QStringList{"a", "b", "c"}
                                 << QStringList{"d", "e", "f", "g"} << none << false << false;
        QTest::newRow("cruci forma") << Variant::CruciForma << QStringList{"~CA~", "ROMA", "~S.~"} << QStringList{"x", "y"}
                                     << QStringList{"z"} << none << false << true;
        QTest::newRow("sillabico") << Variant::Sillabico << QStringList{"[CA][SA]#", "[RO][MA][NO]", "[MA]#[RE]"}
                                   << QStringList{"casa", "romano"} << QStringList{"caro"} << none << false << false;
        QTest::newRow("quadrato magico") << Variant::QuadratoMagico << QStringList{"ORA", "RE.", "A.."}
                                         << QStringList{"preghiera", "sovrano", "vocale"} << none << none << false
                                         << true;
        QTest::newRow("kakuro") << Variant::Kakuro << QStringList{"####", "#12.", "#3.4", "#.56"} << none << none
                                << none << false << true;
        QTest::newRow("sudoku")
            << Variant::Sudoku
            << QStringList{"53..7....", "6..195...", ".98....6.", "8...6...3", "4..8.3..1",
                           "7...2...6", ".6....28.", "...419..5", "....8..79"}
            << none << none << none << false << false;
        QTest::newRow("classico with picture")
            << Variant::Classico << QStringList{"###E", "###A", "CASA"} << QStringList{"dimora"} << QStringList{"vocale"}
            << none << true << false;
        QTest::newRow("classico in play mode")
            << Variant::Classico << QStringList{"CANE", "A#RE", "SOLE"} << QStringList{"animale", "isola", "astro"}
            << QStringList{"caso", "anno", "ere"} << QStringList{"C...", ".#R.", "S..E"} << false << false;
        QTest::newRow("segreto in play mode with picture")
            << Variant::Segreto << QStringList{"#ORA", "#RE#", "#A.."} << QStringList{"ora", "re"} << QStringList{"oca"}
            << QStringList{"#O..", "#...", "#..."} << true << false;
    }

    // Each row is saved, reopened into a second editor, compared field by field, and saved again
    // under a new name. The bytes of the two saves must be identical.
    void roundTrip()
    {
        QFETCH(Variant, type);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, across);
        QFETCH(QStringList, down);
        QFETCH(QStringList, player);
        QFETCH(bool, picture);
        QFETCH(bool, blankMarks);

        PuzzleEditor editor;
        makePuzzle(editor, type, rows);
        setClues(editor, across, down);
        PuzzleDocument &doc = editor.doc();
        doc.PuzzleInfo = {QStringLiteral("Autore È"), QStringLiteral("Titolo"), QStringLiteral("Note\r\nriga"), QString()};
        const QByteArray png = pngBytes(Qt::yellow);
        if (picture) {
            doc.GridPicture = QImage::fromData(png);
            doc.pictureBytes = png;
            doc.pictureRect = PictureRect{0, 0, 3, 2};
        }
        // The complete grid is kept first. In play mode it moves to SolutionGrid, and CellGrid is
        // overwritten with the player's partial grid.
        const CellLayer solution = doc.CellGrid;
        if (!player.isEmpty()) {
            const QVector<QStringList> cells = parseRows(player);
            doc.SolutionGrid = doc.CellGrid;
            for (int r = 1; r <= doc.RowCount; ++r)
                for (int c = 1; c <= doc.ColCount; ++c)
                    doc.CellGrid.at(r, c) = cells.at(r - 1).at(c - 1);
            doc.PlayMode = 1;
        }
        const QStringList acrossBefore = doc.AcrossClues;
        const QStringList downBefore = doc.DownClues;

        const QString first = path(QStringLiteral("trip-%1.scm").arg(QTest::currentDataTag()));
        const SaveResult saved = savePuzzleFile(editor, first, ask);
        QVERIFY2(saved.ok, qPrintable(saved.text));
        QCOMPARE(doc.CurrentFileName, first);
        QVERIFY(!doc.Dirty);
        const QByteArray written = fileBytes(first);
        // Bytes 01 00 08 form a one-byte string holding 0x08, the blank mark. It must appear
        // exactly in the rows whose blankMarks column is true.
        QCOMPARE(written.contains(QByteArray("\x01\x00\x08", 3)), blankMarks);
        // In those rows saving also fills the editor's own empty cells, so none stays empty
        // afterwards.
        if (blankMarks)
            QVERIFY(!doc.CellGrid.cells().empty() && std::none_of(doc.CellGrid.cells().begin(), doc.CellGrid.cells().end(),
                                                                  [](const QString &c) { return c.isEmpty(); }));
        // The PNG bytes are stored unchanged as the last part of the file.
        if (picture)
            QVERIFY(written.endsWith(png));

        PuzzleEditor reopened;
        reopened.setMainLoaded(true);
        const OpenResult opened = openPuzzleFile(reopened, first);
        QVERIFY2(opened.ok, qPrintable(opened.text));
        const PuzzleDocument &back = reopened.doc();
        QCOMPARE(back.PuzzleType, type);
        QCOMPARE(back.PuzzleInfo, doc.PuzzleInfo);
        QCOMPARE(back.PlayMode, player.isEmpty() ? 0 : 1);
        if (player.isEmpty()) {
            QCOMPARE(gridRows(back.CellGrid), rows);
        } else {
            QCOMPARE(gridRows(back.CellGrid), player);
            QCOMPARE(gridRows(back.SolutionGrid), gridRows(solution));
        }
        if (!across.isEmpty())
            QCOMPARE(back.AcrossClues, acrossBefore);
        if (!down.isEmpty())
            QCOMPARE(back.DownClues, downBefore);
        QCOMPARE(back.hasPicture(), picture);
        if (picture) {
            QCOMPARE(back.pictureBytes, png);
            QCOMPARE(back.pictureRect, doc.pictureRect);
        }
        QCOMPARE(back.CurrentFileName, first);
        QVERIFY(!back.Dirty);

        // Saved again without a change: the same bytes.
        const QString second = path(QStringLiteral("trip-%1-again.scm").arg(QTest::currentDataTag()));
        QVERIFY(savePuzzleFile(reopened, second, ask).ok);
        QCOMPARE(fileBytes(second), written);
    }

    // The words are given unsorted and with mixed case. Saving stores them as across clues in the
    // order Lago, MARE, orso, and opening rebuilds WordSearchText from them, each line ended by CR
    // LF.
    void wordSearch()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::CruciPuzzle, {"MARE", "ORSO", "LAGO"});
        editor.doc().WordSearchText = QStringLiteral("orso\r\nMARE\r\nLago\r\n");
        QVERIFY(savePuzzleFile(editor, path("search.scm"), ask).ok);
        QCOMPARE(editor.doc().AcrossClues, QStringList({"Lago", "MARE", "orso"}));

        PuzzleEditor back;
        QVERIFY(openPuzzleFile(back, path("search.scm")).ok);
        QCOMPARE(back.doc().PuzzleType, Variant::CruciPuzzle);
        QCOMPARE(back.doc().WordSearchText, QStringLiteral("Lago\r\nMARE\r\norso\r\n"));
        QCOMPARE(gridRows(back.doc().CellGrid), QStringList({"MARE", "ORSO", "LAGO"}));
    }

    // The picture has no encoded bytes of its own, so the save encodes it as a BMP, which the BM
    // signature shows. The decoded image is converted to RGB32 before comparing, because a decoder
    // may return another format.
    void pastedPictureIsStoredAsBitmap()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, {"#AB", "#CD", "EFG"});
        QImage img(5, 7, QImage::Format_RGB32);
        img.fill(QColor(10, 200, 30));
        editor.doc().GridPicture = img;
        editor.doc().pictureRect = PictureRect{0, 0, 1, 2};
        QVERIFY(savePuzzleFile(editor, path("pasted.scm"), ask).ok);
        PuzzleEditor back;
        QVERIFY(openPuzzleFile(back, path("pasted.scm")).ok);
        QVERIFY(back.doc().pictureBytes.startsWith("BM"));
        QCOMPARE(back.doc().GridPicture.convertToFormat(QImage::Format_RGB32), img);
    }

    // The magic is rewritten in lower case. The file must still open as version 2, with notice 0
    // and the same grid.
    void lowerCaseMagicIsVersion2()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, {"ABC", "D#E", "FGH"});
        QVERIFY(savePuzzleFile(editor, path("lower.scm"), ask).ok);
        QByteArray bytes = fileBytes(path("lower.scm"));
        bytes.replace(0, 3, "scm");
        QVERIFY(writeBytes(path("lower.scm"), bytes));
        PuzzleEditor back;
        const OpenResult r = openPuzzleFile(back, path("lower.scm"));
        QVERIFY(r.ok);
        QCOMPARE(r.notice, 0);
        QCOMPARE(gridRows(back.doc().CellGrid), QStringList({"ABC", "D#E", "FGH"}));
    }

    // A headerless file opens with a notice that names its path. Saving it again writes the
    // version 2 header SCM 02 00.
    void version1()
    {
        QVERIFY(writeBytes(path("old.scm"), version1File(Variant::Segreto)));
        PuzzleEditor editor;
        editor.setMainLoaded(true);
        const OpenResult r = openPuzzleFile(editor, path("old.scm"));
        QVERIFY2(r.ok, qPrintable(r.text));
        QCOMPARE(r.notice, 1068);
        QVERIFY(r.noticeText.contains(path("old.scm")));
        const PuzzleDocument &doc = editor.doc();
        QCOMPARE(doc.PuzzleType, Variant::Segreto);
        QCOMPARE(gridRows(doc.CellGrid), QStringList({"CARD", "#LEA", "ASI#"}));
        QCOMPARE(doc.PuzzleInfo[0], QStringLiteral("Autore"));
        QCOMPARE(doc.AcrossClues.first(), QStringLiteral("prima"));
        QCOMPARE(doc.DownClues.first(), QStringLiteral("giù"));
        const auto &g = doc.GraphicSettings;
        QCOMPARE(g[0], QStringLiteral("Times"));
        QCOMPARE(g[1], QStringLiteral("12"));
        QCOMPARE(g[3], QStringLiteral("-1"));
        QCOMPARE(g[5], QStringLiteral("Verdana"));
        QCOMPARE(g[6], QStringLiteral("9"));
        QCOMPARE(g[11], QStringLiteral("30"));
        QCOMPARE(g[16], QStringLiteral("255"));
        QVERIFY(g[2].isEmpty() && g[4].isEmpty() && g[7].isEmpty() && g[8].isEmpty());
        QCOMPARE(g[29], QStringLiteral("0"));
        QCOMPARE(g[30], QStringLiteral("0"));
        QCOMPARE(editor.appearance().gridFont.name, QStringLiteral("Times"));

        QVERIFY(savePuzzleFile(editor, path("old.scm"), ask).ok);
        QVERIFY(fileBytes(path("old.scm")).startsWith(QByteArray("SCM\x02\x00", 5)));
    }

    // Every row is a damaged copy of one valid 3 by 3 file, paired with the message numbers its
    // open must report.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("messages");

        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, {"ABC", "D#E", "FGH"});
        QVERIFY(savePuzzleFile(editor, path("base.scm"), ask).ok);
        const QByteArray good = fileBytes(path("base.scm"));
        const QList<int> corrupt{1022};
        // Overwrites bytes in place without changing the size, so only the patched field differs
        // from good.
        auto patched = [&](qsizetype at, const QByteArray &with) {
            QByteArray b = good;
            b.replace(at, with.size(), with);
            return b;
        };
        // Offset of the first cell string: after the header, 35 strings, N1, N2.
        qsizetype cells = 12;
        for (int i = 0; i < 35; ++i)
            cells += 2 + qFromLittleEndian<quint16>(good.constData() + cells);
        const qsizetype counts = cells;
        cells += 4;
        // The two bytes dropped are the final zero word of a file without a picture. They are
        // replaced by the marker -1, four 32-bit values and bytes that no image decoder accepts.
        QByteArray badPicture = good.left(good.size() - 2) + le16(-1) + le32(0) + le32(0) + le32(1) + le32(1) +
                                QByteArray("not an image at all");
        // The length field is corrected so that the header check passes and the open fails on the
        // picture itself.
        badPicture.replace(5, 4, le32(qint32(badPicture.size())));
        // This copy stops after the marker and one 32-bit value, with the length field corrected
        // the same way.
        QByteArray noRect = good.left(good.size() - 2) + le16(-1) + le32(0);
        noRect.replace(5, 4, le32(qint32(noRect.size())));

        QTest::newRow("empty file") << QByteArray() << corrupt;
        QTest::newRow("magic only") << QByteArray("SCM") << corrupt;
        QTest::newRow("header cut") << good.left(30) << corrupt;
        QTest::newRow("one byte short") << good.left(good.size() - 1) << corrupt;
        // A single extra byte is enough: the length field no longer matches the file.
        QTest::newRow("one byte more") << good + '\0' << corrupt;
        QTest::newRow("length field changed") << patched(8, QByteArray(1, '\x01')) << corrupt;
        QTest::newRow("2 columns") << patched(10, QByteArray(1, '\x02')) << corrupt;
        QTest::newRow("51 rows") << patched(11, QByteArray(1, '\x33')) << corrupt;
        QTest::newRow("type 14") << patched(9, QByteArray(1, '\x0e')) << corrupt;
        QTest::newRow("version 3") << patched(3, le16(3)) << QList<int>{1066, 1022};
        QTest::newRow("string past the end") << patched(12, le16(0xFFFF)) << corrupt;
        // The count at the counts offset claims 32767 across clues in a file far too short to hold
        // them.
        QTest::newRow("32767 across clues") << patched(counts, le16(32767)) << corrupt;
        QTest::newRow("cell longer than the file") << patched(cells, le16(5000)) << corrupt;
        QTest::newRow("picture without rectangle") << noRect << corrupt;
        QTest::newRow("picture that does not decode") << badPicture << QList<int>{1021, 1022};
        QTest::newRow("text file") << QByteArray("ORIZZONTALI\r\n1. casa\r\n") << corrupt;
        QTest::newRow("version 1 of type 3") << version1File(Variant::CruciForma) << corrupt;
        QTest::newRow("version 1 cut") << version1File(Variant::Classico).left(90) << corrupt;
    }

    // The editor starts with a 4-row puzzle, clues, an author and a file name. The checks show a
    // failed open clears all of them but keeps 4 as RowCount.
    void malformed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, messages);
        const QString file = path(QStringLiteral("bad.scm"));
        QVERIFY(writeBytes(file, bytes));

        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, {"CANE", "A#RE", "SOLE", "O#ME"});
        setClues(editor, {"a", "b", "c"}, {"d"});
        editor.doc().PuzzleInfo[0] = QStringLiteral("chi");
        editor.doc().CurrentFileName = path("previous.scm");
        const OpenResult r = openPuzzleFile(editor, file);
        QVERIFY(!r.ok);
        QCOMPARE(r.messages, messages);
        // Whatever else is reported, the last line of the text is message 1022.
        QCOMPARE(r.text.split(QLatin1Char('\n')).last(), Msg(1022));
        QCOMPARE(editor.doc().RowCount, 4);
        verifyEmptyPuzzle(editor);
    }

    // A .sud file is refused whatever it contains, and the editor is left blank.
    void sudExtensionIsNotRead()
    {
        QVERIFY(writeBytes(path("x.sud"), QByteArray("anything")));
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, {"ABC", "D#E", "FGH"});
        const OpenResult r = openPuzzleFile(editor, path("x.sud"));
        QVERIFY(!r.ok);
        QCOMPARE(r.messages, QList<int>{1022});
        verifyEmptyPuzzle(editor);
    }
};

TESSARO_TEST_MAIN(TestScmFormat)
#include "tst_scmformat.moc"
