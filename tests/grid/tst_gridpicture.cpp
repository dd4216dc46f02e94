// The picture inside the grid without a window: placing it in insert mode,
// the covered cells, the clue protection, undo, reading picture files of
// every kind (and refusing bad ones), and the picture kept with the puzzle
// file.
#include "testmain.h"
#include "testutil.h"
#include "files/filetesting.h"
#include "grid/editorfiles.h"
#include "grid/editor.h"
#include "grid/gridpicture.h"
#include "grid/rulermarks.h"

#include <QBuffer>
#include <QPainter>
#include <QtTest>

using namespace tessaro;
// Registers PictureRect with Qt's meta-type system so it can serve as a QTest data column and be
// read back with QFETCH, as the rectangle tests below do.
Q_DECLARE_METATYPE(tessaro::PictureRect)
using filetesting::makePuzzle;
using filetesting::setClues;

namespace {

// Encodes img in the named format into memory. A quality of -1 leaves the choice to Qt. A failed
// save is not reported and leaves the array empty.
QByteArray encoded(const QImage &img, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format, quality);
    return bytes;
}

// Fills a w by h image with a diagonal gradient and a red ellipse over its middle half, so every
// encoder gets real picture content rather than a flat colour.
QImage sample(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, Qt::darkBlue);
    g.setColorAt(1, Qt::yellow);
    p.fillRect(img.rect(), g);
    p.setBrush(Qt::red);
    p.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
    return img;
}

// Bitwise CRC-32, the checksum PNG chunks carry. It starts with all bits set, shifts each byte
// through eight times and inverts the result at the end.
quint32 crc32(const QByteArray &data)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= quint8(ch);
        // 0u - (c & 1u) is all ones when the bit about to be shifted out is 1 and zero otherwise,
        // so the AND applies the polynomial only in that case, without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Writes v big-endian, the way PNG stores lengths and sizes. The first byte comes from the top
// eight bits (shift 24), so be32(0x01020304) gives the bytes 01 02 03 04.
QByteArray be32(quint32 v)
{
    QByteArray a(4, '\0');
    for (int i = 0; i < 4; ++i)
        a[i] = char(v >> (24 - 8 * i));
    return a;
}

// Frames one PNG chunk as the 4-byte length of the data alone, then the type, then the data. The
// trailing CRC covers the type and the data but not the length.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray body = type + data;
    return be32(quint32(data.size())) + body + be32(crc32(body));
}

// A well-formed PNG that announces a picture of w x h pixels and holds
// only the start of its data.
QByteArray pngHeader(quint32 w, quint32 h)
{
    const QByteArray ihdr = be32(w) + be32(h) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // qCompress puts the 4-byte uncompressed length in front of a zlib stream, and mid(4) drops it
    // so IDAT holds the bare stream. That stream holds only 64 zero bytes, far less than w x h
    // pixels need.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) +
           pngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + pngChunk("IEND", QByteArray());
}

// The smallest GIF: one pixel.
QByteArray gifBytes()
{
    return QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
}

QByteArray svgBytes()
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
                             "<rect width=\"40\" height=\"30\" fill=\"#3465a4\"/><circle cx=\"20\" cy=\"15\" r=\"10\" "
                             "fill=\"#fce94f\"/></svg>\n");
}

