#include "cluedatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tessaro {

bool ClueDatabaseAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}

QString ClueDbError::text() const
{
    return QStringLiteral("Error nr° ") + QString::number(number) + QLatin1Char('\n') + description;
}

namespace {

// Error numbers of the checks made before SQLite reads the file; SQLite's
// own numbers are used where it has one.
constexpr int kNotADatabase = 26; // SQLITE_NOTADB
constexpr int kCorrupt = 11;      // SQLITE_CORRUPT
constexpr int kCantOpen = 14;     // SQLITE_CANTOPEN
constexpr int kMisuse = 21;       // SQLITE_MISUSE
constexpr int kForeignSchema = 3001;
constexpr int kNewerSchema = 3002;
constexpr int kNothingReadable = 3003;

std::atomic_int connectionCounter{0};

quint32 bigEndian32(const QByteArray &b, int at)
{
    return (quint32(uchar(b[at])) << 24) | (quint32(uchar(b[at + 1])) << 16) | (quint32(uchar(b[at + 2])) << 8) |
           quint32(uchar(b[at + 3]));
}

// A free name: base, else base followed by 1, 2, ...
QString freeName(const QString &base)
{
    QString name = base;
    for (int i = 1; QFileInfo::exists(name); ++i)
        name = base + QString::number(i);
    return name;
}

bool replaceFile(const QString &from, const QString &to, QString *error)
{
    // rename(2) puts the new file in place in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool validText(const QVariant &v, int size)
{
    if (v.isNull())
        return false;
    const QString s = v.toString();
    return !s.isEmpty() && s.size() <= size;
}

} // namespace

struct ClueDatabase::Statements
{
    explicit Statements(const QSqlDatabase &db)
        : findWord(db)
        , findClue(db)
        , lookup(db)
        , present(db)
        , insert(db)
        , change(db)
        , remove(db)
    {
        for (QSqlQuery *q : {&findWord, &findClue, &lookup, &present})
            q->setForwardOnly(true);
        findWord.prepare(QStringLiteral("SELECT rowid FROM Explanation WHERE Words = ? LIMIT 1"));
        findClue.prepare(QStringLiteral("SELECT 1 FROM Explanation WHERE Clues = ? LIMIT 1"));
        lookup.prepare(QStringLiteral("SELECT Clues FROM Explanation WHERE Words = ?"));
        present.prepare(QStringLiteral("SELECT 1 FROM Explanation WHERE Words = ? AND Clues = ? AND rowid <> ? LIMIT 1"));
        insert.prepare(QStringLiteral("INSERT INTO Explanation (Words, Clues) VALUES (?, ?)"));
        change.prepare(QStringLiteral("UPDATE Explanation SET Words = ?, Clues = ? WHERE rowid = ?"));
        remove.prepare(QStringLiteral("DELETE FROM Explanation WHERE rowid = ?"));
    }
    QSqlQuery findWord, findClue, lookup, present, insert, change, remove;
};

ClueDatabase::Statements &ClueDatabase::statements()
{
    if (!statements_)
        statements_ = std::make_unique<Statements>(QSqlDatabase::database(connection_, false));
    return *statements_;
}

QString clueOrderBy(const ClueOrder &order, bool reversed)
{
    const bool desc = order.descending != reversed;
    const QString dir = desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const QString first = order.first == 1 ? QStringLiteral("Clues") : QStringLiteral("Words");
    const QString second = order.first == 1 ? QStringLiteral("Words") : QStringLiteral("Clues");
    return first + dir + QStringLiteral(", ") + second + dir + QStringLiteral(", rowid") + dir;
}

ClueDatabase::ClueDatabase()
    : connection_(QStringLiteral("tessaro-clues-%1").arg(connectionCounter.fetch_add(1)))
{
}

ClueDatabase::~ClueDatabase()
{
    CloseDB();
    if (QSqlDatabase::contains(connection_))
        QSqlDatabase::removeDatabase(connection_);
}

bool ClueDatabase::fail(int number, const QString &description)
{
    error_.number = number;
    error_.description = description;
    return false;
}

bool ClueDatabase::failFrom(const QSqlQuery &q)
{
    const QSqlError e = q.lastError();
    bool ok = false;
    int n = e.nativeErrorCode().toInt(&ok);
    if (!ok || n == 0)
        n = 1;
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return fail(n, text);
}

bool ClueDatabase::checkHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(kCantOpen, QStringLiteral("unable to open database file: ") + f.errorString());
    const qint64 size = f.size();
    if (size == 0)
        return true; // an empty file: the tables are made in it
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArray("SQLite format 3", 16)))
        return fail(kNotADatabase, QStringLiteral("file is not a database"));
    int pageSize = (int(uchar(h[16])) << 8) | int(uchar(h[17]));
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return fail(kNotADatabase, QStringLiteral("file is not a database"));
    const quint32 changeCounter = bigEndian32(h, 24);
    const quint32 pageCount = bigEndian32(h, 28);
    const quint32 validFor = bigEndian32(h, 92);
    // The page count in the header holds when it was written with the
    // current change counter; a journal left by a crash is SQLite's to
    // replay, so the file is not judged then.
    const bool journal = QFileInfo::exists(path + QStringLiteral("-journal")) ||
                         QFileInfo::exists(path + QStringLiteral("-wal"));
    if (!journal && validFor == changeCounter && pageCount > 0 && size < qint64(pageCount) * pageSize)
        return fail(kCorrupt, QStringLiteral("database disk image is malformed: the file is shorter than its "
                                             "header says (%1 of %2 bytes); it may have been cut short")
                                  .arg(size)
                                  .arg(qint64(pageCount) * pageSize));
    return true;
}

