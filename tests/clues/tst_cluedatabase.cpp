// The clue database on a real SQLite file in a temporary folder and on a
// real PostgreSQL server started for the run: the store and lookup rules,
// case ignored alike on both engines (accented letters too), awkward
// characters, transactions, pairs stored once, paged reads, several writers
// at once, a server that goes away; and what only one engine has: files
// that are not clue databases, read-only and locked files, the upgrade of a
// file of the first schema, compaction and repair; server addresses that
// lead nowhere, foreign tables, the server's repair.

#include "testmain.h"
#include "testutil.h"
#include "pgtestserver.h"
#include "clues/cluearchive.h"
#include "clues/cluedatabase.h"
#include "clues/clueserver.h"
#include "clues/cluetablemodel.h"
#include "clues/cluetextfile.h"
#include "clues/puzzleclues.h"

#include <QThread>

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace tessaro;

namespace {

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A database file with n records "WORDk" / "Clue k".
void makeDatabase(const QString &path, int n)
{
    ClueDatabase db;
    QVERIFY(db.Database_Open(path));
    QVERIFY(db.BeginTrans());
    for (int i = 0; i < n; ++i)
        QVERIFY(db.addRecord(QStringLiteral("WORD%1").arg(i, 6, 10, QLatin1Char('0')),
                             QStringLiteral("Clue number %1 of the test set").arg(i)) > 0);
    QVERIFY(db.CommitTrans());
}

// A plain SQLite file with the given statements.
void makeSqlite(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString &s : statements)
            QVERIFY2(q.exec(s), qPrintable(s));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

QStringList cluesOf(ClueDatabase &db, const QString &word)
{
    QStringList c;
    db.Collette_Clue(word, c);
    return c;
}

const QStringList kEngines{QStringLiteral("sqlite"), QStringLiteral("postgresql")};

} // namespace

class TestClueDatabase : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    test::PgTestServer pg;
    QString pgWhy;
    int stores = 0;
    QString path(const QString &name) const { return dir.filePath(name); }

    // A new, empty store on an engine: a file, or a database on the server.
    ClueLocation freshStore(const QString &engine)
    {
        ClueLocation l;
        const QString name = QStringLiteral("store%1").arg(++stores);
        if (engine == QLatin1String("sqlite")) {
            l.path = path(name + QStringLiteral(".db"));
            return l;
        }
        l.server = true;
        if (!pg.isRunning())
            return l;
        QString why;
        if (!pg.makeDatabase(name, &why))
            qWarning("%s", qPrintable(why));
        l.address = pg.address(name);
        return l;
    }
    // Skips a server row when no server could run here at all.
    bool engineReady(const QString &engine)
    {
        return engine != QLatin1String("postgresql") || pg.isRunning();
    }

private Q_SLOTS:
    void initTestCase();
    void openCreatesMissingFile();
    void openCreatesEmptyStore_data();
    void openCreatesEmptyStore();
    void fillRules_data();
    void fillRules();
    void awkwardTextIsStoredExactly_data();
    void awkwardTextIsStoredExactly();
    void lookupIgnoresCaseAndLeavesArrayWhenNone_data();
    void lookupIgnoresCaseAndLeavesArrayWhenNone();
    void transactionRollsBack_data();
    void transactionRollsBack();
    void pairsAreStoredOnce_data();
    void pairsAreStoredOnce();
    void pagedReadsAndSearch_data();
    void pagedReadsAndSearch();
    void bothEnginesOrderAlike();
    void addPuzzleCluesToEmptyDatabase_data();
    void addPuzzleCluesToEmptyDatabase();
    void concurrentWritersStoreEachPairOnce();
    void serverStoppedMidImport();
    void serverFaults_data();
    void serverFaults();
    void serverMaintenance();
    void addressesParse_data();
    void addressesParse();
    void firstSchemaFileIsUpgraded();
    void rowsAddedByOtherTools();
    void refusedFiles_data();
    void refusedFiles();
    void readOnlyFileIsReadNotWritten();
    void lockedFileGivesMessage();
    void compactTempName_data();
    void compactTempName();
    void compactKeepsRecords();
    void failedCompactLeavesOldFile();
    void repairOfSoundFile();
    void repairRebuildsDamagedFile();
};

void TestClueDatabase::initTestCase()
{
    if (!pg.start(&pgWhy)) {
        // Only a machine without PostgreSQL may skip the server rows.
        if (test::PgTestServer::binFolder().isEmpty() || !ClueServerAvailable())
            qWarning("PostgreSQL rows skipped: %s", qPrintable(pgWhy));
        else
            QFAIL(qPrintable(QStringLiteral("the test server did not start: ") + pgWhy));
    }
}

#define ENGINE_ROWS(...)                                                                                            \
    for (const QString &engine : kEngines)                                                                           \
    QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QString::fromUtf8(__VA_ARGS__))) << engine

#define NEED_ENGINE()                                                                                               \
    QFETCH(QString, engine);                                                                                         \
    if (!engineReady(engine))                                                                                        \
        QSKIP(qPrintable(pgWhy));

void TestClueDatabase::openCreatesEmptyStore_data()
{
    QTest::addColumn<QString>("engine");
    ENGINE_ROWS("fresh");
}

void TestClueDatabase::openCreatesEmptyStore()
{
    NEED_ENGINE();
    const ClueLocation l = freshStore(engine);
    {
        ClueDatabase db;
        QVERIFY2(db.Database_Open(l), qPrintable(db.lastError().text()));
        QCOMPARE(db.isServer(), l.server);
        QCOMPARE(db.RecordCount(), 0);
        QVERIFY(db.Database_Check());
        QCOMPARE(db.Database_Name(), l.display());
        QVERIFY(!db.Database_Name().contains(QStringLiteral("setter-pw")));
        QVERIFY(db.Database_Fill("CASA", "Abitazione", false));
    }
    // Opened again: the tables are there and are not made twice.
    ClueDatabase again;
    QVERIFY2(again.Database_Open(l), qPrintable(again.lastError().text()));
    QCOMPARE(again.RecordCount(), 1);
}

