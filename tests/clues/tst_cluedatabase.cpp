// The clue database on a real SQLite file in a temporary folder: creation,
// the store and lookup rules, awkward characters, files that are not clue
// databases, read-only and locked files, transactions, duplicate removal,
// compaction and repair.

#include "testutil.h"
#include "clues/cluedatabase.h"
#include "clues/puzzleclues.h"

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

} // namespace

class TestClueDatabase : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

private Q_SLOTS:
    void openCreatesMissingFile();
    void fillRules_data();
    void fillRules();
    void awkwardTextIsStoredExactly_data();
    void awkwardTextIsStoredExactly();
    void lookupIgnoresCaseAndLeavesArrayWhenNone();
    void refusedFiles_data();
    void refusedFiles();
    void readOnlyFileIsReadNotWritten();
    void lockedFileGivesMessage();
    void transactionRollsBack();
    void duplicatesRemoved();
    void compactTempName_data();
    void compactTempName();
    void compactKeepsRecords();
    void failedCompactLeavesOldFile();
    void repairOfSoundFile();
    void repairRebuildsDamagedFile();
    void addPuzzleCluesToEmptyDatabase();
};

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
    QVERIFY(q.exec("INSERT INTO Explanation VALUES ('CASA', 'Uno'), ('CASA', 'Due')"));
    q.finish();
    raw.close();
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
}

void TestClueDatabase::fillRules_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("clue");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("cluesAfter");
    // The database holds CASA = "Abitazione" and TETTO = "Copertura".
    QTest::newRow("new word") << "MARE" << "Acqua salata" << false << true << QStringList{"Acqua salata"};
    QTest::newRow("known word, clue under another word") << "CASA" << "Copertura" << false << false
                                                         << QStringList{"Abitazione"};
    QTest::newRow("known word, new clue") << "CASA" << "Dimora" << false << true
                                          << QStringList{"Abitazione", "Dimora"};
    QTest::newRow("known word, same clue") << "CASA" << "Abitazione" << false << false << QStringList{"Abitazione"};
    QTest::newRow("update replaces") << "CASA" << "Dimora" << true << true << QStringList{"Dimora"};
    QTest::newRow("new word, clue known elsewhere") << "TEGOLA" << "Copertura" << false << true
                                                    << QStringList{"Copertura"};
    QTest::newRow("empty word") << "" << "Nulla" << false << false << QStringList{};
    QTest::newRow("empty clue") << "VUOTO" << "" << false << false << QStringList{};
    QTest::newRow("word of 51") << QString(51, 'A') << "Lunga" << false << false << QStringList{};
    QTest::newRow("word of 50") << QString(50, 'A') << "Lunga" << false << true << QStringList{"Lunga"};
    QTest::newRow("clue of 151") << "LUNGA" << QString(151, 'x') << false << false << QStringList{};
}

void TestClueDatabase::fillRules()
{
    QFETCH(QString, word);
    QFETCH(QString, clue);
    QFETCH(bool, update);
    QFETCH(bool, stored);
    QFETCH(QStringList, cluesAfter);
    const QString p = path(QStringLiteral("fill-%1.db").arg(QTest::currentDataTag()).replace(' ', '_').replace(',', '_'));
    ClueDatabase db;
    QVERIFY(db.Database_Open(p));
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
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("clue");
    QTest::newRow("apostrophe") << "DALL'ALTO" << "Dall'alto in basso";
    QTest::newRow("quotes") << "VIRGOLETTE" << "Il \"segno\" delle citazioni";
    QTest::newRow("percent and underscore") << "PERCENTO" << "Il 100% di _tutto_";
    QTest::newRow("semicolon") << "PUNTO" << "Uno; due; tre";
    QTest::newRow("statement") << "X'); DROP TABLE Explanation; --" << "'; DELETE FROM Explanation; --";
    QTest::newRow("accents") << QString::fromUtf8("CITTÀ") << QString::fromUtf8("Più grande di un paese ÷ Urbe");
}

void TestClueDatabase::awkwardTextIsStoredExactly()
{
    QFETCH(QString, word);
    QFETCH(QString, clue);
    ClueDatabase db;
    QVERIFY(db.Database_Open(path(QStringLiteral("awkward-%1.db").arg(QTest::currentDataTag()))));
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

void TestClueDatabase::lookupIgnoresCaseAndLeavesArrayWhenNone()
{
    ClueDatabase db;
    QVERIFY(db.Database_Open(path("lookup.db")));
    QVERIFY(db.Database_Fill("CASA", "Abitazione", false));
    QCOMPARE(cluesOf(db, "casa"), QStringList{"Abitazione"});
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

void TestClueDatabase::transactionRollsBack()
{
    const QString p = path("transaction.db");
    makeDatabase(p, 50);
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

void TestClueDatabase::duplicatesRemoved()
{
    ClueDatabase db;
    QVERIFY(db.Database_Open(path("duplicates.db")));
    QVERIFY(db.addRecord("CASA", "Abitazione") > 0);
    QVERIFY(db.addRecord("CASA", "Abitazione") > 0);
    QVERIFY(db.addRecord("casa", "ABITAZIONE") > 0);
    QVERIFY(db.addRecord("CASA", "Dimora") > 0);
    QVERIFY(db.addRecord("TETTO", "Abitazione") > 0);
    QCOMPARE(db.removeDuplicates(), 2);
    QCOMPARE(db.RecordCount(), 3);
    QCOMPARE(db.removeDuplicates(), 0);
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
    const RepairReport again = db.Database_Repair();
    QVERIFY(again.ok && !again.rebuilt);
}

void TestClueDatabase::addPuzzleCluesToEmptyDatabase()
{
    ClueDatabase db;
    QVERIFY(db.Database_Open(path("empty.db")));
    AddCluesResult r = AddPuzzleClues(db, {});
    QVERIFY(r.ok);
    QCOMPARE(r.added, 0);
    QCOMPARE(r.total, 0);
    r = AddPuzzleClues(db, {CluePair{"CASA", "Abitazione"}, CluePair{"CASA", "Abitazione"}, CluePair{"RE", "Sovrano"}});
    QCOMPARE(r.offered, 3);
    QCOMPARE(r.added, 2);
    QCOMPARE(r.total, 2);
}

QTEST_GUILESS_MAIN(TestClueDatabase)
#include "tst_cluedatabase.moc"