bool ClueDatabase::openConnection(const QString &path, bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::contains(connection_) ? QSqlDatabase::database(connection_, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid())
        return fail(kCantOpen, QStringLiteral("the SQLite driver is not available"));
    db.setDatabaseName(path);
    QString opts = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout_);
    if (readOnly)
        opts += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(opts);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        bool ok = false;
        const int n = e.nativeErrorCode().toInt(&ok);
        return fail(ok && n ? n : kCantOpen, e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
    readOnly_ = readOnly;
    // Up to 256 MB of pages in memory: a bulk store into a large database
    // then writes each page once, at the commit. SQLite takes the memory
    // only as pages are read.
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA cache_size = -262144"));
    return true;
}

bool ClueDatabase::createSchema()
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    const char *statements[] = {
        "BEGIN",
        "CREATE TABLE IF NOT EXISTS Explanation ("
        " Words TEXT NOT NULL COLLATE NOCASE CHECK (length(Words) BETWEEN 1 AND 50),"
        " Clues TEXT NOT NULL COLLATE NOCASE CHECK (length(Clues) BETWEEN 1 AND 150))",
        // Each index carries the other field second, so both orders of the
        // database editor read straight from an index.
        "CREATE INDEX IF NOT EXISTS Clues ON Explanation (Clues, Words)",
        "CREATE INDEX IF NOT EXISTS Words ON Explanation (Words, Clues)",
        "CREATE TABLE IF NOT EXISTS Meta (Key TEXT PRIMARY KEY, Value TEXT NOT NULL)",
        "INSERT OR REPLACE INTO Meta (Key, Value) VALUES ('SchemaVersion', '1')",
        "COMMIT",
    };
    for (const char *s : statements) {
        if (!q.exec(QString::fromLatin1(s))) {
            failFrom(q);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

bool ClueDatabase::checkSchema()
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return failFrom(q);
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString().toLower();
    if (q.lastError().isValid())
        return failFrom(q);
    q.finish();
    if (tables.isEmpty()) {
        if (readOnly_)
            return fail(kForeignSchema, QStringLiteral("the file holds no table Explanation and cannot be written"));
        return createSchema();
    }
    if (!tables.contains(QStringLiteral("explanation")))
        return fail(kForeignSchema,
                    QStringLiteral("the file is a database of another kind: it has no table Explanation"));
    if (!q.exec(QStringLiteral("PRAGMA table_info(Explanation)")))
        return failFrom(q);
    QStringList columns;
    while (q.next())
        columns << q.value(1).toString().toLower();
    q.finish();
    if (!columns.contains(QStringLiteral("words")) || !columns.contains(QStringLiteral("clues")))
        return fail(kForeignSchema,
                    QStringLiteral("the table Explanation of this file has no fields Words and Clues"));
    if (tables.contains(QStringLiteral("meta"))) {
        if (!q.exec(QStringLiteral("SELECT Value FROM Meta WHERE Key = 'SchemaVersion'")))
            return failFrom(q);
        const int version = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        if (version > kSchemaVersion)
            return fail(kNewerSchema, QStringLiteral("the database was made by a newer version of the program "
                                                     "(schema %1; this one reads up to %2)")
                                          .arg(version)
                                          .arg(kSchemaVersion));
        if (version == kSchemaVersion)
            return true;
    }
    // A table of word and clue pairs without the meta table: upgrade it in
    // one transaction (indexes and version); read-only, it is read as it is.
    return readOnly_ || createSchema();
}

bool ClueDatabase::createAt(const QString &path)
{
    if (!openConnection(path, false))
        return false;
    if (!createSchema()) {
        const ClueDbError e = error_;
        QSqlDatabase::database(connection_, false).close();
        QFile::remove(path);
        error_ = e;
        return false;
    }
    return true;
}

bool ClueDatabase::Database_Open(const QString &path)
{
    if (opened_)
        return true;
    clearError();
    if (path.trimmed().isEmpty())
        return fail(kCantOpen, QStringLiteral("unable to open database file: no file named"));
    const QFileInfo fi(path);
    if (!fi.exists()) {
        if (!createAt(path))
            return false;
    } else {
        if (fi.isDir())
            return fail(kCantOpen, QStringLiteral("unable to open database file: it is a folder"));
        if (!checkHeader(path))
            return false;
        // A file marked read-only is not written, whoever runs the program.
        const bool readOnly = !fi.isWritable() || !(fi.permissions() & QFileDevice::WriteOwner) ||
                              !QFileInfo(fi.absolutePath()).isWritable();
        if (!openConnection(path, readOnly))
            return false;
        if (!checkSchema()) {
            QSqlDatabase::database(connection_, false).close();
            return false;
        }
    }
    opened_ = true;
    inTransaction_ = false;
    name_ = path;
    return true;
}

void ClueDatabase::CloseDB()
{
    statements_.reset();
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen()) {
            // A transaction still open ends without commit.
            if (inTransaction_)
                db.rollback();
            db.close();
        }
    }
    opened_ = false;
    inTransaction_ = false;
    readOnly_ = false;
}