void TestClueDatabase::openCreatesMissingFile()
{
    const QString p = path("Clues.db");
    QVERIFY(!QFileInfo::exists(p));
    ClueDatabase db;
    QVERIFY(db.Database_Open(p));
    QVERIFY(QFileInfo::exists(p));
    QCOMPARE(db.RecordCount(), 0);
    QVERIFY(db.Database_Check());
    QCOMPARE(db.Database_Name(), p);
    // Open again: nothing to do.
    QVERIFY(db.Database_Open(path("elsewhere.db")));
    QVERIFY(!QFileInfo::exists(path("elsewhere.db")));
    db.CloseDB();

    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
    raw.setDatabaseName(p);
    QVERIFY(raw.open());
    QSqlQuery q(raw);
    QVERIFY(q.exec("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    QStringList indexes;
    while (q.next())
        indexes << q.value(0).toString();
    QVERIFY(indexes.contains("Clues") && indexes.contains("Words"));
    QVERIFY(q.exec("SELECT Value FROM Meta WHERE Key = 'SchemaVersion'") && q.next());
    QCOMPARE(q.value(0).toInt(), ClueDatabase::kSchemaVersion);
    // The Words index is not unique: a word may carry several clues.
    QVERIFY(q.exec("INSERT INTO Explanation VALUES ('CASA', 'Uno', 'CASA', 'UNO'), ('CASA', 'Due', 'CASA', 'DUE')"));
    // A pair is stored once, case ignored.
    QVERIFY(!q.exec("INSERT INTO Explanation VALUES ('casa', 'uno', 'CASA', 'UNO')"));
    q.finish();
    raw.close();
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
}

void TestClueDatabase::fillRules_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("clue");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("cluesAfter");
    // The database holds CASA = "Abitazione" and TETTO = "Copertura".
    ENGINE_ROWS("new word") << "MARE" << "Acqua salata" << false << true << QStringList{"Acqua salata"};
    ENGINE_ROWS("known word, clue under another word") << "CASA" << "Copertura" << false << false
                                                         << QStringList{"Abitazione"};
    ENGINE_ROWS("known word, new clue") << "CASA" << "Dimora" << false << true
                                          << QStringList{"Abitazione", "Dimora"};
    ENGINE_ROWS("known word, same clue") << "CASA" << "Abitazione" << false << false << QStringList{"Abitazione"};
    ENGINE_ROWS("update replaces") << "CASA" << "Dimora" << true << true << QStringList{"Dimora"};
    ENGINE_ROWS("new word, clue known elsewhere") << "TEGOLA" << "Copertura" << false << true
                                                    << QStringList{"Copertura"};
    ENGINE_ROWS("empty word") << "" << "Nulla" << false << false << QStringList{};
    ENGINE_ROWS("empty clue") << "VUOTO" << "" << false << false << QStringList{};
    ENGINE_ROWS("word of 51") << QString(51, 'A') << "Lunga" << false << false << QStringList{};
    ENGINE_ROWS("word of 50") << QString(50, 'A') << "Lunga" << false << true << QStringList{"Lunga"};
    ENGINE_ROWS("clue of 151") << "LUNGA" << QString(151, 'x') << false << false << QStringList{};
}

void TestClueDatabase::fillRules()
{
    QFETCH(QString, word);
    QFETCH(QString, clue);
    QFETCH(bool, update);
    QFETCH(bool, stored);
    QFETCH(QStringList, cluesAfter);
    NEED_ENGINE();
    ClueDatabase db;
    QVERIFY(db.Database_Open(freshStore(engine)));
    QVERIFY(db.Database_Fill("CASA", "Abitazione", false));
    QVERIFY(db.Database_Fill("TETTO", "Copertura", false));
    QCOMPARE(db.Database_Fill(word, clue, update), stored);
    QStringList got = cluesOf(db, word);
    got.sort();
    QCOMPARE(got, cluesAfter);
    QCOMPARE(db.RecordCount(), 2 + (stored && !update ? 1 : 0));
}

void TestClueDatabase::awkwardTextIsStoredExactly_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("clue");
    ENGINE_ROWS("apostrophe") << "DALL'ALTO" << "Dall'alto in basso";
    ENGINE_ROWS("quotes") << "VIRGOLETTE" << "Il \"segno\" delle citazioni";
    ENGINE_ROWS("percent and underscore") << "PERCENTO" << "Il 100% di _tutto_";
    ENGINE_ROWS("semicolon") << "PUNTO" << "Uno; due; tre";
    ENGINE_ROWS("statement") << "X'); DROP TABLE Explanation; --" << "'; DELETE FROM Explanation; --";
    ENGINE_ROWS("accents") << QString::fromUtf8("CITTÀ") << QString::fromUtf8("Più grande di un paese ÷ Urbe");
}

void TestClueDatabase::awkwardTextIsStoredExactly()
{
    QFETCH(QString, word);
    QFETCH(QString, clue);
    NEED_ENGINE();
    ClueDatabase db;
    QVERIFY(db.Database_Open(freshStore(engine)));
    QVERIFY(db.Database_Fill("ALTRO", "Un'altra cosa", false));
    QVERIFY(db.Database_Fill(word, clue, false));
    QCOMPARE(cluesOf(db, word), QStringList{clue});
    QVERIFY(db.isPresent(word, clue));
    QVERIFY(!db.isPresent(word, clue + "x"));
    // A pattern character is not a wildcard.
    QVERIFY(cluesOf(db, word.left(word.size() - 1) + "%").isEmpty());
    QVERIFY(db.Database_Check());
    QCOMPARE(cluesOf(db, "ALTRO"), QStringList{"Un'altra cosa"});
}

