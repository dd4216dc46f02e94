// Opening a large puzzle file (read, variant, numbering, clue lists) and
// listing a folder of puzzles for the file browser.

#include "core/options.h"
#include "core/paths.h"
#include "files/filebrowser.h"
#include "grid/editorfiles.h"
#include "files/jpzformat.h"
#include "files/puzzlefiles.h"
#include "files/scmformat.h"
#include "grid/editor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tessaro;

namespace {

// One temporary folder for the whole run, made on first use; bigPuzzle and puzzleTree keep their
// files here and build them only when they are not yet in it.
QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Passed to savePuzzleFile as its callback; it returns true for any number and text it is given.
bool yes(int, const QString &)
{
    return true;
}

// A 50 x 50 Classico: letters with a black square every fifth cell on a
// shifting diagonal, every entry with a clue.
QString bigPuzzle()
{
    const QString path = workDir().filePath(QStringLiteral("big.scm"));
    if (QFile::exists(path))
        return path;
    PuzzleEditor editor;
    editor.setMainLoaded(true);
    editor.newDefaultPuzzle(50, 50);
    PuzzleDocument &doc = editor.doc();
    // Black where (r + 2c) is a multiple of 5, e.g. row 1 column 2 (1 + 4 = 5); every other cell
    // gets the letter (7r + c) mod 26, so row 1 column 1 gives 8, the letter I.
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 50; ++c)
            doc.CellGrid.at(r, c) = (r + 2 * c) % 5 == 0 ? BlackCell : QString(QChar(u'A' + (r * 7 + c) % 26));
    // The numbering comes before the clue loops, which take their bounds from the AcrossList and
    // DownList it leaves.
    editor.renumber(false);
    for (int i = 0; i < doc.AcrossList.size(); ++i) {
        doc.AcrossClues[i] = QStringLiteral("Definizione orizzontale numero %1").arg(i + 1);
        // The list line also carries its clue, appended to the entry's text.
        doc.AcrossList[i] += doc.AcrossClues[i];
    }
    for (int i = 0; i < doc.DownList.size(); ++i) {
        doc.DownClues[i] = QStringLiteral("Definizione verticale numero %1").arg(i + 1);
        doc.DownList[i] += doc.DownClues[i];
    }
    savePuzzleFile(editor, path, yes);
    return path;
}

void BM_OpenScm50x50(benchmark::State &state)
{
    const QString path = bigPuzzle();
    PuzzleEditor editor;
    editor.setMainLoaded(true);
    // The same editor reopens the same file at each iteration, so the count below is that of the
    // last open.
    for (auto _ : state) {
        const OpenResult r = openPuzzleFile(editor, path);
        if (!r.ok)
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(editor.doc().AcrossList.size());
    }
    state.counters["entries"] = double(editor.doc().AcrossList.size() + editor.doc().DownList.size());
}
BENCHMARK(BM_OpenScm50x50)->Unit(benchmark::kMillisecond);

void BM_ReadScm50x50(benchmark::State &state)
{
    QFile f(bigPuzzle());
    // The file is read once outside the loop, so the timing covers only parsing from memory into a
    // fresh document; the bytes processed give a throughput.
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        PuzzleDocument doc;
        benchmark::DoNotOptimize(ImportaScm(bytes, doc).ok);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadScm50x50)->Unit(benchmark::kMicrosecond);

void BM_SaveScm50x50(benchmark::State &state)
{
    PuzzleEditor editor;
    openPuzzleFile(editor, bigPuzzle());
    const QString out = workDir().filePath(QStringLiteral("saved.scm"));
    // Each iteration overwrites the same output file.
    for (auto _ : state)
        benchmark::DoNotOptimize(savePuzzleFile(editor, out, yes).ok);
}
BENCHMARK(BM_SaveScm50x50)->Unit(benchmark::kMillisecond);

// The 50 x 50 with its clues as ".jpz": written, and read back.
void BM_WriteJpz50x50(benchmark::State &state)
{
    const OpenedPuzzle p = openPuzzleDocument(bigPuzzle());
    const JpzFormat jpz;
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = jpz.writeBytes(p.doc).size();
    state.counters["KiB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_WriteJpz50x50)->Unit(benchmark::kMillisecond);

void BM_ReadJpz50x50(benchmark::State &state)
{
    const OpenedPuzzle p = openPuzzleDocument(bigPuzzle());
    const JpzFormat jpz;
    // Written once before the loop, so only reading is timed.
    const QByteArray data = jpz.writeBytes(p.doc);
    for (auto _ : state) {
        PuzzleDocument d;
        if (!jpz.readBytes(data, d).ok)
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(d.AcrossClues.size());
    }
}
BENCHMARK(BM_ReadJpz50x50)->Unit(benchmark::kMillisecond);

// 1,000 puzzles of four types in 10 folders of 100.
QString puzzleTree()
{
    // The trailing slash matters: folder paths are joined to it by plain concatenation.
    const QString root = workDir().filePath(QStringLiteral("tree/"));
    if (QFile::exists(root))
        return root;
    PuzzleEditor editor;
    editor.setMainLoaded(true);
    editor.newDefaultPuzzle(15, 15);
    editor.doc().PuzzleInfo = {QStringLiteral("Autore"), QStringLiteral("Titolo"), QStringLiteral("Note"), QString()};
    for (int f = 0; f < 10; ++f) {
        const QString folder = root + QStringLiteral("cartella%1/").arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < 100; ++i) {
            // i % 4 cycles the four type codes, so each folder holds 25 of each and the tree 250
            // of each.
            editor.doc().PuzzleType = variantOfCode(i % 4);
            savePuzzleFile(editor, folder + QStringLiteral("schema%1.scm").arg(i), yes);
        }
    }
    return root;
}

void BM_ListFolder1000(benchmark::State &state)
{
    const QString root = puzzleTree();
    for (auto _ : state) {
        const QStringList folders = browserFolders(root);
        const QVector<BrowserEntry> listed = listPuzzles(folders, QStringLiteral("scm"), Variant::Classico, true);
        // 250 is one quarter of the 1,000 files, the number saved with each of the four types.
        if (listed.size() != 250)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(listed.size());
    }
}
BENCHMARK(BM_ListFolder1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the GUI application start with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Set before any benchmark runs, in the same temporary folder as the puzzles.
    setAppPaths(AppPaths::forFolder(workDir().path()));
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
