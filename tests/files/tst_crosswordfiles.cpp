// The crossword files of other programs, ".ipuz" and ".puz": puzzles saved
// and opened again, files written by hand for these tests (the ".puz"
// checksums computed here, independently of the program), hostile files,
// and the puzzles each format refuses.

#include "testmain.h"
#include "filetesting.h"
#include "core/messages.h"
#include "files/ipuzformat.h"
#include "files/puzformat.h"
#include "grid/editorfiles.h"
#include "files/puzzleformat.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace tessaro;
using namespace filetesting;

namespace {

// Passed to savePuzzleFile as its callback, answering yes to everything it asks.
bool yes(int, const QString &)
{
    return true;
}

// The grid shared by most cases: 4 rows, 5 columns. Across 1 4 6 7 8,
// down 1 2 3 5 7; the ".puz" order is 1A 1D 2D 3D 4A 5D 6A 7A 7D 8A.
const QStringList kGrid{"CASA#", "ALA#O", "RE#OR", "#SOLE"};
const QStringList kAcross{"Dimora", "Ha le penne", "Sovrano", "Non io", "Astro"};
// The è is outside ASCII and survives Latin-1, which the ".puz" files need.
const QStringList kDown{"Mezzo a ruote", "Volatile", QString::fromUtf8("Sud-ovest è"), "Metallo", "Fa luce"};

// ---- ".puz" written by hand ---------------------------------------------------

quint16 sum(const QByteArray &b, quint16 c = 0)
{
    // For each byte, c is rotated right by one bit within 16 bits and the byte is then added. For
    // example, c = 0x0001 and the byte 'A' (0x41) give 0x8000 and then 0x8041.
    for (const char ch : b) {
        c = (c & 1) ? quint16((c >> 1) | 0x8000) : quint16(c >> 1);
        c = quint16(c + quint8(ch));
    }
    return c;
}

void put16(QByteArray &b, int at, quint16 v)
{
    // Little-endian: v = 0x1234 puts 0x34 at `at` and 0x12 at `at` + 1.
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

struct PuzParts
{
    // The default 5 by 4 size matches kGrid.
    int width = 5, height = 4;
    // One byte per cell, row by row, with '.' for black cells and '-' for empty ones in the fill.
    QByteArray solution, fill;
    QByteArray title, author, copyright, notes;
    QList<QByteArray> clues;
    QByteArray extra;       // sections after the notes, as they are
    quint16 scrambled = 0;
    int clueCount = -1;     // the count in the header, when it should lie
};

// The checksum of the strings: title, author, copyright and notes with
// their zero when not empty, each clue without it.
quint16 textSum(const PuzParts &p, quint16 c)
{
    for (const QByteArray *s : {&p.title, &p.author, &p.copyright})
        if (!s->isEmpty())
            c = sum(*s + '\0', c);
    // The clues are summed without their zero, even though the file stores one after each.
    for (const QByteArray &clue : p.clues)
        c = sum(clue, c);
    if (!p.notes.isEmpty())
        c = sum(p.notes + '\0', c);
    return c;
}

QByteArray puzFile(const PuzParts &p)
{
    // The 0x34-byte header starts all zero, so every field not set below is 0.
    QByteArray f(0x34, '\0');
    // The magic text with its terminating zero starts at offset 2.
    f.replace(2, 12, QByteArray("ACROSS&DOWN\0", 12));
    f.replace(0x18, 4, QByteArray("1.3\0", 4));
    f[0x2C] = char(p.width);
    f[0x2D] = char(p.height);
    // The clue count is normally the real number of clues. Setting clueCount lets a test write a
    // false one.
    put16(f, 0x2E, quint16(p.clueCount >= 0 ? p.clueCount : p.clues.size()));
    put16(f, 0x30, 1);
    put16(f, 0x32, p.scrambled);
    // The header checksum covers the 8 bytes from 0x2C: width, height, clue count, the value 1 and
    // the scrambled field.
    const quint16 cib = sum(f.mid(0x2C, 8));
    put16(f, 0x0E, cib);
    // The file checksum chains the partial sums, starting from the header checksum and adding the
    // solution, then the fill, then the strings.
    put16(f, 0x00, textSum(p, sum(p.fill, sum(p.solution, cib))));
    // Each partial sum is also summed on its own from 0, for the masked checksums written next.
    const quint16 parts[4] = {cib, sum(p.solution), sum(p.fill), textSum(p, 0)};
    for (int i = 0; i < 4; ++i) {
        // The low bytes of the four partial sums are XORed with the letters I, C, H, E and stored
        // at 0x10. The high bytes are XORed with A, T, E, D and stored at 0x14.
        f[0x10 + i] = char("ICHEATED"[i] ^ (parts[i] & 0xFF));
        f[0x14 + i] = char("ICHEATED"[i + 4] ^ (parts[i] >> 8));
    }
    f += p.solution + p.fill + p.title + '\0' + p.author + '\0' + p.copyright + '\0';
    for (const QByteArray &c : p.clues)
        f += c + '\0';
    // The notes are always followed by a zero, and the extra sections follow as they are.
    return f + p.notes + '\0' + p.extra;
}

QByteArray section(const char *name, const QByteArray &data)
{
    // The 4-character section name, then its length and the checksum of its data as two 16-bit
    // values, then the data and a closing zero.
    QByteArray s(name, 4);
    s.resize(8);
    put16(s, 4, quint16(data.size()));
    put16(s, 6, sum(data));
    return s + data + '\0';
}

PuzParts classicPuz()
{
    PuzParts p;
    // Read five cells to a row, this is CASA. / ALA.O / RE.OR / .SOLE, which is kGrid with '.' for
    // the black cells.
    p.solution = "CASA.ALA.ORE.OR.SOLE";
    p.fill = "----.---.---.--.----";
    p.title = "Prova";
    p.author = "Anna";
    // \xA9 and \xE8 are the Latin-1 bytes for © and è. The expected notes on reading are "Note è",
    // then "© 2024 Anna".
    p.copyright = "\xA9 2024 Anna";
    p.notes = "Note \xE8";
    // The clues are in the order 1A 1D 2D 3D 4A 5D 6A 7A 7D 8A given above kGrid.
    p.clues = {"Dimora", "Mezzo a ruote", "Volatile", "Sud-ovest \xE8", "Ha le penne",
               "Metallo", "Sovrano", "Non io", "Fa luce", "Astro"};
    return p;
}

// A 3 x 3 grid of two-letter cells, kept in the rebus sections.
PuzParts rebusPuz()
{
    PuzParts p;
    p.width = p.height = 3;
    // Each cell stores only the first letter of its two-letter text.
    p.solution = "CSLMRNTRS";
    p.fill = "---------";
    // A 3 by 3 grid with no black cells has across 1, 4 and 5 and down 1, 2 and 3, listed here in
    // ".puz" order.
    p.clues = {"a1", "d1", "d2", "d3", "a4", "a5"};
    const QByteArray table = " 0:CA; 1:SA; 2:LE; 3:MA; 4:RE; 5:NO; 6:TO; 7:RO; 8:SI;";
    // GRBS holds one byte per cell and RTBL the table of cell texts. The expected grid reads
    // [CA][SA][LE] and so on.
    p.extra = section("GRBS", QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9)) + section("RTBL", table);
    return p;
}

} // namespace

