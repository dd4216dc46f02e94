// The clue database on a local PostgreSQL server (started by the program
// in a temporary folder, reached over its Unix socket, with the server's
// normal flushing to disk) at a million records: the clues of a word,
// importing 100,000 pairs into the million in one transaction, and four
// programs' worth of writers adding 10,000 pairs each at once, with the
// exact final count checked.

#include "benchclues.h"
#include "../tests/pgtestserver.h"
#include "clues/cluedatabase.h"
#include "clues/clueserver.h"
#include "clues/cluetextfile.h"
#include "clues/puzzleclues.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace tessaro;
using namespace tessaro::bench;

namespace {

constexpr int kRecords = 1000000;

test::PgTestServer &server()
{
    static test::PgTestServer s;
    return s;
}

ClueServer millionServer()
{
    static bool built = false;
    const ClueServer a = server().address(QStringLiteral("million"));
    if (built)
        return a;
    server().makeDatabase(QStringLiteral("million"));
    ClueDatabase db;
    if (!db.Database_Open(a)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        std::exit(1);
    }
    db.BeginTrans();
    QVector<ClueRecord> batch;
    for (int i = 0; i < kRecords; ++i) {
        batch << recordOf(i);
        if (batch.size() == 20000) {
            db.addRecords(batch);
            batch.clear();
        }
    }
    db.addRecords(batch);
    db.CommitTrans();
    db.Database_Compact(); // VACUUM ANALYZE: the planner's figures
    built = true;
    return a;
}

void BM_ServerColletteClue(benchmark::State &state)
{
    ClueDatabase db;
    db.Database_Open(millionServer());
    QRandomGenerator rng(7);
    QStringList clues;
    for (auto _ : state) {
        clues.clear();
        db.Collette_Clue(wordOf(rng.bounded(quint32(kRecords / 3))), clues);
        benchmark::DoNotOptimize(clues);
    }
    state.counters["records"] = double(db.RecordCount());
}
BENCHMARK(BM_ServerColletteClue)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 100,000 new pairs from a text file into the million, one transaction;
// they are taken out again after each run.
void BM_ServerImport100000(benchmark::State &state)
{
    const QString file = QDir::temp().filePath(QStringLiteral("tessaro-bench-server-import.txt"));
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int i = 0; i < 100000; ++i)
            f.write(QStringLiteral("NUOVAVOCE%1,Definizione nuova numero %1\n").arg(i).toUtf8());
    }
    ClueDatabase db;
    db.Database_Open(millionServer());
    for (auto _ : state) {
        const ClueImportResult r = importClueText(db, file);
        state.PauseTiming();
        if (r.added != 100000)
            state.SkipWithError(qPrintable(QStringLiteral("added %1: %2").arg(r.added).arg(r.error)));
        server().superExec(QStringLiteral("DELETE FROM explanation WHERE words LIKE 'NUOVAVOCE%'"), nullptr,
                           QStringLiteral("million"));
        state.ResumeTiming();
    }
    QFile::remove(file);
}
BENCHMARK(BM_ServerImport100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(false);

// Four writers, each with its own connection, add 10,000 pairs each at once
// into the million (neighbours share half of their pairs; two add in one
// transaction, two pair by pair). The final count must be exact.
void BM_ServerFourWriters(benchmark::State &state)
{
    constexpr int kEach = 10000;
    const ClueServer a = millionServer();
    int run = 0;
    for (auto _ : state) {
        ++run;
        QAtomicInt failures = 0;
        QVector<QThread *> writers;
        for (int w = 0; w < 4; ++w) {
            writers << QThread::create([&, w] {
                ClueDatabase db;
                if (!db.Database_Open(a)) {
                    failures.fetchAndAddRelaxed(1);
                    return;
                }
                QVector<CluePair> pairs;
                for (int i = w * kEach / 2; i < w * kEach / 2 + kEach; ++i)
                    pairs << CluePair{QStringLiteral("SCRITTORE%1X%2").arg(run).arg(i), QStringLiteral("Voce %1 del giro %2").arg(i).arg(run)};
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
        state.PauseTiming();
        ClueDatabase db;
        db.Database_Open(a);
        const qint64 total = db.RecordCount();
        const qint64 expected = kRecords + 5 * kEach / 2;
        if (failures.loadRelaxed() != 0 || total != expected)
            state.SkipWithError(qPrintable(QStringLiteral("%1 records, %2 expected, %3 writers failed")
                                               .arg(total)
                                               .arg(expected)
                                               .arg(failures.loadRelaxed())));
        state.counters["final_records"] = double(total);
        state.counters["expected"] = double(expected);
        server().superExec(QStringLiteral("DELETE FROM explanation WHERE words LIKE 'SCRITTORE%'"), nullptr,
                           QStringLiteral("million"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ServerFourWriters)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(false);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString why;
    if (!server().start(&why, true)) {
        std::fprintf(stderr, "no PostgreSQL server: %s\n", qPrintable(why));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server().stop();
    return 0;
}
