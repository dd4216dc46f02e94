// The exchange formats ".cru" and ".txt": the files written for a known
// puzzle, reading them back, and the puzzles they refuse.

#include "testmain.h"
#include "filetesting.h"
#include "grid/editorfiles.h"
#include "core/messages.h"

#include <QImage>

using namespace tessaro;
using namespace filetesting;

namespace {

const QStringList kCruGrid{"CASA#ORA#L", "ALA#TE#MIO", "RE#SOLE#NO"};
const QStringList kCruAcross{"Abitazione", "Adesso", "Serve per volare", "Bevanda", "Non tuo", "Sovrano", "Astro",
                             "Negazione"};
const QStringList kCruDown{"Mezzo a ruote", "Che ha ali", "Sud-ovest", "Punto cardinale", "Prima di mezzogiorno",
                           QString::fromUtf8("Città di Lucca"), "Tutto in breve", ""};

const QStringList kTxtGrid{"MARE#", "ORO.A", "#SOLE"};
const QStringList kTxtAcross{"Distesa d'acqua", "Metallo prezioso", ""};
const QStringList kTxtDown{QString::fromUtf8("Città"), "Rana", "Risuona", "Figli", "Nota"};

// Joins the lines with CRLF, adds one more CRLF after the last line and encodes the result as
// UTF-8, so {"A", "B"} becomes "A\r\nB\r\n" and an empty list becomes just "\r\n".
QByteArray crlf(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Answers every question that savePuzzleFile asks (a message number and its text) with true, so a
// save never stops at a prompt; appearanceQuestion passes its own answerer to see a "no".
bool yes(int, const QString &)
{
    return true;
}

} // namespace

class TestExchangeFormats : public QObject
{
    Q_OBJECT

private:
    // Every file the tests write or read, apart from the fixtures, lives in this temporary folder,
    // which initTestCase also hands to useProgramFolder.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        useProgramFolder(dir);
    }
    // Resets the global options before every test function and data row, so the BlocChar that
    // readsText sets cannot leak into a later test.
    void init() { options() = ProgramOptions(); }

