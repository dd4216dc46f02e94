// Printing speed: a 50 x 50 puzzle with about 1,000 clues laid out and
// written to PDF, one preview page redrawn at a new zoom, and the text
// layout of 1,000 clues.
#include "core/options.h"
#include "core/paths.h"
#include "puzzles/puzzledraft.h"
#include "print/printcanvas.h"
#include "print/printoutput.h"
#include "print/printpuzzle.h"
#include "print/printtext.h"
#include "puzzles/numbering.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tessaro;

namespace {

const QString kClue = QStringLiteral("Si tiene in mano per scrivere sul quaderno");

// Built on the first call and never freed, so every benchmark here shares one puzzle and none of
// them times its building; the temporary folder is static so the application paths set from it
// stay valid for the whole run.
PuzzleDraft &bigPuzzle()
{
    static PuzzleDraft *e = [] {
        static QTemporaryDir dir;
        setAppPaths(AppPaths::forFolder(dir.path()));
        auto *ed = new PuzzleDraft(50, 50);
        // A black square in five cells, words of four letters both ways.
        for (int r = 1; r <= 50; ++r)
            for (int c = 1; c <= 50; ++c)
                ed->doc().CellGrid.at(r, c) = (r + 2 * c) % 5 == 0 ? BlackCell : QString(QChar(u'A' + (r + c) % 26));
        // Numbering has to come first: it fills AcrossList and DownList from the grid, and the
        // loop below then keeps each entry's number while replacing its text with kClue.
        ed->renumber(false);
        PuzzleDocument &d = ed->doc();
        for (QStringList *list : {&d.AcrossList, &d.DownList})
            for (QString &entry : *list)
                entry = clueEntry(entryNumber(entry), kClue);
        d.PuzzleInfo[1] = QStringLiteral("Il grande cruciverba");
        return ed;
    }();
    return *e;
}

// TwoColumns is set last, so it is 1 whatever the reset, the appearance or the selection for the
// puzzle type left in it.
PrintSetup setupOf(const PuzzleDraft &e)
{
    PrintSetup s;
    resetPrintSetup(s, 2);
    takeAppearance(s, e.appearance());
    applyPrintSelection(s, e.doc().PuzzleType);
    s.TwoColumns = 1;
    return s;
}

// The setup is passed by reference, so each call should be given its own setup from setupOf.
PrintLayout layoutOf(const PuzzleDraft &e, PrintSetup &s)
{
    const PrintSource src = printSourceOf(e.doc(), e.appearance(), options());
    return layoutPuzzle(src, s, geometryOfLayout(fileLayout(s)), true);
}

} // namespace

static void BM_LayoutAndPdf50x50(benchmark::State &state)
{
    PuzzleDraft &e = bigPuzzle();
    state.counters["clues"] = double(e.doc().AcrossList.size() + e.doc().DownList.size());
    int pages = 0;
    // Each pass times setup, layout and PDF writing together; the page count kept is the last
    // pass's.
    for (auto _ : state) {
        PrintSetup s = setupOf(e);
        const PrintLayout l = layoutOf(e, s);
        const QByteArray pdf = renderPdf(l.pages, QStringLiteral("bench"));
        benchmark::DoNotOptimize(pdf.size());
        pages = l.pages.count();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutAndPdf50x50)->Unit(benchmark::kMillisecond);

static void BM_PreviewPageAtNewZoom(benchmark::State &state)
{
    PuzzleDraft &e = bigPuzzle();
    PrintSetup s = setupOf(e);
    const PrintLayout l = layoutOf(e, s);
    // The preview's page at 150% of a 96 dpi screen, drawn anew each time.
    const double d = 1.5 * 96 / 25.4;
    for (auto _ : state) {
        // With d about 5.669 pixels per millimetre, an A4 page of 210 x 297 becomes an image of
        // 1190 x 1683 pixels, and int(d * 1000) gives 5669 dots per metre.
        QImage img(int(210 * d), int(297 * d), QImage::Format_RGB32);
        img.setDotsPerMeterX(int(d * 1000));
        img.setDotsPerMeterY(int(d * 1000));
        img.fill(Qt::white);
        QPainter p(&img);
        // Page 0 of the layout, drawn at the same scale d that sized the image.
        paintPrintPage(p, l.pages, 0, d);
        p.end();
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_PreviewPageAtNewZoom)->Unit(benchmark::kMillisecond);

static void BM_TextLayout1000Clues(benchmark::State &state)
{
    QStringList entries;
    for (int i = 1; i <= 1000; ++i)
        entries << clueEntry(i, kClue);
    PageGeometry g;
    for (auto _ : state) {
        // The canvas and its font are made inside the loop, so each pass times them along with the
        // justification.
        PrintCanvas c(g, true);
        c.setFont(PrintCanvas::printFont(FontSetting{QStringLiteral("Arial"), 8, false, false, 0}));
        TextColumn col;
        col.x1 = 5;
        col.x2 = 95;
        col.y = 10;
        col.lineHeight = c.height();
        // All 1,000 entries are joined into one text with a space between them, then justified
        // into the single column.
        JustifyText(c, JoinClueEntries(entries, QStringLiteral(" "), true, QStringLiteral("NO DEFINIZIONE")), col);
        benchmark::DoNotOptimize(c.take().count());
    }
}
BENCHMARK(BM_TextLayout1000Clues)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The offscreen platform lets the benchmarks run with no display, and the QGuiApplication has
    // to exist before any fonts are used or images painted.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
