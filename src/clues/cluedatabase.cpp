/*
 * Stores word and clue pairs in an SQLite file through Qt SQL, and also serves a server connection
 * for some calls, covering opening, schema upgrades, edits, paged reading, compaction and repair.
 * Opening a file checks its header, opens a named connection, then creates, upgrades or accepts
 * the schema and fills in missing keys. Every operation afterwards passes through usable(), and
 * writes also through writable(); prepared statements are cached per connection in Statements and
 * built from the column names in force (id_, wordKey_, clueKey_). Failures are recorded in error_
 * through fail and failFrom, and callers read them after a false or -1 result. Compaction and
 * repair build a new file beside the old one, close the connection, rename the new file into place
 * and open it again.
 */
#include "cluedatabase.h"
#include "cluedatabase_p.h"
#include "clueserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tessaro {

// When the settings choose the server, availability depends only on the server driver; otherwise
// on Qt's SQLite driver.
bool ClueDatabaseAvailable()
{
    if (clueServerSettings().useServer)
        return ClueServerAvailable();
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}

// QPSQL is Qt's PostgreSQL driver; only its presence is checked, not whether a server answers.
bool ClueServerAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"));
}

// Composes to normalization form C, then upper-cases, so spellings that differ in case or in
// composed versus decomposed accents share one key. For example, "e" followed by a combining acute
// accent and the single character "é" both give "É".
QString ClueDatabase::foldKey(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C).toUpper();
}

QString ClueDbError::text() const
{
    // For example, number 26 with "file is not a database" gives "Error nr° 26", a newline, then
    // the description.
    return QStringLiteral("Error nr° ") + QString::number(number) + QLatin1Char('\n') + description;
}

namespace {

// Error numbers of the checks made before SQLite reads the file; SQLite's
// own numbers are used where it has one.
constexpr int kNotADatabase = 26; // SQLITE_NOTADB
constexpr int kCorrupt = 11;      // SQLITE_CORRUPT
constexpr int kCantOpen = 14;     // SQLITE_CANTOPEN
constexpr int kMisuse = 21;       // SQLITE_MISUSE
// These three conditions have no SQLite code, so they take the program's own numbers from
// ClueDbErrors.
constexpr int kForeignSchema = ClueDbErrors::ForeignSchema;
constexpr int kNewerSchema = ClueDbErrors::NewerSchema;
constexpr int kNothingReadable = ClueDbErrors::NothingReadable;

// Atomic, so objects built on different threads still each draw a distinct number for their
// connection name.
std::atomic_int connectionCounter{0};

// Reads four bytes from the given offset as one unsigned big-endian value; the caller must supply
// at least four bytes there. For example, bytes 00 00 10 00 give 4096.
quint32 bigEndian32(const QByteArray &b, int at)
{
    return (quint32(uchar(b[at])) << 24) | (quint32(uchar(b[at + 1])) << 16) | (quint32(uchar(b[at + 2])) << 8) |
           quint32(uchar(b[at + 3]));
}

// A free name: base, else base followed by 1, 2, ...
QString freeName(const QString &base)
{
    // For example, if "clues.db.damaged" exists, "clues.db.damaged1" is tried next, then
    // "clues.db.damaged2", until a name that no file uses.
    QString name = base;
    for (int i = 1; QFileInfo::exists(name); ++i)
        name = base + QString::number(i);
    return name;
}

// The caller may pass a null error when it does not need the reason; otherwise the text for errno
// is stored there on failure.
bool replaceFile(const QString &from, const QString &to, QString *error)
{
    // rename(2) puts the new file in place in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Used by repair to drop values a damaged page returns: an SQL NULL, an empty text or a text
// longer than the limit all count as invalid.
bool validText(const QVariant &v, int size)
{
    if (v.isNull())
        return false;
    const QString s = v.toString();
    return !s.isEmpty() && s.size() <= size;
}

// Builds the placeholder list for an IN clause: 3 gives "?,?,?", and 0 gives an empty string, so
// callers add the clause only for a non-empty list.
QString marks(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

} // namespace

// Checked before any SQL, so the table's length CHECK constraints are never what rejects a pair.
// QString::size counts UTF-16 units, which is never fewer than SQLite's character count, so a text
// that passes here also fits the table.
bool validPair(const QString &word, const QString &clue)
{
    // SQLite reads a leading byte-order mark of a text as no text at all.
    auto empty = [](const QString &t) {
        // A text that is only a byte-order mark counts as empty, like a text of no characters.
        return t.isEmpty() || (t.startsWith(QChar(QChar::ByteOrderMark)) && t.size() == 1);
    };
    return !empty(word) && !empty(clue) && word.size() <= ClueDatabase::kWordSize &&
           clue.size() <= ClueDatabase::kClueSize;
}

// Holds the prepared statements of one connection and one table layout. The markers $ID, $WK and
// $CK are replaced by the column names in force: rowid, WordKey and ClueKey normally, or Words and
// Clues for an older file opened read-only. The object is dropped whenever the layout or the
// connection changes and is rebuilt on next use.
struct ClueDatabase::Statements
{
    Statements(const QSqlDatabase &db, const QString &id, const QString &wk, const QString &ck)
        : findWord(db)
        , fill(db)
        , lookup(db)
        , present(db)
        , insert(db)
        , change(db)
        , remove(db)
    {
        // Only the statements whose rows are read once from start to end are forward-only; change
        // and remove return no rows.
        for (QSqlQuery *q : {&findWord, &lookup, &present, &insert})
            q->setForwardOnly(true);
        // Replaces each marker in the SQL with the column name captured for this connection.
        auto text = [&](const char *sql) {
            return QString::fromLatin1(sql).replace(QLatin1String("$ID"), id).replace(QLatin1String("$WK"), wk).replace(
                QLatin1String("$CK"), ck);
        };
        // Gives the lowest id with this word key; this is the record that Database_Fill updates
        // when asked to.
        findWord.prepare(text("SELECT $ID FROM Explanation WHERE $WK = ? ORDER BY $ID LIMIT 1"));
        // The store rule in one statement, so a check and its insert cannot
        // be split by another writer: a new word is added; a known word
        // only with a clue that stands under no word; a pair already
        // stored is never added twice (the unique index on the keys).
        fill.prepare(text("INSERT INTO Explanation (Words, Clues, WordKey, ClueKey) SELECT ?, ?, ?, ? "
                          "WHERE NOT EXISTS (SELECT 1 FROM Explanation WHERE $WK = ?) "
                          "OR NOT EXISTS (SELECT 1 FROM Explanation WHERE $CK = ?) ON CONFLICT DO NOTHING"));
        // Sorting by clue key and then by id gives the same order of clues on every call.
        lookup.prepare(text("SELECT Clues FROM Explanation WHERE $WK = ? ORDER BY $CK, $ID"));
        // The id left out lets an edit test whether its new pair clashes with some other record
        // without matching the record being edited.
        present.prepare(text("SELECT 1 FROM Explanation WHERE $WK = ? AND $CK = ? AND $ID <> ? LIMIT 1"));
        // RETURNING yields the new id; when the pair is already stored, ON CONFLICT yields no row,
        // and addRecord reports that as a duplicate.
        insert.prepare(text("INSERT INTO Explanation (Words, Clues, WordKey, ClueKey) VALUES (?, ?, ?, ?) "
                            "ON CONFLICT DO NOTHING RETURNING $ID"));
        change.prepare(text("UPDATE Explanation SET Words = ?, Clues = ?, WordKey = ?, ClueKey = ? WHERE $ID = ?"));
        remove.prepare(text("DELETE FROM Explanation WHERE $ID = ?"));
    }
    QSqlQuery findWord, fill, lookup, present, insert, change, remove;
};

// Built lazily on the current connection, so the connection must exist and the column names must
// be set before the first call.
ClueDatabase::Statements &ClueDatabase::statements()
{
    if (!statements_)
        statements_ = std::make_unique<Statements>(QSqlDatabase::database(connection_, false), id_, wordKey_, clueKey_);
    return *statements_;
}

// The sort direction is descending exactly when order.descending and reversed differ. For example,
// first 0, descending and reversed gives "WordKey ASC, ClueKey ASC, rowid ASC". The id comes last
// so that no two records tie, and the row-value comparisons in readRecords and countBefore rely on
// that.
QString ClueDatabase::orderBy(const ClueOrder &order, bool reversed) const
{
    const bool desc = order.descending != reversed;
    const QString dir = desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const QString first = order.first == 1 ? clueKey_ : wordKey_;
    const QString second = order.first == 1 ? wordKey_ : clueKey_;
    return first + dir + QStringLiteral(", ") + second + dir + QStringLiteral(", ") + id_ + dir;
}

// Each object gets its own connection name, for example "tessaro-clues-0" and then
// "tessaro-clues-1", so two databases never share a Qt connection.
ClueDatabase::ClueDatabase()
    : connection_(QStringLiteral("tessaro-clues-%1").arg(connectionCounter.fetch_add(1)))
{
}

// CloseDB drops the cached statements first, so no prepared query still refers to the connection
// when it is removed.
ClueDatabase::~ClueDatabase()
{
    CloseDB();
    if (QSqlDatabase::contains(connection_))
        QSqlDatabase::removeDatabase(connection_);
}

// Always returns false, so callers can record an error and return in one statement.
bool ClueDatabase::fail(int number, const QString &description)
{
    error_.number = number;
    error_.description = description;
    return false;
}

// For SQLite, the native error code becomes the number; a code that is missing, unparsable or zero
// becomes 1, so a recorded error never has number 0. The driver's text is preferred over Qt's
// wording.
bool ClueDatabase::failFrom(const QSqlQuery &q)
{
    const QSqlError e = q.lastError();
    if (server_)
        return failFromDriver(e, false);
    bool ok = false;
    int n = e.nativeErrorCode().toInt(&ok);
    if (!ok || n == 0)
        n = 1;
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return fail(n, text);
}

// Checks the SQLite header before SQLite reads the file, so a foreign or cut-short file is refused
// with a clear message and is never opened.
bool ClueDatabase::checkHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(kCantOpen, QStringLiteral("unable to open database file: ") + f.errorString());
    const qint64 size = f.size();
    // A zero-length file passes and is then treated as a new database, since checkSchema finds no
    // tables in it.
    if (size == 0)
        return true; // an empty file: the tables are made in it
    // The magic string is compared over 16 bytes, its trailing zero byte included.
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArray("SQLite format 3", 16)))
        return fail(kNotADatabase, QStringLiteral("file is not a database"));
    // The page size is stored in two bytes, and the value 1 stands for 65536. For example, bytes
    // 0x10 0x00 give 4096.
    int pageSize = (int(uchar(h[16])) << 8) | int(uchar(h[17]));
    if (pageSize == 1)
        pageSize = 65536;
    // A power of two has exactly one bit set, so pageSize & (pageSize - 1) is zero only for powers
    // of two. For example, 4096 & 4095 is 0, while 3000 & 2999 is not.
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
    // For example, 10 pages of 4096 bytes call for 40960 bytes, so a 32768-byte file is refused as
    // corrupt. The test runs only when the header's page count is current and no journal is
    // present.
    if (!journal && validFor == changeCounter && pageCount > 0 && size < qint64(pageCount) * pageSize)
        return fail(kCorrupt, QStringLiteral("database disk image is malformed: the file is shorter than its "
                                             "header says (%1 of %2 bytes); it may have been cut short")
                                  .arg(size)
                                  .arg(qint64(pageCount) * pageSize));
    return true;
}

