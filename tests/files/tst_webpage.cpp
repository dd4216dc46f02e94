// The web page of a puzzle: tessaro-cli html over the variants (played or
// refused), what the page holds and what it must never hold, its texts in
// English, and the Sudoku solution it carries. The page played in a browser
// is tests/web/browser_test.py.

#include "testmain.h"
#include "cliprocess.h"
#include "filetesting.h"
#include "core/messages.h"
#include "files/htmlpage.h"
#include "files/puzzlefiles.h"
#include "grid/editorfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace tessaro;
using namespace filetesting;

// Lets Variant be used as a QTest data column.
Q_DECLARE_METATYPE(tessaro::Variant)

namespace {
// A 4 by 5 grid with black squares. Its words must never appear in the page as text.
const QStringList kGrid{"CASA#", "ALA#O", "RE#OR", "#SOLE"};
const QStringList kAcross{"Dimora", "Ha le penne", "Sovrano", "Non io", "Astro"};
const QStringList kDown{"Mezzo a ruote", "Volatile", "Sud-ovest", "Metallo", "Fa luce"};

// The JSON block of a page.
QJsonObject pageData(const QByteArray &html)
{
    const qsizetype start = html.indexOf("<script type=\"application/json\" id=\"puzzle\">");
    const qsizetype from = html.indexOf('>', start) + 1;
    const qsizetype end = html.indexOf("</script>", from);
    if (start < 0 || end < 0)
        return {};
    return QJsonDocument::fromJson(html.mid(from, end - from)).object();
}
} // namespace