void TestClueDatabase::lookupIgnoresCaseAndLeavesArrayWhenNone_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    ENGINE_ROWS("plain") << "CASA" << "casa";
    ENGINE_ROWS("grave accent") << "CITTÀ" << "città";
    ENGINE_ROWS("accent stored small") << "perché" << "PERCHÉ";
    ENGINE_ROWS("several accents") << "ÈÌÒÙÀ" << "èìòùà";
    ENGINE_ROWS("decomposed accent") << "CITTÀ" << QString::fromUtf8("citta\u0300");
}

void TestClueDatabase::lookupIgnoresCaseAndLeavesArrayWhenNone()
{
    NEED_ENGINE();
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    ClueDatabase db;
    QVERIFY(db.Database_Open(freshStore(engine)));
    QVERIFY(db.Database_Fill(stored, "Abitazione", false));
    QCOMPARE(cluesOf(db, asked), QStringList{"Abitazione"});
    // The same pair in other letters is already there; so is the clue.
    QVERIFY(db.isPresent(asked, "ABITAZIONE"));
    QVERIFY(!db.Database_Fill(asked, "abitazione", false));
    QCOMPARE(db.addRecord(asked, "abitazione"), -1);
    QCOMPARE(db.lastError().number, ClueDbErrors::Duplicate);
    QCOMPARE(db.RecordCount(), 1);
    ClueRecord found;
    QVERIFY(db.findFirstRecord(ClueOrder(), 0, asked.left(2), {}, found));
    QCOMPARE(found.word, stored);
    db.clearError();
    QStringList mine{"keep"};
    QVERIFY(!db.Collette_Clue("NESSUNA", mine));
    QCOMPARE(mine, QStringList{"keep"});
    QVERIFY(!db.lastError().isSet());
}

void TestClueDatabase::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::newRow("text file") << "text" << 26;
    QTest::newRow("short file") << "short" << 26;
    QTest::newRow("truncated database") << "truncated" << 11;
    QTest::newRow("another schema") << "foreign" << 3001;
    QTest::newRow("newer version") << "newer" << 3002;
}

void TestClueDatabase::refusedFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    const QString p = path("refused-" + kind + ".db");
    if (kind == "text") {
        writeBytes(p, QByteArray("CASA,Abitazione\r\n").repeated(200));
    } else if (kind == "short") {
        writeBytes(p, QByteArray("SQLite format 3\0", 16));
    } else if (kind == "truncated") {
        makeDatabase(p, 3000);
        QFile f(p);
        QVERIFY(f.resize(f.size() / 2));
    } else if (kind == "foreign") {
        makeSqlite(p, {"CREATE TABLE Invoices (Id INTEGER, Amount REAL)", "INSERT INTO Invoices VALUES (1, 2.5)"});
    } else {
        makeDatabase(p, 3);
        makeSqlite(p, {"UPDATE Meta SET Value = '9' WHERE Key = 'SchemaVersion'"});
    }
    const QByteArray before = digest(p);
    ClueDatabase db;
    QVERIFY(!db.Database_Open(p));
    QCOMPARE(db.lastError().number, number);
    QVERIFY(db.lastError().text().startsWith(QString::fromUtf8("Error nr° ")));
    QVERIFY(!db.isOpen());
    QCOMPARE(digest(p), before);
}