// Reuses the named connection when it already uses the SQLite driver. A connection of another
// driver, such as one left over from a server, is removed first so the name can be added again for
// SQLite.
bool ClueDatabase::openConnection(const QString &path, bool readOnly)
{
    if (QSqlDatabase::contains(connection_) &&
        QSqlDatabase::database(connection_, false).driverName() != QLatin1String("QSQLITE"))
        QSqlDatabase::removeDatabase(connection_);
    QSqlDatabase db = QSqlDatabase::contains(connection_) ? QSqlDatabase::database(connection_, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid())
        return fail(kCantOpen, QStringLiteral("the SQLite driver is not available"));
    db.setDatabaseName(path);
    // The busy timeout, in milliseconds, makes SQLite wait for another process's lock instead of
    // failing at once.
    QString opts = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout_);
    if (readOnly)
        opts += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(opts);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        bool ok = false;
        const int n = e.nativeErrorCode().toInt(&ok);
        // SQLite's own code is kept when the driver gives one; otherwise the error becomes
        // kCantOpen.
        return fail(ok && n ? n : kCantOpen, e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
    // Recorded only after a successful open; writable() and checkSchema decide by this flag.
    readOnly_ = readOnly;
    // Up to 256 MB of pages in memory: a bulk store into a large database
    // then writes each page once, at the commit. SQLite takes the memory
    // only as pages are read.
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA cache_size = -262144"));
    return true;
}

namespace {
// The table of pairs. The keys may be missing: a record added by another
// tool with Words and Clues only gets them from the program, which fills
// them in on opening and before each operation (fillMissingKeys).
const char *const kExplanationTable = "CREATE TABLE IF NOT EXISTS Explanation ("
                                       " Words TEXT NOT NULL COLLATE NOCASE CHECK (length(Words) BETWEEN 1 AND 50),"
                                       " Clues TEXT NOT NULL COLLATE NOCASE CHECK (length(Clues) BETWEEN 1 AND 150),"
                                       " WordKey TEXT, ClueKey TEXT)";
} // namespace

