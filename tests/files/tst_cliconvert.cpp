// tessaro-cli convert IN OUT among the four puzzle formats, run as the
// real program.

#include "testmain.h"
#include "cliprocess.h"
#include "filetesting.h"
#include "grid/editorfiles.h"
#include "core/messages.h"

#include <QCoreApplication>
#include <QProcess>

using namespace tessaro;
using namespace filetesting;

namespace {
// A 4 by 5 grid with five across and five down clues, saved once as source.scm and expected back
// unchanged after every conversion.
const QStringList kGrid{"CASA#", "ALA#O", "RE#OR", "#SOLE"};
const QStringList kAcross{"Dimora", "Ha le penne", "Sovrano", "Non io", "Astro"};
const QStringList kDown{"Mezzo a ruote", "Volatile", "Sud-ovest", "Metallo", "Fa luce"};
// A ".puz" header whose solution is locked (scrambled).
QByteArray lockedPuz()
{
    // A bare 0x34-byte header with 3 by 3 dimensions and the value 4 at 0x32, the scrambled field
    // written by the hand-made files of the crossword tests.
    QByteArray b(0x34, '\0');
    b.replace(2, 12, QByteArray("ACROSS&DOWN\0", 12));
    b[0x2C] = 3;
    b[0x2D] = 3;
    b[0x32] = 4;
    // The 18 bytes hold the 9-cell solution and the 9-cell fill. No strings follow, so the file
    // ends early.
    return b + QByteArray(18, 'A');
}
} // namespace