void TestClueDatabase::readOnlyFileIsReadNotWritten()
{
    const QString p = path("readonly.db");
    makeDatabase(p, 5);
    QVERIFY(QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = digest(p);
    {
        ClueDatabase db;
        QVERIFY(db.Database_Open(p));
        QVERIFY(db.isReadOnly());
        QCOMPARE(db.RecordCount(), 5);
        QVERIFY(!db.Database_Fill("NUOVA", "Parola nuova", false));
        QCOMPARE(db.lastError().number, 8); // attempt to write a readonly database
        const AddCluesResult r = AddPuzzleClues(db, {CluePair{"NUOVA", "Parola nuova"}});
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
    }
    QCOMPARE(digest(p), before);
    QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
}

void TestClueDatabase::lockedFileGivesMessage()
{
    const QString p = path("locked.db");
    makeDatabase(p, 5);
    const QByteArray before = digest(p);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(p);
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec("BEGIN EXCLUSIVE"));
        ClueDatabase db;
        db.setBusyTimeout(50);
        QVERIFY(!db.Database_Open(p));
        QCOMPARE(db.lastError().number, 5);
        QVERIFY(db.lastError().description.contains("locked"));
        QVERIFY(q.exec("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QCOMPARE(digest(p), before);
}

void TestClueDatabase::transactionRollsBack_data()
{
    QTest::addColumn<QString>("engine");
    ENGINE_ROWS("rollback");
}

void TestClueDatabase::transactionRollsBack()
{
    NEED_ENGINE();
    const ClueLocation p = freshStore(engine);
    {
        ClueDatabase db;
        QVERIFY(db.Database_Open(p));
        QVERIFY(db.BeginTrans());
        for (int i = 0; i < 50; ++i)
            QVERIFY(db.addRecord(QStringLiteral("WORD%1").arg(i), QStringLiteral("Clue %1").arg(i)) > 0);
        QVERIFY(db.CommitTrans());
    }
    {
        ClueDatabase db;
        QVERIFY(db.Database_Open(p));
        QVERIFY(db.BeginTrans());
        QVERIFY(db.Database_Fill("NUOVA", "Parola nuova", false));
        QVERIFY(db.Rollback());
        QVERIFY(cluesOf(db, "NUOVA").isEmpty());
        QVERIFY(db.BeginTrans());
        QVERIFY(db.Database_Fill("NUOVA", "Parola nuova", false));
        QVERIFY(db.CommitTrans());
        // Closed with a transaction open: its changes go.
        QVERIFY(db.BeginTrans());
        QVERIFY(db.Database_Fill("PERSA", "Mai salvata", false));
    }
    ClueDatabase again;
    QVERIFY(again.Database_Open(p));
    QCOMPARE(cluesOf(again, "NUOVA"), QStringList{"Parola nuova"});
    QVERIFY(cluesOf(again, "PERSA").isEmpty());
    QCOMPARE(again.RecordCount(), 51);
}

void TestClueDatabase::pairsAreStoredOnce_data()
{
    QTest::addColumn<QString>("engine");
    ENGINE_ROWS("pairs");
}

void TestClueDatabase::pairsAreStoredOnce()
{
    NEED_ENGINE();
    ClueDatabase db;
    QVERIFY(db.Database_Open(freshStore(engine)));
    QVERIFY(db.addRecord("CASA", "Abitazione") > 0);
    QCOMPARE(db.addRecord("CASA", "Abitazione"), -1);
    QCOMPARE(db.addRecord("casa", "ABITAZIONE"), -1);
    QVERIFY(db.addRecord("CASA", "Dimora") > 0);
    QVERIFY(db.addRecord("TETTO", "Abitazione") > 0);
    const qint64 cittaId = db.addRecord("CITTÀ", "Più grande di un paese");
    QVERIFY(cittaId > 0);
    QCOMPARE(db.addRecord("città", "PIÙ GRANDE DI UN PAESE"), -1);
    QCOMPARE(db.removeDuplicates(), 0);
    QCOMPARE(db.RecordCount(), 4);
    // Inside a transaction a refused change leaves the rest of it alone.
    QVERIFY(db.BeginTrans());
    QVERIFY(db.addRecord("MARE", "Acqua salata") > 0);
    QVERIFY(!db.changeRecord(cittaId, "casa", "dimora"));
    QVERIFY(db.changeRecord(cittaId, "CITTÀ", "Urbe"));
    QVERIFY(db.CommitTrans());
    QCOMPARE(cluesOf(db, "MARE"), QStringList{"Acqua salata"});
    QCOMPARE(cluesOf(db, "città"), QStringList{"Urbe"});
    // Bulk adds skip what is there and pairs given twice.
    const qint64 added = db.addRecords({{-1, "MARE", "acqua salata"}, {-1, "LAGO", "Acqua dolce"}, {-1, "lago", "ACQUA DOLCE"},
                                        {-1, "", "Nulla"}, {-1, "FIUME", "Corre al mare"}});
    QCOMPARE(added, 2);
    QCOMPARE(db.RecordCount(), 7);
}

void TestClueDatabase::pagedReadsAndSearch_data()
{
    QTest::addColumn<QString>("engine");
    ENGINE_ROWS("pages");
}

void TestClueDatabase::pagedReadsAndSearch()
{
    NEED_ENGINE();
    ClueDatabase db;
    QVERIFY(db.Database_Open(freshStore(engine)));
    QVector<ClueRecord> records;
    for (int i = 0; i < 700; ++i)
        records << ClueRecord{-1, QStringLiteral("W%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Clue %1").arg(699 - i)};
    records << ClueRecord{-1, "ÀNCORA", "Prima di tutte"};
    QCOMPARE(db.addRecords(records), 701);
    ClueTableModel model(&db);
    model.reload();
    QCOMPARE(model.recordCount(), 701);
    QCOMPARE(model.recordAt(0).word, QString("W0000"));
    QCOMPARE(model.recordAt(699).word, QString("W0699"));
    QCOMPARE(model.recordAt(700).word, QString("ÀNCORA")); // accented letters after Z, on both engines
    QCOMPARE(model.recordAt(300).word, QString("W0300"));
    QCOMPARE(model.recordAt(301).word, QString("W0301")); // read after the page before
    QCOMPARE(model.findFirst(0, "w05"), 500);
    QCOMPARE(model.findFirst(0, "àn"), 700);
    QCOMPARE(model.findFirst(1, "clue 69"), 0); // W0000 carries "Clue 699"
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(model.recordAt(0).clue, QString("Prima di tutte"));
    QVERIFY(model.saveRow(5, "NUOVA", "Nuova definizione"));
    QVERIFY(!model.saveRow(6, "nuova", "NUOVA DEFINIZIONE")); // already present
}

// The same records come out in the same order from either engine.
void TestClueDatabase::bothEnginesOrderAlike()
{
    if (!pg.isRunning())
        QSKIP(qPrintable(pgWhy));
    const QVector<ClueRecord> records{{-1, "ZUCCA", "Ortaggio"},     {-1, "àncora", "Ferro di nave"},
                                      {-1, "ANCORA", "Ancora una volta"}, {-1, "Èra", "Periodo"},
                                      {-1, "ERA", "Fu"},              {-1, "CITTÀ", "Urbe"},
                                      {-1, "CITTA", "Senza accento"}, {-1, "casa", "abitazione"},
                                      {-1, "CASA", "Dimora"},         {-1, "ÖL", "Olio, in tedesco"}};
    QStringList orders[2];
    for (int e = 0; e < 2; ++e) {
        ClueDatabase db;
        QVERIFY(db.Database_Open(freshStore(kEngines[e])));
        QCOMPARE(db.addRecords(records), records.size());
        for (int first = 0; first < 2; ++first)
            for (bool desc : {false, true})
                QVERIFY(db.forEachRecord(ClueOrder{first, desc}, {}, [&](const ClueRecord &r) {
                    orders[e] << r.word + QLatin1Char('|') + r.clue;
                    return true;
                }));
    }
    QCOMPARE(orders[1], orders[0]);
}

void TestClueDatabase::compactTempName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("temp");
    QTest::newRow("plain") << "a/Clues.db" << "a/Clues.~tmp";
    QTest::newRow("folder with a dot") << "my.folder/Clues.db" << "my.folder/Clues.~tmp";
    QTest::newRow("no extension") << "a/Clues" << "a/Clues.~tmp";
    QTest::newRow("two dots") << "a/x.y.db" << "a/x.~tmp";
    QTest::newRow("name taken") << "b/Clues.db" << "b/Clues.~tmp1";
}

void TestClueDatabase::compactTempName()
{
    QFETCH(QString, file);
    QFETCH(QString, temp);
    QDir(dir.path()).mkpath("b");
    writeBytes(path("b/Clues.~tmp"), "taken");
    QCOMPARE(ClueDatabase::compactTempName(path(file)), QDir::cleanPath(path(temp)));
}

void TestClueDatabase::compactKeepsRecords()
{
    const QString p = path("compact.db");
    makeDatabase(p, 2000);
    ClueDatabase db;
    QVERIFY(db.Database_Open(p));
    QSqlQuery q(QSqlDatabase::database(db.connectionName()));
    QVERIFY(q.exec("DELETE FROM Explanation WHERE rowid > 100"));
    q.finish();
    const qint64 before = QFileInfo(p).size();
    QVERIFY(db.Database_Compact());
    QVERIFY(db.isOpen());
    QCOMPARE(db.RecordCount(), 100);
    QVERIFY(QFileInfo(p).size() < before);
    QVERIFY(!QFileInfo::exists(path("compact.~tmp")));
    QVERIFY(db.BeginTrans()); // compaction refuses to run inside a transaction
    QVERIFY(!db.Database_Compact());
    QVERIFY(db.Rollback());
}

void TestClueDatabase::failedCompactLeavesOldFile()
{
    QDir(dir.path()).mkpath("failing");
    const QString p = path("failing/Clues.db");
    makeDatabase(p, 20);
    // The temporary name points where no file can be made.
    QVERIFY(QFile::link(path("no/such/folder/x"), path("failing/Clues.~tmp")));
    const QByteArray before = digest(p);
    ClueDatabase db;
    QVERIFY(db.Database_Open(p));
    QVERIFY(!db.Database_Compact());
    QVERIFY(db.lastError().isSet());
    QVERIFY(db.isOpen());
    QCOMPARE(db.RecordCount(), 20);
    db.CloseDB();
    QCOMPARE(digest(p), before);
}

void TestClueDatabase::repairOfSoundFile()
{
    const QString p = path("sound.db");
    makeDatabase(p, 30);
    const QByteArray before = digest(p);
    ClueDatabase db;
    QVERIFY(db.Database_Open(p));
    const RepairReport r = db.Database_Repair();
    QVERIFY(r.ok);
    QVERIFY(!r.rebuilt);
    QCOMPARE(r.recovered, 30);
    db.CloseDB();
    QCOMPARE(digest(p), before);
}

void TestClueDatabase::repairRebuildsDamagedFile()
{
    const QString p = path("damaged.db");
    makeDatabase(p, 4000);
    {
        // A puzzle of the history, which the rebuilt file keeps.
        ClueDatabase db;
        QVERIFY(db.Database_Open(p));
        const ArchivePuzzle puzzle{"Settimana 1", "Rossi", QString(), QDate(2026, 1, 5)};
        QVERIFY(AddPuzzleClues(db, {CluePair{"CASA", "Abitazione", 1, Direction::Across},
                                    CluePair{"CORTE", "Cortile", 1, Direction::Down}},
                               &puzzle)
                    .ok);
    }
    {
        // Overwrite a few pages in the middle of the table.
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / 4096;
        QVERIFY(pages > 20);
        f.seek(4096 * (pages / 3));
        f.write(QByteArray(4096 * 3, '\x55'));
    }
    ClueDatabase db;
    QVERIFY(db.Database_Open(p));
    const RepairReport r = db.Database_Repair();
    QVERIFY2(r.ok, qPrintable(db.lastError().text()));
    QVERIFY(r.rebuilt);
    QVERIFY(r.recovered > 3000);
    QVERIFY(r.recovered <= 4000);
    QVERIFY(QFileInfo::exists(r.damagedCopy));
    QVERIFY(db.isOpen());
    QCOMPARE(db.RecordCount(), r.recovered);
    QVector<StoredClue> clues;
    QVERIFY(ClueArchive(db).storedClues("CASA", clues));
    QCOMPARE(clues.value(0).uses, 1);
    QCOMPARE(clues.value(0).last, QDate(2026, 1, 5));
    const RepairReport again = db.Database_Repair();
    QVERIFY(again.ok && !again.rebuilt);
}

void TestClueDatabase::addPuzzleCluesToEmptyDatabase_data()
{
    QTest::addColumn<QString>("engine");
    ENGINE_ROWS("empty");
}

void TestClueDatabase::addPuzzleCluesToEmptyDatabase()
{
    NEED_ENGINE();
    ClueDatabase db;
    QVERIFY(db.Database_Open(freshStore(engine)));
    AddCluesResult r = AddPuzzleClues(db, {});
    QVERIFY(r.ok);
    QCOMPARE(r.added, 0);
    QCOMPARE(r.total, 0);
    r = AddPuzzleClues(db, {CluePair{"CASA", "Abitazione"}, CluePair{"CASA", "Abitazione"}, CluePair{"RE", "Sovrano"}});
    QCOMPARE(r.offered, 3);
    QCOMPARE(r.added, 2);
    QCOMPARE(r.total, 2);
}

void TestClueDatabase::concurrentWritersStoreEachPairOnce()
{
    if (!pg.isRunning())
        QSKIP(qPrintable(pgWhy));
    const ClueLocation l = freshStore("postgresql");
    {
        ClueDatabase db; // the tables are made once, before the writers come
        QVERIFY(db.Database_Open(l));
    }
    // Four writers, each with its own connection; neighbours share half
    // of their pairs. Two add in one transaction (as add-puzzle and import
    // do), two pair by pair.
    constexpr int kEach = 2000;
    QAtomicInt failures = 0;
    QVector<QThread *> writers;
    for (int w = 0; w < 4; ++w) {
        writers << QThread::create([&, w] {
            ClueDatabase db;
            if (!db.Database_Open(l)) {
                failures.fetchAndAddRelaxed(1);
                return;
            }
            QVector<CluePair> pairs;
            for (int i = w * kEach / 2; i < w * kEach / 2 + kEach; ++i)
                pairs << CluePair{QStringLiteral("PAROLA%1").arg(i), QStringLiteral("Definizione %1").arg(i)};
            if (w % 2 == 0) {
                if (!AddPuzzleClues(db, pairs).ok)
                    failures.fetchAndAddRelaxed(1);
            } else {
                for (const CluePair &p : pairs) {
                    db.clearError();
                    if (!db.Database_Fill(p.word, p.clue, false) && db.lastError().isSet())
                        failures.fetchAndAddRelaxed(1);
                }
            }
        });
    }
    for (QThread *t : writers)
        t->start();
    for (QThread *t : writers) {
        t->wait();
        delete t;
    }
    QCOMPARE(failures.loadRelaxed(), 0);
    ClueDatabase db;
    QVERIFY(db.Database_Open(l));
    QCOMPARE(db.RecordCount(), 5 * kEach / 2);
    QSqlQuery q(QSqlDatabase::database(db.connectionName()));
    QVERIFY(q.exec("SELECT count(DISTINCT WordKey), count(DISTINCT ClueKey) FROM Explanation") && q.next());
    QCOMPARE(q.value(0).toInt(), 5 * kEach / 2);
    QCOMPARE(q.value(1).toInt(), 5 * kEach / 2);
}

void TestClueDatabase::serverStoppedMidImport()
{
    if (!pg.isRunning())
        QSKIP(qPrintable(pgWhy));
    const ClueLocation l = freshStore("postgresql");
    const QString file = path("import-stopped.txt");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 12000; ++i)
            f.write(QStringLiteral("VOCE%1,Definizione numero %1\n").arg(i).toUtf8());
    }
    const QByteArray before = digest(file);
    ClueDatabase db;
    QVERIFY(db.Database_Open(l));
    QCOMPARE(AddPuzzleClues(db, {CluePair{"CASA", "Abitazione"}}).added, 1);
    WorkHooks hooks;
    bool killed = false;
    hooks.yield = [&] {
        if (!killed)
            killed = pg.kill();
    };
    const ClueImportResult r = importClueText(db, file, hooks);
    QVERIFY(killed);
    QVERIFY(!r.error.isEmpty());
    QVERIFY2(r.error.contains("lost"), qPrintable(r.error));
    QCOMPARE(r.added, 0);
    QVERIFY(!db.inTransaction());
    // The server back: the next command connects again; nothing of the
    // import was stored, the file was not touched.
    QVERIFY2(pg.restart(), qPrintable(pg.log()));
    QCOMPARE(db.RecordCount(), 1);
    QCOMPARE(digest(file), before);
    const ClueImportResult again = importClueText(db, file);
    QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
    QCOMPARE(again.added, 12000);
    QCOMPARE(db.RecordCount(), 12001);
}

