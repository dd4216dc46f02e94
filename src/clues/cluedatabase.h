#pragma once
// The clue database: word and clue pairs that outlive one puzzle, in one
// SQLite file (table "Explanation" with the fields Words and Clues, indexes
// "Words" and "Clues", a small "Meta" table with the schema version).
// ClueDatabase is the program's handle on it: opening (creating a missing
// file), the stores and lookups the clue lists and the definitions editor
// need, the record edits of the database editor, transactions, compaction
// and repair. Every value reaches SQLite as a bound parameter. Errors are
// kept as an engine number and description for the caller to show; nothing
// here opens a window.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QSqlQuery;

namespace tessaro {

// True when the SQLite driver is present, so the clue database can be used.
bool ClueDatabaseAvailable();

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
};

class ClueDatabase
{
public:
    static constexpr int kSchemaVersion = 1;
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
    void CloseDB();
    bool isOpen() const { return opened_; }
    bool isReadOnly() const { return readOnly_; }
    QString Database_Name() const { return name_; }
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

    // Transactions of the database editor and of the bulk stores.
    bool BeginTrans();
    bool CommitTrans();
    bool Rollback();
    bool inTransaction() const { return inTransaction_; }

    // Record edits of the database editor.
    bool isPresent(const QString &word, const QString &clue, qint64 exceptId = -1);
    qint64 addRecord(const QString &word, const QString &clue); // row id, -1 on error
    bool changeRecord(qint64 id, const QString &word, const QString &clue);
    bool deleteRecord(qint64 id);
    // Deletes all but the first of each group of equal pairs (case ignored);
    // the number deleted, -1 on error.
    qint64 removeDuplicates();

    // Reads the records in an order, skipping the ids in except, from the
    // first; fn returns false to stop. False on error.
    bool forEachRecord(const ClueOrder &order, const QVector<qint64> &except,
                       const std::function<bool(const ClueRecord &)> &fn);

    // Copies the database into a fresh file beside it and puts that in its
    // place only when the copy succeeded; reopens it. Not inside a
    // transaction.
    bool Database_Compact();
    // The temporary file compaction writes: in the database's own folder,
    // named from the file name up to its first "." with "~tmp" after it.
    static QString compactTempName(const QString &path);
    // Checks the database; when it is damaged, rebuilds it from every record
    // that can still be read (from the table and from both indexes), keeps
    // the damaged file beside it and reopens the rebuilt one.
    RepairReport Database_Repair();

    const ClueDbError &lastError() const { return error_; }
    void clearError() { error_ = {}; }
    // The SQLite connection's name (Qt keeps connections by name).
    QString connectionName() const { return connection_; }
    // How long a statement waits for another process's lock, in ms.
    void setBusyTimeout(int ms) { busyTimeout_ = ms; }

private:
    bool openConnection(const QString &path, bool readOnly);
    bool checkHeader(const QString &path);
    bool checkSchema();
    bool createSchema();
    bool createAt(const QString &path);
    bool fail(int number, const QString &description);
    bool failFrom(const QSqlQuery &q);
    struct Statements;
    Statements &statements();

    QString connection_;
    QString name_;
    bool opened_ = false;
    bool readOnly_ = false;
    bool inTransaction_ = false;
    int busyTimeout_ = 2000;
    ClueDbError error_;
    // The statements of the frequent stores and lookups, prepared once.
    std::unique_ptr<Statements> statements_;
};

// The ORDER BY text of an order ("Words ASC, Clues ASC, rowid ASC");
// reversed gives the opposite direction.
QString clueOrderBy(const ClueOrder &order, bool reversed = false);

} // namespace tessaro
