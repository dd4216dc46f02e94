// tessaro-cli convert --variant, search --variant kakuro and stats, run as
// the real program on real files.

#include "testmain.h"
#include "cliprocess.h"
#include "files/filetesting.h"
#include "core/messages.h"
#include "grid/editorfiles.h"

#include <QCoreApplication>
#include <QProcess>

using namespace tessaro;
using namespace filetesting;

// Runs the built tessaro-cli binary as a child process against puzzle files that initTestCase
// saves into one temporary folder, then reopens or reads what the program wrote. Every test slot
// relies on those fixtures, so initTestCase must succeed first.
class TestCliVariants : public QObject
{
    Q_OBJECT

private:
    // Holds the fixtures, every output file and the "home" and "runtime" folders handed to the
    // child process; it lives as long as the test object, so files persist from one slot to the
    // next.
    QTemporaryDir dir;
    // Set in initTestCase to bin/tessaro-cli beside the test's own folder, and checked to exist
    // before any test slot runs.
    QString cli;
    QString path(const QString &name) const { return dir.filePath(name); }

    struct Run
    {
        // Stays -1 unless runCli fills it in.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // Starts the program through test::runCli with three environment overrides. LC_ALL defaults to
    // "C" so the output comes out unlocalised; stats passes it_IT.UTF-8 to get Italian labels and
    // comma decimals.
    Run run(const QStringList &args, const QString &locale = QStringLiteral("C"))
    {
        // TESSARO_HOME and XDG_RUNTIME_DIR point into the temporary folder rather than the user's
        // own folders.
        const test::CliRun r = test::runCli(args, {{QStringLiteral("TESSARO_HOME"), path("home")},
                                                   {QStringLiteral("XDG_RUNTIME_DIR"), path("runtime")},
                                                   {QStringLiteral("LC_ALL"), locale}});
        return Run{r.exitCode, r.out, r.err};
    }
    // Builds a grid of the given variant from text rows and saves it under the temporary folder.
    // The callback answers yes to every question the save asks. A failed QVERIFY here returns only
    // from save, though the failure is still recorded.
    void save(Variant type, const QStringList &rows, const QString &name)
    {
        PuzzleEditor editor;
        makePuzzle(editor, type, rows);
        QVERIFY(savePuzzleFile(editor, path(name), [](int, const QString &) { return true; }).ok);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Makes the temporary folder the program folder; it holds no dictionary, which
        // kakuroSearch relies on.
        useProgramFolder(dir);
        QDir().mkpath(path("runtime"));
        // Gives the runtime folder owner-only access (0700), as the XDG base directory rules
        // require of XDG_RUNTIME_DIR.
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tessaro-cli");
        QVERIFY2(QFile::exists(cli), "build the tessaro-cli target first");
        // The fixtures are small.scm, a 3 x 4 Classico with one black cell; wide.scm, 13 rows of
        // 15 columns, which is not square; search.scm, a word search with '·' fillers; and
        // empty.scm, an all-empty 4 x 4.
        save(Variant::Classico, {"CASA", "A#LE", "SALE"}, "small.scm");
        QStringList wide(13, QStringLiteral("..............."));
        wide[0] = QStringLiteral("CASA#..........");
        save(Variant::Classico, wide, "wide.scm");
        save(Variant::CruciPuzzle, {"CASA", "A\u00b7\u00b7E", "SALE"}, "search.scm");
        save(Variant::Classico, {"....", "....", "....", "...."}, "empty.scm");
    }

    // An empty Classico converted to a list variant keeps one empty entry
    // in its clue arrays, not one per slot of the grid it came from.
    void emptyToListVariants()
    {
        // Cruci-puzzle, intarsio and linotipia are the list variants checked here, each written to
        // its own output file.
        for (const char *variant : {"cruci-puzzle", "intarsio", "linotipia"}) {
            const QString out = path(QStringLiteral("empty-%1.scm").arg(QLatin1String(variant)));
            const Run r = run({"convert", "--variant", variant, path("empty.scm"), out});
            QVERIFY2(r.exitCode == 0, r.err.constData());
            PuzzleEditor editor;
            QVERIFY(openPuzzleFile(editor, out).ok);
            // QStringList{QString()} is a list holding exactly one empty string.
            QCOMPARE(editor.doc().AcrossClues, QStringList{QString()});
            QCOMPARE(editor.doc().DownClues, QStringList{QString()});
        }
    }

    // Columns: the fixture, the variant name as typed on the command line (case varies across
    // rows), the expected type and the expected rows. The Kakuro row shows that row 0 and column 0
    // become black while the other cells stay in place.
    void convert_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("grid");

        QTest::newRow("cifrato") << "small.scm" << "cifrato" << Variant::Cifrato << QStringList{"CASA", "A#LE", "SALE"};
        QTest::newRow("cruci-forma") << "small.scm" << "cruci-forma" << Variant::CruciForma
                                     << QStringList{"CASA", "A#LE", "SALE"};
        QTest::newRow("kakuro: row and column 1 black")
            << "small.scm" << "Kakuro" << Variant::Kakuro << QStringList{"####", "##LE", "#ALE"};
        QTest::newRow("sudoku: a new 9 x 9")
            << "small.scm" << "SUDOKU" << Variant::Sudoku << QStringList(9, QStringLiteral("........."));
        QTest::newRow("word search back to classico: fillers empty")
            << "search.scm" << "classico" << Variant::Classico << QStringList{"CASA", "A..E", "SALE"};
        QTest::newRow("the same variant") << "small.scm" << "Classico" << Variant::Classico
                                          << QStringList{"CASA", "A#LE", "SALE"};
    }