void TestClueDatabase::serverFaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::newRow("wrong password") << "password" << ClueDbErrors::Authentication;
    QTest::newRow("no server on the socket") << "socket" << ClueDbErrors::CannotConnect;
    QTest::newRow("refused over tcp") << "tcp" << ClueDbErrors::CannotConnect;
    QTest::newRow("no such database") << "database" << ClueDbErrors::NoSuchDatabase;
    QTest::newRow("foreign table Explanation") << "foreign" << ClueDbErrors::ForeignSchema;
    QTest::newRow("foreign table Meta") << "meta" << ClueDbErrors::ForeignSchema;
    QTest::newRow("newer version") << "newer" << ClueDbErrors::NewerSchema;
    QTest::newRow("no right to make the tables") << "rights" << ClueDbErrors::NoPrivilege;
}

void TestClueDatabase::serverFaults()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    if (!pg.isRunning())
        QSKIP(qPrintable(pgWhy));
    ClueLocation l = freshStore("postgresql");
    const QString name = l.address.database;
    if (kind == "password")
        l.address.password = "wrong";
    else if (kind == "socket")
        l.address.port = 5439;
    else if (kind == "tcp")
        l.address.host = "127.0.0.1", l.address.port = 1;
    else if (kind == "database")
        l.address.database = "nosuchdb";
    else if (kind == "foreign")
        QVERIFY(pg.superExec("CREATE TABLE explanation (id int, amount real); INSERT INTO explanation VALUES (1, 2.5)",
                             nullptr, name));
    else if (kind == "rights")
        QVERIFY(pg.superExec("ALTER DATABASE " + name + " OWNER TO postgres; REVOKE CREATE ON SCHEMA public FROM PUBLIC",
                             nullptr, name));
    else if (kind == "meta")
        QVERIFY(pg.superExec("CREATE TABLE meta (k int)", nullptr, name));
    else if (kind == "newer") {
        ClueDatabase first;
        QVERIFY(first.Database_Open(l));
        first.CloseDB();
        QVERIFY(pg.superExec("UPDATE meta SET value = '9'", nullptr, name));
    }
    ClueDatabase db;
    QVERIFY(!db.Database_Open(l));
    QCOMPARE(db.lastError().number, number);
    QVERIFY(db.lastError().text().startsWith(QString::fromUtf8("Error nr° ")));
    QVERIFY(!db.lastError().text().contains("setter-pw"));
    QVERIFY(!db.isOpen());
    QCOMPARE(db.RecordCount(), -1);
    if (kind == "foreign") {
        QString why;
        QVERIFY2(pg.superExec("SELECT 1 FROM explanation WHERE amount = 2.5", &why, name), qPrintable(why));
        QVERIFY(!pg.superExec("SELECT 1 FROM meta", nullptr, name)); // nothing was made beside it
    }
}

