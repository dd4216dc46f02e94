// libFuzzer target: the text import of the clue database (CSV-like lines
// from anywhere). Every line is split and read as a pair; a pair that was
// read is written as the export writes it and must read back the same.
// Then the whole input is imported into a real SQLite database, in a
// transaction that is rolled back, and every record stored must be a pair
// within the bounds.

#include "fuzzcheck.h"

#include "clues/cluedatabase.h"
#include "clues/cluetextfile.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tessaro;

namespace {
struct Fixture
{
    QTemporaryDir dir;
    ClueDatabase db;
    QString input;
};
Fixture *fixture = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzcheck::initialise(argc, argv);
    fixture = new Fixture;
    fixture->input = fixture->dir.filePath(QStringLiteral("import.txt"));
    fuzzcheck::require(fixture->db.Database_Open(fixture->dir.filePath(QStringLiteral("clues.db"))));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzcheck::bytesOf(data, size);
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        QStringList fields;
        splitClueLine(line, fields);
        QString word, clue;
        if (!parseCluePair(line, word, clue))
            continue;
        fuzzcheck::require(word.size() >= 2 && word.size() <= ClueDatabase::kWordSize);
        fuzzcheck::require(!clue.isEmpty() && clue.size() <= ClueDatabase::kClueSize);
        QString word2, clue2;
        fuzzcheck::require(parseCluePair(quoteClueField(word) + QLatin1Char(',') + quoteClueField(clue), word2, clue2));
        fuzzcheck::require(word2 == word && clue2 == clue);
    }

    {
        QFile f(fixture->input);
        fuzzcheck::require(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    ClueDatabase &db = fixture->db;
    fuzzcheck::require(db.BeginTrans());
    const ClueImportResult r = importClueText(db, fixture->input);
    fuzzcheck::require(r.readable);
    fuzzcheck::require(r.added <= r.taken && r.taken + r.skipped == r.lines);
    // Every line that reads as a pair is stored or already there: a
    // database error is a finding.
    fuzzcheck::require(r.error.isEmpty());
    fuzzcheck::require(db.RecordCount() == r.added);
    db.forEachRecord(ClueOrder{}, {}, [](const ClueRecord &rec) {
        fuzzcheck::require(!rec.word.isEmpty() && rec.word.size() <= ClueDatabase::kWordSize);
        fuzzcheck::require(!rec.clue.isEmpty() && rec.clue.size() <= ClueDatabase::kClueSize);
        return true;
    });
    fuzzcheck::require(db.Rollback());
    return 0;
}