    void convert()
    {
        QFETCH(QString, in);
        QFETCH(QString, variant);
        QFETCH(Variant, type);
        QFETCH(QStringList, grid);
        // Naming the file after a hash of the data tag gives each row its own output. Removing it
        // first means a file left by an earlier run cannot let the checks pass.
        const QString out = path(QStringLiteral("out-%1.scm").arg(qHash(QString::fromLatin1(QTest::currentDataTag()))));
        QFile::remove(out);
        const Run r = run({"convert", "--variant", variant, path(in), out});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        PuzzleEditor editor;
        QVERIFY(openPuzzleFile(editor, out).ok);
        QCOMPARE(editor.doc().PuzzleType, type);
        // Cells that gridRows writes as '+' are compared as '.', which is how the expected rows
        // write them.
        QCOMPARE(gridRows(editor.doc().CellGrid).replaceInStrings(QStringLiteral("+"), QStringLiteral(".")), grid);
    }

    // Every refusal expects exit code 2. "no name" puts --variant last, so it has no value.
    void convertRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("magic square of a 15 x 13 grid")
            << QStringList{"convert", "--variant", "quadrato-magico", "wide.scm", "refused.scm"} << 2;
        QTest::newRow("unknown variant") << QStringList{"convert", "--variant", "cruciverba", "small.scm", "refused.scm"} << 2;
        QTest::newRow("no name") << QStringList{"convert", "small.scm", "refused.scm", "--variant"} << 2;
        QTest::newRow("missing input") << QStringList{"convert", "--variant", "kakuro", "none.scm", "refused.scm"} << 2; // bad input
    }

    void convertRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        // Only the arguments ending in .scm are turned into paths inside the temporary folder; the
        // options stay as they are.
        for (QString &a : args)
            if (a.endsWith(QLatin1String(".scm")))
                a = path(a);
        // Removing refused.scm first means the final existence check proves that this run did not
        // create it.
        QFile::remove(path("refused.scm"));
        const Run r = run(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY(!r.err.isEmpty());
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(path("refused.scm")));
    }

    void kakuroSearch_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        // Sum 10 gives nine combinations: four of two digits, four of three, and 1 2 3 4. Each
        // digit is followed by a space.
        QTest::newRow("sum") << "10" << 0 << QByteArray("1 9 \n2 8 \n3 7 \n4 6 \n2 3 5 \n1 4 5 \n1 3 6 \n1 2 7 \n1 2 3 4 \n");
        // "3=|15" keeps only runs of three digits that include both 1 and 5; every listed
        // combination holds 1 and 5.
        QTest::newRow("filtered length") << "3=|15" << 0
                                         << QByteArray(" ** 3\\9->7\\84 **\n\n1 2 5 \n1 3 5 \n1 4 5 \n1 5 6 \n1 5 7 \n"
                                                       "1 5 8 \n1 5 9 \n");
        // "2?" lists the two-digit sums that have exactly one combination: 3, 4, 16 and 17.
        QTest::newRow("unique") << "2?" << 0 << QByteArray("3 = [ 1 2 ]\n4 = [ 1 3 ]\n16 = [ 7 9 ]\n17 = [ 8 9 ]\n");
        // 46 exceeds 45, the largest sum (1 through 9), and "1=" asks for a run of one cell. Both
        // are refused with nothing on stdout.
        QTest::newRow("out of range") << "46" << 2 << QByteArray();
        QTest::newRow("length out of range") << "1=" << 2 << QByteArray();
    }

    void kakuroSearch()
    {
        QFETCH(QString, pattern);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        // No dictionary is needed: the program folder holds none.
        const Run r = run({"search", "--variant", "kakuro", pattern});
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, out);
        // On refusal, stderr must hold exactly the catalogue text Msg(1063), apart from
        // surrounding whitespace.
        if (exitCode == 2)
            QCOMPARE(QString::fromUtf8(r.err).trimmed(), Msg(1063));
    }

    // small.scm has 12 cells and 1 black, so 1/12 = 8.33%, with 11 letters. The words are CASA,
    // LE, SALE across and CAS, SLL, AEE down: 6 words of lengths 4+2+4+3+3+3 = 19, and 19/6 =
    // 3.17. Only C, A, S, L and E are used, which leaves 21 unused letters.
    void stats()
    {
        const Run r = run({"stats", path("small.scm")}, QStringLiteral("it_IT.UTF-8"));
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(0, 13), (QStringList{"Orizzontali: 3", "Verticali: 3", "Totali: 6", "Caselle nere: 1",
                                                "Lettere: 11", "Vuote: 0", "% caselle nere: 8,33%",
                                                "Parole incomplete: 0", "Parole ripetute: 0",
                                                "Definizioni da scrivere: 6", "Media parole: 3,17",
                                                "Parole di due lettere: 1", "Lettere non usate: BDFGHIJKMNOPQRTUVWXYZ"}));
        // After the 13 summary lines come a blank line, the word-length histogram (one word of 2,
        // three of 3, two of 4) and the empty string left by the final newline.
        QCOMPARE(lines.mid(13), (QStringList{"", "2 lettere: 1", "3 lettere: 3", "4 lettere: 2", ""}));
        // Both a missing input file and a call with no file at all must exit with 2.
        QCOMPARE(run({"stats", path("none.scm")}).exitCode, 2); // bad input
        QCOMPARE(run({"stats"}).exitCode, 2);
    }
};

TESSARO_TEST_MAIN(TestCliVariants)
#include "tst_clivariants.moc"
