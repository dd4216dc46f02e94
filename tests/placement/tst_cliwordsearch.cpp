// tessaro-cli wordsearch run as a user runs it: the real executable on a
// real word file, the puzzle it saves opened again by the program.

#include "testmain.h"
#include "cliprocess.h"
#include "testutil.h"
#include "files/puzzlefiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace tessaro;

// Each test runs the built tessaro-cli as a separate process, the way a user would, with the
// scratch folder given as TESSARO_HOME, so word files and saved puzzles stay inside that folder.
class TestCliWordSearch : public QObject
{
    Q_OBJECT

    tessaro::test::ProgramFolder folder;
    // The expected path of the executable next to the test's own folder; initTestCase only checks
    // that it exists, and skips the whole case when it does not.
    QString cli;

    // What one run produced. The exit code starts at -1, so a run that never filled it cannot pass
    // a check for 0 or 2.
    struct Run
    {
        int exitCode = -1;
        QString out, err;
    };

    // Puts the "wordsearch" subcommand before the given arguments, so each test lists only the
    // options and the output path.
    Run run(const QStringList &args)
    {
        const test::CliRun r = test::runCli(QStringList{QStringLiteral("wordsearch")} + args,
                                            {{QStringLiteral("TESSARO_HOME"), folder.path()}});
        return Run{r.exitCode, r.outText(), r.errText()};
    }

    // Returns an empty array when the file cannot be opened, so a missing output file fails the
    // isEmpty check instead of aborting the test.
    QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tessaro-cli");
        if (!QFileInfo(cli).isExecutable())
            QSKIP("tessaro-cli is not built");
        // The list holds one line of each awkward kind: a CR LF ending, an empty line, a second
        // "sole", the two-letter "xy", a word longer than the 10 x 12 grid, and "città!" with an
        // accent and punctuation.
        folder.writeFile(QStringLiteral("parole.txt"),
                         "montagna\r\ngiardino\nstella\n\nalbero\nfiore\nluna\nmare\nsole\nsole\nxy\n"
                         "precipitevolissimevolmente\ncittà!\n");
    }

    void sameSeedSameGrid()
    {
        const QString words = folder.file(QStringLiteral("parole.txt"));
        const QString a = folder.file(QStringLiteral("a.scm")), b = folder.file(QStringLiteral("b.scm"));
        // Both runs get the same options and seed 77 and differ only in the output file, so any
        // difference in output or file bytes means the run is not repeatable.
        const QStringList common = {"--rows", "10", "--cols", "12", "--words", words, "--backwards", "--diagonal",
                                    "--seed", "77"};
        const Run ra = run(common + QStringList{a});
        const Run rb = run(common + QStringList{b});
        QCOMPARE(ra.exitCode, 0);
        QCOMPARE(rb.exitCode, 0);
        QCOMPARE(ra.out, rb.out);
        QVERIFY(!read(a).isEmpty());
        QCOMPARE(read(a), read(b));
        const QStringList lines = ra.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The file has 12 non-empty lines. Three of them are skipped, leaving 9 placed: montagna,
        // giardino, stella, albero, fiore, luna, mare, the first sole and città.
        QCOMPARE(lines.filter(QStringLiteral("placed: ")).size(), 9);
        // Skipped words are reported in file order and spelled as written: the repeated sole, the
        // too-short xy, and the 26-letter word that fits neither 10 rows nor 12 columns.
        QCOMPARE(lines.filter(QStringLiteral("skipped: ")),
                 (QStringList{"skipped: sole", "skipped: xy", "skipped: precipitevolissimevolmente"}));

        // The program opens it as a Cruci Puzzle with the placed words.
        const OpenedPuzzle opened = openPuzzleDocument(a);
        QVERIFY(opened.result.ok);
        QCOMPARE(opened.doc.PuzzleType, Variant::CruciPuzzle);
        QCOMPARE(opened.doc.RowCount, 10);
        QCOMPARE(opened.doc.ColCount, 12);
        QCOMPARE(opened.doc.AcrossClues.size(), 9);
        // "città!" is stored without its accent and its exclamation mark, in upper case.
        QVERIFY(opened.doc.AcrossClues.contains(QStringLiteral("CITTA")));
    }

    // No line of a 3 x 3 grid holds more than 3 cells, so neither 8-letter word fits. A run that
    // places nothing still exits with 0 and reports only skipped lines, unlike a usage error.
    void tooSmallGridEndsClearly()
    {
        folder.writeFile(QStringLiteral("lunghe.txt"), "montagna\ngiardino\n");
        const Run r = run({"--rows", "3", "--cols", "3", "--words", folder.file(QStringLiteral("lunghe.txt")), "--seed",
                           "1", folder.file(QStringLiteral("c.scm"))});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("skipped: montagna\nskipped: giardino\n"));
    }

    // Each row breaks one rule of the command line and expects the usage failure checked below: no
    // output path, a row count outside the allowed range, a value that is not a number, an unknown
    // option, or a word file that does not exist.
    void badUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no output") << QStringList{"--rows", "5", "--cols", "5", "--words", "x.txt"};
        QTest::newRow("rows out of range") << QStringList{"--rows", "2", "--cols", "5", "--words", "x.txt", "o.scm"};
        QTest::newRow("not a number") << QStringList{"--rows", "a", "--cols", "5", "--words", "x.txt", "o.scm"};
        QTest::newRow("unknown option") << QStringList{"--rows", "5", "--cols", "5", "--words", "x.txt", "--up", "o.scm"};
        QTest::newRow("missing word file") << QStringList{"--rows", "5", "--cols", "5", "--words", "/nonexistent", "o.scm"};
    }
    void badUsage()
    {
        QFETCH(QStringList, args);
        const Run r = run(args);
        // A usage error exits with 2, writes nothing to standard output and puts its message on
        // standard error.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
    }
};

TESSARO_TEST_MAIN(TestCliWordSearch)
#include "tst_cliwordsearch.moc"
