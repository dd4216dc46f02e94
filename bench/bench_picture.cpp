// The work area and the picture inside the grid: one scroll step of a
// 50 x 50 grid repainted at a device pixel ratio of 2 (192 dpi), one move of
// the picture's rubber band, and a 4000 x 3000 JPEG read into a 15 x 15 grid
// (from a file chosen with "Aggiungi..." and from a puzzle file).

#include "core/cells.h"
#include "core/options.h"
#include "core/paths.h"
#include "grid/editorfiles.h"
#include "grid/editor.h"
#include "grid/gridpicture.h"
#include "ui/workarea.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tessaro;

namespace {

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A work area as the main window has it, 1200 x 800 pixels, with a 50 x 50
// grid of letters and black squares, the pattern and the shadow on.
struct Area
{
    PuzzleEditor editor;
    EditorPictureHost host{editor};
    GridPictureTool tool{host};
    WorkArea area{&editor};
    Area(int cols, int rows)
    {
        editor.newDefaultPuzzle(cols, rows);
        editor.setMainLoaded(true);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                editor.doc().CellGrid.at(r, c) =
                    (r * 7 + c * 3) % 6 == 0 ? BlackCell : QString(QChar(u'A' + (r + c) % 26));
        editor.renumber(false);
        area.setPictureTool(&tool);
        area.resize(1200, 800);
        area.show();
        QCoreApplication::processEvents();
    }
    QPoint centre(int r, int c) const
    {
        const GridGeometry g = editor.geometry();
        return QPoint((c - 1) * g.W + g.W / 2, (r - 1) * g.H + g.H / 2);
    }
};

Area &bigArea()
{
    static Area *a = [] {
        setAppPaths(AppPaths::forFolder(workDir().path()));
        return new Area(50, 50);
    }();
    return *a;
}

// A photograph-like picture: gradients and soft shapes, JPEG quality 90.
const QByteArray &largeJpeg()
{
    static const QByteArray bytes = [] {
        QImage img(4000, 3000, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, QColor(20, 40, 120));
        g.setColorAt(1, QColor(250, 220, 90));
        p.fillRect(img.rect(), g);
        QRandomGenerator rng(14);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 400; ++i) {
            p.setBrush(QColor::fromHsv(rng.bounded(360), 150, 200));
            p.drawEllipse(QPointF(rng.bounded(4000), rng.bounded(3000)), 50 + rng.bounded(200), 50 + rng.bounded(200));
        }
        p.end();
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPEG", 90);
        return out;
    }();
    return bytes;
}

} // namespace

// One scroll step of one cell, repainted in full (the worst case: the
// viewport scrolls its pixels and paints only the uncovered strip).
static void BM_ScrollRepaint50x50(benchmark::State &state)
{
    Area &a = bigArea();
    QScrollBar *h = a.area.horizontalScrollBar();
    const int step = a.editor.geometry().W;
    int value = 0;
    for (auto _ : state) {
        value = value + step > h->maximum() ? 0 : value + step;
        h->setValue(value);
        a.area.viewport()->repaint();
    }
    state.counters["ratio"] = a.area.devicePixelRatioF();
}
BENCHMARK(BM_ScrollRepaint50x50)->Unit(benchmark::kMillisecond);

// One scroll step as the window does it: the pixels move and the strip
// that comes into view is painted.
static void BM_ScrollStep50x50(benchmark::State &state)
{
    Area &a = bigArea();
    QScrollBar *v = a.area.verticalScrollBar();
    const int step = a.editor.geometry().H;
    int value = 0;
    for (auto _ : state) {
        value = value + step > v->maximum() ? 0 : value + step;
        v->setValue(value);
        QCoreApplication::processEvents(); // paints what the scroll uncovered

    }
}
BENCHMARK(BM_ScrollStep50x50)->Unit(benchmark::kMillisecond);

// One move of the mouse while the picture's rectangle is dragged over the
// 50 x 50 grid, with the repaint it asks for.
static void BM_DragPictureRectangle(benchmark::State &state)
{
    Area &a = bigArea();
    a.area.horizontalScrollBar()->setValue(0);
    a.area.verticalScrollBar()->setValue(0);
    a.tool.setInsertMode(true);
    a.tool.pressAt(a.centre(2, 2));
    int k = 0;
    for (auto _ : state) {
        k = (k + 1) % 20;
        a.tool.dragTo(a.centre(4 + k, 6 + k));
        QCoreApplication::processEvents();
    }
    a.tool.releaseAt(a.centre(3, 3));
    a.tool.EraseImage(true);
    a.tool.setInsertMode(false);
}
BENCHMARK(BM_DragPictureRectangle)->Unit(benchmark::kMillisecond);

// "Aggiungi...": a 4000 x 3000 JPEG into a frame of 5 x 4 cells of a 15 x 15
// grid, covered cells and numbering included.
static void BM_AddLargeJpeg(benchmark::State &state)
{
    setAppPaths(AppPaths::forFolder(workDir().path()));
    PuzzleEditor editor;
    editor.newDefaultPuzzle(15, 15);
    editor.setMainLoaded(true);
    EditorPictureHost host(editor);
    GridPictureTool tool(host);
    const QByteArray &jpeg = largeJpeg();
    for (auto _ : state) {
        editor.doc().pictureRect = PictureRect{2, 3, 5, 4};
        if (tool.addFromBytes(jpeg, QString()) != PictureProblem::None)
            state.SkipWithError("the picture was not read");
        state.PauseTiming();
        tool.EraseImage(true);
        state.ResumeTiming();
    }
    state.counters["kept_KiB"] = double(editor.doc().GridPicture.sizeInBytes()) / 1024.0;
}
BENCHMARK(BM_AddLargeJpeg)->Unit(benchmark::kMillisecond);

// Opening a 15 x 15 puzzle that carries the same JPEG.
static void BM_OpenPuzzleWithLargeJpeg(benchmark::State &state)
{
    setAppPaths(AppPaths::forFolder(workDir().path()));
    const QString file = workDir().filePath(QStringLiteral("photo.scm"));
    {
        PuzzleEditor editor;
        editor.newDefaultPuzzle(15, 15);
        editor.setMainLoaded(true);
        EditorPictureHost host(editor);
        GridPictureTool tool(host);
        editor.doc().pictureRect = PictureRect{2, 3, 5, 4};
        tool.addFromBytes(largeJpeg(), QString());
        savePuzzleFile(editor, file, [](int, const QString &) { return true; });
    }
    PuzzleEditor editor;
    editor.setMainLoaded(true);
    for (auto _ : state) {
        if (!openPuzzleFile(editor, file).ok)
            state.SkipWithError("the puzzle did not open");
    }
    state.counters["kept_KiB"] = double(editor.doc().GridPicture.sizeInBytes()) / 1024.0;
}
BENCHMARK(BM_OpenPuzzleWithLargeJpeg)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The figures are taken at 192 dpi: a device pixel ratio of 2.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