// Creates every table, index and the version row inside one IMMEDIATE transaction, so a failure
// leaves no partial schema behind. A new file therefore starts directly at kSchemaVersion, with
// the archive tables included.
bool ClueDatabase::createSchema()
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    QStringList statements{
        QStringLiteral("BEGIN IMMEDIATE"),
        QString::fromLatin1(kExplanationTable),
        // Each index carries the other key second, so both orders of the
        // database editor read straight from an index; a pair is stored once.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Clues ON Explanation (ClueKey, WordKey)"),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Words ON Explanation (WordKey, ClueKey)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Meta (Key TEXT PRIMARY KEY, Value TEXT NOT NULL)"),
    };
    statements << archiveSchemaStatements(false);
    statements << QStringLiteral("INSERT OR REPLACE INTO Meta (Key, Value) VALUES ('SchemaVersion', '%1')")
                      .arg(kSchemaVersion)
               << QStringLiteral("COMMIT");
    for (const QString &s : std::as_const(statements)) {
        if (!q.exec(s)) {
            // The error is taken from the failed statement before ROLLBACK runs, so the report
            // names the statement that failed rather than the rollback.
            failFrom(q);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

// A file of the first schema (pairs compared by SQLite's NOCASE, which
// folds ASCII letters only) gets the keys, in one transaction: the keys
// are filled by the program, pairs that are now equal keep their first
// record, the indexes move to the keys and the version becomes 2.
bool ClueDatabase::upgradeSchema()
{
    // Runs entirely in one IMMEDIATE transaction, so a failure at any step leaves the file in its
    // earlier schema.
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    // Records the failed query's error, finishes that query so it no longer holds the table, rolls
    // back and returns false.
    auto abort = [&](QSqlQuery &failed) {
        failFrom(failed);
        failed.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    // IMMEDIATE takes the write lock at once, so no other writer can change rows between reading
    // them and writing their keys.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failFrom(q);
    if (!q.exec(QStringLiteral("PRAGMA table_info(Explanation)")))
        return abort(q);
    QStringList columns;
    while (q.next())
        columns << q.value(1).toString().toLower();
    q.finish();
    for (const char *column : {"WordKey", "ClueKey"}) {
        if (columns.contains(QString::fromLatin1(column).toLower()))
            continue;
        // SQLite accepts an added NOT NULL column only with a non-null default, hence the empty
        // string. relaxKeyColumns later makes these columns nullable and turns '' into NULL.
        if (!q.exec(QStringLiteral("ALTER TABLE Explanation ADD COLUMN %1 TEXT NOT NULL DEFAULT ''")
                        .arg(QString::fromLatin1(column))))
            return abort(q);
    }
    {
        QSqlQuery read(db);
        read.setForwardOnly(true);
        QSqlQuery write(db);
        write.prepare(QStringLiteral("UPDATE Explanation SET WordKey = ?, ClueKey = ? WHERE rowid = ?"));
        if (!read.exec(QStringLiteral("SELECT rowid, Words, Clues FROM Explanation")))
            return abort(read);
        // Read everything first: a statement may not read a table it is updating.
        QVector<ClueRecord> rows;
        while (read.next())
            rows << ClueRecord{read.value(0).toLongLong(), read.value(1).toString(), read.value(2).toString()};
        if (read.lastError().isValid())
            return abort(read);
        read.finish();
        // Keys are computed in C++ by foldKey, since SQLite's own upper() and NOCASE fold only
        // ASCII letters.
        for (const ClueRecord &r : std::as_const(rows)) {
            write.bindValue(0, foldKey(r.word));
            write.bindValue(1, foldKey(r.clue));
            write.bindValue(2, r.id);
            if (!write.exec())
                return abort(write);
        }
    }
    // Pairs that become equal under the new keys keep only their lowest rowid. This must run
    // before the unique index is built, which would fail on them. For example, "été" and "ÉTÉ"
    // both fold to "ÉTÉ".
    QStringList statements{
        QStringLiteral("DELETE FROM Explanation WHERE rowid NOT IN "
                       "(SELECT min(rowid) FROM Explanation GROUP BY WordKey, ClueKey)"),
        QStringLiteral("DROP INDEX IF EXISTS Words"),
        QStringLiteral("DROP INDEX IF EXISTS Clues"),
        QStringLiteral("CREATE INDEX Clues ON Explanation (ClueKey, WordKey)"),
        QStringLiteral("CREATE UNIQUE INDEX Words ON Explanation (WordKey, ClueKey)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Meta (Key TEXT PRIMARY KEY, Value TEXT NOT NULL)"),
    };
    statements << archiveSchemaStatements(false);
    statements << QStringLiteral("INSERT OR REPLACE INTO Meta (Key, Value) VALUES ('SchemaVersion', '%1')")
                      .arg(kSchemaVersion)
               << QStringLiteral("COMMIT");
    for (const QString &sql : std::as_const(statements)) {
        if (!q.exec(sql))
            return abort(q);
    }
    return true;
}

// A file of schema 2 gets the puzzles and their uses, in one transaction;
// the pairs stay as they are.
bool ClueDatabase::addArchiveTables()
{
    // Like createSchema, adds the archive tables and the version row as one transaction and rolls
    // back on the first failure.
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    QStringList statements{QStringLiteral("BEGIN IMMEDIATE")};
    statements << archiveSchemaStatements(false);
    statements << QStringLiteral("INSERT OR REPLACE INTO Meta (Key, Value) VALUES ('SchemaVersion', '%1')")
                      .arg(kSchemaVersion)
               << QStringLiteral("COMMIT");
    for (const QString &sql : std::as_const(statements)) {
        if (!q.exec(sql)) {
            failFrom(q);
            q.finish();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

// version_ is below kArchiveVersion only after checkSchema accepted an older file opened
// read-only; writable files are always brought up to date on opening.
bool ClueDatabase::hasArchive()
{
    if (version_ >= kArchiveVersion)
        return true;
    return fail(kMisuse, QStringLiteral("the clue database is of an older version (schema %1) and is open "
                                        "read-only: it keeps no puzzles and no uses. Opened once with write "
                                        "access, it is brought up to date.")
                             .arg(version_));
}

// Decides how an opened file is used: an empty one is created, a foreign one refused, a newer one
// refused, an older one upgraded or, when read-only, read as it is. A writable file of any
// accepted version then has nullable keys that are all filled.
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
    // The current version is assumed; only the read-only branch for older files lowers it.
    version_ = kSchemaVersion;
    // No tables means a new SQLite database, such as an empty file. It gets the schema only when
    // it can be written.
    if (tables.isEmpty()) {
        if (readOnly_)
            return fail(kForeignSchema, QStringLiteral("the file holds no table Explanation and cannot be written"));
        return createSchema();
    }
    // Table names were lower-cased when read, so the comparison ignores case.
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
    int version = 0;
    if (tables.contains(QStringLiteral("meta"))) {
        if (!q.exec(QStringLiteral("SELECT Value FROM Meta WHERE Key = 'SchemaVersion'")))
            return failFrom(q);
        // A Meta table with no SchemaVersion row counts as version 0.
        version = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        // A newer schema is refused even read-only, since its layout cannot be assumed.
        if (version > kSchemaVersion)
            return fail(kNewerSchema, QStringLiteral("the database was made by a newer version of the program "
                                                     "(schema %1; this one reads up to %2)")
                                          .arg(version)
                                          .arg(kSchemaVersion));
    }
    const bool keyed = columns.contains(QStringLiteral("wordkey")) && columns.contains(QStringLiteral("cluekey"));
    // A current file needs nothing more when read-only. When writable, its keys are made nullable
    // if needed and missing keys are filled in.
    if (version == kSchemaVersion && keyed)
        return readOnly_ || (relaxKeyColumns() && fillMissingKeys());
    // An older file: upgraded in one transaction; read-only, it is read as
    // it is, compared by its own fields.
    if (readOnly_) {
        // A keyed file keeps its own version, at least 1. An unkeyed one counts as schema 1 and
        // uses Words and Clues in place of the keys; with foldKeys_ off, fillMissingKeys does
        // nothing and findFirstRecord compares with NOCASE.
        version_ = keyed ? std::max(version, 1) : 1;
        if (!keyed) {
            wordKey_ = QStringLiteral("Words");
            clueKey_ = QStringLiteral("Clues");
            foldKeys_ = false;
        }
        return true;
    }
    // Schema 2 already has keys, so only the archive tables are added.
    if (version == 2 && keyed)
        return addArchiveTables() && relaxKeyColumns() && fillMissingKeys();
    // Any other writable file, whether of version 0 or 1 or without key columns, goes through the
    // full upgrade.
    return upgradeSchema() && relaxKeyColumns() && fillMissingKeys();
}

// A file whose keys must be given (made by an earlier version, or upgraded
// from the first schema) gets the table of keys that may be missing, in
// one transaction; the row ids and every record stay as they are.
bool ClueDatabase::relaxKeyColumns()
{
    // Fields 3 and 4 of table_info are the NOT NULL flag and the default value. A key column with
    // either one, as upgradeSchema's ADD COLUMN leaves it, makes the table strict.
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(Explanation)")))
        return failFrom(q);
    bool strict = false;
    while (q.next()) {
        const QString column = q.value(1).toString().toLower();
        if ((column == QLatin1String("wordkey") || column == QLatin1String("cluekey")) &&
            (q.value(3).toInt() != 0 || !q.value(4).isNull()))
            strict = true;
    }
    q.finish();
    if (!strict)
        return true;
    // The new table takes the same definition as a freshly created file, with only its name
    // changed: "CREATE TABLE IF NOT EXISTS Explanation (" becomes "CREATE TABLE ExplanationNew (".
    const QString table = QString::fromLatin1(kExplanationTable)
                              .replace(QLatin1String("IF NOT EXISTS Explanation"), QLatin1String("ExplanationNew"));
    const QStringList statements{
        QStringLiteral("BEGIN IMMEDIATE"),
        table,
        QStringLiteral("INSERT INTO ExplanationNew (rowid, Words, Clues, WordKey, ClueKey) "
                       "SELECT rowid, Words, Clues, NULLIF(WordKey, ''), NULLIF(ClueKey, '') FROM Explanation"),
        QStringLiteral("DROP TABLE Explanation"),
        QStringLiteral("ALTER TABLE ExplanationNew RENAME TO Explanation"),
        QStringLiteral("CREATE INDEX Clues ON Explanation (ClueKey, WordKey)"),
        QStringLiteral("CREATE UNIQUE INDEX Words ON Explanation (WordKey, ClueKey)"),
        QStringLiteral("COMMIT"),
    };
    for (const QString &sql : statements) {
        if (!q.exec(sql)) {
            failFrom(q);
            q.finish();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    // The cached statements were prepared against the dropped table, so they are rebuilt on next
    // use.
    statements_.reset();
    return true;
}

// Records added by other tools with their words and clues only: the keys
// are filled in; a pair that was stored already keeps its first record.
bool ClueDatabase::fillMissingKeys()
{
    // Nothing to do for a read-only file, a server, or a file compared by its own fields.
    if (readOnly_ || server_ || !foldKeys_)
        return true;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery read(db);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT rowid, Words, Clues FROM Explanation "
                                  "WHERE WordKey IS NULL OR ClueKey IS NULL")))
        return failFrom(read);
    QVector<ClueRecord> rows;
    while (read.next())
        rows << ClueRecord{read.value(0).toLongLong(), read.value(1).toString(), read.value(2).toString()};
    read.finish();
    // When no key is missing, no transaction is started, so this check before each operation stays
    // cheap.
    if (rows.isEmpty())
        return true;
    // Inside a caller's transaction the writes join it, and on failure the rollback is left to the
    // caller; otherwise this call opens and closes its own.
    const bool own = !inTransaction_;
    QSqlQuery q(db);
    if (own && !q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failFrom(q);
    QSqlQuery write(db), drop(db);
    // If the computed keys clash with a stored pair under the unique index, UPDATE OR IGNORE
    // leaves that row with NULL keys, and drop then deletes it. For example, row 7 "été"/"x"
    // beside an already keyed row 3 "ÉTÉ"/"X" is deleted. After a successful update, drop's
    // condition is false and nothing is deleted.
    write.prepare(QStringLiteral("UPDATE OR IGNORE Explanation SET WordKey = ?, ClueKey = ? WHERE rowid = ?"));
    drop.prepare(QStringLiteral("DELETE FROM Explanation WHERE rowid = ? AND (WordKey IS NULL OR ClueKey IS NULL)"));
    for (const ClueRecord &r : std::as_const(rows)) {
        write.bindValue(0, foldKey(r.word));
        write.bindValue(1, foldKey(r.clue));
        write.bindValue(2, r.id);
        drop.bindValue(0, r.id);
        // UPDATE OR IGNORE leaves a pair that is stored already as it was:
        // that record goes.
        if (!write.exec() || !drop.exec()) {
            // The error is taken from whichever of the two statements failed.
            failFrom(write.lastError().isValid() ? write : drop);
            if (own)
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    if (own && !q.exec(QStringLiteral("COMMIT")))
        return failFrom(q);
    return true;
}

// Creates the schema in a new file. On failure the half-made file is closed and deleted, and the
// error recorded by createSchema is restored afterwards.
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

// An object already open returns true without opening the path given. Before each open, the column
// names, key folding and version go back to their defaults, since an earlier read-only older file
// may have changed them.
bool ClueDatabase::Database_Open(const QString &path)
{
    if (opened_)
        return true;
    clearError();
    server_ = false;
    lost_ = false;
    serverAddress_.reset();
    id_ = QStringLiteral("rowid");
    wordKey_ = QStringLiteral("WordKey");
    clueKey_ = QStringLiteral("ClueKey");
    foldKeys_ = true;
    version_ = kSchemaVersion;
    if (path.trimmed().isEmpty())
        return fail(kCantOpen, QStringLiteral("unable to open database file: no file named"));
    const QFileInfo fi(path);
    // A path that does not exist is created as a new database.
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
        // On a schema failure the connection is closed and opened_ stays false, so the object can
        // open again.
        if (!checkSchema()) {
            QSqlDatabase::database(connection_, false).close();
            return false;
        }
    }
    // The open state and the name are set only after every check has passed.
    opened_ = true;
    inTransaction_ = false;
    name_ = path;
    return true;
}

bool ClueDatabase::Database_Open(const ClueLocation &location)
{
    // Dispatches on the location: a server address or a file path.
    return location.server ? Database_Open(location.address) : Database_Open(location.path);
}

// Drops the cached statements before closing. A transaction still open is rolled back, unless the
// server connection was lost and the transaction went with it. name_ and the column layout stay as
// they were.
void ClueDatabase::CloseDB()
{
    statements_.reset();
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen()) {
            // A transaction still open ends without commit.
            if (inTransaction_ && !lost_)
                db.rollback();
            db.close();
        }
    }
    opened_ = false;
    inTransaction_ = false;
    readOnly_ = false;
    lost_ = false;
}

// A file opened read-only is refused every write with SQLite's own number,
// before a statement of the newer schema meets an older file.
bool ClueDatabase::writable()
{
    // 8 is SQLite's code for a write to a read-only database.
    return !readOnly_ || fail(8, QStringLiteral("attempt to write a readonly database"));
}

// Before each operation: an open database whose server connection was lost
// is connected again (a transaction that was open then is gone).
bool ClueDatabase::usable()
{
    if (!opened_)
        return fail(kMisuse, QStringLiteral("no database is open"));
    // With no lost connection, an SQLite file gets the keys of any records another tool added
    // since the last call; a server needs nothing.
    if (!lost_)
        return server_ || fillMissingKeys();
    // The cached statements belong to the lost connection, so they are dropped before
    // reconnecting.
    statements_.reset();
    if (!openServerConnection())
        return false;
    lost_ = false;
    return true;
}

bool ClueDatabase::Database_Check()
{
    // The database counts as sound when its records can be counted.
    return RecordCount() >= 0;
}

// Returns -1 on failure, with the error recorded.
qint64 ClueDatabase::RecordCount()
{
    if (!usable())
        return -1;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM Explanation")) || !q.next()) {
        failFrom(q);
        return -1;
    }
    return q.value(0).toLongLong();
}

qint64 ClueDatabase::storageSize()
{
    // For a file this is the size of the main file only, read without a query. For a server it is
    // the size that pg_total_relation_size reports for the three tables, indexes included.
    if (!server_)
        return name_.isEmpty() ? -1 : QFileInfo(name_).size();
    if (!usable())
        return -1;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT pg_total_relation_size('explanation') + pg_total_relation_size('puzzles') + "
                               "pg_total_relation_size('uses')")) ||
        !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// An invalid pair or a closed database returns false without recording an error. With update, the
// lowest-id record of this word gets the new pair, or the pair is added when the word is new.
// Without update, the fill statement applies the store rule, and true means a record was added.
bool ClueDatabase::Database_Fill(const QString &word, const QString &clue, bool update)
{
    if (!opened_ || !validPair(word, clue))
        return false;
    if (!usable() || !writable())
        return false;
    if (update) {
        QSqlQuery &find = statements().findWord;
        find.bindValue(0, key(word));
        if (!find.exec())
            return failFrom(find);
        if (find.next()) {
            const qint64 id = find.value(0).toLongLong();
            find.finish();
            return changeRecord(id, word, clue);
        }
        find.finish();
        return addRecord(word, clue) >= 0;
    }
    QSqlQuery &q = statements().fill;
    const QString wk = key(word);
    const QString ck = key(clue);
    q.bindValue(0, word);
    q.bindValue(1, clue);
    q.bindValue(2, wk);
    q.bindValue(3, ck);
    // Both keys are bound twice because the rule's two NOT EXISTS tests repeat them. For example,
    // with ("CAT", "Pet") stored: ("dog", "Pet") is added because the word is new; ("cat",
    // "Feline") is added only if no record has clue key FELINE; ("cat", "pet") is not added.
    q.bindValue(4, wk);
    q.bindValue(5, ck);
    if (!q.exec())
        return failFrom(q);
    // One affected row means the pair was added; zero means the rule or the unique index held it
    // back.
    const bool added = q.numRowsAffected() == 1;
    q.finish();
    return added;
}

// clues is left untouched unless at least one clue is found. False stands both for no clue and for
// an error, and only the error is recorded.
bool ClueDatabase::Collette_Clue(const QString &word, QStringList &clues)
{
    if (!usable())
        return false;
    QSqlQuery &q = statements().lookup;
    q.bindValue(0, key(word));
    if (!q.exec())
        return failFrom(q);
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    // An error met while stepping through the rows is caught here, since exec succeeded.
    const bool failed = q.lastError().isValid();
    if (failed)
        failFrom(q);
    q.finish();
    if (failed || found.isEmpty())
        return false;
    clues = found;
    return true;
}

// A write transaction on a writable file uses BEGIN IMMEDIATE, taking the write lock at once so
// later writes in it do not meet a lock held by another writer. A read transaction, a read-only
// file or a server uses the driver's plain transaction.
bool ClueDatabase::BeginTrans(bool write)
{
    if (!opened_ || inTransaction_ || !usable())
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (write && !server_ && !readOnly_) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return failFrom(q);
    } else if (!db.transaction()) {
        return failFromDriver(db.lastError(), false);
    }
    inTransaction_ = true;
    return true;
}

bool ClueDatabase::CommitTrans()
{
    if (!opened_ || !inTransaction_)
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // On SQLite a refused commit leaves the transaction open and inTransaction_ set, so the caller
    // can still roll back.
    if (!db.commit()) {
        failFromDriver(db.lastError(), false);
        // A server that refused the commit has ended the transaction.
        if (server_)
            inTransaction_ = false;
        return false;
    }
    inTransaction_ = false;
    return true;
}

bool ClueDatabase::Rollback()
{
    if (!opened_ || !inTransaction_)
        return false;
    // The flag is cleared first, so the object leaves the transaction state even if the rollback
    // fails.
    inTransaction_ = false;
    if (lost_)
        return true; // the server dropped it with the connection
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.rollback())
        return failFromDriver(db.lastError(), false);
    return true;
}

