// tessaro-cli print and rtf, run as the real program on saved puzzles.
#include "testmain.h"
#include "cliprocess.h"
#include "printfixtures.h"
#include "files/puzzlefiles.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtTest>

using namespace tessaro;

// Runs the built command-line program as a child process on puzzles that initTestCase saves once
// into a temporary folder, then checks exit codes, stderr and the files it writes.
class TestCliPrint : public QObject
{
    Q_OBJECT

private:
    // Holds the saved puzzles, every output file, and the home and runtime folders handed to the
    // child process.
    QTemporaryDir dir;
    QString cli;
    std::unique_ptr<test::ProgramFolder> folder_;
    QString path(const QString &name) const { return dir.filePath(name); }

    // Only the exit code and stderr of a run are kept; the tests read results from the files the
    // program writes.
    struct Run
    {
        int exitCode = -1;
        QByteArray err;
    };
    // TESSARO_HOME and XDG_RUNTIME_DIR point inside the temporary folder, so the child process
    // reads and writes nothing outside it.
    Run run(const QStringList &args)
    {
        const test::CliRun r = test::runCli(
            args, {{QStringLiteral("TESSARO_HOME"), path("home")}, {QStringLiteral("XDG_RUNTIME_DIR"), path("runtime")}});
        return Run{r.exitCode, r.err};
    }
    // When clues is true, clue texts are added before saving; the callback answers yes to every
    // question the save asks.
    void save(const test::PuzzleRecipe &recipe, const QString &name, bool clues)
    {
        auto e = test::makePuzzle(recipe);
        if (clues)
            test::writeClues(*e);
        const SaveResult r = savePuzzleDocument(e->doc(), e->appearance(), path(name), [](int, const QString &) { return true; });
        QVERIFY2(r.ok, qPrintable(r.text));
    }

private Q_SLOTS:
    void initTestCase();
    void print_data();
    void print();
    void solution();
    void refusals_data();
    void refusals();
    void rtf();
    void solutionBoxes_data();
    void solutionBoxes();
    void booklet();
};

void TestCliPrint::initTestCase()
{
    QVERIFY(dir.isValid());
    folder_ = std::make_unique<test::ProgramFolder>();
    // Owner-only read, write and execute, the mode the XDG base directory rules require of a
    // runtime directory.
    QDir().mkpath(path("runtime"));
    QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program is looked for in ../bin beside the test binary; without it every later test
    // would fail, so this stops early.
    cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tessaro-cli");
    QVERIFY2(QFile::exists(cli), "build the tessaro-cli target first");
    // Three puzzles are saved once and shared by every test: a classic crossword with clues, a
    // word search, and a kakuro.
    save(test::classico(), QStringLiteral("classico.scm"), true);
    test::PuzzleRecipe words;
    words.type = Variant::CruciPuzzle;
    words.rows = QStringList{"CASAX", "MAREY", "SOLEZ"};
    // The word list is separated by CRLF line ends, one word per line.
    words.wordSearch = QStringLiteral("CASA\r\nMARE\r\nSOLE\r\n");
    words.title = QStringLiteral("Parole nascoste");
    save(words, QStringLiteral("crucipuzzle.scm"), false);
    test::PuzzleRecipe kakuro;
    kakuro.type = Variant::Kakuro;
    kakuro.rows = QStringList{"####", "#12#", "#34#", "####"};
    kakuro.title = QStringLiteral("Kakuro facile");
    save(kakuro, QStringLiteral("kakuro.scm"), false);
}

// For each input and output pair, the texts that must appear in the output; the PNG row lists
// none, since only the image size and resolution are checked.
void TestCliPrint::print_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Classico to PDF") << "classico.scm" << "classico.pdf"
                                     << QStringList{"Cruciverba n. 1", "Orizzontali", "Definizione orizz1", "Verticali"};
    QTest::newRow("Cruci Puzzle to PDF") << "crucipuzzle.scm" << "crucipuzzle.pdf"
                                         << QStringList{"Parole nascoste", "CASA", "MARE", "SOLE"};
    QTest::newRow("Kakuro to PDF") << "kakuro.scm" << "kakuro.pdf" << QStringList{"Kakuro facile"};
    QTest::newRow("Classico to SVG") << "classico.scm" << "classico.svg"
                                     << QStringList{"Cruciverba n. 1", "Orizzontali"};
    QTest::newRow("Classico to PNG") << "classico.scm" << "classico.png" << QStringList{};
}

