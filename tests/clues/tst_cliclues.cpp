// tessaro-cli clues, run as a user runs it: the real executable on real
// files, with a program folder of its own.

#include "testmain.h"
#include "cliprocess.h"
#include "testutil.h"
#include "pgtestserver.h"
#include "core/messages.h"
#include "clues/cluelists.h"
#include "files/puzzlefiles.h"
#include "puzzles/puzzledraft.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

using namespace tessaro;

// Each case runs the real executable in its own process, always with the "clues" action first, and
// checks exit codes and the exact standard output and error text. All runs share one temporary
// home, so every case uses file names of its own.
class TestCliClues : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    // Set only in initTestCase to skip the cases when the program is missing; the runs themselves
    // go through test::runCli, which builds the same path on its own.
    QString cli;

    // The text form of test::CliRun; exitCode stays -1 when the process crashed or did not finish
    // in time.
    struct Run
    {
        int exitCode = -1;
        QString out, err;
    };

    // TESSARO_HOME points the program at the temporary home, so its files and settings never touch
    // the user's. The entries are laid over the test's own environment.
    Run run(const QStringList &args, const QString &pgPassword = QString())
    {
        QHash<QString, QString> env{{QStringLiteral("TESSARO_HOME"), home.path()}};
        // PGPASSWORD is added only when a password is given; otherwise whatever the test's
        // environment already holds stays as it is.
        if (!pgPassword.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), pgPassword);
        const test::CliRun r = test::runCli(QStringList{"clues"} + args, env);
        return Run{r.exitCode, r.outText(), r.errText()};
    }
    // An absolute path inside the temporary home, which is the folder the program is pointed at.
    QString file(const QString &name) const { return home.filePath(name); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(file(name));
        // Truncate, so a name written again by a later data row holds only the new bytes.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tessaro-cli");
        // Skips the whole test case, not a single row, when the executable was not built beside
        // the tests.
        if (!QFileInfo(cli).isExecutable())
            QSKIP("tessaro-cli is not built");
        // Loaded so that Msg(n) in the expected texts resolves to the same strings the program
        // prints.
        MessageTable::instance().load();
    }

    // A whole archive from a file to a server and back.
    void copyBothWays()
    {
        test::PgTestServer pg;
        QString why;
        // When no PostgreSQL programs are found, the case is skipped; when they exist but the
        // server still will not start, it fails.
        if (!pg.start(&why)) {
            if (test::PgTestServer::binFolder().isEmpty())
                QSKIP(qPrintable(why));
            QFAIL(qPrintable(why));
        }
        QVERIFY2(pg.makeDatabase("archive", &why), qPrintable(why));
        // Built with an empty password, so the address given on the command line carries none and
        // the child must take it from PGPASSWORD.
        ClueServer s = pg.address("archive", QString());
        const QString uri = s.display();
        // Three pairs: a word with an accented capital, to carry UTF-8 through the import, and a
        // quoted clue that holds a comma.
        write("copy-in.txt", QString::fromUtf8("CITTÀ,Urbe\nCASA,\"Dimora, casa\"\nMARE,Acqua salata\n").toUtf8());
        QCOMPARE(run({"--db", file("local.db"), "import", file("copy-in.txt")}).exitCode, 0);
        // Both counter lines read 3 for the three imported pairs.
        const QString counts3 = "[ 3 ] " + Msg(1111) + "\n[ 3 ] " + Msg(1112) + "\n";

        Run r = run({"copy", file("local.db"), uri}, "setter-pw");
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, counts3);
        // The lower-case "città" finds the pair stored under CITTÀ, so lookup matches regardless
        // of case, including the accented letter.
        r = run({"--db", uri, "lookup", QString::fromUtf8("città")}, "setter-pw");
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QString("Urbe\n"));
        // Again: nothing is doubled.
        r = run({"copy", file("local.db"), uri}, "setter-pw");
        // The first counter falls to 0 while the second stays at 3, since the server already holds
        // every pair.
        QCOMPARE(r.out, "[ 0 ] " + Msg(1111) + "\n[ 3 ] " + Msg(1112) + "\n");

        // Copies server to new file, then exports both files and compares them byte for byte, so
        // the trip from file to server to file keeps text and order.
        r = run({"copy", uri, file("back.db")}, "setter-pw");
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, counts3);
        QCOMPARE(run({"--db", file("local.db"), "export", file("local.txt")}).exitCode, 0);
        QCOMPARE(run({"--db", file("back.db"), "export", file("back.txt")}).exitCode, 0);
        QFile a(file("local.txt")), b(file("back.txt"));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());

        // Faults: a wrong password, a missing file, the same database twice.
        r = run({"copy", file("local.db"), uri}, "wrong-pw");
        // A wrong password exits with 1, and the error text must not echo the password back.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QString::fromUtf8("Error nr° 3011")), qPrintable(r.err));
        QVERIFY(!r.err.contains("wrong-pw"));
        // A source file that does not exist gives 2 and is not created by the attempt.
        QCOMPARE(run({"copy", file("missing.db"), uri}, "setter-pw").exitCode, 2);
        QVERIFY(!QFileInfo::exists(file("missing.db")));
        // Copying a database onto itself is refused with 2, as is a server address with no
        // database name.
        QCOMPARE(run({"copy", file("local.db"), file("local.db")}).exitCode, 2);
        QCOMPARE(run({"--db", "postgresql://setter@h/", "lookup", "X"}).exitCode, 2);
    }

    void importLookupExport()
    {
        // Four CRLF lines: a lower-case "casa", a quoted clue with a comma, a clue with "%" and an
        // apostrophe, and a one-letter word X that the import skips.
        write("in.txt", "casa,Abitazione\r\nCASA,\"Dimora, casa\"\r\nTETTO,Il 100%; dall'alto\r\nX,Una lettera\r\n");
        const QStringList db{"--db", file("round.db")};
        Run r = run(db + QStringList{"import", file("in.txt")});
        QCOMPARE(r.exitCode, 0);
        // Three pairs counted twice over and one skipped line: only the X line of the four is
        // dropped.
        QCOMPARE(r.out, QString("[ 3 ] " + Msg(1111) + "\n[ 3 ] " + Msg(1112) + "\n[ 1 ] skipped lines\n"));

        r = run(db + QStringList{"lookup", "casa"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QString("Abitazione\nDimora, casa\n"));
        // --db after the action is accepted just as it is before it.
        r = run(QStringList{"lookup", "TETTO"} + db);
        QCOMPARE(r.out, QString("Il 100%; dall'alto\n"));
        // A word with no pairs is not an error: exit code 0 and empty output.
        r = run(db + QStringList{"lookup", "NESSUNA"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.isEmpty());

        r = run(db + QStringList{"export", file("out.txt")});
        QCOMPARE(r.exitCode, 0);
        QFile f(file("out.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The export writes the words in upper case, CRLF line ends and the comma clue quoted
        // again, in import order, and leaves out the skipped X.
        QCOMPARE(f.readAll(), QByteArray("CASA,Abitazione\r\nCASA,\"Dimora, casa\"\r\nTETTO,Il 100%; dall'alto\r\n"));

        // The export reads back into another database as it was.
        const QStringList other{"--db", file("other.db")};
        // Importing the export into a second database gives back the same clues for CASA.
        QCOMPARE(run(other + QStringList{"import", file("out.txt")}).exitCode, 0);
        QCOMPARE(run(other + QStringList{"lookup", "CASA"}).out, QString("Abitazione\nDimora, casa\n"));
    }

    void addPuzzle()
    {
        {
            // Scoped so that the draft is gone before the program reads the saved file.
            PuzzleDraft editor(5, 5);
            PuzzleDocument &doc = editor.doc();
            doc.CellGrid = test::gridFrom({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
            editor.renumber(false);
            doc.AcrossClues = {"Abitazione", "Sovrano"};
            doc.DownClues = {"Cortile"};
            mergeClueTexts(doc);
            // The callback answers true to whatever the save asks, so it never waits for input.
            QVERIFY(savePuzzleDocument(doc, editor.appearance(), file("p.scm"), [](int, const QString &) { return true; }).ok);
        }
        const QStringList db{"--db", file("puzzle.db")};
        Run r = run(db + QStringList{"add-puzzle", file("p.scm")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Untitled, the puzzle is known in the history by its file name.
        QCOMPARE(r.out, QString("[ 3 ] " + Msg(1111) + "\n[ 3 ] " + Msg(1112) +
                                "\n[ 3 ] uses of \"p.scm\" in the archive\n"));
        // Only entries that received a clue become pairs: two across and one down, hence the three
        // counted above, with "Sovrano" on RE.
        QCOMPARE(run(db + QStringList{"lookup", "RE"}).out, QString("Sovrano\n"));
        r = run(db + QStringList{"add-puzzle", file("p.scm")});
        // Adding the same file again adds no pairs: the first counter is 0.
        QVERIFY(r.out.startsWith("[ 0 ] "));
    }

    // Three puzzles that share words go to the archive on their dates; the
    // fourth is reported against them; the figures and the CSV follow. On
    // a file and on a server.
    void archiveHistory_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("postgresql") << true;
    }
    void archiveHistory()
    {
        QFETCH(bool, server);
        // Declared outside the branch so the server lives for the whole case; it is started only
        // on the server row.
        test::PgTestServer pg;
        QStringList db{"--db", file("history.db")};
        QString password;
        if (server) {
            QString why;
            if (!pg.start(&why)) {
                if (test::PgTestServer::binFolder().isEmpty())
                    QSKIP(qPrintable(why));
                QFAIL(qPrintable(why));
            }
            QVERIFY2(pg.makeDatabase("history", &why), qPrintable(why));
            db = QStringList{"--db", pg.address("history", QString()).display()};
            password = "setter-pw";
        }
        // Every puzzle uses the same grid, so all four share their words and differ only in title
        // and clues.
        auto save = [this](const char *name, const char *title, const QStringList &across, const QStringList &down) {
            PuzzleDraft editor(5, 5);
            PuzzleDocument &doc = editor.doc();
            doc.CellGrid = test::gridFrom({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
            editor.renumber(false);
            doc.PuzzleInfo[1] = QString::fromUtf8(title);
            doc.AcrossClues = across;
            doc.DownClues = down;
            mergeClueTexts(doc);
            QVERIFY(savePuzzleDocument(doc, editor.appearance(), file(name), [](int, const QString &) { return true; }).ok);
        };
        // Across entries CASA and RE, and down CORTE, get clues from these lists in order; entries
        // left without a clue add no pair.
        save("w1.scm", "Settimana 1", {"Abitazione", "Sovrano"}, {"Cortile"});
        save("w2.scm", "Settimana 2", {"Dimora", "Sovrano"}, {});
        save("w3.scm", "Settimana 3", {"Abitazione"}, {});
        save("w4.scm", "Settimana 4", {"Abitazione"}, {"Cortile nuovo"});
        // One date per archived puzzle, increasing, so the third puzzle is always the latest.
        const char *dates[] = {"2026-01-05", "2026-02-02", "2026-03-02"};
        for (int i = 0; i < 3; ++i) {
            const Run r = run(db + QStringList{"add-puzzle", "--date", dates[i], file(QStringLiteral("w%1.scm").arg(i + 1))}, password);
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        }
        // The fourth puzzle is only reported against the archive, never added.
        Run r = run(db + QStringList{"report", file("w4.scm")}, password);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() >= 3, qPrintable(r.out));
        // CASA appears in all three archived puzzles, listed newest first; its clue "Abitazione"
        // was used in the first and third, so 2 uses.
        QCOMPARE(lines[0], QString("1 orizzontale CASA: word 3 uses, last 2026-03-02 (Settimana 3; Settimana 2; "
                                   "Settimana 1); clue 2 uses, last 2026-03-02, for CASA (this word)"));
        // CORTE had a down clue only in the first puzzle, and its new clue "Cortile nuovo" was
        // never stored.
        QVERIFY2(lines.contains("1 verticale CORTE: word 1 use, last 2026-01-05 (Settimana 1); clue not used"),
                 qPrintable(r.out));
        // The --since date drops the first puzzle: CASA falls to 2 uses, its clue to 1, and CORTE
        // to none at all.
        r = run(db + QStringList{"report", "--since", "2026-02-01", file("w4.scm")}, password);
        QVERIFY(r.out.startsWith("1 orizzontale CASA: word 2 uses, last 2026-03-02 (Settimana 3; Settimana 2); "
                                 "clue 1 use, last 2026-03-02, for CASA (this word)\n"));
        QVERIFY2(r.out.contains("1 verticale CORTE: word not used; clue not used\n"), qPrintable(r.out));

        r = run(db + QStringList{"stats"}, password);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // 4 pairs (CASA twice, RE, CORTE), 3 distinct words, and 6 uses = 3 + 2 + 1 from the three
        // puzzles.
        QVERIFY2(r.out.startsWith("pairs: 4\nwords: 3\npuzzles: 3\nuses: 6\nadded: 2026-01-05 to 2026-03-02\n"
                                  "entries used most:\n  CASA 3\n  RE 2\n"),
                 qPrintable(r.out));
        QVERIFY(r.out.endsWith("puzzles by month:\n  2026-01 1\n  2026-02 1\n  2026-03 1\n"));

        r = run(db + QStringList{"uses-csv", file("uses.csv")}, password);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, QString("[ 6 ] uses written\n"));
        QFile csv(file("uses.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readLine(), QByteArray("date,title,author,file,number,direction,word,clue\r\n"));
        // Author empty since none was set; the file column holds the bare name, not the path.
        QCOMPARE(csv.readLine(), QByteArray("2026-01-05,Settimana 1,,w1.scm,1,orizzontale,CASA,Abitazione\r\n"));

        // Dates that are not dates are refused.
        QCOMPARE(run(db + QStringList{"report", "--since", "ieri", file("w4.scm")}, password).exitCode, 2);
        QCOMPARE(run(db + QStringList{"add-puzzle", "--date", "2026-13-01", file("w4.scm")}, password).exitCode, 2);
    }

    // The message column is matched as a substring of standard error; an empty string matches any
    // text.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no action") << QStringList{} << 2 << "usage";
        QTest::newRow("unknown action") << QStringList{"list", "x"} << 2 << "usage";
        QTest::newRow("--db without path") << QStringList{"lookup", "CASA", "--db"} << 2 << "usage";
        // missing.txt is never written, so the import has no file to read.
        QTest::newRow("import of nothing") << QStringList{"import", "missing.txt"} << 2 << "";
        // words.txt holds lines without commas, so none of them is a pair.
        QTest::newRow("import of non-pairs") << QStringList{"import", "words.txt"} << 2 << Msg(1105) + "!";
        // A text file given as the database must fail at open, before any lookup.
        QTest::newRow("not a database") << QStringList{"--db", "words.txt", "lookup", "CASA"} << 2
                                        << QString::fromUtf8("Error nr° 26");
        // empty.db does not exist beforehand, so it holds no pairs and the export fails with 1.
        QTest::newRow("export of an empty database") << QStringList{"--db", "empty.db", "export", "e.txt"} << 1
                                                     << Msg(1104);
    }

    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Rewritten for every row, since rows do not share state except through the home folder.
        write("words.txt", QByteArray("just words\r\nno commas at all here\r\n").repeated(3));
        // Only names ending in .txt or .db become paths inside the home; option and action words
        // pass through unchanged.
        for (QString &a : args)
            if (a.endsWith(".txt") || a.endsWith(".db"))
                a = file(a);
        const Run r = run(args);
        QCOMPARE(r.exitCode, exitCode);
        // On every failure nothing goes to standard output; all the text goes to standard error.
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    void help()
    {
        const Run r = run({"--help"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("lookup WORD"));
    }
};

TESSARO_TEST_MAIN(TestCliClues)
#include "tst_cliclues.moc"