class TestWebPage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    // Runs tessaro-cli html in out with its home and runtime folders inside the temporary folder,
    // so the run reads no settings from the machine.
    test::CliRun html(const QString &in, const QString &out)
    {
        return test::runCli({QStringLiteral("html"), in, out},
                            {{QStringLiteral("TESSARO_HOME"), path("home")}, {QStringLiteral("XDG_RUNTIME_DIR"), path("runtime")}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        useProgramFolder(dir);
        QDir().mkpath(path("runtime"));
        // Qt expects the XDG_RUNTIME_DIR folder to be readable only by its owner, so the folder is
        // given owner-only permissions.
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(QFile::exists(test::cliProgram()), "build the tessaro-cli target first");
    }

    // Each variant exported from a saved puzzle: played ones give a page of
    // their kind, the others exit 2 with a message naming the variant.
    void variants_data()
    {
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QString>("kind"); // empty: refused
        const QStringList syllables{"[CA][SA]#", "[RE][MO]#", "###"};
        QTest::newRow("Classico") << Variant::Classico << kGrid << "crossword";
        QTest::newRow("Cifrato") << Variant::Cifrato << kGrid << "cipher";
        QTest::newRow("Segreto") << Variant::Segreto << kGrid << "crossword";
        QTest::newRow("Senza schema") << Variant::SenzaSchema << kGrid << "crossword";
        QTest::newRow("Cruci forma") << Variant::CruciForma << QStringList{"CASA~", "ALA#O", "RE#OR", "~SOLE"}
                                     << "crossword";
        QTest::newRow("Sillabico") << Variant::Sillabico << syllables << "crossword";
        QTest::newRow("Biletterale") << Variant::Biletterale << syllables << "crossword";
        QTest::newRow("Intarsio") << Variant::Intarsio << kGrid << "";
        QTest::newRow("Linotipia") << Variant::Linotipia << kGrid << "";
        QTest::newRow("Quadrato magico") << Variant::QuadratoMagico << QStringList{"ARA", "REO", "AOS"} << "crossword";
        QTest::newRow("Kakuro") << Variant::Kakuro << QStringList{"####", "#12#", "#34#", "####"} << "";
    }

    void variants()
    {
        QFETCH(Variant, type);
        QFETCH(QStringList, grid);
        QFETCH(QString, kind);
        // The variant's caption names the input and output files and ends the title, so every row
        // writes its own files.
        const QString caption = QString::fromUtf8(traitsOf(type).caption);
        PuzzleEditor editor;
        makePuzzle(editor, type, grid);
        setClues(editor, kAcross, kDown);
        editor.doc().PuzzleInfo[1] = QStringLiteral("Titolo ") + caption;
        const QString in = path(caption + QStringLiteral(".scm"));
        const QString out = path(caption + QStringLiteral(".html"));
        QVERIFY(savePuzzleFile(editor, in, [](int, const QString &) { return true; }).ok);
        const test::CliRun r = html(in, out);
        if (kind.isEmpty()) {
            // A refused variant must exit with 2, name itself in the error and leave no page
            // behind.
            QCOMPARE(r.exitCode, 2);
            QVERIFY2(r.errText().contains(caption), qPrintable(r.errText()));
            QVERIFY(!QFile::exists(out));
            return;
        }
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QByteArray page = fileBytes(out);
        const QJsonObject data = pageData(page);
        QCOMPARE(data.value("kind").toString(), kind);
        QCOMPARE(data.value("rows").toInt(), int(grid.size()));
        QCOMPARE(data.value("title").toString(), QStringLiteral("Titolo ") + caption);
        // The answers are there, encoded: no word of the grid reads in the page.
        QVERIFY(!data.value("answers").toString().isEmpty());
        // Grid words, a bracketed syllable and the magic square's third row are all searched for.
        // None may appear anywhere in the page.
        for (const char *word : {"CASA", "SOLE", "[CA]", "REMO", "AOS"})
            QVERIFY2(!page.contains(word), word);
        // Nothing outside the page: no address, no file, no other script.
        QVERIFY(page.contains("default-src 'none'"));
        // Every src or href attribute must begin with data:, so the page loads nothing from
        // outside itself.
        QVERIFY(!QRegularExpression(QStringLiteral("(src|href)=\"(?!data:)")).match(QString::fromUtf8(page)).hasMatch());
        QVERIFY(!page.contains("http://") && !page.contains("https://"));
        QVERIFY(!page.contains("@import") && !page.contains("url("));
        // The black squares the solver must find are not in the page's shape.
        const QString shape = data.value("shape").toString();
        // '#' shows in the shape only for variants that do not hide their blocks and whose grid
        // has a black square.
        QCOMPARE(shape.contains(QLatin1Char('#')),
                 !traitsOf(type).hiddenBlocks && grid.join(QString()).contains(QLatin1Char('#')));
        if (kind == QLatin1String("crossword") && type != Variant::SenzaSchema && !traitsOf(type).hiddenBlocks)
            QCOMPARE(data.value("across").toArray().first().toObject().value("clue").toString(), kAcross.first());
        if (type == Variant::QuadratoMagico) {
            // Word 2 is row 2 and column 2.
            const QJsonObject across = data.value("across").toArray().at(1).toObject();
            const QJsonObject down = data.value("down").toArray().at(1).toObject();
            // Cells are 0-based row-major indices of the 3 by 3 grid: row 2 is 3, 4, 5 and column
            // 2 is 1, 4, 7, with cell 4 shared.
            QCOMPARE(across.value("cells").toArray(), QJsonArray({3, 4, 5}));
            QCOMPARE(down.value("cells").toArray(), QJsonArray({1, 4, 7}));
            QVERIFY(data.value("oneList").toBool());
        }
    }

    // A grid with empty cells has no solution to check against.
    void incompleteGridRefused()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, {"CA.A#", "ALA#O", "RE#OR", "#SO.E"});
        const QString in = path("incompleto.scm");
        QVERIFY(savePuzzleFile(editor, in, [](int, const QString &) { return true; }).ok);
        const test::CliRun r = html(in, path("incompleto.html"));
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.errText().contains(QStringLiteral("non è completo")) && r.errText().contains(QStringLiteral(": 2)")),
                 qPrintable(r.errText()));
        QVERIFY(!QFile::exists(path("incompleto.html")));
    }

    // Titles, clues and notes are the file's and may hold anything: they
    // reach the page escaped, as text.
    void hostileTextsStayText()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, kGrid);
        QStringList across = kAcross;
        across[0] = QStringLiteral("</script><script>alert(1)</script>");
        setClues(editor, across, kDown);
        editor.doc().PuzzleInfo[1] = QStringLiteral("<img src=x onerror=alert(2)> & \"tutti\"");
        editor.doc().PuzzleInfo[2] = QStringLiteral("<!-- nota --> \u2028 fine");
        const WebPageOutcome page = makeWebPage(editor.doc());
        QVERIFY(page.ok);
        // Only two script elements, the JSON block and the program, open and close. The clue's
        // closing tag therefore did not end a script.
        QCOMPARE(page.html.count("<script"), 2);
        QCOMPARE(page.html.count("</script>"), 2);
        QVERIFY(!page.html.contains("<img"));
        QVERIFY(!page.html.contains("<!-- nota"));
        QVERIFY(page.html.contains("<title>&lt;img src=x onerror=alert(2)&gt; &amp; &quot;tutti&quot;</title>"));
        const QJsonObject data = pageData(page.html);
        // The JSON gives back the clue and the notes exactly as written, U+2028 and comment
        // markers included.
        QCOMPARE(data.value("across").toArray().first().toObject().value("clue").toString(), across.first());
        QCOMPARE(data.value("notes").toString(), editor.doc().PuzzleInfo[2]);
        // The script may run only as it was written: the policy names its hash.
        const qsizetype s = page.html.lastIndexOf("<script>") + 8;
        const QByteArray script = page.html.mid(s, page.html.lastIndexOf("</script>") - s);
        QVERIFY(page.html.contains("'sha256-" + QCryptographicHash::hash(script, QCryptographicHash::Sha256).toBase64() + "'"));
    }

    // A picture inside the grid travels in the page as a data address.
    void pictureInside()
    {
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, kGrid);
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        editor.doc().GridPicture = picture;
        // Read back below as left, top, width and height: 3, 0, 2, 1.
        editor.doc().pictureRect = PictureRect{3, 0, 2, 1};
        const WebPageOutcome page = makeWebPage(editor.doc());
        QVERIFY(page.ok);
        const QJsonObject p = pageData(page.html).value("picture").toObject();
        QVERIFY(p.value("src").toString().startsWith(QLatin1String("data:image/png;base64,")));
        QCOMPARE(QList<int>({p.value("left").toInt(), p.value("top").toInt(), p.value("width").toInt(),
                             p.value("height").toInt()}),
                 QList<int>({3, 0, 2, 1}));
        QImage back;
        // The text after the comma is base64 of a PNG that must decode to the original 20 by 10
        // size.
        QVERIFY(back.loadFromData(QByteArray::fromBase64(p.value("src").toString().section(QLatin1Char(','), 1).toLatin1())));
        QCOMPARE(back.size(), picture.size());
    }

    // With the program in English the page speaks English.
    void englishTexts()
    {
        QDir().mkpath(appPaths().LanguageFolder);
        // Any earlier copy is removed first, because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(appPaths().LanguageFolder + QStringLiteral("English.lng"));
        QVERIFY(QFile::copy(QStringLiteral(TESSARO_SOURCE_DIR "/data/Lang/English.lng"),
                            appPaths().LanguageFolder + QStringLiteral("English.lng")));
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, kGrid);
        QStringList italianTexts;
        // The texts are collected in Italian before the switch, so each one can be checked to
        // change.
        for (int i = 0; i < int(WebText::Count); ++i)
            italianTexts << webText(WebText(i));
        MessageTable::instance().setCurrentLanguage(QStringLiteral("English"));
        // Every text of the page and of its export has its English.
        for (int i = 0; i < int(WebText::Count); ++i)
            QVERIFY2(webText(WebText(i)) != italianTexts.at(i), qPrintable(italianTexts.at(i)));
        const WebPageOutcome page = makeWebPage(editor.doc());
        // A bare Kakuro document is refused. Its error is produced while English is still the
        // current language.
        const WebPageOutcome refused = makeWebPage([] {
            PuzzleDocument d;
            d.PuzzleType = Variant::Kakuro;
            return d;
        }());
        // The language is switched back before any check, because a failing QCOMPARE returns early
        // and would leave English in place for later tests.
        MessageTable::instance().setCurrentLanguage(QStringLiteral("Italian"));
        QVERIFY(page.html.contains("<html lang=\"en\">"));
        const QJsonObject texts = pageData(page.html).value("texts").toObject();
        QCOMPARE(texts.value("across").toString(), QStringLiteral("Across"));
        QCOMPARE(texts.value("acrossAt").toString(), QStringLiteral("% across, letter % of %"));
        QVERIFY(refused.error.startsWith(QLatin1String("The web page plays")));
        QVERIFY(refused.error.contains(QLatin1String("Kakuro")));
        const WebPageOutcome italian = makeWebPage(editor.doc());
        QVERIFY(italian.html.contains("<html lang=\"it\">"));
        QCOMPARE(pageData(italian.html).value("texts").toObject().value("across").toString(), QStringLiteral("Orizzontali"));
    }

    void sudokuSolution_data()
    {
        QTest::addColumn<QStringList>("givens");
        QTest::addColumn<QStringList>("solution"); // empty: none
        const QStringList solved{"534678912", "672195348", "198342567", "859761423", "426853791",
                                 "713924856", "961537284", "287419635", "345286179"};
        // Cells where (r + 2c) % 3 is 0 are cleared: columns 0, 3, 6 in row 0, columns 1, 4, 7 in
        // row 1, and 2, 5, 8 in row 2. That is three per row, 27 of 81 cells.
        QStringList holes = solved;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if ((r + 2 * c) % 3 == 0)
                    holes[r][c] = QLatin1Char('.');
        QTest::newRow("a third missing") << holes << solved;
        QStringList clash = holes;
        clash[0][1] = QLatin1Char('5'); // twice in the first row
        QTest::newRow("clash") << clash << QStringList();
        // The digits 1 and 2 swapped in two rows and two columns fit either way.
        QStringList twice = solved;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (solved[r][c] == QLatin1Char('1') || solved[r][c] == QLatin1Char('2'))
                    twice[r][c] = QLatin1Char('.');
        QTest::newRow("more than one solution") << twice << QStringList();
        QTest::newRow("empty 4x4 is no Sudoku") << QStringList{"....", "....", "....", "...."} << QStringList();
    }

    void sudokuSolution()
    {
        QFETCH(QStringList, givens);
        QFETCH(QStringList, solution);
        const QVector<QStringList> cells = parseRows(givens);
        // The grid is square, with its side taken from the number of rows given.
        CellLayer grid(int(cells.size()), int(cells.size()));
        for (int r = 1; r <= grid.rows(); ++r)
            for (int c = 1; c <= grid.cols(); ++c)
                grid.at(r, c) = cells[r - 1][c - 1];
        bool ambiguous = false;
        const std::optional<CellLayer> solved = solveSudoku(grid, &ambiguous);
        QCOMPARE(solved.has_value(), !solution.isEmpty());
        // Only the "more than one solution" row may set the ambiguous flag.
        QCOMPARE(ambiguous, QByteArray(QTest::currentDataTag()) == "more than one solution");
        if (solved)
            QCOMPARE(gridRows(*solved), solution);
    }

    // A 16 x 16 with a fifth of its cells empty is solved too, to the grid
    // it was cut from.
    void sudoku16()
    {
        const QString symbols = QStringLiteral("123456789ABCDEFG");
        CellLayer full(16, 16), grid(16, 16);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                // Symbol (4r + r/4 + c) mod 16 makes each row a rotation of the symbols. Within a
                // band of four rows the offsets are 0, 4, 8, 12; bands add 0, 1, 2, 3. So every
                // row, column and 4 by 4 box holds all 16 symbols.
                full.at(r + 1, c + 1) = symbols.at((r * 4 + r / 4 + c) % 16);
                // Cells whose row-major index is a multiple of 5 are left empty: indices 0, 5, ...
                // 255, which is 52 of 256.
                if ((r * 16 + c) % 5 != 0)
                    grid.at(r + 1, c + 1) = full.at(r + 1, c + 1);
            }
        const std::optional<CellLayer> solved = solveSudoku(grid);
        QVERIFY(solved.has_value());
        QCOMPARE(gridRows(*solved), gridRows(full));
    }
};

TESSARO_TEST_MAIN(TestWebPage)
#include "tst_webpage.moc"