void TestCliPrint::print()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QStringList, texts);
    const Run r = run({QStringLiteral("print"), path(in), path(out)});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY(QFile::exists(path(out)));
    // The output format is chosen by extension, so each branch checks what that format can show.
    if (out.endsWith(QLatin1String(".pdf"))) {
        QCOMPARE(test::pdfPages(path(out)), 1);
        // simplified() collapses the line breaks pdftotext inserts, so texts of several words
        // still match.
        const QString text = test::pdfText(path(out)).simplified();
        for (const QString &t : texts)
            QVERIFY2(text.contains(t), qPrintable(t));
    } else if (out.endsWith(QLatin1String(".svg"))) {
        QFile f(path(out));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        // 210 mm is the width of A4 paper.
        QVERIFY(svg.contains(QLatin1String("width=\"210mm\"")));
        for (const QString &t : texts)
            QVERIFY2(svg.contains(t), qPrintable(t));
    } else {
        const QImage img(path(out));
        QVERIFY(!img.isNull());
        // 210 mm / 25.4 × 300 dpi ≈ 2480 px and 297 mm ≈ 3508 px; dotsPerMeterX × 0.0254 turns the
        // stored metres back into dots per inch.
        QCOMPARE(img.width(), 2480); // A4 at 300 dpi
        QCOMPARE(img.height(), 3508);
        QCOMPARE(qRound(img.dotsPerMeterX() * 0.0254), 300);
    }
}

// Each --page-setup value is a Key=value pair; PrintClues=0 is why the across heading must be
// missing.
void TestCliPrint::solution()
{
    // The solved grid and a page set-up: the letters print, in landscape.
    const Run r = run({QStringLiteral("print"), QStringLiteral("--solution"), QStringLiteral("--page-setup"),
                       QStringLiteral("Orientation=landscape"), QStringLiteral("PrintClues=0"), path("classico.scm"),
                       path("solved.pdf")});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const QString text = test::pdfText(path("solved.pdf"));
    QVERIFY(text.contains(QLatin1String("C")) && text.contains(QLatin1String("S")));
    QVERIFY(!text.contains(QLatin1String("Orizzontali")));
    // Rendered at only 20 dpi, since only its width and height are compared to confirm landscape.
    const QImage page = test::pdfPage(path("solved.pdf"), 1, 20);
    QVERIFY(page.width() > page.height());
}

// Each row gives the arguments after print, the expected exit code (2 for the first three rows, 1
// for the last two), and the output that must not have been created.
void TestCliPrint::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("left"); // a file that must not exist afterwards
    QTest::newRow("unknown output type") << QStringList{"classico.scm", "out.doc"} << 2 << "out.doc";
    QTest::newRow("unknown page set-up key") << QStringList{"--page-setup", "Colour=1", "classico.scm", "a.pdf"} << 2
                                             << "a.pdf";
    QTest::newRow("missing puzzle") << QStringList{"nothing.scm", "b.pdf"} << 2 << "b.pdf";
    QTest::newRow("grid beyond the margins") << QStringList{"--page-setup", "GridLeft=150", "GridWidth=120",
                                                            "GridHeight=120", "classico.scm", "c.pdf"}
                                             << 1 << "c.pdf";
    QTest::newRow("folder that does not exist") << QStringList{"classico.scm", "no/such/folder/d.pdf"} << 1
                                                << "no/such/folder/d.pdf";
}

void TestCliPrint::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, left);
    QStringList full{QStringLiteral("print")};
    for (const QString &a : args)
        full << (a.contains(QLatin1Char('.')) && !a.contains(QLatin1Char('=')) ? path(a) : a);
    const Run r = run(full);
    QCOMPARE(r.exitCode, exitCode);
    // Every refusal must also explain itself on stderr.
    QVERIFY(!r.err.isEmpty());
    QVERIFY(!QFile::exists(path(left)));
}

