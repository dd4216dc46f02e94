// tessaro-cli search, anagrams and import-dictionary, run as a user runs them: the
// real executable on real files, with a program folder of its own.

#include "testmain.h"
#include "cliprocess.h"
#include "core/messages.h"
#include "words/searchpattern.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// Each run starts the real tessaro-cli with TESSARO_HOME set to the temporary folder `home`, so
// the default dictionary is read from there and import-dictionary writes into it.
class TestCliSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QString cli;

    // The result of one run: the process exit code (-1 until set) and stdout and stderr as text.
    struct Run
    {
        int exitCode = -1;
        QString out, err;
    };

    // All runs of this test case share the one `home` folder, so a file written by one run is
    // still there for the runs after it.
    Run run(const QStringList &args)
    {
        const test::CliRun r = test::runCli(args, {{QStringLiteral("TESSARO_HOME"), home.path()}});
        return Run{r.exitCode, r.outText(), r.errText()};
    }

    // Paths into the word fixtures folder fixed at build time, e.g. fixture("tema.txt") is
    // TESSARO_FIXTURES "/words/tema.txt".
    static QString fixture(const char *name) { return QStringLiteral(TESSARO_FIXTURES "/words/") + QLatin1String(name); }

private Q_SLOTS:
    // The executable is looked for in ../bin beside the test's own folder; when it is not built,
    // the whole case is skipped rather than failed.
    void initTestCase()
    {
        QVERIFY(home.isValid());
        cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tessaro-cli");
        if (!QFileInfo(cli).isExecutable())
            QSKIP("tessaro-cli is not built");
    }

    // Each row gives the arguments after "search", the expected exit code, the exact stdout, and a
    // message-table number that must be the whole of stderr.
    void search_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("message"); // on stderr, 0 for none
        const QString dict = fixture("dizionario.txt"), theme = fixture("tema.txt");
        const QString sep = searchSeparatorLine();
        // Matches come one per line, shorter words first: the four-letter words for c?s? in text
        // order.
        QTest::newRow("slot pattern") << QStringList{"--dict", dict, "c?s?"} << 0 << "casa\ncase\ncast\ncosa\ncose\n" << 0;
        QTest::newRow("accents in utf-8") << QStringList{"--dict", dict, "cas*"} << 0
                                          << "casa\ncase\ncast\ncassa\ncasale\ncasinò\ncasetta\ncassapanca\n" << 0;
        // Theme matches come first, each marked with », then the separator line, then the
        // dictionary matches.
        QTest::newRow("theme first") << QStringList{"--dict", dict, "--theme", theme, "c?s?"} << 0
                                     << "casa»\n" + sep + "\ncasa\ncase\ncast\ncosa\ncose\n" << 0;
        // With --only-theme, just the theme words are printed, and without the » marker.
        QTest::newRow("only the theme") << QStringList{"--dict", dict, "--theme", theme, "--only-theme", "cas*"} << 0
                                        << "casa\ncassa\n" << 0;
        // --max-items 2 cuts the list after the first two words in the usual order: casa and case
        // of the eight words cas* gives.
        QTest::newRow("result limit") << QStringList{"--dict", dict, "--max-items", "2", "cas*"} << 0 << "casa\ncase\n"
                                      << 0;
        // §§ lists words holding the letters c, a, s, with the letters left over in brackets:
        // cassa minus c, a, s leaves [as]. The trailing 5 caps the length.
        QTest::newRow("containing with extras") << QStringList{"--dict", dict, "§§cas5"} << 0
                                                << "casa [a]\ncase [e]\ncast [t]\ncosa [o]\ncassa [as]\ntasca [at]\n" << 0;
        // An empty result is not an error: message 1036 goes to stdout and the exit code stays 0.
        QTest::newRow("nothing found") << QStringList{"--dict", dict, "9"} << 0 << MessageTable::builtin(1036) + "\n"
                                       << 0;
        // Rejected patterns exit with 2, print nothing on stdout, and give the message on stderr:
        // 1017 for a malformed pattern.
        QTest::newRow("invalid pattern") << QStringList{"--dict", dict, "ca["} << 2 << "" << 1017;
        // 60 is a longest length above 50, which is reported as message 1063, the range error, not
        // as a pattern error.
        QTest::newRow("invalid range") << QStringList{"--dict", dict, "cas60"} << 2 << "" << 1063;
        QTest::newRow("empty pattern") << QStringList{"--dict", dict, ""} << 2 << "" << 1017;
        QTest::newRow("only spaces") << QStringList{"--dict", dict, "   "} << 2 << "" << 1017;
        // A leading number is the shortest length and a trailing one the longest, so 5cas6 keeps
        // words of 5 or 6 letters that start with cas.
        QTest::newRow("plain letters begin words") << QStringList{"--dict", dict, "5cas6"} << 0 << "cassa\ncasale\ncasinò\n"
                                                   << 0;
    }
    // The subcommand is prepended here, so the data rows hold only its options and pattern.
    void search()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(int, message);
        const Run r = run(QStringList{QStringLiteral("search")} + args);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, out);
        // A message of 0 skips the stderr check entirely.
        if (message) // the message, as one whole line
            QCOMPARE(r.err, MessageTable::builtin(message) + QLatin1Char('\n'));
    }

    // The word games through the same texts the menu passes to the search,
    // and the anagram classes of their own subcommand.
    void games_data()
    {
        // Rows here give the whole command line, because two subcommands are tested.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        // An empty string is contained in any text, so "" leaves stderr unchecked.
        QTest::addColumn<QString>("err"); // a part of stderr
        const QString dict = fixture("giochi.txt"), theme = fixture("tema_giochi.txt");
        // A trailing = asks for anagrams of the phrase; each result is followed by " *".
        QTest::newRow("phrase anagrams") << QStringList{"search", "--dict", dict, "roma="} << 0
                                         << "amor *\narmo *\nmora *\norma *\nramo *\n" << "";
        // <> asks for words one letter away from casa; the theme's match cosa comes first with its
        // » marker.
        QTest::newRow("one letter changed, theme first")
            << QStringList{"search", "--dict", dict, "--theme", theme, "<>casa"} << 0 << "cosa»\ncala\ncara\ncase\ncosa\n"
            << "";
        // aab has three arrangements, but --max-items 2 stops after aab and aba; the run still
        // succeeds, and message 1035 goes to stderr.
        QTest::newRow("arrangements beyond the list's capacity")
            << QStringList{"search", "--dict", dict, "--max-items", "2", "aab!"} << 0 << "aab\naba\n"
            << MessageTable::builtin(1035);
        // Fourteen distinct letters make the arrangement count overflow; this run exits with 1 and
        // reports "Overflow" on stderr.
        QTest::newRow("arrangements that overflow fail") << QStringList{"search", "--dict", dict, "abcdefghilmno!"} << 1
                                                         << "" << "Overflow";
        // Each anagram class of three-letter words is printed with deeper indentation for each
        // further member; the count line goes to stderr.
        QTest::newRow("classes of a length") << QStringList{"anagrams", "--dict", dict, "--mode", "classes", "--length", "3"}
                                             << 0 << "are\n  era\n    rea\n" << "    3 Anagrammi 2...";
        QTest::newRow("reversals") << QStringList{"anagrams", "--dict", dict, "--mode", "reversals"} << 0
                                   << "are  era\namor  roma\nasso  ossa\n" << "Bifronti...";
        QTest::newRow("antipodes of a word") << QStringList{"anagrams", "--dict", dict, "--mode", "antipodes", "roma"} << 0
                                             << "I   roma  mora\nD   roma  ramo\nI   mora roma\nD   ramo roma\n" << "";
        // An unknown --mode value, or a word given together with --length, is a usage error: exit
        // code 2 and the usage text on stderr.
        QTest::newRow("unknown mode") << QStringList{"anagrams", "--dict", dict, "--mode", "words"} << 2 << "" << "usage";
        QTest::newRow("a word and a length") << QStringList{"anagrams", "--mode", "classes", "--length", "4", "roma"} << 2
                                             << "" << "usage";
    }
    // stderr is matched only as a substring, and the whole of it is shown when the check fails.
    void games()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run r = run(args);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, out);
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
    }

    // The default dictionary is the program folder's, as at start-up; an
    // import writes it there.
    void importThenSearch()
    {
        // The two source files live in a temporary folder of their own, apart from `home`.
        QTemporaryDir sources;
        const QString utf8 = sources.filePath(QStringLiteral("a.txt"));
        const QString ansi = sources.filePath(QStringLiteral("b.txt"));
        QFile a(utf8), b(ansi);
        QVERIFY(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
        // The first source is UTF-8 with capitals, accents and an apostrophe; the second is
        // written as raw bytes, with CRLF endings and a byte that is not valid UTF-8.
        a.write(QString::fromUtf8("Città\nperché\nl'amico\ncasa\n").toUtf8());
        b.write(QByteArray("citta\r\nperch\xE8\r\ncosa\r\n"));
        a.close();
        b.close();
        // Both files are given to one import, so their words are merged into a single dictionary.
        Run r = run({QStringLiteral("import-dictionary"), utf8, ansi});
        QCOMPARE(r.exitCode, 0);
        QFile out(home.filePath(QStringLiteral("Dizionari/dizionario.txt")));
        QVERIFY(out.open(QIODevice::ReadOnly));
        // The written dictionary uses CRLF. Words are lowercased, lose their accents and
        // apostrophes, and appear once each: Città and citta both become citta. They are ordered
        // by length, then text: casa, cosa (4), citta (5), lamico, perche (6).
        QCOMPARE(out.readAll(), QByteArray("casa\r\ncosa\r\ncitta\r\nlamico\r\nperche\r\n"));
        // No --dict is given, so the search reads the dictionary the import just wrote into
        // `home`.
        r = run({QStringLiteral("search"), QStringLiteral("c?s?")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("casa\ncosa\n"));
    }
};

TESSARO_TEST_GUILESS_MAIN(TestCliSearch)
#include "tst_clisearch.moc"
