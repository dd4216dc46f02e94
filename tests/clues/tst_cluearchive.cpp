// The clue archive's history on a real SQLite file and on a real
// PostgreSQL server started for the run, every case on both engines: the
// puzzles and uses recorded by AddPuzzleClues (adding a puzzle again
// replaces its uses), the reuse report, the stored clues of a word least
// recently used first, the figures and the CSV, the upgrade of a store of
// schema 2 (and a read-only file of schema 2 read as it is), and four
// setters adding puzzles at once.

#include "testmain.h"
#include "testutil.h"
#include "pgtestserver.h"
#include "clues/cluearchive.h"
#include "clues/cluedatabase.h"
#include "clues/clueserver.h"
#include "clues/puzzleclues.h"

#include <QBuffer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

using namespace tessaro;

namespace {

// Every data-driven case adds one row per engine, SQLite first.
const QStringList kEngines{QStringLiteral("sqlite"), QStringLiteral("postgresql")};

// n is the clue number of the entry.
CluePair across(int n, const char *word, const char *clue)
{
    return CluePair{QString::fromUtf8(word), QString::fromUtf8(clue), n, Direction::Across};
}
CluePair down(int n, const char *word, const char *clue)
{
    return CluePair{QString::fromUtf8(word), QString::fromUtf8(clue), n, Direction::Down};
}

// The fields are given in the order title, author, file name, date; file defaults to empty.
ArchivePuzzle puzzle(const char *title, const char *author, const QDate &added, const char *file = "")
{
    return ArchivePuzzle{QString::fromUtf8(title), QString::fromUtf8(author), QString::fromUtf8(file), added};
}

// The three archived puzzles of the cases: CASA in all three, MARE in two,
// the clue "Abitazione" once under another word.
void addThree(ClueDatabase &db)
{
    const ArchivePuzzle a = puzzle("Settimana 1", "Rossi", QDate(2026, 1, 5));
    const ArchivePuzzle b = puzzle("Settimana 2", "Rossi", QDate(2026, 2, 2));
    const ArchivePuzzle c = puzzle("", "", QDate(2026, 3, 2), "cruciverba3.scm");
    // Three uses from the first puzzle, then two and two: 7 uses in all, 3 of them for CASA.
    QVERIFY(AddPuzzleClues(db, {across(1, "CASA", "Abitazione"), across(5, "MARE", "Acqua salata"),
                                down(1, "CANE", "Fedele amico")},
                           &a)
                .ok);
    QVERIFY(AddPuzzleClues(db, {across(1, "CASA", "Dimora"), down(2, "MARE", "Tirreno o Ionio")}, &b).ok);
    // "Abitazione" is reused here under DIMORA, which the reuse report counts as a clue used for
    // another word.
    QVERIFY(AddPuzzleClues(db, {across(3, "CASA", "Tetto e mura"), down(4, "DIMORA", "Abitazione")}, &c).ok);
}

// Runs on the store's own named connection and returns -1 when the query fails or yields no row,
// so any count compared against it then fails.
qint64 scalar(ClueDatabase &db, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(db.connectionName()));
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

} // namespace