void TestCliPrint::rtf()
{
    const Run r = run({QStringLiteral("rtf"), path("classico.scm"), path("clues.rtf")});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QFile f(path("clues.rtf"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    // The output must open with the standard RTF header declaring the Windows-1252 code page, show
    // the first across clue with a bold number, and close with a paragraph end and the final
    // brace.
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    QVERIFY(rtf.contains("\\b 1. \\b0 Definizione orizz1 - "));
    QVERIFY(rtf.endsWith("\\par}"));
    const Run words = run({QStringLiteral("rtf"), path("crucipuzzle.scm"), path("words.rtf")});
    QCOMPARE(words.exitCode, 0);
    QFile w(path("words.rtf"));
    QVERIFY(w.open(QIODevice::ReadOnly));
    QVERIFY(w.readAll().contains("CASA"));
    // Without an output file, the rtf command exits with 2.
    QCOMPARE(run({QStringLiteral("rtf"), path("classico.scm")}).exitCode, 2);
}

// For each --solution-box value, the page count and whether the solution title and ink appear.
void TestCliPrint::solutionBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("solutionShown");
    QTest::newRow("none") << "none" << 1 << false;
    QTest::newRow("corner") << "corner" << 1 << true;
    QTest::newRow("page") << "page" << 2 << true;
}

void TestCliPrint::solutionBoxes()
{
    QFETCH(QString, box);
    QFETCH(int, pages);
    QFETCH(bool, solutionShown);
    const QString pdf = path(QStringLiteral("box-%1.pdf").arg(box));
    const Run r = run({QStringLiteral("print"), QStringLiteral("--solution-box"), box, path("classico.scm"), pdf});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(test::pdfPages(pdf), pages);
    const QString text = test::pdfText(pdf);
    QCOMPARE(text.contains(QStringLiteral("Soluzione")), solutionShown);
    // The solved grid: ink in the lower right corner of the first page, or
    // on the page of its own.
    const QImage page = test::pdfPage(pdf, box == QLatin1String("page") ? 2 : 1, 40);
    QVERIFY(!page.isNull());
    int ink = 0;
    // Counts dark pixels (grey below 128) in the lower-right corner of the page: from three
    // quarters of the width to the right edge, and from three quarters to fifteen sixteenths of
    // the height.
    for (int y = page.height() * 3 / 4; y < page.height() * 15 / 16; ++y)
        for (int x = page.width() * 3 / 4; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 128;
    if (box == QLatin1String("page")) {
        // When the solution has a page of its own, the count starts again over the upper middle of
        // that page: the middle half across, from an eighth to half of the height down.
        ink = 0;
        for (int y = page.height() / 8; y < page.height() / 2; ++y)
            for (int x = page.width() / 4; x < page.width() * 3 / 4; ++x)
                ink += qGray(page.pixel(x, y)) < 128;
    }
    // More than 20 dark pixels counts as a solution shown; at 40 dpi an A4 page is about 331 by
    // 468 pixels.
    QCOMPARE(ink > 20, solutionShown);
    // An unknown box value is refused with exit code 2.
    QCOMPARE(run({QStringLiteral("print"), QStringLiteral("--solution-box"), QStringLiteral("aside"), path("classico.scm"), pdf}).exitCode, 2);
}

void TestCliPrint::booklet()
{
    // Three puzzles in one PDF: each on new pages, the solutions at the end
    // under their titles, the pages numbered.
    const QString pdf = path(QStringLiteral("raccolta.pdf"));
    const Run r = run({QStringLiteral("print"), path("classico.scm"), path("crucipuzzle.scm"), path("kakuro.scm"), pdf});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const int pages = test::pdfPages(pdf);
    // Four pages in all for the three puzzles and their solutions.
    QCOMPARE(pages, 4);
    const QString text = test::pdfText(pdf);
    QString missing;
    // inOrder requires the texts in this order in the extracted text; on failure missing names the
    // text that was not found.
    QVERIFY2(test::inOrder(text, {"Cruciverba n. 1", "Definizione orizz1", "Parole nascoste", "Kakuro facile", "Soluzioni",
                            "1. Cruciverba n. 1", "2. Parole nascoste", "3. Kakuro facile"},
                     &missing),
             qPrintable(missing));
    // Each page number at its page's foot, in the middle.
    for (int n = 1; n <= pages; ++n) {
        QProcess p;
        // -f and -l limit pdftotext to page n, so any number found belongs to that page.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(n),
                                              QStringLiteral("-l"), QString::number(n), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        // Only words made entirely of digits match; groups 1 and 2 are the box's left and top
        // edges.
        static const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">(\\d+)</word>"));
        bool found = false;
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
            // On an A4 page of 595 by 842 pt, a top edge below 800 pt puts the number at the foot,
            // and a left edge between 250 and 340 pt puts it around the centre, near 297.5 pt.
            if (m.captured(3) == QString::number(n) && y > 800 && x > 250 && x < 340)
                found = true;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("page %1").arg(n)));
    }
}

TESSARO_TEST_MAIN(TestCliPrint)
#include "tst_cliprint.moc"