void TestClueDatabase::serverMaintenance()
{
    if (!pg.isRunning())
        QSKIP(qPrintable(pgWhy));
    const ClueLocation l = freshStore("postgresql");
    ClueDatabase db;
    QVERIFY(db.Database_Open(l));
    QVector<ClueRecord> records;
    for (int i = 0; i < 100; ++i)
        records << ClueRecord{-1, QStringLiteral("VOCE%1").arg(i), QStringLiteral("Definizione %1").arg(i)};
    QCOMPARE(db.addRecords(records), 100);
    const RepairReport sound = db.Database_Repair();
    QVERIFY(sound.ok);
    QCOMPARE(sound.fixed, 0);
    QCOMPARE(sound.recovered, 100);
    // Another tool broke keys, left a pair twice and dropped an index.
    QString why;
    QVERIFY2(pg.superExec("UPDATE explanation SET wordkey = lower(wordkey) WHERE id <= 10;"
                          "INSERT INTO explanation (words, clues, wordkey, cluekey) VALUES ('voce50', 'DEFINIZIONE 50', 'x', 'y');"
                          "DROP INDEX explanation_clues; DROP INDEX uses_word",
                          &why, l.address.database),
             qPrintable(why));
    QVERIFY(cluesOf(db, "VOCE1").isEmpty());
    const RepairReport r = db.Database_Repair();
    QVERIFY2(r.ok, qPrintable(db.lastError().text()));
    QCOMPARE(r.fixed, 11);
    QCOMPARE(r.indexesMade, 2); // one of the pairs, one of the history
    QCOMPARE(r.recovered, 100);
    QCOMPARE(cluesOf(db, "VOCE1"), QStringList{"Definizione 1"});
    QVERIFY(db.Database_Compact());
    QVERIFY(db.storageSize() > 0);
    QVERIFY(db.BeginTrans());
    QVERIFY(!db.Database_Compact()); // not inside a transaction
    QVERIFY(db.Rollback());
}