// Succeeds only if the file opens, with any old content truncated, and every byte is written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Returns an empty array when the file cannot be opened, so a failed read and an empty file look
// alike.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An editor with its picture tool, as the main window holds them.
struct Setup
{
    // Members are built in declaration order. host takes editor and tool takes host, so this order
    // must stay: reordered, a member would get a reference to an object not yet constructed.
    PuzzleEditor editor;
    EditorPictureHost host{editor};
    GridPictureTool tool{host};
    PuzzleDocument &doc() { return editor.doc(); }
    // Returns the grid as one string per row, so the tests compare whole rows.
    QStringList rows() const { return test::gridText(editor.doc().CellGrid); }
    // The centre of cell (r, c), 1-based, in grid-picture pixels.
    QPoint centre(int r, int c) const
    {
        // Columns go to x and rows to y. With W and H both 20, cell (2, 3) gives ((3-1)*20+10,
        // (2-1)*20+10) = (50, 30).
        const GridGeometry g = editor.geometry();
        return QPoint((c - 1) * g.W + g.W / 2, (r - 1) * g.H + g.H / 2);
    }
    void drag(int r0, int c0, int r1, int c1)
    {
        // The drag passes through the middle cell, halved with integer division. drag(1, 1, 2, 3)
        // moves through cell (1, 2) before releasing on (2, 3).
        tool.pressAt(centre(r0, c0));
        tool.dragTo(centre((r0 + r1) / 2, (c0 + c1) / 2));
        tool.releaseAt(centre(r1, c1));
    }
    void place(int r0, int c0, int r1, int c1, const QByteArray &picture)
    {
        // A placement runs the whole cycle: insert mode on, a drag for the frame, the picture's
        // bytes with no file name, then leaving insert mode. Only on leaving do the covered cells
        // turn black, as placingCoversCellsAndRenumbers shows.
        tool.setInsertMode(true);
        drag(r0, c0, r1, c1);
        QCOMPARE(tool.addFromBytes(picture, QString()), PictureProblem::None);
        tool.setInsertMode(false);
    }
};

} // namespace

class TestGridPicture : public QObject
{
    Q_OBJECT
private:
    // Each test function gets a fresh program folder, made in init and deleted in cleanup, so
    // files written by one test never reach the next.
    std::unique_ptr<test::ProgramFolder> folder_;
    QString path(const QString &name) const { return folder_->file(name); }

private Q_SLOTS:
    void init() { folder_ = std::make_unique<test::ProgramFolder>(); }
    void cleanup() { folder_.reset(); }

    void placingCoversCellsAndRenumbers()
    {
        Setup s;
        makePuzzle(s.editor, Variant::Classico, {"......", "......", "......", "......"});
        s.tool.setInsertMode(true);
        s.drag(1, 1, 2, 3);
        // Dragging from cell (1,1) to (2,3) gives PictureRect{0, 0, 3, 2}: the 0-based column and
        // row of the corner, then 3 columns wide and 2 rows high.
        QCOMPARE(s.doc().pictureRect, (PictureRect{0, 0, 3, 2}));
        // Until confirmed, the cells stay as they were and the band shows.
        QCOMPARE(s.rows().first(), QStringLiteral("......"));
        // The band spans the three columns and two rows, starting one pixel in and one pixel wider
        // and taller than the cells. With W = 20 it would be 61 pixels wide.
        QCOMPARE(s.tool.band(), QRect(1, 1, 3 * s.editor.geometry().W + 1, 2 * s.editor.geometry().H + 1));
        QCOMPARE(s.tool.addFromBytes(encoded(sample(60, 40), "PNG"), QString()), PictureProblem::None);
        // Adding the picture ends the band, but the cells change only when insert mode is left
        // just below.
        QVERIFY(s.tool.band().isNull());
        const int undoBefore = s.editor.history().undoCount();
        s.tool.setInsertMode(false);
        QCOMPARE(s.rows(), QStringList({"###...", "###...", "......", "......"}));
        // Committing the placement is exactly one undo step.
        QCOMPARE(s.editor.history().undoCount(), undoBefore + 1);
        QVERIFY(s.editor.dirty());
        // Words run around the picture: across 1 starts after it.
        QCOMPARE(s.doc().NumberGrid.at(1, 4), qint16(1));
        QCOMPARE(s.doc().AcrossList.size(), 4);
        // A new entry carries its number and an empty clue.
        QCOMPARE(s.doc().AcrossList.first(), QStringLiteral("1. "));
        QCOMPARE(s.tool.frameRect(), pictureFrameRect(s.editor.geometry(), PictureRect{0, 0, 3, 2}));
        QCOMPARE(s.tool.frameRect().topLeft(), QPoint(2, 2));
    }