// False stands both for no match and for an error; only the error is recorded. Editing record 12
// passes 12 as exceptId, so the record's own pair does not count as a clash.
bool ClueDatabase::isPresent(const QString &word, const QString &clue, qint64 exceptId)
{
    if (!opened_ || !usable())
        return false;
    QSqlQuery &q = statements().present;
    q.bindValue(0, key(word));
    q.bindValue(1, key(clue));
    q.bindValue(2, exceptId);
    if (!q.exec())
        return failFrom(q);
    const bool found = q.next();
    q.finish();
    return found;
}

// Returns the new id, or -1 with an error recorded; a stored pair gives ClueDbErrors::Duplicate.
// usable() runs before validation, so missing keys are filled before the pair is compared.
qint64 ClueDatabase::addRecord(const QString &word, const QString &clue)
{
    if (!opened_ || !usable())
        return -1;
    if (!validPair(word, clue)) {
        fail(kMisuse, QStringLiteral("a word needs 1 to 50 characters and a clue 1 to 150"));
        return -1;
    }
    if (!writable())
        return -1;
    QSqlQuery &q = statements().insert;
    q.bindValue(0, word);
    q.bindValue(1, clue);
    q.bindValue(2, key(word));
    q.bindValue(3, key(clue));
    if (!q.exec()) {
        failFrom(q);
        return -1;
    }
    // RETURNING gives no row either when ON CONFLICT skipped the insert or when stepping failed;
    // the error state tells the two apart.
    if (!q.next()) {
        const bool failed = q.lastError().isValid();
        if (failed)
            failFrom(q);
        q.finish();
        if (!failed)
            fail(ClueDbErrors::Duplicate, QStringLiteral("the pair is already in the database"));
        return -1;
    }
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    return id;
}