// Each case opens a new store of its own, on a SQLite file or on a database in the one PostgreSQL
// server started for the run.
class TestClueArchive : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Started once in initTestCase; every PostgreSQL row gets a new database on it.
    test::PgTestServer pg;
    QString pgWhy;
    // Bumped on every freshStore, so no two cases or rows share a file or database name.
    int stores = 0;

    // For SQLite, a path that does not exist yet, so opening it creates the store; for PostgreSQL,
    // a newly made database, where a failure to make it is only warned about and surfaces later at
    // open.
    ClueLocation freshStore(const QString &engine)
    {
        ClueLocation l;
        const QString name = QStringLiteral("archive%1").arg(++stores);
        if (engine == QLatin1String("sqlite")) {
            l.path = dir.filePath(name + QStringLiteral(".db"));
            return l;
        }
        l.server = true;
        QString why;
        if (pg.isRunning() && !pg.makeDatabase(name, &why))
            qWarning("%s", qPrintable(why));
        l.address = pg.address(name);
        return l;
    }
    // SQLite rows are always ready; PostgreSQL rows only while the server runs.
    bool engineReady(const QString &engine) { return engine != QLatin1String("postgresql") || pg.isRunning(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        if (!pg.start(&pgWhy)) {
            // A missing server program or ClueServerAvailable() being false only skips the
            // PostgreSQL rows; a server that should start but does not fails the run.
            if (test::PgTestServer::binFolder().isEmpty() || !ClueServerAvailable())
                qWarning("PostgreSQL rows skipped: %s", qPrintable(pgWhy));
            else
                QFAIL(qPrintable(QStringLiteral("the test server did not start: ") + pgWhy));
        }
    }

// Ends without a semicolon; the caller supplies it.
#define ENGINE_COLUMN()                                                                                               \
    QTest::addColumn<QString>("engine");                                                                              \
    for (const QString &engine : kEngines)                                                                             \
    QTest::newRow(qPrintable(engine)) << engine
// Declares engine for the rest of the case and skips the row with the reason start() gave.
#define NEED_ENGINE()                                                                                                 \
    QFETCH(QString, engine);                                                                                           \
    if (!engineReady(engine))                                                                                          \
        QSKIP(qPrintable(pgWhy));

    void recordsPuzzlesAndUses_data() { ENGINE_COLUMN(); }
    void recordsPuzzlesAndUses()
    {
        NEED_ENGINE();
        const ClueLocation l = freshStore(engine);
        ClueDatabase db;
        QVERIFY2(db.Database_Open(l), qPrintable(db.lastError().text()));
        // A new store is created at schema 3.
        QCOMPARE(db.schemaVersion(), 3);
        addThree(db);
        QCOMPARE(scalar(db, "SELECT count(*) FROM Puzzles"), 3);
        QCOMPARE(scalar(db, "SELECT count(*) FROM Uses"), 7);
        QCOMPARE(scalar(db, "SELECT count(*) FROM Uses WHERE WordKey = 'CASA'"), 3);

        // The first puzzle again, one entry changed and one gone, on a new
        // date: its uses are replaced, not doubled.
        const ArchivePuzzle again = puzzle("settimana 1", "ROSSI", QDate(2026, 4, 6), "nuovo-nome.scm");
        // Found as the same puzzle despite the different case of title and author, so it replaces
        // the puzzle's uses instead of adding a fourth puzzle.
        const AddCluesResult r =
            AddPuzzleClues(db, {across(1, "CASA", "Abitazione"), down(1, "CAVE", "Miniere a cielo aperto")}, &again);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.uses, 2);
        QCOMPARE(scalar(db, "SELECT count(*) FROM Puzzles"), 3);
        // 7 - 3 + 2 = 6: the first puzzle's three uses give way to its two new ones.
        QCOMPARE(scalar(db, "SELECT count(*) FROM Uses"), 6);
        // CANE and MARE left the first puzzle; only the second puzzle's MARE remains.
        QCOMPARE(scalar(db, "SELECT count(*) FROM Uses WHERE WordKey = 'CANE' OR WordKey = 'MARE'"), 1);
        QSqlQuery q(QSqlDatabase::database(db.connectionName()));
        // The puzzle row takes the new spelling, file name and date.
        QVERIFY(q.exec("SELECT Title, FileName, Added FROM Puzzles WHERE Author = 'ROSSI'") && q.next());
        QCOMPARE(q.value(0).toString(), QString("settimana 1"));
        QCOMPARE(q.value(1).toString(), QString("nuovo-nome.scm"));
        QCOMPARE(q.value(2).toString(), QString("2026-04-06"));
        // Finished so the open result set does not hold the connection during the next statements.
        q.finish();

        // A puzzle with no title, author or file name stores its pairs and
        // no history.
        const ArchivePuzzle nameless;
        const AddCluesResult n = AddPuzzleClues(db, {across(1, "SOLE", "Astro")}, &nameless);
        QVERIFY(n.ok);
        QCOMPARE(n.added, 1);
        // uses is -1 when no history was recorded, while the pair itself is still added.
        QCOMPARE(n.uses, -1);
        QCOMPARE(scalar(db, "SELECT count(*) FROM Puzzles"), 3);
    }

    void reuseReport_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QDate>("since");
        QTest::addColumn<QString>("selfTitle");
        // word, uses, last, puzzles | clue uses, words, same word
        QTest::addColumn<QStringList>("expected");
        // CASA: 3 uses, newest first; the clue "abitazione" was used twice, under DIMORA and under
        // CASA, so "same". MARE's clue was never used; LUNA has no uses, leaving empty fields.
        const QStringList all{
            "CASA 3 2026-03-02 cruciverba3.scm;Settimana 2;Settimana 1 | 2 DIMORA,CASA same",
            "MARE 2 2026-02-02 Settimana 2;Settimana 1 | 0  other",
            "LUNA 0   | 0  other",
        };
        // From February on, the first puzzle drops out: CASA has 2 uses, and the clue remains only
        // under DIMORA, so "other".
        const QStringList recent{
            "CASA 2 2026-03-02 cruciverba3.scm;Settimana 2 | 1 DIMORA other",
            "MARE 1 2026-02-02 Settimana 2 | 0  other",
            "LUNA 0   | 0  other",
        };
        // A self title equal to the first puzzle, with the same author, leaves that puzzle out,
        // which here gives the same lines as the February cut.
        const QStringList self{
            "CASA 2 2026-03-02 cruciverba3.scm;Settimana 2 | 1 DIMORA other",
            "MARE 1 2026-02-02 Settimana 2 | 0  other",
            "LUNA 0   | 0  other",
        };
        for (const QString &e : kEngines) {
            QTest::newRow(qPrintable(e + ": a new puzzle")) << e << QDate() << "Settimana 4" << all;
            QTest::newRow(qPrintable(e + ": since February")) << e << QDate(2026, 2, 1) << "Settimana 4" << recent;
            QTest::newRow(qPrintable(e + ": an archived puzzle leaves itself out"))
                << e << QDate() << "Settimana 1" << self;
        }
    }
    void reuseReport()
    {
        NEED_ENGINE();
        QFETCH(QDate, since);
        QFETCH(QString, selfTitle);
        QFETCH(QStringList, expected);
        const ClueLocation l = freshStore(engine);
        ClueDatabase db;
        QVERIFY2(db.Database_Open(l), qPrintable(db.lastError().text()));
        addThree(db);
        // Word and clue in lower case, to check that matching is case-blind; LUNA has an empty
        // clue.
        const QVector<ArchiveEntry> entries{{1, Direction::Across, "casa", "abitazione"},
                                            {2, Direction::Down, "MARE", "Mare nostrum"},
                                            {4, Direction::Across, "LUNA", ""}};
        // No date: only the title and author identify the puzzle being checked.
        ArchivePuzzle self = puzzle("", "Rossi", QDate());
        self.title = selfTitle;
        const ReuseReport r = ClueArchive(db).report(entries, self, since);
        QVERIFY2(r.ok, qPrintable(r.error));
        QStringList got;
        for (const ReuseLine &line : r.lines)
            got << QStringLiteral("%1 %2 %3 %4 | %5 %6 %7")
                       .arg(ClueDatabase::foldKey(line.entry.word))
                       .arg(line.wordUses)
                       .arg(line.wordLast.toString(Qt::ISODate), line.wordPuzzles.join(';'))
                       .arg(line.clueUses)
                       .arg(line.clueWords.join(','), line.sameWord ? "same" : "other");
        QCOMPARE(got, expected);
    }

    void storedCluesLeastRecentlyUsedFirst_data() { ENGINE_COLUMN(); }
    void storedCluesLeastRecentlyUsedFirst()
    {
        NEED_ENGINE();
        const ClueLocation l = freshStore(engine);
        ClueDatabase db;
        QVERIFY2(db.Database_Open(l), qPrintable(db.lastError().text()));
        addThree(db);
        // Adds a pair with no puzzle, so it has no use.
        QVERIFY(db.Database_Fill("CASA", "Focolare domestico", false)); // never used
        QVector<StoredClue> clues;
        QVERIFY(ClueArchive(db).storedClues("Casa", clues));
        QStringList got;
        for (const StoredClue &c : clues)
            got << QStringLiteral("%1 %2 %3").arg(c.clue).arg(c.uses).arg(c.last.toString(Qt::ISODate));
        // A clue never used comes first, with an empty date; the rest follow by last use, oldest
        // first.
        QCOMPARE(got, (QStringList{"Focolare domestico 0 ", "Abitazione 1 2026-01-05", "Dimora 1 2026-02-02",
                                   "Tetto e mura 1 2026-03-02"}));
        // An unknown word gives false without setting an error, so false here means nothing was
        // found, not a failure.
        QVERIFY(!ClueArchive(db).storedClues("NESSUNA", clues));
        QVERIFY(!db.lastError().isSet());
    }

    void statsAndCsv_data() { ENGINE_COLUMN(); }
    void statsAndCsv()
    {
        NEED_ENGINE();
        const ClueLocation l = freshStore(engine);
        ClueDatabase db;
        QVERIFY2(db.Database_Open(l), qPrintable(db.lastError().text()));
        addThree(db);
        const ArchivePuzzle quiz = puzzle("Quiz", "Bianchi", QDate(2026, 3, 20));
        // A clue with a comma and quotes checks CSV quoting; it also makes a second puzzle in
        // March.
        QVERIFY(AddPuzzleClues(db, {across(1, "VIA", "Strada, \"corso\"")}, &quiz).ok);
        ArchiveStats s;
        QVERIFY(ClueArchive(db).stats(s, 2));
        // The seven pairs of addThree plus VIA make 8; the distinct words are CASA, MARE, CANE,
        // DIMORA and VIA.
        QCOMPARE(s.pairs, 8);
        QCOMPARE(s.words, 5);
        QCOMPARE(s.puzzles, 4);
        QCOMPARE(s.uses, 8);
        QCOMPARE(s.first, QDate(2026, 1, 5));
        QCOMPARE(s.last, QDate(2026, 3, 20));
        // The second argument limits this list to two entries.
        QCOMPARE(s.topEntries, (QVector<QPair<QString, qint64>>{{"CASA", 3}, {"MARE", 2}}));
        QCOMPARE(s.puzzlesByMonth,
                 (QVector<QPair<QString, qint64>>{{"2026-01", 1}, {"2026-02", 1}, {"2026-03", 2}}));
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        QString why;
        // Returns the number of rows written, not counting the header, so 9 lines in total.
        QCOMPARE(ClueArchive(db).exportCsv(out, &why), 8);
        const QStringList lines = QString::fromUtf8(out.data()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], QString("date,title,author,file,number,direction,word,clue"));
        QCOMPARE(lines[1], QString("2026-01-05,Settimana 1,Rossi,,1,orizzontale,CASA,Abitazione"));
        // Within a puzzle the across rows come before the down rows: the first puzzle's down entry
        // is its third row.
        QCOMPARE(lines[3], QString("2026-01-05,Settimana 1,Rossi,,1,verticale,CANE,Fedele amico"));
        // Quotes inside a field are doubled, and the whole field is wrapped in quotes.
        QCOMPARE(lines[8], QString("2026-03-20,Quiz,Bianchi,,1,orizzontale,VIA,\"Strada, \"\"corso\"\"\""));
    }

    void upgradeFromSchemaTwo_data() { ENGINE_COLUMN(); }
    void upgradeFromSchemaTwo()
    {
        NEED_ENGINE();
        const ClueLocation l = freshStore(engine);
        // A store as the previous program made it: the pairs and Meta at 2.
        {
            // Named per engine so the SQLite and PostgreSQL rows do not collide on one connection
            // name.
            const QString conn = QStringLiteral("raw-v2-") + engine;
            {
                // Kept in an inner scope so that this handle is destroyed before removeDatabase,
                // which Qt needs when no handle still uses the connection.
                QSqlDatabase raw = QSqlDatabase::addDatabase(l.server ? "QPSQL" : "QSQLITE", conn);
                if (l.server) {
                    raw.setHostName(l.address.host);
                    raw.setPort(l.address.port);
                    raw.setDatabaseName(l.address.database);
                    raw.setUserName(l.address.user);
                    raw.setPassword(l.address.password);
                } else {
                    raw.setDatabaseName(l.path);
                }
                QVERIFY(raw.open());
                QSqlQuery q(raw);
                // Schema 2 per engine: the pairs table and its two indexes, with no Puzzles or
                // Uses tables.
                const QStringList statements =
                    l.server ? QStringList{"CREATE TABLE Explanation (Id BIGINT GENERATED BY DEFAULT AS IDENTITY "
                                           "PRIMARY KEY, Words VARCHAR(50) NOT NULL, Clues VARCHAR(150) NOT NULL, "
                                           "WordKey TEXT COLLATE \"C\" NOT NULL, ClueKey TEXT COLLATE \"C\" NOT NULL)",
                                           "CREATE UNIQUE INDEX explanation_words ON Explanation (WordKey, ClueKey)",
                                           "CREATE INDEX explanation_clues ON Explanation (ClueKey, WordKey)"}
                             : QStringList{"CREATE TABLE Explanation (Words TEXT NOT NULL COLLATE NOCASE, Clues TEXT "
                                           "NOT NULL COLLATE NOCASE, WordKey TEXT, ClueKey TEXT)",
                                           "CREATE UNIQUE INDEX Words ON Explanation (WordKey, ClueKey)",
                                           "CREATE INDEX Clues ON Explanation (ClueKey, WordKey)"};
                for (const QString &s : statements)
                    QVERIFY2(q.exec(s), qPrintable(s + q.lastError().text()));
                QVERIFY(q.exec("CREATE TABLE Meta (Key TEXT PRIMARY KEY, Value TEXT NOT NULL)"));
                QVERIFY(q.exec("INSERT INTO Meta (Key, Value) VALUES ('SchemaVersion', '2')"));
                // Two pairs, one of them in mixed case, for the upgrade to keep.
                QVERIFY(q.exec("INSERT INTO Explanation (Words, Clues, WordKey, ClueKey) VALUES "
                               "('Casa', 'Abitazione', 'CASA', 'ABITAZIONE'), ('RE', 'Sovrano', 'RE', 'SOVRANO')"));
                raw.close();
            }
            QSqlDatabase::removeDatabase(conn);
        }
        if (!l.server) {
            // Read-only, the file is read as it is: the pairs and their
            // clues, and a clear word from what needs the history.
            QFile::setPermissions(l.path, QFile::ReadOwner);
            ClueDatabase ro;
            QVERIFY2(ro.Database_Open(l), qPrintable(ro.lastError().text()));
            QVERIFY(ro.isReadOnly());
            QCOMPARE(ro.schemaVersion(), 2);
            QVector<StoredClue> clues;
            QVERIFY(ClueArchive(ro).storedClues("CASA", clues));
            QCOMPARE(clues.size(), 1);
            QCOMPARE(clues[0].uses, 0);
            // The history needs schema 3, so the report fails, and the error names both the schema
            // and the read-only state.
            const ReuseReport r = ClueArchive(ro).report({{1, Direction::Across, "CASA", ""}}, ArchivePuzzle());
            QVERIFY(!r.ok);
            QVERIFY2(r.error.contains("schema 2") && r.error.contains("read-only"), qPrintable(r.error));
            ro.CloseDB();
            // Write access is given back so the next open can upgrade the file.
            QFile::setPermissions(l.path, QFile::ReadOwner | QFile::WriteOwner);
        }
        ClueDatabase db;
        QVERIFY2(db.Database_Open(l), qPrintable(db.lastError().text()));
        QCOMPARE(db.schemaVersion(), 3);
        // The upgrade keeps the two pairs and adds an empty Uses table, with Meta raised to 3.
        QCOMPARE(db.RecordCount(), 2);
        QCOMPARE(scalar(db, "SELECT count(*) FROM Uses"), 0);
        QCOMPARE(scalar(db, "SELECT Value FROM Meta WHERE Key = 'SchemaVersion'"), 3);
        addThree(db);
        QCOMPARE(scalar(db, "SELECT count(*) FROM Uses"), 7);
        db.CloseDB();
        // Opened again: nothing is made twice.
        ClueDatabase again;
        QVERIFY2(again.Database_Open(l), qPrintable(again.lastError().text()));
        // Opening an upgraded store again keeps its three puzzles.
        QCOMPARE(scalar(again, "SELECT count(*) FROM Puzzles"), 3);
    }

    void concurrentSetters_data() { ENGINE_COLUMN(); }
    void concurrentSetters()
    {
        NEED_ENGINE();
        const ClueLocation l = freshStore(engine);
        {
            // Scoped so this connection is closed before the threads open their own.
            ClueDatabase db; // the tables are made once, before the setters come
            QVERIFY(db.Database_Open(l));
        }
        // Four setters, five puzzles each; puzzle k of every setter is the
        // same shared puzzle for k = 0, the others their own; the words of
        // neighbours overlap.
        constexpr int kPuzzles = 5, kEntries = 70; // more than one statement of uses each
        QAtomicInt failures = 0;
        QVector<QThread *> setters;
        for (int w = 0; w < 4; ++w) {
            // l and failures are shared by reference; w is copied, so each thread keeps its own
            // setter number. Each thread opens its own ClueDatabase.
            setters << QThread::create([&, w] {
                ClueDatabase db;
                db.setBusyTimeout(10000);
                if (!db.Database_Open(l)) {
                    failures.fetchAndAddRelaxed(1);
                    return;
                }
                for (int p = 0; p < kPuzzles; ++p) {
                    // Every setter adds the puzzle titled "Condiviso" with the same author, so
                    // that puzzle ends as one row whose uses are the last setter's 70.
                    const ArchivePuzzle puzzle{p == 0 ? QStringLiteral("Condiviso")
                                                      : QStringLiteral("Schema %1-%2").arg(w).arg(p),
                                               QStringLiteral("Redazione"), QString(), QDate(2026, 5, 1 + p)};
                    QVector<CluePair> pairs;
                    // Word numbers are w*10 + p*7 + i: for puzzle 0, setter 0 has words 0 to 69
                    // and setter 1 words 10 to 79, overlapping in 60.
                    for (int i = 0; i < kEntries; ++i)
                        pairs << CluePair{QStringLiteral("PAROLA%1").arg(w * 10 + p * 7 + i),
                                          QStringLiteral("Definizione %1").arg(w * 10 + p * 7 + i), i + 1,
                                          i % 2 ? Direction::Down : Direction::Across};
                    const AddCluesResult r = AddPuzzleClues(db, pairs, &puzzle);
                    // Each add must record exactly kEntries uses, with none lost to another
                    // setter's puzzle.
                    if (!r.ok || r.uses != kEntries) {
                        qWarning("%s", qPrintable(r.error));
                        failures.fetchAndAddRelaxed(1);
                    }
                }
            });
        }
        for (QThread *t : setters)
            t->start();
        // Each thread is waited for before it is deleted, and all of them before the counts are
        // read.
        for (QThread *t : setters) {
            t->wait();
            delete t;
        }
        QCOMPARE(failures.loadRelaxed(), 0);
        ClueDatabase db;
        QVERIFY(db.Database_Open(l));
        // 1 shared puzzle plus 4 setters × 4 own = 17 puzzles, and 17 × 70 = 1190 uses.
        QCOMPARE(scalar(db, "SELECT count(*) FROM Puzzles"), 1 + 4 * (kPuzzles - 1));
        QCOMPARE(scalar(db, "SELECT count(*) FROM Uses"), (1 + 4 * (kPuzzles - 1)) * kEntries);
        // Counting distinct puzzle, direction and number proves that no entry of a puzzle was
        // recorded twice.
        QCOMPARE(scalar(db, "SELECT count(*) FROM (SELECT DISTINCT PuzzleId, Direction, Number FROM Uses) s"),
                 (1 + 4 * (kPuzzles - 1)) * kEntries);
        // No use may point at a puzzle that is not there.
        QCOMPARE(scalar(db, "SELECT count(*) FROM Uses u WHERE NOT EXISTS "
                            "(SELECT 1 FROM Puzzles p WHERE p.Id = u.PuzzleId)"),
                 0);
    }
};

TESSARO_TEST_GUILESS_MAIN(TestClueArchive)
#include "tst_cluearchive.moc"