// Tests running the tessaro-cli binary as a separate process. It converts between every pair of
// formats and checks exit codes, stderr messages and help output. Each conversion reads the result
// back with openPuzzleFile and compares it with the source puzzle.
class TestCliConvert : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    // Set in initTestCase to the binary beside the test's build folder. Every slot after that
    // starts this path.
    QString cli;
    QString path(const QString &name) const { return dir.filePath(name); }

    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // Runs "convert", then any options, then the input and output files. TESSARO_HOME and
    // XDG_RUNTIME_DIR are pointed into the temporary folder so the child process never uses the
    // user's settings.
    Run convert(const QString &in, const QString &out, const QStringList &options = {})
    {
        const test::CliRun r =
            test::runCli(QStringList{QStringLiteral("convert")} + options + QStringList{in, out},
                         {{QStringLiteral("TESSARO_HOME"), path("home")}, {QStringLiteral("XDG_RUNTIME_DIR"), path("runtime")}});
        return Run{r.exitCode, r.out, r.err};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        useProgramFolder(dir);
        QDir().mkpath(path("runtime"));
        // Qt expects the runtime folder to be accessible only to its owner, so the permissions are
        // set to owner read, write and execute.
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The binary is looked up relative to the test executable's folder, which assumes the
        // usual build layout.
        cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tessaro-cli");
        QVERIFY2(QFile::exists(cli), "build the tessaro-cli target first");

        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, kGrid);
        setClues(editor, kAcross, kDown);
        // The callback passed to savePuzzleFile always answers yes.
        QVERIFY(savePuzzleFile(editor, path("source.scm"), [](int, const QString &) { return true; }).ok);
    }

    void convert_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Every ordered pair of the four formats, including a format to itself, gives 16 rows.
        const QStringList formats{"scm", "tcm", "cru", "txt"};
        for (const QString &from : formats)
            for (const QString &to : formats)
                QTest::newRow(qPrintable(from + QStringLiteral(" to ") + to)) << from << to;
        // The crossword files of other programs, to and from the others.
        for (const QString &other : {QStringLiteral("ipuz"), QStringLiteral("puz")})
            for (const QString &with : {QStringLiteral("scm"), QStringLiteral("txt"), QStringLiteral("ipuz"),
                                        QStringLiteral("puz")}) {
                // For "ipuz" this adds ipuz to scm, scm to ipuz, ipuz to txt, txt to ipuz, ipuz to
                // ipuz and ipuz to puz. The reverse row is added only for scm and txt, so "puz to
                // ipuz" comes once, from the "puz" loop. That makes 12 rows in all.
                QTest::newRow(qPrintable(other + QStringLiteral(" to ") + with)) << other << with;
                if (with != other && (with == QLatin1String("scm") || with == QLatin1String("txt")))
                    QTest::newRow(qPrintable(with + QStringLiteral(" to ") + other)) << with << other;
            }
    }

    void convert()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The names carry both ends. For "scm to cru" this gives in-scm-cru.scm and
        // out-scm-cru.cru, so no two rows share a file.
        const QString in = path(QStringLiteral("in-%1-%2.%1").arg(from, to));
        const QString out = path(QStringLiteral("out-%1-%2.%2").arg(from, to));
        // The input of the row is itself made by converting source.scm, so every format is tested
        // as a reader as well as a writer.
        Run r = convert(path("source.scm"), in);
        QCOMPARE(r.exitCode, 0);
        r = convert(in, out);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // A successful conversion prints nothing on stdout.
        QVERIFY(r.out.isEmpty());

        PuzzleEditor back;
        QVERIFY(openPuzzleFile(back, out).ok);
        QCOMPARE(back.doc().PuzzleType, Variant::Classico);
        QCOMPARE(gridRows(back.doc().CellGrid), kGrid);
        QCOMPARE(back.doc().AcrossClues, kAcross);
        QCOMPARE(back.doc().DownClues, kDown);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("exitCode"); // 2: bad input; 1: the output cannot hold it
        // The length 12 is passed explicitly because the literal contains a zero byte, which would
        // otherwise end it early.
        QTest::newRow("corrupt input") << "bad.scm" << QByteArray("SCM\x02\x00garbage", 12) << "x.scm" << 1022 << 2;
        // The grid has an empty cell and a space, which a cru file cannot hold. That is an output
        // failure, exit 1 with message 1016, rather than a bad input.
        QTest::newRow("incomplete grid to cru")
            << "gaps.txt" << QByteArray("CASA\r\nA.RE\r\nSO E\r\n\r\nOrizzontali\r\n1. casa\r\n") << "x.cru"
            << 1016 << 1;
        QTest::newRow("incomplete grid to puz")
            << "gaps2.txt" << QByteArray("CASA\r\nA.RE\r\nSO E\r\n\r\nOrizzontali\r\n1. casa\r\n") << "x.puz"
            << 1016 << 1;
        QTest::newRow("corrupt ipuz") << "bad.ipuz" << QByteArray("{\"version\": \"http://ipuz.org/v2\"") << "x.scm"
                                      << 1022 << 2;
        // The locked 3 by 3 file has no strings after its grids, so it counts as bad input.
        QTest::newRow("locked puz cut short") << "locked.puz" << lockedPuz() << "x.scm" << 1022 << 2;
    }

    void failures()
    {
        QFETCH(QString, in);
        QFETCH(QByteArray, content);
        QFETCH(QString, out);
        QFETCH(int, message);
        QFETCH(int, exitCode);
        QVERIFY(writeBytes(path(in), content));
        const Run r = convert(path(in), path(out));
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromUtf8(r.err).contains(MessageTable::builtin(message)), r.err.constData());
        // A failed conversion leaves no output file behind.
        QVERIFY(!QFile::exists(path(out)));
    }

    // A damaged ".puz" fails with the warning on stderr; asked for, what
    // could be read is converted all the same.
    void damagedPuz()
    {
        QVERIFY(convert(path("source.scm"), path("good.puz")).exitCode == 0);
        QByteArray bytes = fileBytes(path("good.puz"));
        // The first two bytes hold the file checksum, so changing the first byte damages only the
        // checksum.
        bytes[0] = char(bytes.at(0) ^ 0x55); // the file's checksum
        QVERIFY(writeBytes(path("damaged.puz"), bytes));
        Run r = convert(path("damaged.puz"), path("repaired.puz"));
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(QString::fromUtf8(r.err).contains(MessageTable::builtin(1022)), r.err.constData());
        QVERIFY(!QFile::exists(path("repaired.puz")));
        // With --accept-damaged, the same warning still goes to stderr, but the exit code is 0 and
        // the output is written.
        r = convert(path("damaged.puz"), path("repaired.puz"), {QStringLiteral("--accept-damaged")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(QString::fromUtf8(r.err).contains(MessageTable::builtin(1022)), r.err.constData());
        PuzzleEditor back;
        const OpenResult opened = openPuzzleFile(back, path("repaired.puz"));
        QVERIFY(opened.ok);
        // The rewritten file carries fresh checksums, so opening it gives no notice.
        QCOMPARE(opened.notice, 0);
        QCOMPARE(gridRows(back.doc().CellGrid), kGrid);
    }

    // Reading, converting and writing need no GUI application: with a
    // platform that does not exist a GUI application could not start.
    void convertNeedsNoGui()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSARO_HOME"), path("home"));
        // A platform name that does not exist would make any GUI application fail to start, so a
        // zero exit proves the conversion path never creates one.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        p.setProcessEnvironment(env);
        // Converting to ipuz with the cruci-forma variant checks that option parsing also runs
        // without a GUI.
        p.start(cli, {QStringLiteral("convert"), QStringLiteral("--variant"), QStringLiteral("cruci-forma"),
                      path("source.scm"), path("nogui.ipuz")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(QFile::exists(path("nogui.ipuz")));
    }

    void usage()
    {
        QProcess p;
        // convert with one file name instead of two is a usage error, exit 2.
        p.start(cli, {QStringLiteral("convert"), QStringLiteral("only-one")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
    }

    // Every command answers --help with its usage and options on stdout,
    // and an unknown option with its usage on stderr and exit 2.
    void everyCommandsHelpAndUsage_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *c : {"anagrams", "clues", "convert", "fill", "import-dictionary", "print", "rtf", "search",
                              "spell", "stats", "synonyms", "word-scores", "wordsearch"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void everyCommandsHelpAndUsage()
    {
        QFETCH(QString, command);
        QProcess p;
        p.start(cli, {command, QStringLiteral("--help")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().startsWith("usage: tessaro-cli " + command.toLatin1()));
        // The extra "x" and "y" supply the two file names, so the failure can only come from the
        // unknown option.
        p.start(cli, {command, QStringLiteral("--no-such-option"), QStringLiteral("x"), QStringLiteral("y")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(err.contains("unknown option --no-such-option") && err.contains("usage: tessaro-cli " + command.toLatin1()),
                 err.constData());
    }
};

TESSARO_TEST_MAIN(TestCliConvert)
#include "tst_cliconvert.moc"