// Adds many pairs in multi-row statements of up to 256 rows. Invalid pairs are skipped, and so are
// pairs repeated within one statement; pairs already stored are left out by ON CONFLICT. Returns
// the number of rows added, or -1 on failure, with earlier batches already written unless the
// caller holds a transaction.
qint64 ClueDatabase::addRecords(const QVector<ClueRecord> &records)
{
    if (!opened_ || !usable())
        return -1;
    constexpr int kBatch = 256;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    qint64 added = 0;
    QVector<const ClueRecord *> batch;
    auto flush = [&]() -> bool {
        if (batch.isEmpty())
            return true;
        QString sql = QStringLiteral("INSERT INTO Explanation (Words, Clues, WordKey, ClueKey) VALUES ");
        for (qsizetype i = 0; i < batch.size(); ++i)
            sql += i ? QStringLiteral(",(?,?,?,?)") : QStringLiteral("(?,?,?,?)");
        sql += QStringLiteral(" ON CONFLICT DO NOTHING");
        QSqlQuery q(db);
        q.prepare(sql);
        for (const ClueRecord *r : std::as_const(batch)) {
            q.addBindValue(r->word);
            q.addBindValue(r->clue);
            q.addBindValue(key(r->word));
            q.addBindValue(key(r->clue));
        }
        if (!q.exec())
            return failFrom(q);
        // numRowsAffected may be -1 when unknown, which counts as 0 here. For example, a batch of
        // 256 with 10 pairs already stored adds 246.
        added += std::max(0, q.numRowsAffected());
        batch.clear();
        return true;
    };
    // Cleared after each flush, so the set only spans one statement; a pair repeated across
    // statements is left out by ON CONFLICT instead.
    QSet<QPair<QString, QString>> seen;
    for (const ClueRecord &r : records) {
        if (!validPair(r.word, r.clue))
            continue;
        // One statement may not carry the same pair twice.
        const QPair<QString, QString> k{key(r.word), key(r.clue)};
        if (seen.contains(k))
            continue;
        seen.insert(k);
        // The batch points into records, which the caller keeps alive for the whole call.
        batch << &r;
        if (batch.size() == kBatch) {
            if (!flush())
                return -1;
            seen.clear();
        }
    }
    if (!flush())
        return -1;
    return added;
}

