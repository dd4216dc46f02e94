#pragma once
// The clue database: word and clue pairs that outlive one puzzle, in one
// SQLite file or on a PostgreSQL server shared by several setters (table
// "Explanation" with the fields Words and Clues, indexes "Words" and
// "Clues", a small "Meta" table with the schema version) and, since schema
// 3, the archive's history: the puzzles whose clues were added ("Puzzles")
// and each entry of theirs ("Uses"; see cluearchive.h). ClueDatabase is
// the program's one handle on either engine: opening (creating a missing
// file, or the tables on an empty server database), the stores and lookups
// the clue lists and the definitions editor need, the record edits and
// paged reads of the database editor, transactions, compaction and repair.
//
// Case is ignored the same way on both engines: each record carries the
// keys WordKey and ClueKey, its word and clue folded by the program
// (foldKey: NFC, then upper case, accented letters included), and every
// comparison, order and the uniqueness of a pair go by the keys. A pair
// is stored at most once (a unique index on the keys), so two setters
// adding the same pair at once store it once.
//
// Every value reaches the engine as a bound parameter. Errors are kept as
// an engine number and description for the caller to show; nothing here
// opens a window.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QSqlError;
class QSqlQuery;

namespace tessaro {

struct ClueServer;
struct ClueLocation;

// True when the driver of the configured engine is present, so the clue
// database can be used.
bool ClueDatabaseAvailable();
// True when Qt's PostgreSQL driver (QPSQL) is present.
bool ClueServerAvailable();

// Error numbers of the program's own checks (engine numbers are used
// where the engine gives one).
namespace ClueDbErrors {
constexpr int ForeignSchema = 3001;   // not a clue database
constexpr int NewerSchema = 3002;     // made by a newer program
constexpr int NothingReadable = 3003; // repair found nothing
constexpr int Duplicate = 3004;       // the pair is already stored
constexpr int CannotConnect = 3010;   // server unreachable, refused, unknown host
constexpr int Authentication = 3011;  // wrong user or password
constexpr int ConnectionLost = 3012;  // the server went away
constexpr int NoSuchDatabase = 3013;  // the server has no such database
constexpr int ServerError = 3014;     // any other server error
constexpr int TryAgain = 3015;        // deadlock or serialization failure
constexpr int NoDriver = 3016;        // the driver is not installed
constexpr int NoPrivilege = 3017;     // the user may not read, write or make the tables
} // namespace ClueDbErrors

struct ClueDbError
{
    int number = 0;
    QString description;
    bool isSet() const { return number != 0 || !description.isEmpty(); }
    // "Error nr° 5", a line break and the description.
    QString text() const;
};

struct ClueRecord
{
    qint64 id = -1; // the record's row id
    QString word;
    QString clue;
};

// Order of the records: by words then clues, or by clues then words.
struct ClueOrder
{
    int first = 0; // 0 Words, 1 Clues
    bool descending = false;
    bool operator==(const ClueOrder &o) const { return first == o.first && descending == o.descending; }
};

struct RepairReport
{
    bool ok = false;        // the database is sound (checked or rebuilt)
    bool rebuilt = false;   // it was damaged and has been rebuilt
    qint64 recovered = 0;   // records in the rebuilt database
    qint64 expected = -1;   // records the damaged file claimed, -1 unknown
    QString damagedCopy;    // where the damaged file was kept
    qint64 fixed = 0;       // server: records whose keys were put right or duplicates removed
    int indexesMade = 0;    // server: indexes that were missing and were made again
};

class ClueDatabase
{
public:
    static constexpr int kSchemaVersion = 3;
    // The first schema with the puzzles and their uses.
    static constexpr int kArchiveVersion = 3;
    static constexpr int kWordSize = 50;
    static constexpr int kClueSize = 150;

    ClueDatabase();
    ~ClueDatabase();
    ClueDatabase(const ClueDatabase &) = delete;
    ClueDatabase &operator=(const ClueDatabase &) = delete;

    // Opens the database at path, creating it when no file is there. True at
    // once when a database is already open. A file that is not a clue
    // database (not SQLite, truncated, another schema, a newer version) is
    // refused and left as it is; a read-only file opens read-only.
    bool Database_Open(const QString &path);
    // Connects to a PostgreSQL server; an empty database there gets the
    // tables, one made by an older program is upgraded, a table
    // "Explanation" of another kind is refused and left alone.
    bool Database_Open(const ClueServer &server);
    bool Database_Open(const ClueLocation &location);
    void CloseDB();
    bool isOpen() const { return opened_; }
    bool isReadOnly() const { return readOnly_; }
    bool isServer() const { return server_; }
    // The schema version of the open store: kSchemaVersion, or an older
    // one for a read-only file read as it is.
    int schemaVersion() const { return version_; }
    // True when the store keeps the puzzles and their uses; false (with the
    // error set, saying why) for an older file opened read-only.
    bool hasArchive();
    // The file's path, or the server's address without its password.
    QString Database_Name() const { return name_; }
    // What the database takes on disk: the file's size, or the server's
    // size of the tables (pairs and history) and their indexes; -1 when unknown.
    qint64 storageSize();
    // True when the records can be counted.
    bool Database_Check();
    // Number of records, -1 on error.
    qint64 RecordCount();