    void draggedRectangle_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<QPoint>("from"); // (column, row), 1-based
        QTest::addColumn<QPoint>("to");   // in cells; may lie outside the grid
        QTest::addColumn<PictureRect>("expected");
        // From column 11 to column 16 on 13 columns is clipped at the last column: 0-based columns
        // 10 to 12, width 3. Rows 2 and 3 give row 1, height 2.
        QTest::newRow("beyond the right edge of 13 columns from column 11")
            << 13 << QPoint(11, 2) << QPoint(16, 3) << PictureRect{10, 1, 3, 2};
        // A drag up and to the left is normalised. Columns 3 to 6 and rows 2 to 5 become the
        // corner (2, 1), 4 by 4.
        QTest::newRow("drawn up and to the left") << 8 << QPoint(6, 5) << QPoint(3, 2) << PictureRect{2, 1, 4, 4};
        // Points to the left of and above the grid clamp to column and row 0.
        QTest::newRow("past the top-left corner") << 8 << QPoint(2, 2) << QPoint(-3, -3) << PictureRect{0, 0, 2, 2};
        QTest::newRow("one cell") << 8 << QPoint(4, 4) << QPoint(4, 4) << PictureRect{3, 3, 1, 1};
    }

    void draggedRectangle()
    {
        QFETCH(int, cols);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(PictureRect, expected);
        Setup s;
        makePuzzle(s.editor, Variant::Classico, QStringList(6, QString(cols, QLatin1Char('.'))));
        s.tool.setInsertMode(true);
        // Only a press and a release, with no dragTo, so the rectangle comes from the two end
        // points alone.
        s.tool.pressAt(s.centre(from.y(), from.x()));
        s.tool.releaseAt(s.centre(to.y(), to.x()));
        QCOMPARE(s.doc().pictureRect, expected);
    }

    void leavingWithoutPictureLeavesCellsEmpty()
    {
        Setup s;
        makePuzzle(s.editor, Variant::Classico, {"##..", "##..", "...."});
        // A frame placed earlier that still waits for its picture.
        s.doc().pictureRect = PictureRect{0, 0, 2, 2};
        // A placement without a picture still shows both the frame and the band.
        QVERIFY(s.tool.frameShown());
        QVERIFY(!s.tool.band().isNull());
        s.tool.setInsertMode(true);
        // Entering and leaving insert mode with no picture turns the covered cells into empty ones
        // and leaves no picture.
        s.tool.setInsertMode(false);
        QCOMPARE(s.rows(), QStringList({"....", "....", "...."}));
        QVERIFY(!s.doc().hasPicture());
        // A picture added to the waiting frame covers its cells at once.
        QCOMPARE(s.tool.addFromBytes(encoded(sample(20, 20), "BMP"), QStringLiteral("x.bmp")), PictureProblem::None);
        QCOMPARE(s.rows(), QStringList({"##..", "##..", "...."}));
        QVERIFY(s.tool.band().isNull());
    }

    void insertModeKeepsCluesAndRestoresProtection()
    {
        Setup s;
        makePuzzle(s.editor, Variant::Classico, {"CASA#", "ARE#.", "....."});
        setClues(s.editor, {"dimora", "vocali"}, {"caro", "altro"});
        QVERIFY(!s.doc().ClueProtection);
        // Counts the signal, to show the tool reports protection turning on exactly once.
        QSignalSpy protection(&s.tool, &GridPictureTool::protectionChanged);
        s.tool.setInsertMode(true);
        QVERIFY(s.doc().ClueProtection); // shown on the toggle
        QCOMPARE(protection.count(), 1);
        // Row 3, columns 4 and 5 are empty cells, so the picture covers no letter of a clued word.
        s.drag(3, 4, 3, 5);
        QCOMPARE(s.tool.addFromBytes(encoded(sample(20, 10), "PNG"), QString()), PictureProblem::None);
        s.tool.setInsertMode(false);
        QCOMPARE(s.rows().last(), QStringLiteral("...##"));
        // Leaving insert mode puts protection back to its earlier state, off, and the first clues
        // of both lists stay where they were.
        QVERIFY(!s.doc().ClueProtection);
        QCOMPARE(s.doc().AcrossClues.mid(0, 2), QStringList({"dimora", "vocali"}));
        QCOMPARE(s.doc().DownClues.mid(0, 2), QStringList({"caro", "altro"}));
    }

    void erasing_data()
    {
        QTest::addColumn<Variant>("type");
        QTest::addColumn<bool>("clues");
        QTest::addColumn<bool>("protection");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("cluesKept");
        // Columns: whether clues are set, protection at erase time, whether the tool should ask
        // about protection, the answer passed to EraseImage, and whether the across clues end up
        // equal to those before.
        QTest::newRow("clued, answered yes") << Variant::Classico << true << false << true << true << true;
        // Not protected, the lists are numbered again: each clue follows its word.
        QTest::newRow("clued, answered no") << Variant::Classico << true << false << true << false << true;
        // With protection already on, or with no clues at all, the tool has nothing to ask.
        QTest::newRow("clued, protection on") << Variant::Classico << true << true << false << true << true;
        QTest::newRow("no clues") << Variant::Classico << false << false << false << true << true;
    }

    void erasing()
    {
        QFETCH(Variant, type);
        QFETCH(bool, clues);
        QFETCH(bool, protection);
        QFETCH(bool, asks);
        QFETCH(bool, answer);
        QFETCH(bool, cluesKept);
        Setup s;
        makePuzzle(s.editor, type, {"CASA.", "ARE..", "....."});
        // Covers rows 2 and 3, columns 4 and 5, the four empty cells on the right.
        s.place(2, 4, 3, 5, encoded(sample(30, 20), "PNG"));
        QCOMPARE(s.rows(), QStringList({"CASA.", "ARE##", "...##"}));
        if (clues)
            setClues(s.editor, {"dimora", "vocali", "sei"}, {"caro", "altro", "se", "a"});
        const QStringList across = s.doc().AcrossClues;
        // Set straight on the document, so no protection signal is sent.
        s.doc().ClueProtection = protection;
        QCOMPARE(s.tool.eraseAsksProtection(), asks);
        const int undoBefore = s.editor.history().undoCount();
        // Whatever the answer, the picture, its rectangle, bytes and frame all go, and the covered
        // cells come back empty, not black. Protection is unchanged and the erase is one undo
        // step.
        s.tool.EraseImage(false, answer);
        QVERIFY(!s.doc().hasPicture());
        QVERIFY(s.doc().pictureRect.isEmpty());
        QVERIFY(s.doc().pictureBytes.isEmpty());
        QVERIFY(!s.tool.frameShown());
        QCOMPARE(s.rows(), QStringList({"CASA.", "ARE..", "....."}));
        QCOMPARE(s.doc().ClueProtection, protection);
        QCOMPARE(s.editor.history().undoCount(), undoBefore + 1);
        if (clues)
            QCOMPARE(s.doc().AcrossClues == across, cluesKept);
    }

    void cruciPuzzleErasesToFreeCellsWithoutAsking()
    {
        Setup s;
        // Every cell holds a letter. In this variant the freed cells become filler cells rather
        // than empty ones, and no question is asked even though an across clue exists.
        makePuzzle(s.editor, Variant::CruciPuzzle, {"ABCD", "EFGH", "IJKL"});
        s.place(1, 1, 2, 2, encoded(sample(10, 10), "PNG"));
        s.doc().AcrossClues = QStringList{QStringLiteral("parola lunga")};
        QVERIFY(!s.tool.eraseAsksProtection());
        s.tool.EraseImage(false, false);
        QCOMPARE(s.doc().CellGrid.at(1, 1), FillerCell);
        QCOMPARE(s.doc().CellGrid.at(2, 2), FillerCell);
    }

    void undoAndRedoMoveThePictureWithItsCells()
    {
        Setup s;
        makePuzzle(s.editor, Variant::Classico, {".....", ".....", "....."});
        // The history is cleared first so that only the placements below are on the undo stack.
        s.editor.ClearHistory();
        s.place(1, 1, 1, 2, encoded(sample(20, 10), "PNG"));
        QCOMPARE(s.rows().first(), QStringLiteral("##..."));
        // Moved: a second placement.
        s.tool.setInsertMode(true);
        s.drag(3, 4, 3, 5);
        s.tool.setInsertMode(false);
        QCOMPARE(s.rows(), QStringList({".....", ".....", "...##"}));
        // The first undo moves the picture back, and the second removes it.
        s.editor.Undo();
        QCOMPARE(s.rows(), QStringList({"##...", ".....", "....."}));
        QCOMPARE(s.doc().pictureRect, (PictureRect{0, 0, 2, 1}));
        s.editor.Undo();
        QCOMPARE(s.rows(), QStringList({".....", ".....", "....."}));
        QVERIFY(!s.doc().hasPicture());
        s.editor.Redo();
        s.editor.Redo();
        QCOMPARE(s.doc().pictureRect, (PictureRect{3, 2, 2, 1}));
        QVERIFY(s.doc().hasPicture());
        // Deleting is one step too, and undoing it brings the picture back.
        s.tool.EraseImage(false);
        s.editor.Undo();
        QVERIFY(s.doc().hasPicture());
        QCOMPARE(s.rows().last(), QStringLiteral("...##"));
    }

    void blackSquaresEraserKeepsCoveredCells()
    {
        Setup s;
        makePuzzle(s.editor, Variant::Classico, {"#....", ".....", "....#"});
        s.place(2, 2, 2, 3, encoded(sample(20, 10), "PNG"));
        // CancellaNere returns true because it removes the black squares at (1,1) and (3,5). The
        // two cells under the picture stay black.
        QVERIFY(s.editor.CancellaNere());
        QCOMPARE(s.rows(), QStringList({".....", ".##..", "....."}));
    }

    void readingPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("problem");
        // One 64 by 48 source image is encoded in each format, so only the format differs between
        // rows.
        const QImage img = sample(64, 48);
        const QByteArray jpeg = encoded(img, "JPEG", 90);
        const QByteArray png = encoded(img, "PNG");
        const QByteArray bmp = encoded(img, "BMP");
        const int ok = int(PictureProblem::None);
        const int damaged = int(PictureProblem::Damaged);
        QTest::newRow("jpeg") << jpeg << ok;
        QTest::newRow("png") << png << ok;
        QTest::newRow("bmp") << bmp << ok;
        QTest::newRow("gif") << gifBytes() << ok;
        QTest::newRow("ico") << encoded(sample(32, 32), "ICO") << ok;
        QTest::newRow("svg") << svgBytes() << ok;
        // Cut at two thirds of its length, each file keeps a valid start and is judged Damaged,
        // not NotAPicture. The GIF is cut at 30 bytes instead.
        QTest::newRow("jpeg cut short") << jpeg.left(jpeg.size() * 2 / 3) << damaged;
        QTest::newRow("png cut short") << png.left(png.size() * 2 / 3) << damaged;
        QTest::newRow("bmp cut short") << bmp.left(bmp.size() * 2 / 3) << damaged;
        QTest::newRow("gif cut short") << gifBytes().left(30) << damaged;
        // Only a header and a scrap of data: the picture is refused for the size it announces.
        QTest::newRow("png of 30000 x 30000") << pngHeader(30000, 30000) << int(PictureProblem::TooLarge);
        // Text, empty input and HTML are all NotAPicture.
        QTest::newRow("text") << QByteArray("ORIZZONTALI\r\n1. casa\r\n") << int(PictureProblem::NotAPicture);
        QTest::newRow("empty") << QByteArray() << int(PictureProblem::NotAPicture);
        QTest::newRow("html") << QByteArray("<html><body>x</body></html>") << int(PictureProblem::NotAPicture);
    }

    void readingPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, problem);
        const DecodedPicture pic = decodePicture(bytes);
        QCOMPARE(int(pic.problem), problem);
        // decodePicture returns an image exactly when it reports no problem.
        QCOMPARE(pic.image.isNull(), problem != int(PictureProblem::None));

        // Through the tool: a bad file changes nothing.
        Setup s;
        makePuzzle(s.editor, Variant::Classico, {"AB..", "....", "...."});
        // A picture is already placed, so a failed read must leave it as it was.
        s.place(2, 1, 3, 2, encoded(sample(16, 16), "PNG"));
        // The dirty flag is cleared so that any change made by a failed read would show.
        s.editor.setDirty(false);
        const PictureState before = s.doc().pictureState();
        const QStringList rows = s.rows();
        // The .bin name says nothing of the format, so each kind must be recognised from its
        // bytes.
        const QString file = path(QStringLiteral("picture.bin"));
        QVERIFY(writeFile(file, bytes));
        const PictureProblem got = s.tool.addFromFile(file);
        QCOMPARE(int(got), problem);
        if (problem != int(PictureProblem::None)) {
            QCOMPARE(s.rows(), rows);
            QCOMPARE(s.doc().pictureBytes, before.bytes);
            QCOMPARE(s.doc().GridPicture, before.image);
            QVERIFY(!s.editor.dirty());
        } else {
            // On success the file's bytes are stored unchanged and its path is remembered.
            QCOMPARE(s.doc().pictureBytes, bytes);
            QCOMPARE(s.doc().picturePath, file);
            QVERIFY(s.editor.dirty());
        }
    }

    void largePictureIsKeptAtItsFrameSize()
    {
        Setup s;
        makePuzzle(s.editor, Variant::Classico, QStringList(15, QString(15, QLatin1Char('.'))));
        const QByteArray jpeg = encoded(sample(2400, 1800), "JPEG", 85);
        // Cells (2,2) to (5,6) give PictureRect{1, 1, 5, 4}: five columns and four rows.
        s.place(2, 2, 5, 6, jpeg);
        const QSize frame = pictureFrameRect(s.editor.geometry(), s.doc().pictureRect).size();
        // The shown image is scaled to the frame's size, while pictureBytes keeps the JPEG as it
        // was read.
        QCOMPARE(s.doc().GridPicture.size(), frame);
        QCOMPARE(s.doc().pictureBytes, jpeg);

        // Saved byte for byte, and read back at the frame's size.
        const QString file = path(QStringLiteral("large.scm"));
        // The callback returns true to every question the save raises.
        QVERIFY(savePuzzleFile(s.editor, file, [](int, const QString &) { return true; }).ok);
        // The saved file ends with the original JPEG bytes, unchanged.
        QVERIFY(readFile(file).endsWith(jpeg));
        PuzzleEditor back;
        back.setMainLoaded(true);
        const OpenResult r = openPuzzleFile(back, file);
        QVERIFY(r.ok);
        // Notice 0: nothing was dropped on opening.
        QCOMPARE(r.notice, 0);
        QCOMPARE(back.doc().pictureRect, (PictureRect{1, 1, 5, 4}));
        QCOMPARE(back.doc().GridPicture.size(), frame);
        QCOMPARE(back.doc().pictureBytes, jpeg);
        // In row 2, columns 2 to 6 are covered by the picture.
        QCOMPARE(test::gridText(back.doc().CellGrid).at(1), QStringLiteral(".#####........."));

        // A small picture keeps its own size; a larger frame asks for no more.
        Setup small;
        makePuzzle(small.editor, Variant::Classico, QStringList(6, QString(6, QLatin1Char('.'))));
        small.place(1, 1, 4, 4, encoded(sample(12, 9), "PNG"));
        // A 12 by 9 image in a 4 by 4 cell frame keeps its 12 by 9 size and is not enlarged.
        QCOMPARE(small.doc().GridPicture.size(), QSize(12, 9));
        // A drawing is drawn at the frame's size.
        small.tool.EraseImage(true);
        small.place(1, 1, 2, 3, svgBytes());
        // The SVG is drawn at the size of its 3 by 2 cell frame, not at its own declared size.
        QCOMPARE(small.doc().GridPicture.size(), pictureFrameRect(small.editor.geometry(), PictureRect{0, 0, 3, 2}).size());
    }

    void placementOutsideTheGridIsDroppedOnOpening_data()
    {
        QTest::addColumn<PictureRect>("stored");
        QTest::addColumn<PictureRect>("opened");
        QTest::addColumn<int>("notice");
        // The grid has 5 columns and 4 rows. Only a rectangle wholly inside it is kept.
        QTest::newRow("inside") << PictureRect{1, 1, 2, 2} << PictureRect{1, 1, 2, 2} << 0;
        // Column 3 plus width 4 reaches 7, beyond the 5 columns.
        QTest::newRow("past the right edge") << PictureRect{3, 0, 4, 2} << PictureRect{} << 1020;
        QTest::newRow("wholly outside") << PictureRect{40, 40, 2, 2} << PictureRect{} << 1020;
        QTest::newRow("negative") << PictureRect{-1, 0, 2, 2} << PictureRect{} << 1020;
        // The largest int for width and height, where column plus width would exceed the int
        // range.
        QTest::newRow("huge") << PictureRect{0, 0, 2147483647, 2147483647} << PictureRect{} << 1020;
        // A zero rectangle means no placement and is dropped without a notice.
        QTest::newRow("no placement") << PictureRect{0, 0, 0, 0} << PictureRect{} << 0;
    }

    void placementOutsideTheGridIsDroppedOnOpening()
    {
        QFETCH(PictureRect, stored);
        QFETCH(PictureRect, opened);
        QFETCH(int, notice);
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, {"##...", "##...", ".....", "....."});
        const QByteArray png = encoded(sample(20, 20), "PNG");
        // The picture is set straight on the document with no tool, so the stored rectangle can
        // lie anywhere, even outside the grid.
        editor.doc().GridPicture = QImage::fromData(png);
        editor.doc().pictureBytes = png;
        editor.doc().pictureRect = stored;
        const QString file = path(QStringLiteral("outside.scm"));
        QVERIFY(savePuzzleFile(editor, file, [](int, const QString &) { return true; }).ok);

        PuzzleEditor back;
        back.setMainLoaded(true);
        const OpenResult r = openPuzzleFile(back, file);
        QVERIFY(r.ok);
        QCOMPARE(r.notice, notice);
        if (notice)
            QCOMPARE(r.noticeText, Msg(1020));
        QCOMPARE(back.doc().pictureRect, opened);
        // The picture itself stays, ready to be placed again.
        QVERIFY(back.doc().hasPicture());
        QCOMPARE(back.doc().pictureBytes, png);
    }

    void rulerMarks_data()
    {
        QTest::addColumn<int>("extent");
        QTest::addColumn<double>("pixelsPerMm");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("fifth");  // offset|length of the 5th mark
        QTest::addColumn<QString>("tenth");  // offset|label of the 10th mark
        // At 96 dpi there are 96 / 25.4 ≈ 3.78 pixels to the millimetre. 378 pixels hold 100
        // marks; the fifth sits at 5 mm (18.9, rounded to 19) and the tenth at 10 mm (37.8,
        // rounded to 38) with label 1.
        QTest::newRow("96 dpi, 15 cells of 25 pixels") << 378 << 96 / 25.4 << 100 << "19|8" << "38|1";
        // At 2 pixels a millimetre, 41 pixels fit 20 marks. The fifth is at 10, the tenth at 20,
        // and the last at 40.
        QTest::newRow("2 pixels a millimetre") << 41 << 2.0 << 20 << "10|8" << "20|1";
    }

    void rulerMarks()
    {
        QFETCH(int, extent);
        QFETCH(double, pixelsPerMm);
        QFETCH(int, count);
        QFETCH(QString, fifth);
        QFETCH(QString, tenth);
        // With a thickness of 16, the first mark is 16 / 3 = 5 pixels long and the fifth 8, half
        // the thickness.
        const int thickness = 16;
        const QVector<RulerMark> marks = tessaro::rulerMarks(extent, pixelsPerMm, thickness);
        QCOMPARE(marks.size(), count);
        QCOMPARE(QStringLiteral("%1|%2").arg(marks[4].offset).arg(marks[4].length), fifth);
        QCOMPARE(QStringLiteral("%1|%2").arg(marks[9].offset).arg(marks[9].label), tenth);
        // The tenth mark has length 0 and carries label 1; the first has label 0.
        QCOMPARE(marks[9].length, 0);
        QCOMPARE(marks[0].length, thickness / 3);
        QCOMPARE(marks[0].label, 0);
        // No mark lies beyond the extent.
        QVERIFY(marks.last().offset <= extent);
    }
};

TESSARO_TEST_MAIN(TestGridPicture)
#include "tst_gridpicture.moc"