// True only when exactly one row changed. An id not in the table gives false with no error
// recorded.
bool ClueDatabase::changeRecord(qint64 id, const QString &word, const QString &clue)
{
    if (!opened_ || !usable())
        return false;
    if (!validPair(word, clue))
        return fail(kMisuse, QStringLiteral("a word needs 1 to 50 characters and a clue 1 to 150"));
    if (!writable())
        return false;
    QSqlQuery &q = statements().change;
    q.bindValue(0, word);
    q.bindValue(1, clue);
    q.bindValue(2, key(word));
    q.bindValue(3, key(clue));
    q.bindValue(4, id);
    if (!execGuarded(q))
        return failFrom(q);
    return q.numRowsAffected() == 1;
}

// True when a row with that id existed and was deleted.
bool ClueDatabase::deleteRecord(qint64 id)
{
    if (!opened_ || !usable())
        return false;
    QSqlQuery &q = statements().remove;
    q.bindValue(0, id);
    if (!q.exec())
        return failFrom(q);
    return q.numRowsAffected() == 1;
}

// Keeps the lowest id of each key pair and returns how many records were deleted, or -1 on
// failure. For a normal file the SQL reads "... WHERE rowid NOT IN (SELECT min(rowid) FROM
// Explanation GROUP BY WordKey, ClueKey)".
qint64 ClueDatabase::removeDuplicates()
{
    if (!opened_ || !usable())
        return -1;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("DELETE FROM Explanation WHERE %1 NOT IN "
                               "(SELECT min(%1) FROM Explanation GROUP BY %2, %3)")
                    .arg(id_, wordKey_, clueKey_))) {
        failFrom(q);
        return -1;
    }
    return q.numRowsAffected();
}