    // Stores a pair: a new word is added; for a known word the clue replaces
    // the first record's clue when update is set, else the pair is added
    // only when that clue stands under no word. False when nothing was
    // stored (empty or overlong text, or an error, which is kept silently).
    bool Database_Fill(const QString &word, const QString &clue, bool update);
    // The clues stored for word, in index order. False, and clues left as
    // they were, when there is none or on error.
    bool Collette_Clue(const QString &word, QStringList &clues);

    // Transactions of the database editor and of the bulk stores. With
    // write set, a file is locked for writing at once (SQLite's BEGIN
    // IMMEDIATE): a transaction that reads before it writes then waits for
    // another writer instead of failing at its first write.
    bool BeginTrans(bool write = false);
    bool CommitTrans();
    bool Rollback();
    bool inTransaction() const { return inTransaction_; }

    // Record edits of the database editor.
    bool isPresent(const QString &word, const QString &clue, qint64 exceptId = -1);
    // Adds a pair that is not stored yet (case ignored): its row id; -1 when
    // the pair is present (error Duplicate) or on error.
    qint64 addRecord(const QString &word, const QString &clue);
    // Adds every pair not stored yet, in batches; the number added, -1 on error.
    qint64 addRecords(const QVector<ClueRecord> &records);
    bool changeRecord(qint64 id, const QString &word, const QString &clue);
    bool deleteRecord(qint64 id);
    // Deletes all but the first of each group of equal pairs (case ignored);
    // the number deleted, -1 on error.
    qint64 removeDuplicates();

    // Reads the records in an order, skipping the ids in except, from the
    // first; fn returns false to stop. False on error.
    bool forEachRecord(const ClueOrder &order, const QVector<qint64> &except,
                       const std::function<bool(const ClueRecord &)> &fn);
    // Paged reads of the database editor: up to limit records in an order
    // (or its reverse), skipping the ids in except, either after/before
    // the record key (later in the order when later is set) or from an
    // offset. False on error.
    bool readRecords(const ClueOrder &order, bool reversed, const ClueRecord *key, bool later, qint64 limit,
                     qint64 offset, const QVector<qint64> &except, QVector<ClueRecord> &out);
    // The first record, in an order, whose word (column 0) or clue (1)
    // begins with text, case ignored; false when none or on error.
    bool findFirstRecord(const ClueOrder &order, int column, const QString &text, const QVector<qint64> &except,
                         ClueRecord &found);
    // How many records come before rec in an order, skipping except; -1 on error.
    qint64 countBefore(const ClueOrder &order, const ClueRecord &rec, const QVector<qint64> &except);

    // The key a word or clue is compared by on both engines.
    static QString foldKey(const QString &text);

    // Copies the database into a fresh file beside it and puts that in its
    // place only when the copy succeeded; reopens it. On a server: the
    // server's own VACUUM (ANALYZE) of the table. Not inside a transaction.
    bool Database_Compact();
    // The temporary file compaction writes: in the database's own folder,
    // named from the file name up to its first "." with "~tmp" after it.
    static QString compactTempName(const QString &path);
    // Checks the database; when it is damaged, rebuilds it from every record
    // that can still be read (from the table and from both indexes), keeps
    // the damaged file beside it and reopens the rebuilt one. On a server:
    // puts right keys that do not match their texts, removes the duplicates
    // that reveals and makes missing indexes again, in one transaction.
    RepairReport Database_Repair();

    const ClueDbError &lastError() const { return error_; }
    void clearError() { error_ = {}; }
    // The connection's name (Qt keeps connections by name).
    QString connectionName() const { return connection_; }
    // How long a statement waits for another process's lock, in ms.
    void setBusyTimeout(int ms) { busyTimeout_ = ms; }

private:
    friend class ClueArchive;
    bool openConnection(const QString &path, bool readOnly);
    bool checkHeader(const QString &path);
    bool checkSchema();
    bool createSchema();
    bool upgradeSchema();
    bool addArchiveTables();
    void salvageHistory(ClueDatabase &fresh);
    bool relaxKeyColumns();
    bool fillMissingKeys();
    bool createAt(const QString &path);
    bool fail(int number, const QString &description);
    bool failFrom(const QSqlQuery &q);
    bool failFromDriver(const QSqlError &e, bool connecting);
    bool usable();
    bool writable();
    bool openServerConnection();
    bool checkServerSchema();
    bool createServerSchema();
    bool addServerArchiveTables();
    RepairReport repairServer();
    bool execGuarded(QSqlQuery &q);
    QString key(const QString &text) const { return foldKeys_ ? foldKey(text) : text; }
    QString orderBy(const ClueOrder &order, bool reversed) const;
    struct Statements;
    Statements &statements();

    QString connection_;
    QString name_;
    std::unique_ptr<ClueServer> serverAddress_;
    bool server_ = false;
    bool lost_ = false;
    // Column names: the row id, and the keys (a file of the first schema
    // opened read-only is compared by its own NOCASE fields).
    QString id_ = QStringLiteral("rowid");
    QString wordKey_ = QStringLiteral("WordKey");
    QString clueKey_ = QStringLiteral("ClueKey");
    bool foldKeys_ = true;
    bool opened_ = false;
    bool readOnly_ = false;
    bool inTransaction_ = false;
    int version_ = kSchemaVersion;
    int busyTimeout_ = 2000;
    ClueDbError error_;
    // The statements of the frequent stores and lookups, prepared once.
    std::unique_ptr<Statements> statements_;
};

} // namespace tessaro