    void writesCru()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, kCruGrid);
        setClues(editor, kCruAcross, kCruDown);
        const SaveResult r = savePuzzleFile(editor, path("out.cru"), yes);
        QVERIFY2(r.ok, qPrintable(r.text));
        // Byte-for-byte comparison with the fixture, so any change in field order, line endings or
        // encoding of the .cru output fails here.
        QCOMPARE(fileBytes(path("out.cru")), fileBytes(fixture("crossword.cru")));
    }

    void readsCru()
    {
        PuzzleEditor editor;
        editor.setMainLoaded(true);
        const OpenResult r = openPuzzleFile(editor, fixture("crossword.cru"));
        QVERIFY2(r.ok, qPrintable(r.text));
        const PuzzleDocument &doc = editor.doc();
        QCOMPARE(doc.PuzzleType, Variant::Classico);
        QCOMPARE(gridRows(doc.CellGrid), kCruGrid);
        QCOMPARE(doc.AcrossClues, kCruAcross);
        QCOMPARE(doc.DownClues, kCruDown);
        // The display lists join each clue's number and text, and an empty clue keeps its number
        // with nothing after it, as in "10. ".
        QCOMPARE(doc.AcrossList.first(), QStringLiteral("1. Abitazione"));
        QCOMPARE(doc.DownList.last(), QStringLiteral("10. "));
        QCOMPARE(doc.CurrentFileName, fixture("crossword.cru"));

        // Saved again, the same file.
        QVERIFY(savePuzzleFile(editor, path("again.cru"), yes).ok);
        QCOMPARE(fileBytes(path("again.cru")), fileBytes(fixture("crossword.cru")));
    }

    // Each row names the target extension, variant, grid rows, whether to attach a picture or
    // switch to play mode, and the message number the refused save must report.
    void refusals_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("play");
        QTest::addColumn<int>("message");

        // A fully filled 3 x 4 grid with no special cells, so the rows that use it are refused
        // only for their variant, picture or play mode.
        const QStringList full{"CASA", "ALA#", "RE#O"};
        const QStringList row14 = QStringList(14, QStringLiteral("ABCDEFGHIJKLMN"));
        // Rows with an unfilled '.' cell, a '+' cell or a bracketed syllable all expect message
        // 1016.
        QTest::newRow("cru not filled") << "cru" << Variant::Classico << QStringList{"CASA", "A.A#", "RE#O"} << false
                                        << false << 1016;
        QTest::newRow("cru blank-marked cell") << "cru" << Variant::Classico << QStringList{"CASA", "A+A#", "RE#O"}
                                               << false << false << 1016;
        QTest::newRow("cru syllable") << "cru" << Variant::Classico << QStringList{"CASA", "A[LA]A#", "RE#O"} << false
                                      << false << 1016;
        // 14 x 14 and 13 x 15 are both refused with 1025, while largestCruGrid shows that 13 x 14
        // saves, so each dimension is checked on its own.
        QTest::newRow("cru 14 x 14") << "cru" << Variant::Classico << row14 << false << false << 1025;
        QTest::newRow("cru 13 x 15") << "cru" << Variant::Classico << QStringList(13, QStringLiteral("ABCDEFGHIJKLMNO"))
                                     << false << false << 1025;
        QTest::newRow("cru segreto") << "cru" << Variant::Segreto << full << false << false << 1024;
        QTest::newRow("cru picture") << "cru" << Variant::Classico << full << true << false << 1024;
        QTest::newRow("cru cifrato") << "cru" << Variant::Cifrato << full << false << false << 1024;
        QTest::newRow("txt cifrato") << "txt" << Variant::Cifrato << full << false << false << 1024;
        QTest::newRow("cru play mode") << "cru" << Variant::Classico << full << false << true << 1077;
        QTest::newRow("txt play mode") << "txt" << Variant::Classico << full << false << true << 1077;
    }

    void refusals()
    {
        QFETCH(QString, extension);
        QFETCH(Variant, type);
        QFETCH(QStringList, rows);
        QFETCH(bool, picture);
        QFETCH(bool, play);
        QFETCH(int, message);

        PuzzleEditor editor;
        makePuzzle(editor, type, rows);
        PuzzleDocument &doc = editor.doc();
        // Only the presence of a picture matters here: a 4 x 4 red image placed over the single
        // cell rectangle 0, 0, 1, 1.
        if (picture) {
            QImage img(4, 4, QImage::Format_RGB32);
            img.fill(Qt::red);
            doc.GridPicture = img;
            doc.pictureRect = PictureRect{0, 0, 1, 1};
        }
        // Play mode is set up by copying the grid into SolutionGrid and setting PlayMode to 1.
        if (play) {
            doc.SolutionGrid = doc.CellGrid;
            doc.PlayMode = 1;
        }
        // A different current file name and a target pre-filled with "old content" let the checks
        // below prove that a refused save neither renames the document, nor touches the file, nor
        // changes the grid snapshot taken here.
        doc.CurrentFileName = QStringLiteral("before.scm");
        const QString file = path(QStringLiteral("refused.") + extension);
        QVERIFY(writeBytes(file, "old content"));
        const CellLayer cells = doc.CellGrid;

        const SaveResult r = savePuzzleFile(editor, file, yes);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, message);
        // Message 1077 is the only one whose text carries the target pattern, " *.cru" or "
        // *.txt", appended to it.
        if (message == 1077)
            QCOMPARE(r.text, MsgWith(1077, QStringLiteral(" *.") + extension));
        else
            QCOMPARE(r.text, Msg(message));
        QCOMPARE(fileBytes(file), QByteArray("old content"));
        QCOMPARE(doc.CurrentFileName, QStringLiteral("before.scm"));
        QVERIFY(doc.CellGrid == cells);
    }

    // The largest .cru grid that saves: 13 rows of 14 letters, which must open again with the same
    // dimensions.
    void largestCruGrid()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, QStringList(13, QStringLiteral("ABCDEFGHIJKLMN")));
        QVERIFY(savePuzzleFile(editor, path("big.cru"), yes).ok);
        PuzzleEditor back;
        QVERIFY(openPuzzleFile(back, path("big.cru")).ok);
        QCOMPARE(back.doc().RowCount, 13);
        QCOMPARE(back.doc().ColCount, 14);
    }

    void writesText()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, kTxtGrid);
        setClues(editor, kTxtAcross, kTxtDown);
        QVERIFY(savePuzzleFile(editor, path("out.txt"), yes).ok);
        QCOMPARE(fileBytes(path("out.txt")), fileBytes(fixture("crossword.txt")));
        // Unlike a refused save, a successful one makes the written path the document's current
        // file name.
        QCOMPARE(editor.doc().CurrentFileName, path("out.txt"));
    }

    // Each row gives the raw file bytes, the BlocChar option in force while reading, whether the
    // open succeeds, and the expected variant, grid rows, across clues and word-search text.
    void readsText_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("blocChar");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("across");
        QTest::addColumn<QString>("words");

        // With BlocChar "." the '.' in gridLines reads back as the '#' block in grid; the clue
        // numbers 1, 4 and 5 fall on the starts of CASA, RE and SOLE.
        const QStringList grid{"CASA", "A#RE", "SOLE"};
        const QStringList gridLines{"CASA", "A.RE", "SOLE"};
        const QStringList clues{"", "Orizzontali", "1. casa", "4. re", "5. sole", "", "Verticali", "1. cas"};
        const QStringList across{"casa", "re", "sole"};
        const QStringList none;

        // The empty third across clue of kTxtGrid is written into crossword.txt and reads back as
        // "NO DEFINIZIONE".
        QTest::newRow("written file") << fileBytes(fixture("crossword.txt")) << "." << true << Variant::Classico
                                      << kTxtGrid << QStringList{"Distesa d'acqua", "Metallo prezioso", "NO DEFINIZIONE"}
                                      << QString();
        QTest::newRow("title above the grid") << crlf(QStringList{"Schema numero 12"} + gridLines + clues) << "."
                                              << true << Variant::Classico << grid << across << QString();
        // With BlocChar "#" the '#' stays a block and the '.' stays an unfilled cell.
        QTest::newRow("hash as block character")
            << crlf(QStringList{"CA#A", "A.RE", "SOLE"} + clues) << "#" << true << Variant::Classico
            << QStringList{"CA#A", "A.RE", "SOLE"} << QStringList{"casa", "re", "sole"} << QString();
        // Only one across clue is given and there is no down heading, yet three across clues come
        // back, the missing ones as empty strings.
        QTest::newRow("UTF-8") << crlf(gridLines + QStringList{"", "Orizzontali", QString::fromUtf8("1. Città")})
                               << "." << true << Variant::Classico << grid
                               << QStringList{QString::fromUtf8("Città"), "", ""} << QString();
        // An upper-case heading, a line without a number and a clue numbered "7:" with a colon are
        // still accepted, giving "casa", "SAS" and "sole".
        QTest::newRow("clue without number")
            << crlf(gridLines + QStringList{"", "ORIZZONTALI", "1. casa", "CASAS", "7: sole"}) << "." << true
            << Variant::Classico << grid << QStringList{"casa", "SAS", "sole"} << QString();
        // A "=Termini=" section makes the file a CruciPuzzle; the words after it come back
        // CRLF-joined with a trailing CRLF, and no across clues are checked.
        QTest::newRow("word search")
            << crlf({"MARE", "ORSO", "LAGO", "", "=Termini=", "MARE", "ORSO"}) << "." << true << Variant::CruciPuzzle
            << QStringList{"MARE", "ORSO", "LAGO"} << none << QStringLiteral("MARE\r\nORSO\r\n");
        // All of these are refused: no clue heading, rows of unequal length, a two-column grid, 50
        // rows, and the intarsio layout that textOfOtherVariants writes.
        QTest::newRow("no heading") << crlf(gridLines) << "." << false << Variant::Classico << none << none << QString();
        QTest::newRow("rows of two lengths") << crlf(QStringList{"CASA", "CASA", "CAS", "CAS"} + clues) << "." << false
                                             << Variant::Classico << none << none << QString();
        QTest::newRow("two columns") << crlf(QStringList{"AB", "CD", "EF"} + clues) << "." << false << Variant::Classico << none
                                     << none << QString();
        QTest::newRow("50 rows") << crlf(QStringList(50, QStringLiteral("ABC")) + clues) << "." << false << Variant::Classico << none
                                 << none << QString();
        QTest::newRow("intarsio export") << crlf(gridLines + QStringList{"", "4 lettere", "\tCASA", "\tSOLE"}) << "."
                                         << false << Variant::Classico << none << none << QString();
    }

    void readsText()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, blocChar);
        QFETCH(bool, ok);
        QFETCH(Variant, type);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, across);
        QFETCH(QString, words);

        // The option is set before the open reads it; init restores the default for the next row.
        options().BlocChar = blocChar;
        const QString file = path("in.txt");
        QVERIFY(writeBytes(file, content));
        PuzzleEditor editor;
        // The editor first holds a 3 x 3 Sillabico puzzle, so a successful open must replace the
        // variant, and a failed one is seen to leave three rows of '.' rather than ABC, DEF and
        // GHI.
        makePuzzle(editor, Variant::Sillabico, {"ABC", "DEF", "GHI"});
        const OpenResult r = openPuzzleFile(editor, file);
        QCOMPARE(r.ok, ok);
        const PuzzleDocument &doc = editor.doc();
        if (!ok) {
            QCOMPARE(r.messages, QList<int>{1022});
            QCOMPARE(gridRows(doc.CellGrid), QStringList({"...", "...", "..."}));
            return;
        }
        QCOMPARE(doc.PuzzleType, type);
        QCOMPARE(gridRows(doc.CellGrid), rows);
        // Rows with no expected across clues, the word search among them, skip this comparison.
        if (!across.isEmpty())
            QCOMPARE(doc.AcrossClues, across);
        QCOMPARE(doc.WordSearchText, words);
        // A text import leaves every graphic setting empty or "0".
        for (const QString &s : doc.GraphicSettings)
            QVERIFY(s.isEmpty() || s == QLatin1String("0"));
    }

    void textOfOtherVariants()
    {
        PuzzleEditor search;
        makePuzzle(search, Variant::CruciPuzzle, {"MARE", "ORSO", "LAGO"});
        search.doc().WordSearchText = QStringLiteral("MARE\r\nLAGO\r\n");
        QVERIFY(savePuzzleFile(search, path("search.txt"), yes).ok);
        // The word-search text is the grid rows, a blank line, "=Termini=", then WordSearchText as
        // stored, followed by one more CRLF.
        QCOMPARE(fileBytes(path("search.txt")),
                 QByteArray("MARE\r\nORSO\r\nLAGO\r\n\r\n=Termini=\r\nMARE\r\nLAGO\r\n\r\n"));

        PuzzleEditor intarsio;
        makePuzzle(intarsio, Variant::Intarsio, {"MARE#", "O#AGO", "LAGO#"});
        QVERIFY(savePuzzleFile(intarsio, path("intarsio.txt"), yes).ok);
        // Blocks are written as '.', then across and down words together are grouped by length in
        // ascending order, each under "N lettere" and tab-indented in alphabetical order: AGO,
        // EGO, MOL and RAG have 3 letters, LAGO and MARE have 4.
        QCOMPARE(fileBytes(path("intarsio.txt")),
                 QByteArray("MARE.\r\nO.AGO\r\nLAGO.\r\n\r\n3 lettere\r\n\tAGO\r\n\tEGO\r\n\tMOL\r\n\tRAG\r\n"
                            "4 lettere\r\n\tLAGO\r\n\tMARE\r\n"));
        PuzzleEditor back;
        // The intarsio layout is not read back; the "intarsio export" row of readsText expects
        // message 1022 for it.
        QVERIFY(!openPuzzleFile(back, path("intarsio.txt")).ok);
    }

    void appearanceQuestion()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, kTxtGrid);
        editor.doc().GraphicsChanged = true;
        QString asked;
        // Answering "no" only to question 1067 cancels the save; the question text is message 1067
        // with the target path and a CRLF.
        const SaveResult no = savePuzzleFile(editor, path("asked.txt"), [&](int m, const QString &text) {
            asked = text;
            return m != 1067;
        });
        QVERIFY(!no.ok && no.cancelled);
        QCOMPARE(asked, MsgWith(1067, path("asked.txt") + QStringLiteral("\r\n")));
        // A cancelled save writes no file but still clears GraphicsChanged.
        QVERIFY(!QFile::exists(path("asked.txt")));
        QVERIFY(!editor.doc().GraphicsChanged);

        // With the flag set again and every question answered yes, the file is written and the
        // flag is cleared once more.
        editor.doc().GraphicsChanged = true;
        QVERIFY(savePuzzleFile(editor, path("asked.txt"), yes).ok);
        QVERIFY(QFile::exists(path("asked.txt")));
        QVERIFY(!editor.doc().GraphicsChanged);
    }

    // Whatever a .cru file held, a .cru that Tessaro writes opens again
    // with the same grid, or the save is refused and nothing is written.
    // The files are fuzzing findings: a row that spells the across heading
    // once cut to the grid's width, control characters, a UTF-16 mark.
    void cruSavesReadBack_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("row reads as the heading")
            << QByteArray::fromBase64("Q0EpOv////////9HClIWAABFZXpvWgAATgpPUklaWk9OVEFMSTpOCk9SSVpaT05UQUxJOgpWRVJUSUNBTEk6");
        QTest::newRow("heading after a byte-order mark")
            << QByteArray::fromBase64("//7///MBAAAAYUAACgD//1/QAAAQ8gAAAApPUklaWk9OVEFMSTq6Ck9SSVpaT05UQUxJOg1WRVJUSUNBTEk6");
        QTest::newRow("clue with a line break")
            << QByteArray("CASA\r\nA RE\r\nSOLE\r\n\r\nORIZZONTALI:\r\n1: uno\r\n\r\nVERTICALI:\r\n");
    }

    void cruSavesReadBack()
    {
        QFETCH(QByteArray, input);
        const QString in = path("finding.cru");
        {
            // The bytes are written raw, without crlf, so byte-order marks and control characters
            // reach the reader unchanged.
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(input);
        }
        PuzzleEditor editor;
        editor.setMainLoaded(true);
        // Inputs that do not open end the row here.
        if (!openPuzzleFile(editor, in).ok)
            return; // nothing opened, nothing to save
        // For this row the first across clue gets line breaks and a down heading inside it, so
        // writing it as-is would put extra heading and clue lines into the file.
        if (QTest::currentDataTag() == QByteArrayLiteral("clue with a line break"))
            editor.doc().AcrossClues[0] = QStringLiteral("uno\r\nVERTICALI:\r\n2: due");
        const QString out = path("written.cru");
        // Removing any earlier output first is what lets the check after a refusal prove that
        // nothing was written.
        QFile::remove(out);
        const SaveResult saved = savePuzzleFile(editor, out, yes);
        // A refused save must report 1024 and leave no file.
        if (!saved.ok) {
            QCOMPARE(saved.message, 1024);
            QVERIFY(!QFile::exists(out));
            return;
        }
        PuzzleEditor back;
        back.setMainLoaded(true);
        QVERIFY(openPuzzleFile(back, out).ok);
        // The grid and dimensions must match exactly, but only the counts of across and down clues
        // are compared, not their texts.
        QCOMPARE(back.doc().RowCount, editor.doc().RowCount);
        QCOMPARE(back.doc().ColCount, editor.doc().ColCount);
        QCOMPARE(back.doc().CellGrid, editor.doc().CellGrid);
        QCOMPARE(back.doc().AcrossClues.size(), editor.doc().AcrossClues.size());
        QCOMPARE(back.doc().DownClues.size(), editor.doc().DownClues.size());
    }
};

TESSARO_TEST_MAIN(TestExchangeFormats)
#include "tst_exchangeformats.moc"