// Streams every record in the shown order to fn, leaving out the ids in except. When fn returns
// false, reading stops and the result is still true; false means an error.
bool ClueDatabase::forEachRecord(const ClueOrder &order, const QVector<qint64> &except,
                                 const std::function<bool(const ClueRecord &)> &fn)
{
    if (!usable())
        return false;
    QString sql = QStringLiteral("SELECT %1, Words, Clues FROM Explanation").arg(id_);
    if (!except.isEmpty())
        sql += QStringLiteral(" WHERE %1 NOT IN (").arg(id_) + marks(except.size()) + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY ") + orderBy(order, false);
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    // The except ids are bound in the order of their placeholders, which are the only parameters
    // in this statement.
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

// Reads one page. With keyRecord, it returns the rows strictly after or before that record in the
// tuple order, comparing row values with no OFFSET. Without one, it pages by LIMIT and OFFSET.
// reversed flips the ORDER BY, so reading backwards returns the nearest rows first.
bool ClueDatabase::readRecords(const ClueOrder &order, bool reversed, const ClueRecord *keyRecord, bool later,
                               qint64 limit, qint64 offset, const QVector<qint64> &except, QVector<ClueRecord> &out)
{
    if (!usable())
        return false;
    const QString a = order.first == 1 ? clueKey_ : wordKey_;
    const QString b = order.first == 1 ? wordKey_ : clueKey_;
    QStringList where;
    if (!except.isEmpty())
        where << QStringLiteral("%1 NOT IN (").arg(id_) + marks(except.size()) + QLatin1Char(')');
    if (keyRecord) {
        // Later in the shown order: greater when ascending.
        const bool greater = later != order.descending;
        where << QStringLiteral("(%1, %2, %3) %4 (?, ?, ?)").arg(a, b, id_, greater ? QStringLiteral(">") : QStringLiteral("<"));
    }
    QString sql = QStringLiteral("SELECT %1, Words, Clues FROM Explanation").arg(id_);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + orderBy(order, reversed) + QStringLiteral(" LIMIT ?");
    if (!keyRecord)
        sql += QStringLiteral(" OFFSET ?");
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    for (qint64 id : except)
        q.addBindValue(id);
    if (keyRecord) {
        // The key record is compared in the same column order as the ORDER BY, and its id breaks
        // ties.
        q.addBindValue(key(order.first == 1 ? keyRecord->clue : keyRecord->word));
        q.addBindValue(key(order.first == 1 ? keyRecord->word : keyRecord->clue));
        q.addBindValue(keyRecord->id);
    }
    // Values are bound in the order their placeholders appear: except ids, then the three key
    // values, then LIMIT, then OFFSET.
    q.addBindValue(limit);
    if (!keyRecord)
        q.addBindValue(offset);
    if (!q.exec())
        return failFrom(q);
    // out is cleared only after exec succeeds. An error while reading leaves it holding the rows
    // read so far.
    out.clear();
    while (q.next())
        out << ClueRecord{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
    if (q.lastError().isValid())
        return failFrom(q);
    return true;
}

// Finds the first record, in the shown order, whose word key (column other than 1) or clue key
// (column 1) starts with text. An empty text or no match gives false without recording an error.
bool ClueDatabase::findFirstRecord(const ClueOrder &order, int column, const QString &text,
                                   const QVector<qint64> &except, ClueRecord &found)
{
    if (text.isEmpty() || !usable())
        return false;
    const QString field = column == 1 ? clueKey_ : wordKey_;
    const QString prefix = key(text);
    // substr counts characters on both engines.
    const qsizetype length = prefix.toUcs4().size();
    QString sql = QStringLiteral("SELECT %1, Words, Clues FROM Explanation WHERE substr(%2, 1, ?) = ?").arg(id_, field);
    // An older file read by its own fields compares the raw text, ignoring ASCII case only.
    if (!foldKeys_)
        sql += QStringLiteral(" COLLATE NOCASE");
    if (!except.isEmpty())
        sql += QStringLiteral(" AND %1 NOT IN (").arg(id_) + marks(except.size()) + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY ") + orderBy(order, false) + QStringLiteral(" LIMIT 1");
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(int(length));
    q.addBindValue(prefix);
    for (qint64 id : except)
        q.addBindValue(id);
    if (!q.exec())
        return failFrom(q);
    if (!q.next())
        return false;
    found = ClueRecord{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
    return true;
}

// Counts the records that come before rec in the shown order, which is rec's zero-based position.
// In a descending order the earlier rows have greater keys, hence ">". Returns -1 on failure.
qint64 ClueDatabase::countBefore(const ClueOrder &order, const ClueRecord &rec, const QVector<qint64> &except)
{
    if (!usable())
        return -1;
    const QString a = order.first == 1 ? clueKey_ : wordKey_;
    const QString b = order.first == 1 ? wordKey_ : clueKey_;
    QString sql = QStringLiteral("SELECT count(*) FROM Explanation WHERE (%1, %2, %3) %4 (?, ?, ?)")
                      .arg(a, b, id_, order.descending ? QStringLiteral(">") : QStringLiteral("<"));
    if (!except.isEmpty())
        sql += QStringLiteral(" AND %1 NOT IN (").arg(id_) + marks(except.size()) + QLatin1Char(')');
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(key(order.first == 1 ? rec.clue : rec.word));
    q.addBindValue(key(order.first == 1 ? rec.word : rec.clue));
    q.addBindValue(rec.id);
    // The except ids follow the three tuple values, matching where their placeholders stand in the
    // SQL.
    for (qint64 id : except)
        q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        failFrom(q);
        return -1;
    }
    return q.value(0).toLongLong();
}

// The puzzles and uses that can still be read go into the rebuilt file as
// they were; what cannot be read is left behind with the damaged file.
void ClueDatabase::salvageHistory(ClueDatabase &fresh)
{
    // A source without archive tables has no history to copy.
    if (version_ < kArchiveVersion)
        return;
    QSqlDatabase from = QSqlDatabase::database(connection_, false);
    QSqlDatabase to = QSqlDatabase::database(fresh.connection_, false);
    // Puzzles are copied before uses, so each use can check that its puzzle reached the new file.
    // fields is the number of columns read and bound.
    const struct
    {
        const char *read;
        const char *write;
        int fields;
    } tables[] = {
        {"SELECT Id, PuzzleKey, Title, Author, FileName, Added FROM Puzzles",
         "INSERT OR IGNORE INTO Puzzles (Id, PuzzleKey, Title, Author, FileName, Added) VALUES (?, ?, ?, ?, ?, ?)", 6},
        {"SELECT PuzzleId, Direction, Number, Word, Clue, WordKey, ClueKey, Added FROM Uses",
         "INSERT OR IGNORE INTO Uses (PuzzleId, Direction, Number, Word, Clue, WordKey, ClueKey, Added) "
         "SELECT ?, ?, ?, ?, ?, ?, ?, ? WHERE EXISTS (SELECT 1 FROM Puzzles WHERE Id = ?)",
         8},
    };
    for (const auto &t : tables) {
        QSqlQuery read(from);
        read.setForwardOnly(true);
        QSqlQuery write(to);
        write.prepare(QString::fromLatin1(t.write));
        // A table that cannot be read is skipped whole. A read error partway through ends that
        // table, keeping the rows already copied; failed writes are passed over.
        if (!read.exec(QString::fromLatin1(t.read)))
            continue;
        while (read.next()) {
            for (int i = 0; i < t.fields; ++i)
                write.bindValue(i, read.value(i));
            // The ninth placeholder feeds the EXISTS test with the use's PuzzleId.
            if (t.fields == 8) // a use only with its puzzle
                write.bindValue(8, read.value(0));
            write.exec();
        }
    }
}

// The temporary file sits beside the database, so the final rename stays within one folder. For
// example, "/data/clues.db" gives "/data/clues.~tmp", and "clues.~tmp1" if that is taken.
// "my.clues.db" gives "my.~tmp", since the cut is at the first dot; "clues" gives "clues.~tmp".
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
    // On a server the cleanup runs in place, with nothing renamed and no reopen.
    if (server_) {
        // The server's own maintenance; it does not lock out other setters.
        if (!usable())
            return false;
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        if (!q.exec(QStringLiteral("VACUUM (ANALYZE) Explanation, Puzzles, Uses")))
            return failFrom(q);
        return true;
    }
    const QString path = name_;
    const QString tmp = compactTempName(path);
    {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        // VACUUM INTO writes a compacted copy of the open database to the new file and leaves the
        // original unchanged.
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        q.addBindValue(tmp);
        if (!q.exec()) {
            failFrom(q);
            QFile::remove(tmp);
            return false;
        }
    }
    // The copy takes the original's permissions, so replacing it keeps the file's mode.
    QFile::setPermissions(tmp, QFile::permissions(path));
    // The connection is closed before the rename, so nothing holds the old file while it is
    // replaced.
    CloseDB();
    QString why;
    // If the rename fails, the copy is deleted and the original is opened again. The rename's
    // error is recorded after that reopen, so it is the error that remains.
    if (!replaceFile(tmp, path, &why)) {
        QFile::remove(tmp);
        Database_Open(path);
        return fail(kCantOpen, why);
    }
    return Database_Open(path);
}

// Returns at once with ok set when the integrity check passes. Otherwise it gathers every readable
// record, builds a new file from them, keeps the damaged file under a free ".damaged" name and
// opens the rebuilt one. A false ok means an error was recorded.
RepairReport ClueDatabase::Database_Repair()
{
    RepairReport report;
    if (!opened_ || inTransaction_) {
        fail(kMisuse, opened_ ? QStringLiteral("a transaction is open") : QStringLiteral("no database is open"));
        return report;
    }
    if (server_)
        return repairServer();
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // integrity_check returns the single row "ok" for a sound file, and other rows describing
        // problems otherwise.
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
    // Keeps the last read error, to add to the message when nothing at all can be read.
    QString lastError;
    const QString select = QStringLiteral("SELECT rowid, Words, Clues FROM Explanation ");
    // NOT INDEXED forces a scan of the table itself, and INDEXED BY forces one index. Each path is
    // read from both ends, because a damaged page stops a scan and the other direction reaches the
    // records beyond it.
    const QStringList scans = {
        select + QStringLiteral("NOT INDEXED ORDER BY rowid"),
        select + QStringLiteral("NOT INDEXED ORDER BY rowid DESC"),
        select + QStringLiteral("INDEXED BY Words ORDER BY %1, %2, rowid").arg(wordKey_, clueKey_),
        select + QStringLiteral("INDEXED BY Words ORDER BY %1 DESC, %2 DESC, rowid DESC").arg(wordKey_, clueKey_),
        select + QStringLiteral("INDEXED BY Clues ORDER BY %1, %2, rowid").arg(clueKey_, wordKey_),
        select + QStringLiteral("INDEXED BY Clues ORDER BY %1 DESC, %2 DESC, rowid DESC").arg(clueKey_, wordKey_),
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
            // The first valid copy of each rowid is kept, and rows with a NULL, empty or overlong
            // field are skipped.
            if (rows.contains(id) || !validText(q.value(1), kWordSize) || !validText(q.value(2), kClueSize))
                continue;
            rows.insert(id, ClueRecord{id, q.value(1).toString(), q.value(2).toString()});
        }
        if (q.lastError().isValid())
            lastError = q.lastError().databaseText();
    }
    // Counts through each path can differ on a damaged file, so the largest one stands as the
    // expected total.
    for (const QString &how : {QStringLiteral("NOT INDEXED"), QStringLiteral("INDEXED BY Words"),
                               QStringLiteral("INDEXED BY Clues")}) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT count(*) FROM Explanation ") + how) && q.next())
            report.expected = std::max(report.expected, q.value(0).toLongLong());
    }
    // When nothing can be read, the error is recorded and no file is touched.
    if (rows.isEmpty()) {
        fail(kNothingReadable, QStringLiteral("no record could be read") +
                                   (lastError.isEmpty() ? QString() : QStringLiteral(": ") + lastError));
        return report;
    }

    const QString path = name_;
    const QString tmp = compactTempName(path);
    {
        // A separate object with its own connection creates the new file at the temporary name
        // with the current schema, and fills it in one transaction.
        ClueDatabase fresh;
        if (!fresh.Database_Open(tmp) || !fresh.BeginTrans()) {
            error_ = fresh.lastError();
            fresh.CloseDB();
            QFile::remove(tmp);
            return report;
        }
        // QMap keeps the rows in rowid order, so among pairs that are now equal the lowest old id
        // wins and the rest are passed over as duplicates. The records get new ids in the new
        // file.
        for (const ClueRecord &r : std::as_const(rows)) {
            if (fresh.addRecord(r.word, r.clue) < 0 && fresh.lastError().number != ClueDbErrors::Duplicate) {
                error_ = fresh.lastError();
                fresh.CloseDB();
                QFile::remove(tmp);
                return report;
            }
        }
        salvageHistory(fresh);
        // If the commit fails, the temporary file is deleted and the damaged file stays in use.
        if (!fresh.CommitTrans()) {
            error_ = fresh.lastError();
            fresh.CloseDB();
            QFile::remove(tmp);
            return report;
        }
        // The new file is closed before the renames; the object's destructor removes its
        // connection at the end of the block.
        fresh.CloseDB();
    }
    CloseDB();
    // For example, "clues.db.damaged", or "clues.db.damaged1" if that name is taken.
    const QString damaged = freeName(path + QStringLiteral(".damaged"));
    QString why;
    // The damaged file is moved aside first. If that fails, the temporary file is deleted and the
    // original is opened again.
    if (!replaceFile(path, damaged, &why)) {
        QFile::remove(tmp);
        Database_Open(path);
        fail(kCantOpen, why);
        return report;
    }
    // A journal left beside the damaged file belongs to it, not to the new one.
    const QString journal = path + QStringLiteral("-journal");
    // Without this move, SQLite would find the damaged file's journal beside the rebuilt file on
    // its next open.
    if (QFileInfo::exists(journal))
        replaceFile(journal, damaged + QStringLiteral("-journal"), nullptr);
    // If the new file cannot take the name, the damaged file is moved back under the original name
    // and opened again.
    if (!replaceFile(tmp, path, &why)) {
        replaceFile(damaged, path, nullptr);
        Database_Open(path);
        fail(kCantOpen, why);
        return report;
    }
    report.damagedCopy = damaged;
    report.rebuilt = true;
    report.ok = Database_Open(path);
    // The count comes from the reopened file when it opened, and otherwise from the number of
    // records read.
    report.recovered = report.ok ? RecordCount() : rows.size();
    return report;
}

} // namespace tessaro