bool ClueDatabase::Database_Check()
{
    return RecordCount() >= 0;
}

qint64 ClueDatabase::RecordCount()
{
    if (!opened_) {
        fail(kMisuse, QStringLiteral("no database is open"));
        return -1;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM Explanation")) || !q.next()) {
        failFrom(q);
        return -1;
    }
    return q.value(0).toLongLong();
}

bool ClueDatabase::Database_Fill(const QString &word, const QString &clue, bool update)
{
    if (!opened_ || word.isEmpty() || clue.isEmpty() || word.size() > kWordSize || clue.size() > kClueSize)
        return false;
    QSqlQuery &find = statements().findWord;
    find.bindValue(0, word);
    if (!find.exec())
        return failFrom(find);
    if (find.next()) {
        const qint64 id = find.value(0).toLongLong();
        find.finish();
        if (update)
            return changeRecord(id, word, clue);
        QSqlQuery &byClue = statements().findClue;
        byClue.bindValue(0, clue);
        if (!byClue.exec())
            return failFrom(byClue);
        const bool known = byClue.next();
        byClue.finish();
        if (known)
            return false;
    }
    find.finish();
    return addRecord(word, clue) >= 0;
}

bool ClueDatabase::Collette_Clue(const QString &word, QStringList &clues)
{
    if (!opened_)
        return fail(kMisuse, QStringLiteral("no database is open"));
    QSqlQuery &q = statements().lookup;
    q.bindValue(0, word);
    if (!q.exec())
        return failFrom(q);
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    const bool failed = q.lastError().isValid();
    if (failed)
        failFrom(q);
    q.finish();
    if (failed || found.isEmpty())
        return false;
    clues = found;
    return true;
}

bool ClueDatabase::BeginTrans()
{
    if (!opened_ || inTransaction_)
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) {
        const QSqlError e = db.lastError();
        return fail(e.nativeErrorCode().toInt() ? e.nativeErrorCode().toInt() : 1, e.text());
    }
    inTransaction_ = true;
    return true;
}