void TestClueDatabase::addressesParse_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "postgresql://setter@localhost/clues" << true << "localhost" << 5432 << "clues" << "setter" << "";
    QTest::newRow("port and password") << "postgres://u:p%40ss@db.example.com:6543/archivio" << true << "db.example.com"
                                       << 6543 << "archivio" << "u" << "p@ss";
    QTest::newRow("socket folder") << "postgresql://u@%2Ftmp%2Fpg/clues" << true << "/tmp/pg" << 5432 << "clues" << "u" << "";
    QTest::newRow("host parameter") << "postgresql:///clues?host=/tmp/pg&port=5433" << true << "/tmp/pg" << 5433 << "clues"
                                    << "" << "";
    QTest::newRow("no database") << "postgresql://u@h/" << false << "" << 0 << "" << "" << "";
    QTest::newRow("port not a number") << "postgresql://u@h:abc/db" << false << "" << 0 << "" << "" << "";
    QTest::newRow("unknown parameter") << "postgresql://u@h/db?sslmode=require" << false << "" << 0 << "" << "" << "";
    QTest::newRow("a file") << "/home/u/Clues.db" << false << "" << 0 << "" << "" << "";
}

void TestClueDatabase::addressesParse()
{
    QFETCH(QString, uri);
    QFETCH(bool, ok);
    ClueServer s;
    QString why;
    QCOMPARE(ClueServer::fromUri(uri, s, &why), ok);
    if (!ok) {
        QVERIFY(!why.isEmpty());
        return;
    }
    QTEST(s.host, "host");
    QTEST(s.port, "port");
    QTEST(s.database, "database");
    QTEST(s.user, "user");
    QTEST(s.password, "password");
    // What is shown names the same server and never the password.
    ClueServer back;
    QVERIFY(ClueServer::fromUri(s.display(), back));
    QCOMPARE(back.host, s.host);
    QCOMPARE(back.port, s.port);
    QCOMPARE(back.database, s.database);
    QVERIFY(back.password.isEmpty());
}