// Tests saving, opening, refusing and hand-reading the ipuz and ".puz" formats. The ".puz" files
// are built byte by byte with the helpers above, so the reader is checked against checksums
// computed apart from the program. Every file goes into one temporary folder, with the program
// folder set up once.
class TestCrosswordFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    // The bytes are written to a file first, because openPuzzleFile works only on paths. The
    // editor is marked as loaded before opening, as the round trips also do.
    OpenResult openBytes(PuzzleEditor &editor, const QString &name, const QByteArray &bytes)
    {
        writeBytes(path(name), bytes);
        editor.setMainLoaded(true);
        return openPuzzleFile(editor, path(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        useProgramFolder(dir);
    }
    // The options are reset before every test because informationOnOpen turns on InfoOnOpen.
    void init() { options() = ProgramOptions(); }

    // Saved by Tessaro and opened again: what the format holds comes back.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("across");
        QTest::addColumn<QStringList>("down");
        // '~' cells are outside the shape, which only the cruci-forma type allows.
        const QStringList shape{"~CASA~", "RE#ORA", "~SOLE~"};
        const QStringList shapeAcross{"Dimora", "Sovrano", "Tempo", "Astro"};
        const QStringList shapeDown{"Tu", "Ha le ali", "Nota"};
        const QStringList syllables{"[CA][SA][LE]", "[MA]#[NO]", "[TO][RO][SI]"};
        // Cells of one, two and three letters are mixed in the same grid.
        const QStringList mixed{"[CA]S[ALE]", "[MA]#[NO]", "T[ORO]S"};
        const QStringList three{"[CAS][ALE][TTO]", "[MAR]#[NOT]", "[TOR][ROS][SIO]"};
        const QStringList syllAcross{"Abitazione", "Mare", "Tori"};
        const QStringList syllDown{"Uno", "Due", "Tre"};
        // The four types are saved in both formats, giving 8 rows. The four rows after the loop
        // apply to ipuz only.
        for (const char *ext : {"ipuz", "puz"}) {
            auto row = [&](const char *name, Variant type, const QStringList &rows, const QStringList &a,
                           const QStringList &d) {
                QTest::addRow("%s %s", ext, name) << QString::fromLatin1(ext) << type << rows << a << d;
            };
            row("classico", Variant::Classico, kGrid, kAcross, kDown);
            row("sillabico", Variant::Sillabico, mixed, syllAcross, syllDown);
            row("biletterale", Variant::Biletterale, syllables, syllAcross, syllDown);
            row("triletterale", Variant::Triletterale, three, syllAcross, syllDown);
        }
        QTest::newRow("ipuz cruci forma") << "ipuz" << Variant::CruciForma << shape << shapeAcross << shapeDown;
        QTest::newRow("ipuz cruci forma, whole shape")
            << "ipuz" << Variant::CruciForma << kGrid << kAcross << kDown;
        // Empty cells must survive an ipuz round trip as empty, not as black or deleted cells.
        QTest::newRow("ipuz classico, empty cells")
            << "ipuz" << Variant::Classico << QStringList{"C.SA#", "...#O", "RE#..", "#S..E"} << kAcross << kDown;
        QTest::newRow("ipuz biletterale, empty grid")
            << "ipuz" << Variant::Biletterale << QStringList{"...", ".#.", "..."} << syllAcross << syllDown;
    }

    void roundTrip()
    {
        QFETCH(QString, extension);
        QFETCH(Variant, type);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, across);
        QFETCH(QStringList, down);
        PuzzleEditor editor;
        makePuzzle(editor, type, rows);
        setClues(editor, across, down);
        PuzzleDocument &doc = editor.doc();
        // The three slots hold the author, the title and the notes, as the foreign-file tests
        // show. The notes have a line break and the title has a non-ASCII letter.
        doc.PuzzleInfo[0] = QStringLiteral("Anna Rossi");
        doc.PuzzleInfo[1] = QString::fromUtf8("Città e mare");
        doc.PuzzleInfo[2] = QStringLiteral("Prima riga\nseconda riga");
        const QString file = path(QStringLiteral("round.") + extension);
        // On failure, saved.text carries the message shown by QVERIFY2.
        const SaveResult saved = savePuzzleFile(editor, file, yes);
        QVERIFY2(saved.ok, qPrintable(saved.text));

        PuzzleEditor back;
        back.setMainLoaded(true);
        const OpenResult r = openPuzzleFile(back, file);
        QVERIFY2(r.ok, qPrintable(r.text));
        // A clean round trip opens with no notice.
        QCOMPARE(r.notice, 0);
        const PuzzleDocument &got = back.doc();
        QCOMPARE(got.PuzzleType, type);
        QCOMPARE(gridRows(got.CellGrid), gridRows(doc.CellGrid));
        QCOMPARE(got.AcrossClues, doc.AcrossClues);
        QCOMPARE(got.DownClues, doc.DownClues);
        QCOMPARE(got.AcrossList, doc.AcrossList);
        QCOMPARE(got.DownList, doc.DownList);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(got.PuzzleInfo[i], doc.PuzzleInfo[i]);
        // Opening records the file name and leaves the document unchanged.
        QCOMPARE(got.CurrentFileName, file);
        QVERIFY(!got.Dirty);
    }

    // Files of other programs, written by hand.
    void readsForeignIpuz()
    {
        PuzzleEditor editor;
        // The fixture is copied into the temporary folder through openBytes.
        const OpenResult r = openBytes(editor, "foreign.ipuz", fileBytes(fixture("foreign.ipuz")));
        QVERIFY2(r.ok, qPrintable(r.text));
        const PuzzleDocument &doc = editor.doc();
        QCOMPARE(doc.PuzzleType, Variant::Classico);
        QCOMPARE(gridRows(doc.CellGrid), kGrid);
        QCOMPARE(doc.AcrossClues, kAcross);
        QCOMPARE(doc.DownClues, kDown);
        QCOMPARE(doc.PuzzleInfo[0], QStringLiteral("Anna"));
        QCOMPARE(doc.PuzzleInfo[1], QStringLiteral("Prova"));
        QCOMPARE(doc.PuzzleInfo[2], QString::fromUtf8("Per tutti\n© 2024 Anna\nRivista\nOrizzontali 99: Senza casella"));
        // The list entry pairs the grid number with the clue text.
        QCOMPARE(doc.AcrossList.at(1), QStringLiteral("4. Ha le penne"));
    }

    // Clue lists of other directions (a rows garden's "Rows" and "Blooms")
    // have no slots: their clues go to the notes, under the list's name.
    void otherClueListsGoToNotes()
    {
        // "Rows" has one entry as an object and one as a number and text pair. The "Blooms:Fiori"
        // key is shown under the name after its colon.
        const QByteArray ipuz =
            "{\"version\": \"http://ipuz.org/v2\", \"kind\": [\"http://ipuz.org/crossword#1\"],"
            " \"dimensions\": {\"width\": 3, \"height\": 3}, \"notes\": \"Giardino\","
            " \"puzzle\": [[1, 2, 3], [4, 0, 0], [5, 0, 0]],"
            " \"solution\": [[\"C\", \"A\", \"N\"], [\"O\", \"R\", \"A\"], [\"N\", \"E\", \"O\"]],"
            " \"clues\": {\"Across\": [[1, \"Animale\"]],"
            " \"Rows\": [{\"number\": \"A\", \"clue\": \"Prima riga\"}, [\"B\", \"Seconda riga\"]],"
            " \"Blooms:Fiori\": [\"Rosa\", \"Viola\"]}}";
        PuzzleEditor editor;
        const OpenResult r = openBytes(editor, "garden.ipuz", ipuz);
        QVERIFY2(r.ok, qPrintable(r.text));
        // value(0) returns an empty string instead of asserting if the list is empty.
        QCOMPARE(editor.doc().AcrossClues.value(0), QStringLiteral("Animale"));
        const QStringList notes = editor.doc().PuzzleInfo[2].split(QLatin1Char('\n'));
        // The file's own notes come first, and the extra clue lists follow.
        QCOMPARE(notes.first(), QStringLiteral("Giardino"));
        for (const char *line : {"Rows A: Prima riga", "Rows B: Seconda riga", "Fiori: Rosa", "Fiori: Viola"})
            QVERIFY2(notes.contains(QLatin1String(line)), qPrintable(notes.join(" | ")));
    }

    // Written by hand as other programs write them (tests/fixtures/files).
    // "foreign.ipuz": labels as numbers and as text, "0" for an unnumbered
    // cell, a styled cell, clues in every form, a heading after the
    // direction, copyright and publisher, a clue without its word.
    void readsIpuzForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("across");
        QTest::addColumn<QStringList>("down");
        // The cells outside the shape come back as '~' and the type as cruci-forma.
        QTest::newRow("cells outside the shape") << "shape.ipuz" << Variant::CruciForma << QStringList{"~A~", "REA", "~OR"}
                                                 << QStringList{"Vite", "Oro"} << QStringList{"Are", "Ar"};
        QTest::newRow("two letters a cell, wrapped, byte-order mark")
            << "wrapped.ipuz" << Variant::Biletterale << QStringList{"[CA][SA][LE]", "[MA][RE][NO]", "[TO][RO][SI]"}
            << QStringList{"Uno", "Due", "Tre"} << QStringList{"Su", "Giu", "Via"};
        // Labels of another numbering: the clues follow their cells.
        QTest::newRow("labels of its own") << "labels.ipuz" << Variant::Classico << QStringList{"..#", "...", "#.."}
                                           << QStringList{"a", "c", "e"} << QStringList{"a", "b", "d"};
        // With only a solution, each of the three slots per direction gets an empty clue.
        QTest::newRow("only a solution") << "solution-only.ipuz" << Variant::Classico
                                         << QStringList{"SI#", "ORA", "#EN"} << QStringList{"", "", ""}
                                         << QStringList{"", "", ""};
        // The file names one of this program's variants, and the grid agrees with it, so the
        // variant is taken.
        QTest::newRow("our variant, the grid agrees") << "variant.ipuz" << Variant::Triletterale
                                                      << QStringList{"...", ".#.", "..."} << QStringList{"", ""}
                                                      << QStringList{"", ""};
    }

    void readsIpuzForms()
    {
        QFETCH(QString, name);
        QFETCH(Variant, type);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, across);
        QFETCH(QStringList, down);
        PuzzleEditor editor;
        editor.setMainLoaded(true);
        // The fixture is opened in place, unlike openBytes, which copies it first.
        const OpenResult r = openPuzzleFile(editor, fixture(name));
        QVERIFY2(r.ok, qPrintable(r.text));
        QCOMPARE(editor.doc().PuzzleType, type);
        QCOMPARE(gridRows(editor.doc().CellGrid), rows);
        QCOMPARE(editor.doc().AcrossClues, across);
        QCOMPARE(editor.doc().DownClues, down);
    }

    void readsHandMadePuz_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("across");
        QTest::addColumn<QStringList>("down");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("notice");
        const PuzParts classic = classicPuz();
        QTest::newRow("classico") << puzFile(classic) << Variant::Classico << kGrid << kAcross << kDown
                                  << QString::fromUtf8("Note è\n© 2024 Anna") << 0;
        QTest::newRow("two letters a cell") << puzFile(rebusPuz()) << Variant::Biletterale
                                            << QStringList{"[CA][SA][LE]", "[MA][RE][NO]", "[TO][RO][SI]"}
                                            << QStringList{"a1", "a4", "a5"} << QStringList{"d1", "d2", "d3"}
                                            << QString() << 0;
        // Damaged, but readable: opened with a warning.
        QByteArray badSum = puzFile(classic);
        // Flipping the lowest bit of the file checksum still opens the file, with notice 1022.
        badSum[0] = char(badSum.at(0) ^ 0x01);
        QTest::newRow("file checksum wrong") << badSum << Variant::Classico << kGrid << kAcross << kDown
                                             << QString::fromUtf8("Note è\n© 2024 Anna") << 1022;
        QByteArray badMask = puzFile(classic);
        // 0x15 is among the masked high bytes stored at 0x14 to 0x17, so only that check fails.
        badMask[0x15] = char(badMask.at(0x15) ^ 0x40);
        QTest::newRow("masked checksum wrong") << badMask << Variant::Classico << kGrid << kAcross << kDown
                                               << QString::fromUtf8("Note è\n© 2024 Anna") << 1022;
        QByteArray shortStrings = puzFile(classic);
        shortStrings.chop(40);
        QTest::newRow("strings cut short")
            << shortStrings << Variant::Classico << kGrid
            << QStringList{"Dimora", "Ha le penne", "", "", ""}
            << QStringList{"Mezzo a ruote", "Volatile", QString::fromUtf8("Sud-ovest è"), "Meta", ""}
            << QString::fromUtf8("© 2024 Anna") << 1022;
        PuzParts lying = classic;
        lying.clueCount = 65535;
        // The notes are taken for one more clue.
        QTest::newRow("clue count lies") << puzFile(lying) << Variant::Classico << kGrid << kAcross << kDown
                                         << QString::fromUtf8("© 2024 Anna\nNote è") << 1022;
        PuzParts extra = classic;
        extra.clues << "In piu";
        QTest::newRow("one clue too many") << puzFile(extra) << Variant::Classico << kGrid << kAcross << kDown
                                           << QString::fromUtf8("Note è\n© 2024 Anna\nIn piu") << 0;
        // Four stray bytes before the header are skipped without a notice.
        QTest::newRow("bytes before the header")
            << QByteArray("junk") + puzFile(classic) << Variant::Classico << kGrid << kAcross << kDown
            << QString::fromUtf8("Note è\n© 2024 Anna") << 0;
        // A locked solution: the shape, the numbers and the clues, no letters.
        PuzParts locked = classic;
        // The nonzero scrambled field hides the letters. Shape, numbering and clues still load,
        // and kNoticeLockedSolution is reported.
        locked.scrambled = 4;
        QTest::newRow("locked solution") << puzFile(locked) << Variant::Classico
                                         << QStringList{"....#", "...#.", "..#..", "#...."} << kAcross << kDown
                                         << QString::fromUtf8("Note è\n© 2024 Anna") << kNoticeLockedSolution;
    }

    void readsHandMadePuz()
    {
        QFETCH(QByteArray, file);
        QFETCH(Variant, type);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, across);
        QFETCH(QStringList, down);
        QFETCH(QString, notes);
        QFETCH(int, notice);
        PuzzleEditor editor;
        const OpenResult r = openBytes(editor, "hand.puz", file);
        QVERIFY2(r.ok, qPrintable(r.text));
        QCOMPARE(r.notice, notice);
        // Any notice must carry the text that fileNoticeText gives for its number.
        if (notice)
            QCOMPARE(r.noticeText, fileNoticeText(notice));
        const PuzzleDocument &doc = editor.doc();
        QCOMPARE(doc.PuzzleType, type);
        QCOMPARE(gridRows(doc.CellGrid), rows);
        QCOMPARE(doc.AcrossClues, across);
        QCOMPARE(doc.DownClues, down);
        QCOMPARE(doc.PuzzleInfo[2], notes);
        // Only the undamaged classic file is checked for its author and title.
        if (type == Variant::Classico && notice == 0) {
            QCOMPARE(doc.PuzzleInfo[0], QStringLiteral("Anna"));
            QCOMPARE(doc.PuzzleInfo[1], QStringLiteral("Prova"));
        }
    }

    // What Tessaro writes: the layout and every checksum, recomputed here.
    void writesPuz()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, kGrid);
        setClues(editor, kAcross, kDown);
        editor.doc().PuzzleInfo[0] = QStringLiteral("Anna");
        editor.doc().PuzzleInfo[1] = QStringLiteral("Prova");
        editor.doc().PuzzleInfo[2] = QString::fromUtf8("Note è");
        QVERIFY(savePuzzleFile(editor, path("written.puz"), yes).ok);
        PuzParts p = classicPuz();
        p.copyright.clear();
        QCOMPARE(fileBytes(path("written.puz")), puzFile(p));

        // Cells of several letters: the first letter in the grids, the rest
        // in the rebus sections.
        editor.doc().PuzzleInfo.fill(QString());
        makePuzzle(editor, Variant::Biletterale, {"[CA][SA][LE]", "[MA][RE][NO]", "[TO][RO][SI]"});
        setClues(editor, {"a1", "a4", "a5"}, {"d1", "d2", "d3"});
        QVERIFY(savePuzzleFile(editor, path("rebus.puz"), yes).ok);
        QCOMPARE(fileBytes(path("rebus.puz")), puzFile(rebusPuz()));
    }

    void writesIpuz()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::CruciForma, {"~CASA~", "RE#ORA", "~SOLE~"});
        setClues(editor, {"Dimora", "Sovrano", "Tempo", "Astro"}, {"Tu", "Ha le ali", "Nota"});
        editor.doc().PuzzleInfo[1] = QString::fromUtf8("Città");
        QVERIFY(savePuzzleFile(editor, path("written.ipuz"), yes).ok);
        const QJsonObject o = QJsonDocument::fromJson(fileBytes(path("written.ipuz"))).object();
        QCOMPARE(o.value("version").toString(), QStringLiteral("http://ipuz.org/v2"));
        QCOMPARE(o.value("kind").toArray().first().toString(), QStringLiteral("http://ipuz.org/crossword#1"));
        QCOMPARE(o.value("title").toString(), QString::fromUtf8("Città"));
        QCOMPARE(o.value(kIpuzVariantKey).toString(), QStringLiteral("cruci-forma"));
        QCOMPARE(o.value("dimensions").toObject().value("width").toInt(), 6);
        const QByteArray puzzle = QJsonDocument(o.value("puzzle").toArray()).toJson(QJsonDocument::Compact);
        // null marks a cell outside the shape, 0 an unnumbered cell and "#" a black one.
        QCOMPARE(puzzle, QByteArray("[[null,1,0,2,3,null],[4,0,\"#\",5,0,0],[null,6,0,0,0,null]]"));
        const QByteArray solution = QJsonDocument(o.value("solution").toArray()).toJson(QJsonDocument::Compact);
        QCOMPARE(solution, QByteArray("[[null,\"C\",\"A\",\"S\",\"A\",null],[\"R\",\"E\",\"#\",\"O\",\"R\",\"A\"],"
                                       "[null,\"S\",\"O\",\"L\",\"E\",null]]"));
        const QByteArray clues = QJsonDocument(o.value("clues").toObject()).toJson(QJsonDocument::Compact);
        QCOMPARE(clues, QByteArray("{\"Across\":[[1,\"Dimora\"],[4,\"Sovrano\"],[5,\"Tempo\"],[6,\"Astro\"]],"
                                   "\"Down\":[[1,\"Tu\"],[2,\"Ha le ali\"],[3,\"Nota\"]]}"));
    }

    // Files that are not what they claim: refused, nothing crashes, hangs or
    // takes memory in proportion to what the file claims.
    void refusesHostileFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("messages");
        const QList<int> bad{1022};
        const QByteArray head = "{\"version\": \"http://ipuz.org/v2\", \"kind\": [\"http://ipuz.org/crossword#1\"], ";
        const QByteArray grid = "\"puzzle\": [[1, 2, 3], [4, 0, 0], [5, 0, 0]]";
        auto size = [](const char *w, const char *h) {
            return QByteArray("\"dimensions\": {\"width\": ") + w + ", \"height\": " + h + "}, ";
        };
        QTest::newRow("ipuz not json") << "a.ipuz" << QByteArray("ipuz is not this") << bad;
        // 200000 opening brackets test a nesting depth that a recursive reader could not handle.
        QTest::newRow("ipuz deep nesting") << "b.ipuz" << QByteArray(200000, '[') << bad;
        // The claimed 100000 by 100000 size gives 1042 as well as 1022, as does 51 columns. The
        // grid array is never used to size the memory.
        QTest::newRow("ipuz huge size")
            << "c.ipuz" << head + size("100000", "100000") + grid + "}"
            << QList<int>{1042, 1022};
        QTest::newRow("ipuz 51 columns")
            << "d.ipuz" << head + size("51", "3") + grid + "}"
            << QList<int>{1042, 1022};
        // Dimensions of 2 by 3 are smaller than the 3 by 3 puzzle array.
        QTest::newRow("ipuz too small")
            << "e.ipuz" << head + size("2", "3") + grid + "}" << bad;
        // Dimensions given as strings are refused, not converted.
        QTest::newRow("ipuz size as text")
            << "f.ipuz" << head + size("\"3\"", "\"3\"") + grid + "}" << bad;
        QTest::newRow("ipuz no grids") << "g.ipuz" << head + "\"dimensions\": {\"width\": 3, \"height\": 3}}" << bad;
        QTest::newRow("ipuz sudoku")
            << "h.ipuz"
            << QByteArray(head).replace("crossword", "sudoku") + size("3", "3") + grid + "}"
            << bad;
        QTest::newRow("ipuz invalid utf-8")
            << "i.ipuz" << head + "\"title\": \"\xC3\x28\xFF\", " + size("3", "3") + grid + "}"
            << bad;
        // The notes alone are kMaxIpuzFileSize bytes long, so with the rest the file exceeds the
        // size limit.
        QTest::newRow("ipuz bigger than any crossword")
            << "j.ipuz" << head + "\"notes\": \"" + QByteArray(kMaxIpuzFileSize, 'x') + "\"}" << bad;

        const QByteArray good = puzFile(classicPuz());
        QTest::newRow("puz empty") << "a.puz" << QByteArray() << bad;
        QTest::newRow("puz header only") << "b.puz" << good.left(0x34) << bad;
        // The grids of the 5 by 4 file need 40 bytes after the header, and only 30 are given.
        QTest::newRow("puz grid cut short") << "c.puz" << good.left(0x34 + 30) << bad;
        QByteArray wide = good;
        // A claimed width of 200 gives 1042 as well as 1022.
        wide[0x2C] = char(200);
        QTest::newRow("puz width lies") << "d.puz" << wide << QList<int>{1042, 1022};
        QByteArray zero = good;
        zero[0x2D] = 0;
        QTest::newRow("puz no rows") << "e.puz" << zero << bad;
        PuzParts lyingSection = classicPuz();
        lyingSection.extra = section("GRBS", QByteArray(20, '\x01'));
        // The length field at bytes 4 and 5 of the section becomes 0xFFFF, far past the end of the
        // file.
        lyingSection.extra[4] = char(0xFF); // claims far more than the file holds
        lyingSection.extra[5] = char(0xFF);
        QTest::newRow("puz section longer than the file")
            << "g.puz" << puzFile(lyingSection) << QList<int>{}; // read, with a warning
    }

    void refusesHostileFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, messages);
        PuzzleEditor editor;
        const OpenResult r = openBytes(editor, name, bytes);
        // An empty message list means the file must still open, with the damage notice 1022.
        if (messages.isEmpty()) {
            QVERIFY(r.ok);
            QCOMPARE(r.notice, 1022);
            return;
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.messages, messages);
        // A refused file does not become the document's current file.
        QCOMPARE(editor.doc().CurrentFileName.endsWith(name), false);
    }

    // Puzzles a format cannot hold: refused with a message, nothing written.
    void refusals_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<int>("message");
        const QStringList full{"CASA", "ALA#", "RE#O"};
        // Eight types in two formats give 16 rows, each refused with 1024.
        for (const Variant t : {Variant::Cifrato, Variant::Segreto, Variant::Intarsio, Variant::Linotipia, Variant::CruciPuzzle,
                            Variant::SenzaSchema, Variant::Kakuro, Variant::Sudoku})
            for (const char *ext : {"ipuz", "puz"})
                QTest::addRow("%s type %d", ext, code(t)) << QString::fromLatin1(ext) << t << full << QString() << 1024;
        // One cut cell is enough to refuse a classic puzzle in ipuz.
        QTest::newRow("ipuz classico with a cut cell")
            << "ipuz" << Variant::Classico << QStringList{"CAS~", "ALA#", "RE#O"} << QString() << 1024;
        QTest::newRow("puz cruci forma") << "puz" << Variant::CruciForma << QStringList{"~ASA", "ALA#", "RE#O"}
                                         << QString() << 1024;
        // An empty cell is refused with 1016, not 1024.
        QTest::newRow("puz not filled") << "puz" << Variant::Classico << QStringList{"C.SA", "ALA#", "RE#O"}
                                        << QString() << 1016;
        // The euro sign has no Latin-1 byte, so a clue holding it is refused.
        QTest::newRow("puz euro sign in a clue") << "puz" << Variant::Classico << full
                                                 << QString::fromUtf8("Costa 5 €") << 1024;
        QTest::newRow("puz letter outside latin-1")
            << "puz" << Variant::Classico << QStringList{QString::fromUtf8("ŁASA"), "ALA#", "RE#O"} << QString() << 1024;
    }

    void refusals()
    {
        QFETCH(QString, extension);
        QFETCH(Variant, type);
        QFETCH(QStringList, rows);
        QFETCH(QString, clue);
        QFETCH(int, message);
        PuzzleEditor editor;
        // The grid is built as a classic puzzle and only the type is changed afterwards, so the
        // cells stay exactly as given whatever the type.
        makePuzzle(editor, Variant::Classico, rows);
        editor.doc().PuzzleType = type;
        if (!clue.isEmpty())
            setClues(editor, {clue}, {});
        const QString file = path(QStringLiteral("refused.") + extension);
        // Any file left from an earlier row is removed, so the final check proves nothing was
        // written.
        QFile::remove(file);
        const SaveResult r = savePuzzleFile(editor, file, yes);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, message);
        // The text must match the message number through Msg.
        QCOMPARE(r.text, Msg(message));
        QVERIFY(!QFile::exists(file));
    }

    // Typographic quotes and dashes go to ".puz" in their plain forms.
    void puzPlainPunctuation()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, kGrid);
        // The curly quotes, the dash and the ellipsis have plain forms, and "sì" is kept because ì
        // has a Latin-1 byte.
        setClues(editor, {QString::fromUtf8("L’“arte” – sì…")}, {});
        QVERIFY(savePuzzleFile(editor, path("plain.puz"), yes).ok);
        PuzzleEditor back;
        back.setMainLoaded(true);
        QVERIFY(openPuzzleFile(back, path("plain.puz")).ok);
        QCOMPARE(back.doc().AcrossClues.first(), QString::fromUtf8("L'\"arte\" - sì..."));
    }

    // Both formats carry author, title and notes: the information dialog
    // opens with them when the options ask for it.
    void informationOnOpen()
    {
        // init resets this option before the next test.
        options().InfoOnOpen = true;
        PuzzleEditor editor;
        const OpenResult r = openBytes(editor, "info.ipuz", fileBytes(fixture("foreign.ipuz")));
        QVERIFY(r.ok);
        QVERIFY(r.showInformation);
    }

    void registered()
    {
        // The extension check ignores case, and jpz counts as a puzzle extension too.
        for (const char *e : {"ipuz", "puz", "IPUZ", "jpz"})
            QVERIFY(isPuzzleFileExtension(QString::fromLatin1(e)));
        const QString filter = puzzleFileFilter();
        // The filter is a run of "description|patterns" pairs. The combined entry for all
        // supported formats comes first, and "*|*" ends it.
        QVERIFY2(filter.startsWith(QStringLiteral("Tutti i supportati|*.scm;*.tcm;*.cru;*.txt;*.ipuz;*.jpz;*.puz|")), qPrintable(filter));
        QVERIFY(filter.contains(QStringLiteral("|ipuz  *.ipuz|*.ipuz|jpz  *.jpz|*.jpz|Across Lite  *.puz|*.puz|*|*")));
    }
};

TESSARO_TEST_MAIN(TestCrosswordFiles)
#include "tst_crosswordfiles.moc"