bool ClueDatabase::CommitTrans()
{
    if (!opened_ || !inTransaction_)
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        return fail(e.nativeErrorCode().toInt() ? e.nativeErrorCode().toInt() : 1, e.text());
    }
    inTransaction_ = false;
    return true;
}

bool ClueDatabase::Rollback()
{
    if (!opened_ || !inTransaction_)
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    const bool ok = db.rollback();
    inTransaction_ = false;
    if (!ok) {
        const QSqlError e = db.lastError();
        return fail(e.nativeErrorCode().toInt() ? e.nativeErrorCode().toInt() : 1, e.text());
    }
    return true;
}

bool ClueDatabase::isPresent(const QString &word, const QString &clue, qint64 exceptId)
{
    if (!opened_)
        return false;
    QSqlQuery &q = statements().present;
    q.bindValue(0, word);
    q.bindValue(1, clue);
    q.bindValue(2, exceptId);
    if (!q.exec())
        return failFrom(q);
    const bool found = q.next();
    q.finish();
    return found;
}

qint64 ClueDatabase::addRecord(const QString &word, const QString &clue)
{
    if (!opened_)
        return -1;
    QSqlQuery &q = statements().insert;
    q.bindValue(0, word);
    q.bindValue(1, clue);
    if (!q.exec()) {
        failFrom(q);
        return -1;
    }
    return q.lastInsertId().toLongLong();
}

bool ClueDatabase::changeRecord(qint64 id, const QString &word, const QString &clue)
{
    if (!opened_)
        return false;
    QSqlQuery &q = statements().change;
    q.bindValue(0, word);
    q.bindValue(1, clue);
    q.bindValue(2, id);
    if (!q.exec())
        return failFrom(q);
    return q.numRowsAffected() == 1;
}

bool ClueDatabase::deleteRecord(qint64 id)
{
    if (!opened_)
        return false;
    QSqlQuery &q = statements().remove;
    q.bindValue(0, id);
    if (!q.exec())
        return failFrom(q);
    return q.numRowsAffected() == 1;
}

qint64 ClueDatabase::removeDuplicates()
{
    if (!opened_)
        return -1;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("DELETE FROM Explanation WHERE rowid NOT IN "
                               "(SELECT min(rowid) FROM Explanation GROUP BY Words, Clues)"))) {
        failFrom(q);
        return -1;
    }
    return q.numRowsAffected();
}