// Records that another SQLite tool adds with Words and Clues only, as the
// table is described: into a file this program made (with the keys once
// required), while it is closed and while it is open. They are found,
// counted, read in order, edited and kept once per pair like any other.
void TestClueDatabase::rowsAddedByOtherTools()
{
    const QString p = path("other-tools.db");
    // A file as the earlier version made it: keys that must be given.
    makeSqlite(p, {"CREATE TABLE Explanation (Words TEXT NOT NULL COLLATE NOCASE CHECK (length(Words) BETWEEN 1 AND 50),"
                   " Clues TEXT NOT NULL COLLATE NOCASE CHECK (length(Clues) BETWEEN 1 AND 150),"
                   " WordKey TEXT NOT NULL, ClueKey TEXT NOT NULL)",
                   "CREATE INDEX Clues ON Explanation (ClueKey, WordKey)",
                   "CREATE UNIQUE INDEX Words ON Explanation (WordKey, ClueKey)",
                   "CREATE TABLE Meta (Key TEXT PRIMARY KEY, Value TEXT NOT NULL)",
                   "INSERT INTO Meta VALUES ('SchemaVersion', '2')",
                   "INSERT INTO Explanation VALUES ('CASA', 'Dimora', 'CASA', 'DIMORA')"});
    {
        ClueDatabase db;
        QVERIFY2(db.Database_Open(p), qPrintable(db.lastError().text()));
        QCOMPARE(db.RecordCount(), 1);
    }
    // Closed: two new pairs, one of them twice (case apart), and one that
    // is stored already.
    makeSqlite(p, {"INSERT INTO Explanation (Words, Clues) VALUES ('mare', 'Acqua salata'), ('Mare', 'acqua SALATA'),"
                   " ('città', 'Urbe'), ('casa', 'dimora')"});
    ClueDatabase db;
    QVERIFY2(db.Database_Open(p), qPrintable(db.lastError().text()));
    QCOMPARE(db.RecordCount(), 3);
    QCOMPARE(cluesOf(db, "MARE"), QStringList{"Acqua salata"});
    QCOMPARE(cluesOf(db, "CITTÀ"), QStringList{"Urbe"});
    QVERIFY(db.isPresent("Casa", "DIMORA"));
    // Open: a record added meanwhile is found at the next lookup.
    makeSqlite(p, {"INSERT INTO Explanation (Words, Clues) VALUES ('sole', 'Astro')"});
    QCOMPARE(cluesOf(db, "Sole"), QStringList{"Astro"});
    QStringList words;
    QVERIFY(db.forEachRecord(ClueOrder{}, {}, [&](const ClueRecord &r) {
        words << r.word;
        return true;
    }));
    QCOMPARE(words, (QStringList{"CASA", "città", "mare", "sole"}));
    // Edited like any other record.
    ClueTableModel model(&db);
    model.reload();
    const ClueRecord sole = model.recordAt(3);
    QVERIFY(db.changeRecord(sole.id, "SOLE", "Stella vicina"));
    QCOMPARE(cluesOf(db, "sole"), QStringList{"Stella vicina"});
    QCOMPARE(db.addRecord("Sole", "STELLA VICINA"), -1);
}

void TestClueDatabase::firstSchemaFileIsUpgraded()
{
    const QStringList firstSchema{
        "CREATE TABLE Explanation (Words TEXT NOT NULL COLLATE NOCASE CHECK (length(Words) BETWEEN 1 AND 50),"
        " Clues TEXT NOT NULL COLLATE NOCASE CHECK (length(Clues) BETWEEN 1 AND 150))",
        "CREATE INDEX Clues ON Explanation (Clues, Words)",
        "CREATE INDEX Words ON Explanation (Words, Clues)",
        "CREATE TABLE Meta (Key TEXT PRIMARY KEY, Value TEXT NOT NULL)",
        "INSERT INTO Meta VALUES ('SchemaVersion', '1')",
        "INSERT INTO Explanation VALUES ('CASA', 'Abitazione'), ('casa', 'ABITAZIONE'), ('CITTÀ', 'Urbe'),"
        " ('città', 'urbe'), ('MARE', 'Acqua salata')"};
    const QString p = path("first-schema.db");
    const QString ro = path("first-schema-readonly.db");
    makeSqlite(p, firstSchema);
    QVERIFY(QFile::copy(p, ro));
    QVERIFY(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        // Read-only: read as it is, compared as it was made (ASCII case only).
        const QByteArray before = digest(ro);
        ClueDatabase db;
        QVERIFY2(db.Database_Open(ro), qPrintable(db.lastError().text()));
        QCOMPARE(db.RecordCount(), 5);
        QCOMPARE(cluesOf(db, "casa").size(), 2);
        QCOMPARE(cluesOf(db, "CITTÀ"), QStringList{"Urbe"});
        ClueTableModel model(&db);
        model.reload();
        QCOMPARE(model.recordAt(0).word, QString("CASA"));
        QCOMPARE(model.findFirst(0, "ma"), 4);
        QVERIFY(!db.Database_Fill("NUOVA", "Parola nuova", false));
        QCOMPARE(db.lastError().number, 8); // read-only, as for any read-only file
        db.CloseDB();
        QCOMPARE(digest(ro), before);
    }
    ClueDatabase db;
    QVERIFY2(db.Database_Open(p), qPrintable(db.lastError().text()));
    QCOMPARE(db.RecordCount(), 3); // pairs equal but for case are one now
    QCOMPARE(cluesOf(db, "città"), QStringList{"Urbe"});
    QCOMPARE(cluesOf(db, "casa"), QStringList{"Abitazione"});
    QCOMPARE(db.addRecord("Città", "URBE"), -1);
    db.CloseDB();
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("upgraded"));
    raw.setDatabaseName(p);
    QVERIFY(raw.open());
    {
        QSqlQuery q(raw);
        // Straight to the current schema, the history's tables included.
        QVERIFY(q.exec("SELECT Value FROM Meta WHERE Key = 'SchemaVersion'") && q.next());
        QCOMPARE(q.value(0).toInt(), ClueDatabase::kSchemaVersion);
        QVERIFY(q.exec("SELECT count(*) FROM Uses") && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
    raw.close();
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("upgraded"));
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner);
}

TESSARO_TEST_GUILESS_MAIN(TestClueDatabase)
#include "tst_cluedatabase.moc"