bool ClueDatabase::forEachRecord(const ClueOrder &order, const QVector<qint64> &except,
                                 const std::function<bool(const ClueRecord &)> &fn)
{
    if (!opened_)
        return fail(kMisuse, QStringLiteral("no database is open"));
    QString sql = QStringLiteral("SELECT rowid, Words, Clues FROM Explanation");
    if (!except.isEmpty()) {
        QStringList marks(except.size(), QStringLiteral("?"));
        sql += QStringLiteral(" WHERE rowid NOT IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY ") + clueOrderBy(order);
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    for (qint64 id : except)
        q.addBindValue(id);
    if (!q.exec())
        return failFrom(q);
    while (q.next()) {
        if (!fn(ClueRecord{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()}))
            return true;
    }
    if (q.lastError().isValid())
        return failFrom(q);
    return true;
}

QString ClueDatabase::compactTempName(const QString &path)
{
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    const int dot = int(name.indexOf(QLatin1Char('.')));
    const QString stem = dot < 0 ? name + QLatin1Char('.') : name.left(dot + 1);
    return freeName(QDir(fi.absolutePath()).filePath(stem + QStringLiteral("~tmp")));
}

bool ClueDatabase::Database_Compact()
{
    if (!opened_)
        return fail(kMisuse, QStringLiteral("no database is open"));
    if (inTransaction_)
        return fail(kMisuse, QStringLiteral("a transaction is open"));
    const QString path = name_;
    const QString tmp = compactTempName(path);
    {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        q.addBindValue(tmp);
        if (!q.exec()) {
            failFrom(q);
            QFile::remove(tmp);
            return false;
        }
    }
    QFile::setPermissions(tmp, QFile::permissions(path));
    CloseDB();
    QString why;
    if (!replaceFile(tmp, path, &why)) {
        QFile::remove(tmp);
        Database_Open(path);
        return fail(kCantOpen, why);
    }
    return Database_Open(path);
}

RepairReport ClueDatabase::Database_Repair()
{
    RepairReport report;
    if (!opened_ || inTransaction_) {
        fail(kMisuse, opened_ ? QStringLiteral("a transaction is open") : QStringLiteral("no database is open"));
        return report;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
            q.value(0).toString() == QLatin1String("ok") && !q.next()) {
            q.finish();
            report.ok = true;
            report.recovered = RecordCount();
            report.expected = report.recovered;
            return report;
        }
    }

    // Every record that can be read: from the table in both directions (a
    // damaged page stops a scan), then from the two indexes, which hold
    // both fields of every record too.
    QMap<qint64, ClueRecord> rows;
    QString lastError;
    const QString select = QStringLiteral("SELECT rowid, Words, Clues FROM Explanation ");
    const QStringList scans = {
        select + QStringLiteral("NOT INDEXED ORDER BY rowid"),
        select + QStringLiteral("NOT INDEXED ORDER BY rowid DESC"),
        select + QStringLiteral("INDEXED BY Words ORDER BY Words, Clues, rowid"),
        select + QStringLiteral("INDEXED BY Words ORDER BY Words DESC, Clues DESC, rowid DESC"),
        select + QStringLiteral("INDEXED BY Clues ORDER BY Clues, Words, rowid"),
        select + QStringLiteral("INDEXED BY Clues ORDER BY Clues DESC, Words DESC, rowid DESC"),
    };
    for (const QString &sql : scans) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            lastError = q.lastError().databaseText();
            continue;
        }
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            if (rows.contains(id) || !validText(q.value(1), kWordSize) || !validText(q.value(2), kClueSize))
                continue;
            rows.insert(id, ClueRecord{id, q.value(1).toString(), q.value(2).toString()});
        }
        if (q.lastError().isValid())
            lastError = q.lastError().databaseText();
    }
    for (const QString &how : {QStringLiteral("NOT INDEXED"), QStringLiteral("INDEXED BY Words"),
                               QStringLiteral("INDEXED BY Clues")}) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT count(*) FROM Explanation ") + how) && q.next())
            report.expected = std::max(report.expected, q.value(0).toLongLong());
    }
    if (rows.isEmpty()) {
        fail(kNothingReadable, QStringLiteral("no record could be read") +
                                   (lastError.isEmpty() ? QString() : QStringLiteral(": ") + lastError));
        return report;
    }

    const QString path = name_;
    const QString tmp = compactTempName(path);
    {
        ClueDatabase fresh;
        if (!fresh.Database_Open(tmp) || !fresh.BeginTrans()) {
            error_ = fresh.lastError();
            fresh.CloseDB();
            QFile::remove(tmp);
            return report;
        }
        for (const ClueRecord &r : std::as_const(rows)) {
            if (fresh.addRecord(r.word, r.clue) < 0) {
                error_ = fresh.lastError();
                fresh.CloseDB();
                QFile::remove(tmp);
                return report;
            }
        }
        if (!fresh.CommitTrans()) {
            error_ = fresh.lastError();
            fresh.CloseDB();
            QFile::remove(tmp);
            return report;
        }
        fresh.CloseDB();
    }
    CloseDB();
    const QString damaged = freeName(path + QStringLiteral(".damaged"));
    QString why;
    if (!replaceFile(path, damaged, &why)) {
        QFile::remove(tmp);
        Database_Open(path);
        fail(kCantOpen, why);
        return report;
    }
    // A journal left beside the damaged file belongs to it, not to the new one.
    const QString journal = path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal))
        replaceFile(journal, damaged + QStringLiteral("-journal"), nullptr);
    if (!replaceFile(tmp, path, &why)) {
        replaceFile(damaged, path, nullptr);
        Database_Open(path);
        fail(kCantOpen, why);
        return report;
    }
    report.damagedCopy = damaged;
    report.rebuilt = true;
    report.recovered = rows.size();
    report.ok = Database_Open(path);
    return report;
}

} // namespace tessaro
