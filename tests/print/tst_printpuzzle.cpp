// PrintPuzzle's pages for every variant, written to PDF and read back with
// pdftotext and pdftoppm; the set-up rules; the faults a print run meets.
#include "testmain.h"
#include "printfixtures.h"
#include "core/options.h"
#include "grid/gridpainter.h"
#include "print/printgrid.h"
#include "print/printoutput.h"
#include "print/printpuzzle.h"

#include <QtTest>

using namespace tessaro;

namespace {

// The set-up most tests start from, with the clue and grid places taken from the set-up as written
// here rather than chosen automatically.
PrintSetup defaultSetup(const PuzzleDraft &e)
{
    PrintSetup s;
    resetPrintSetup(s, 2);
    s.AutoLayout = false; // the places of the set-up, as these tests set them
    takeAppearance(s, e.appearance());
    applyPrintSelection(s, e.doc().PuzzleType);
    return s;
}

// Builds the print source from the draft and lays it out on the geometry of the set-up's own page;
// forPrinter false is the preview, which marginErrorOnPaperNotInPreview compares with the printer
// case.
PrintLayout layoutOf(const PuzzleDraft &e, PrintSetup &s, bool forPrinter = true)
{
    const PrintSource src = printSourceOf(e.doc(), e.appearance(), options());
    return layoutPuzzle(src, s, geometryOfLayout(fileLayout(s)), forPrinter);
}

// Grey level around the centre of cell (r, c) of a page raster.
int cellGrey(const QImage &page, const QRectF &gridMm, const PageGeometry &g, const QSize &picture, int cellW,
             int cellH, int r, int c)
{
    // dpm is raster pixels per millimetre of paper, and scale is millimetres per pixel of the grid
    // picture.
    const double dpm = page.width() / g.paper.width();
    const double scale = gridMm.width() / picture.width();
    // The cell's centre in picture pixels is (c - 1) × cellW + 1 + cellW / 2 (for cellW 30 and c =
    // 2, that is 46), then converted to millimetres and offset by the printable area and the grid
    // rectangle.
    const double x = (g.printable.left() + gridMm.left() + ((c - 1) * cellW + 1 + cellW / 2.0) * scale) * dpm;
    const double y = (g.printable.top() + gridMm.top() + ((r - 1) * cellH + 1 + cellH / 2.0) * scale) * dpm;
    // Averages the 3x3 pixels around that point, so a single stray pixel has little effect on the
    // result.
    int sum = 0, n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            sum += qGray(page.pixel(int(x) + dx, int(y) + dy));
            ++n;
        }
    return sum / n;
}

} // namespace

// Lays out puzzles of every variant with PrintPuzzle's code, writes them to PDF or reads the
// layout items directly, and checks texts, raster greys, positions and set-up rules.
class TestPrintPuzzle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void variants_data();
    void variants();
    void pdfGridMatchesTheRaster();
    void numbersStandClearOfTheLines();
    void titleAndAuthor_data();
    void titleAndAuthor();
    void twoColumnsShareTheirFirstLine();
    void marginErrorOnPaperNotInPreview();
    void longCluesFlowOntoNextPages();
    void largeGridScaledToFit();
    void wordSearchStrokesPrint();
    void missingFontFallsBack();
    void printingChangesNothing();
    void unwritableTargetLeavesNoFile();
    void selections_data();
    void selections();
    void pageSetupValues();

private:
    std::unique_ptr<test::ProgramFolder> folder_;
    QTemporaryDir dir_;
};

void TestPrintPuzzle::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolder>();
    QVERIFY(dir_.isValid());
}

void TestPrintPuzzle::variants_data()
{
    QTest::addColumn<Variant>("type");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("wordSearch");
    // The expected texts must appear in this order; the present texts may appear anywhere, and the
    // absent texts must not appear at all.
    QTest::addColumn<QStringList>("expected");   // texts in reading order
    QTest::addColumn<QStringList>("present");    // texts in any order
    QTest::addColumn<QStringList>("absent");     // texts that must not print
    QTest::addColumn<bool>("blacksPrinted");     // the black squares show in the grid

    // The grid has 9 black squares (one in each row, and two in rows 4 and 5), which is the count
    // the Segreto and Senza schema rows expect to see printed.
    const QStringList grid{"CASA#RE", "ARTE#AL", "SOLE#MA", "A#ORO#R", "#PANE#E", "MARE#TA", "ENTE#OR"};
    const QStringList none;
    QTest::newRow("Classico") << Variant::Classico << grid << QString()
                              << QStringList{"Cruciverba", "Anna Rossi", "Le soluzioni", "Orizzontali", "1.",
                                             "Definizione orizz1 -", "Verticali", "Definizione vert1 -",
                                             "Printed with Tessaro"}
                              << none << QStringList{"caselle da annerire", "NO DEFINIZIONE"} << true;
    QTest::newRow("Cifrato") << Variant::Cifrato << grid << QString() << QStringList{"Cruciverba", "Le soluzioni"}
                             << none << QStringList{"Orizzontali", "Verticali"} << true;
    QTest::newRow("Segreto") << Variant::Segreto << grid << QString()
                             << QStringList{"Cruciverba", "9 caselle da annerire.", "Orizzontali", "Verticali"}
                             << none << none << false;
    QTest::newRow("Senza schema") << Variant::SenzaSchema << grid << QString()
                                  << QStringList{"Cruciverba", "9 caselle da annerire.", "Orizzontali", "Verticali"}
                                  << QStringList{"6", "7"} << none << false;
    QTest::newRow("Cruci forma") << Variant::CruciForma << QStringList{"~CASA~", "CASALE", "~OSSO~"} << QString()
                                 << QStringList{"Orizzontali", "Verticali"} << none << none << true;
    QTest::newRow("Biletterale") << Variant::Biletterale << QStringList{"CASA", "A#RE", "SERA"} << QString()
                                 << QStringList{"Orizzontali", "Verticali"} << none << none << true;
    QTest::newRow("Intarsio") << Variant::Intarsio << QStringList{"CASA#", "#MARE", "SOLE#"} << QString()
                              << QStringList{"Le soluzioni"} << QStringList{"3 lettere", "4 lettere", "AMO", "SOLE"}
                              << QStringList{"Orizzontali"} << true;
    QTest::newRow("Cruci Puzzle") << Variant::CruciPuzzle << QStringList{"CASAX", "MAREY", "SOLEZ"}
                                  << "SOLE\r\nCASA\r\nMARE\r\n" << QStringList{"Le soluzioni"}
                                  << QStringList{"CASA", "MARE", "SOLE"} << QStringList{"Orizzontali"} << false;
    QTest::newRow("Quadrato magico") << Variant::QuadratoMagico << QStringList{"SALTA", "AVERE", "LEONE", "TRNSR", "AEERE"}
                                     << QString() << QStringList{"Definizioni", "1.", "Definizione"} << QStringList{"orizz1", "orizz5"}
                                     << QStringList{"Verticali", "vert"} << false;
    QTest::newRow("Kakuro") << Variant::Kakuro << QStringList{"####", "#12#", "#34#", "####"} << QString()
                            << QStringList{"Cruciverba", "Le soluzioni"} << QStringList{"3", "4", "6", "7"}
                            << QStringList{"Orizzontali", "Verticali"} << false;
    QTest::newRow("Sudoku") << Variant::Sudoku
                            << QStringList{"5........", ".........", ".........", ".........", "....7....",
                                           ".........", ".........", ".........", "........9"}
                            << QString() << QStringList{"Le soluzioni"} << QStringList{"5", "7", "9"}
                            << QStringList{"Orizzontali"} << false;
}

void TestPrintPuzzle::variants()
{
    QFETCH(Variant, type);
    QFETCH(QStringList, rows);
    QFETCH(QString, wordSearch);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(bool, blacksPrinted);

    test::PuzzleRecipe recipe = test::classico();
    recipe.type = type;
    recipe.rows = rows;
    if (type == Variant::Segreto || type == Variant::SenzaSchema)
        recipe.notes.clear(); // the count of black squares takes their place
    recipe.wordSearch = wordSearch;
    auto e = test::makePuzzle(recipe);
    test::writeClues(*e);
    PrintSetup s = defaultSetup(*e);
    const PrintLayout l = layoutOf(*e, s);
    QVERIFY2(l.ok(), qPrintable(l.errorText + QString::number(l.message)));

    // code(type) in the file name gives each row its own PDF.
    const QString pdf = dir_.filePath(QStringLiteral("v%1.pdf").arg(code(type)));
    const PrintFileResult w = writePrintFile(pdf, l.pages, QStringLiteral("Prova"));
    QVERIFY2(w.ok, qPrintable(w.errorText));
    if (qEnvironmentVariableIsSet("TESSARO_PRINT_DUMP"))
        QFile::copy(pdf, qEnvironmentVariable("TESSARO_PRINT_DUMP") + QStringLiteral("/variant%1.pdf").arg(code(type)));
    QCOMPARE(test::pdfPages(pdf), 1);
    const QString text = test::pdfText(pdf).simplified();
    QString missing;
    QVERIFY2(test::inOrder(text, expected, &missing), qPrintable(missing + QStringLiteral(" in:\n") + text));
    for (const QString &p : present)
        QVERIFY2(text.contains(p), qPrintable(p));
    for (const QString &a : absent)
        QVERIFY2(!text.contains(a), qPrintable(a));

    // The grid: black squares where the grid has them, when they print.
    const QImage page = test::pdfPage(pdf, 1, 100);
    QVERIFY(!page.isNull());
    const PrintGrid grid(e->doc(), e->appearance(), s, 1, 1, Direction::Across);
    const GridGeometry g = e->geometry();
    const PageGeometry geometry = geometryOfLayout(fileLayout(s));
    for (int r = 1; r <= e->doc().RowCount; ++r) {
        for (int c = 1; c <= e->doc().ColCount; ++c) {
            const QString &cell = e->doc().CellGrid.at(r, c);
            // These variants are left out of the cell check entirely.
            if (type == Variant::Kakuro || type == Variant::Sudoku || type == Variant::CruciPuzzle)
                continue;
            // The solver's starting word prints in clear (the cursor's, on row 1).
            if ((type == Variant::Cifrato || type == Variant::Intarsio) && r == 1)
                continue;
            const int grey = cellGrey(page, l.gridRect, geometry, grid.pictureSize(), g.W, g.H, r, c);
            const bool black = cell == BlackCell && blacksPrinted;
            // A printed black cell must average below 80, and every other cell above 170.
            QVERIFY2(black ? grey < 80 : grey > 170,
                     qPrintable(QStringLiteral("cell %1,%2 grey %3").arg(r).arg(c).arg(grey)));
        }
    }
}

void TestPrintPuzzle::pdfGridMatchesTheRaster()
{
    // The PDF's vector grid and the same grid painted as an image agree,
    // cell by cell, at a coarse resolution.
    auto e = test::makePuzzle(test::classico());
    PrintSetup s = defaultSetup(*e);
    s.PrintSolved = true;
    const PrintLayout l = layoutOf(*e, s);
    const QString pdf = dir_.filePath(QStringLiteral("raster.pdf"));
    QVERIFY(writePrintFile(pdf, l.pages, QString()).ok);
    const int dpi = 150;
    const QImage page = test::pdfPage(pdf, 1, dpi);
    const PageGeometry g = geometryOfLayout(fileLayout(s));
    // gridRect is relative to the printable area, so it is moved to paper coordinates before
    // cropping.
    const QRectF r = l.gridRect.translated(g.printable.topLeft());
    const double dpm = dpi / 25.4;
    const QImage fromPdf = page.copy(QRectF(r.topLeft() * dpm, r.size() * dpm).toRect());
    const PrintGrid grid(e->doc(), e->appearance(), s, 1, 1, Direction::Across);
    // The same grid, painted directly as an image at the grid's printed width and the same dpi.
    const QImage raster = grid.image(l.gridRect.width(), dpi);
    const int cells = e->doc().ColCount;
    // Both images are shrunk to two pixels per cell, using the column count for both sides: a
    // 7-column grid becomes 14x14, which leaves only broad differences to compare.
    const QImage a = fromPdf.scaled(cells * 2, cells * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = raster.scaled(cells * 2, cells * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            worst = std::max(worst, std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))));
    // The largest grey difference anywhere must stay under 40 of 255.
    QVERIFY2(worst < 40, qPrintable(QString::number(worst)));
}

// Seen at 400 dpi, the number of the first cell keeps a quarter of a
// millimetre or more from the grid's lines on its left and above it.
void TestPrintPuzzle::numbersStandClearOfTheLines()
{
    auto e = test::makePuzzle(test::classico());
    PrintSetup s = defaultSetup(*e);
    const PrintLayout l = layoutOf(*e, s);
    const QString pdf = dir_.filePath(QStringLiteral("numbers.pdf"));
    QVERIFY(writePrintFile(pdf, l.pages, QString()).ok);
    const int dpi = 400;
    const double dpm = dpi / 25.4;
    const QImage page = test::pdfPage(pdf, 1, dpi).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!page.isNull());
    const PageGeometry g = geometryOfLayout(fileLayout(s));
    const QRectF r = l.gridRect.translated(g.printable.topLeft());
    // One cell's width in pixels; the crop below is that square at the grid's top-left corner.
    const double cell = r.width() / e->doc().ColCount * dpm;
    const QImage c = page.copy(QRectF(r.topLeft() * dpm, QSizeF(cell, cell)).toRect());
    auto dark = [&c](int x, int y) { return qGray(c.pixel(x, y)) < 128; };
    // The inner edges of the left and top lines.
    int left = 0, top = 0;
    // Walks inward from the left and top edges while pixels stay dark; the first light pixel marks
    // the inner edge of each line. The walks run at three quarters of the cell's height or width,
    // so the number in the top-left corner does not get in the way.
    while (left < c.width() / 2 && dark(left, c.height() * 3 / 4))
        ++left;
    while (top < c.height() / 2 && dark(c.width() * 3 / 4, top))
        ++top;
    QVERIFY(left > 0 && top > 0);
    // The digit's box in the cell's top-left quarter.
    QRect digit;
    // The union of every dark pixel in the top-left quarter inside the lines; uniting with the
    // empty starting QRect just gives the other rectangle.
    for (int y = top; y < c.height() / 2; ++y)
        for (int x = left; x < c.width() / 2; ++x)
            if (dark(x, y))
                digit |= QRect(x, y, 1, 1);
    QVERIFY(!digit.isNull());
    // A quarter of a millimetre at 400 dpi is about 3.9 pixels.
    const double clearance = 0.25 * dpm;
    QVERIFY2(digit.left() - left >= clearance, qPrintable(QString::number((digit.left() - left) / dpm)));
    QVERIFY2(digit.top() - top >= clearance, qPrintable(QString::number((digit.top() - top) / dpm)));
}

void TestPrintPuzzle::titleAndAuthor_data()
{
    // The title as stored and the part expected on the page: everything before the first #, or
    // nothing at all.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("printedTitle");
    QTest::newRow("whole title") << "Cruciverba" << "Cruciverba";
    QTest::newRow("a # ends the printed part") << "Cruciverba#interno" << "Cruciverba";
    QTest::newRow("a title starting with #") << "#nascosto" << "";
    QTest::newRow("no title") << "" << "";
}

void TestPrintPuzzle::titleAndAuthor()
{
    QFETCH(QString, title);
    QFETCH(QString, printedTitle);
    test::PuzzleRecipe recipe = test::classico();
    recipe.title = title;
    auto e = test::makePuzzle(recipe);
    PrintSetup s = defaultSetup(*e);
    const PrintLayout l = layoutOf(*e, s);
    const PrintPages &p = l.pages;
    double titleY = -1, authorBottom = -1;
    // Reads the layout items directly, not a PDF; the author line is found by matching the
    // recipe's author text exactly.
    for (const PageItem &it : p.pages[0]) {
        if (it.kind != PageItem::Text)
            continue;
        if (!printedTitle.isEmpty() && it.text == printedTitle)
            titleY = it.pos.y();
        if (it.text == QLatin1String("Anna Rossi"))
            authorBottom = it.pos.y() + PrintCanvas::measureHeight(p.fonts[it.font]);
        QVERIFY(!it.text.contains(QLatin1Char('#')));
    }
    if (printedTitle.isEmpty()) {
        QCOMPARE(titleY, -1.0);
        QCOMPARE(l.gridRect.top(), 5.0); // the grid starts at GridTop
    } else {
        // A printed title starts at 5, where the grid would otherwise start, and pushes the grid
        // down below it.
        QCOMPARE(titleY, 5.0);
        QVERIFY(l.gridRect.top() > 5.0);
    }
    // The author's line ends just above the grid.
    QVERIFY(std::abs(authorBottom - l.gridRect.top()) < 0.01);
}

void TestPrintPuzzle::twoColumnsShareTheirFirstLine()
{
    auto e = test::makePuzzle(test::classico());
    test::writeClues(*e);
    PrintSetup s = defaultSetup(*e);
    // Two columns under a grid 120 mm square.
    s.TwoColumns = 1;
    s.GridWidth = 120;
    s.GridHeight = 120;
    const PrintLayout l = layoutOf(*e, s);
    QVERIFY(l.ok());
    double acrossY = -1, downY = -1, acrossX = -1, downX = -1;
    int rules = 0;
    for (const PageItem &it : l.pages.pages[0]) {
        if (it.kind == PageItem::Line)
            ++rules;
        if (it.text == QLatin1String("Orizzontali")) {
            acrossY = it.pos.y();
            acrossX = it.pos.x();
        }
        if (it.text == QLatin1String("Verticali")) {
            downY = it.pos.y();
            downX = it.pos.x();
        }
    }
    // Both headings sit below the grid on the same line, the down heading more than 55 mm to the
    // right of the across heading, and the page carries exactly one line item.
    QVERIFY(acrossY > l.gridRect.bottom());
    QCOMPARE(downY, acrossY);
    QVERIFY(downX > acrossX + 55);
    QCOMPARE(rules, 1);
}

void TestPrintPuzzle::marginErrorOnPaperNotInPreview()
{
    auto e = test::makePuzzle(test::classico());
    PrintSetup s = defaultSetup(*e);
    // A grid starting at 150 mm and 100 mm wide reaches 250 mm from the printable area's left
    // edge.
    s.GridLeft = 150;
    s.GridWidth = 100;
    s.GridHeight = 100;
    QCOMPARE(layoutOf(*e, s, true).message, 1095);
    // The preview lays out the same set-up without refusing it and keeps the grid where the set-up
    // puts it.
    const PrintLayout preview = layoutOf(*e, s, false);
    QVERIFY(preview.ok());
    QCOMPARE(preview.gridRect.left(), 150.0);
    // A clue block that would leave the sheet on the left is refused too.
    PrintSetup left = defaultSetup(*e);
    // Position 1 places the clues to the left of the grid at its default left position.
    left.CluePosition = 1;
    QCOMPARE(layoutOf(*e, left, true).message, 1095);
}

void TestPrintPuzzle::longCluesFlowOntoNextPages()
{
    test::PuzzleRecipe recipe;
    QStringList rows;
    // A 25x25 grid of open cells gives many entries, and the long clue text makes them run past
    // the first page in both one and two columns.
    for (int r = 0; r < 25; ++r)
        rows << QString(25, QLatin1Char('.'));
    recipe.rows = rows;
    auto e = test::makePuzzle(recipe);
    test::writeClues(*e, QStringLiteral("Una definizione piuttosto lunga che occupa molto spazio sulla pagina, "
                                        "tanto che le definizioni non entrano tutte nel primo foglio"));
    const QString lastDown = entryClue(e->doc().DownList.last());
    for (int twoColumns : {0, 1}) {
        PrintSetup s = defaultSetup(*e);
        s.TwoColumns = twoColumns;
        const PrintLayout l = layoutOf(*e, s);
        QVERIFY(l.ok());
        QVERIFY(l.pages.count() >= 2);
        const QString pdf = dir_.filePath(QStringLiteral("long%1.pdf").arg(twoColumns));
        QVERIFY(writePrintFile(pdf, l.pages, QString()).ok);
        if (qEnvironmentVariableIsSet("TESSARO_PRINT_DUMP"))
            QFile::copy(pdf, qEnvironmentVariable("TESSARO_PRINT_DUMP") + QStringLiteral("/long%1.pdf").arg(twoColumns));
        // The PDF must have as many pages as the layout produced.
        QCOMPARE(test::pdfPages(pdf), l.pages.count());
        // Nothing cut: every clue is there, and nothing leaves the area.
        const QString text = test::pdfText(pdf).simplified();
        QVERIFY(text.contains(lastDown + QStringLiteral(" -")));
        // Every across clue must show up exactly once in the extracted text, counted by the
        // "orizz" each one contains.
        QCOMPARE(int(text.count(QStringLiteral("orizz"))), int(e->doc().AcrossList.size()));
        // Nothing below the printable area, nothing over the footer.
        for (int n = 0; n < l.pages.count(); ++n) {
            // footerTop starts at the printable height, so a page without a footer is checked only
            // against the printable area's bottom edge.
            double footerTop = s.PrintableHeight, lowest = 0;
            for (const PageItem &it : l.pages.pages[n]) {
                if (it.kind != PageItem::Text)
                    continue;
                const double bottom = it.pos.y() + PrintCanvas::measureHeight(l.pages.fonts[it.font]);
                QVERIFY(bottom <= s.PrintableHeight + 1e-6);
                if (it.text.startsWith(QLatin1String("Printed with")))
                    footerTop = it.pos.y();
                else
                    lowest = std::max(lowest, bottom);
            }
            QVERIFY2(lowest <= footerTop + 1e-6, qPrintable(QStringLiteral("page %1").arg(n + 1)));
        }
    }
}

void TestPrintPuzzle::largeGridScaledToFit()
{
    test::PuzzleRecipe recipe;
    // 50 rows of 50 open cells, more than the default set-up's grid size can fit without scaling.
    recipe.rows = QStringList(50, QString(50, QLatin1Char('.')));
    auto e = test::makePuzzle(recipe);
    // Clues that run onto the next page, in a column as wide as the grid.
    test::writeClues(*e, QStringLiteral("Una definizione lunga quanto basta per riempire la pagina intera"));
    PrintSetup s = defaultSetup(*e);
    const PrintLayout l = layoutOf(*e, s);
    QVERIFY2(l.ok(), qPrintable(QString::number(l.message)));
    // Exactly one notice is expected from the layout, and the grid must fit inside the printable
    // area.
    QCOMPARE(l.notices.size(), 1);
    QVERIFY(l.gridRect.right() <= s.PrintableWidth + 1e-6);
    QVERIFY(l.gridRect.bottom() <= s.PrintableHeight + 1e-6);
    QVERIFY(l.pages.count() >= 2);
    // Every text item on every page must end within 0.01 mm of the printable width.
    for (int n = 0; n < l.pages.count(); ++n)
        for (const PageItem &it : l.pages.pages[n])
            if (it.kind == PageItem::Text)
                QVERIFY(it.pos.x() + PrintCanvas::measureWidth(it.text, l.pages.fonts[it.font]) <= s.PrintableWidth + 0.01);
    QCOMPARE(s.GridWidth, 0.f); // the set-up keeps following the grid
}

void TestPrintPuzzle::wordSearchStrokesPrint()
{
    // A word search prints as the screen shows it: the highlighter's
    // strokes over its letters.
    test::PuzzleRecipe recipe;
    recipe.type = Variant::CruciPuzzle;
    recipe.rows = QStringList{"CASAX", "MAREY", "SOLEZ"};
    auto e = test::makePuzzle(recipe);
    PrintSetup s = defaultSetup(*e);
    PrintSource src = printSourceOf(e->doc(), e->appearance(), options());
    // One yellow stroke from cell (1,1) to cell (4,1), eight units wide.
    src.strokes = {Stroke{QPoint(1, 1), QPoint(4, 1), QColor(255, 255, 0)}};
    src.strokeWidth = 8;
    auto yellowIn = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // Counts the pixels that are clearly yellow: strong red and green, little blue.
                n += c.red() > 200 && c.green() > 200 && c.blue() < 120;
            }
        return n;
    };
    QVERIFY(yellowIn(printGridOf(src, s)->image(40, 150)) > 50);
    src.strokes.clear();
    // With the stroke gone no yellow remains, so the grid itself adds none to the count.
    QCOMPARE(yellowIn(printGridOf(src, s)->image(40, 150)), 0);
}

void TestPrintPuzzle::missingFontFallsBack()
{
    // A clue font the machine lacks: another one takes its place, measured
    // and printed alike, so justified lines still end at the right edge.
    auto e = test::makePuzzle(test::classico());
    test::writeClues(*e);
    // A font name no system is expected to have.
    e->appearance().clueFont.name = QStringLiteral("Carattere Che Non Esiste");
    PrintSetup s = defaultSetup(*e);
    const PrintLayout l = layoutOf(*e, s);
    QVERIFY(l.ok());
    double rightmost = 0;
    // Clue lines end with " -", so the right end of the rightmost such line shows where justified
    // text stops; it must meet the grid's right edge within 0.01 mm.
    for (const PageItem &it : l.pages.pages[0])
        if (it.kind == PageItem::Text && it.text.endsWith(QLatin1String("-")))
            rightmost = std::max(rightmost, it.pos.x() + PrintCanvas::measureWidth(it.text, l.pages.fonts[it.font]));
    QVERIFY(std::abs(rightmost - l.gridRect.right()) < 0.01);
    const QString pdf = dir_.filePath(QStringLiteral("fallback.pdf"));
    QVERIFY(writePrintFile(pdf, l.pages, QString()).ok);
    QVERIFY(test::pdfText(pdf).contains(QLatin1String("vert1")));
}

void TestPrintPuzzle::printingChangesNothing()
{
    auto e = test::makePuzzle(test::classico());
    test::writeClues(*e);
    PuzzleDocument &d = e->doc();
    // Protection off, so nothing stands in the way of a change that printing might make.
    d.ClueProtection = false;
    const QStringList across = d.AcrossList, down = d.DownList, clues = d.AcrossClues;
    const CellLayer cells = d.CellGrid;
    // The grid picture as the window draws it.
    auto drawn = [&] {
        QImage img;
        PicResize(img, e->geometry());
        SchemaAggiorna(img, d, e->appearance(), true, true, false);
        return img;
    };
    const QImage picture = drawn();
    // Dirty is cleared just before the layout, so any change the layout makes would set it again.
    d.Dirty = false;
    PrintSetup s = defaultSetup(*e);
    s.PrintSolved = true;
    // The layout itself is thrown away; only its side effects on d are checked.
    layoutOf(*e, s);
    QCOMPARE(d.AcrossList, across);
    QCOMPARE(d.DownList, down);
    QCOMPARE(d.AcrossClues, clues);
    QVERIFY(d.CellGrid == cells);
    QVERIFY(!d.Dirty);
    QVERIFY(drawn() == picture);
}

void TestPrintPuzzle::unwritableTargetLeavesNoFile()
{
    auto e = test::makePuzzle(test::classico());
    PrintSetup s = defaultSetup(*e);
    const PrintLayout l = layoutOf(*e, s);
    QVERIFY(!writePrintFile(dir_.filePath(QStringLiteral("missing/folder/out.png")), l.pages, QString()).ok);
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("missing/folder/out.png"))));
    const QString folder = dir_.filePath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    // Read and execute only, so the owner cannot create files in the folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const QString pdf = folder + QStringLiteral("/out.pdf");
    const PrintFileResult w = writePrintFile(pdf, l.pages, QString());
    // If the folder is still writable, as it is for root, the checks are skipped.
    if (!QFileInfo(folder).isWritable()) { // not when permissions do not apply (root)
        QVERIFY(!w.ok);
        QVERIFY(w.message == 1026 || !w.errorText.isEmpty());
        // No file, hidden ones included, may be left in the folder after the failed write.
        QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

void TestPrintPuzzle::selections_data()
{
    QTest::addColumn<Variant>("type");
    QTest::addColumn<bool>("grid");
    // The option expected from initialSchemaOption once the variant's default selection is
    // applied.
    QTest::addColumn<int>("option"); // the dialog's option for the variant's selection
    QTest::newRow("Classico") << Variant::Classico << true << int(SchemaConDefinizioni);
    QTest::newRow("Cifrato") << Variant::Cifrato << false << int(SenzaSchemaConDefinizioni);
    QTest::newRow("Segreto") << Variant::Segreto << false << int(SenzaSchemaConDefinizioni);
    QTest::newRow("Senza schema") << Variant::SenzaSchema << false << int(SenzaSchemaConDefinizioni);
    QTest::newRow("Cruci Puzzle") << Variant::CruciPuzzle << true << int(SchemaConDefinizioni);
    QTest::newRow("Kakuro") << Variant::Kakuro << true << int(SchemaConDefinizioni);
}

void TestPrintPuzzle::selections()
{
    QFETCH(Variant, type);
    QFETCH(bool, grid);
    QFETCH(int, option);
    PrintSetup s;
    // Set beforehand to show that applyPrintSelection clears it.
    s.PrintSolved = true;
    applyPrintSelection(s, type);
    QCOMPARE(s.PrintGrid, grid);
    QVERIFY(s.PrintClues);
    QVERIFY(!s.PrintSolved);
    // The Cifrato row's option is not compared with initialSchemaOption.
    if (type != Variant::Cifrato)
        QCOMPARE(initialSchemaOption(s, type), option);
    // Each option gives back its own flags.
    for (int o = 0; o < 4; ++o) {
        const PrintSelection sel = selectionOfOption(o);
        PrintSetup t;
        t.PrintGrid = sel.grid;
        t.PrintClues = sel.clues;
        t.PrintSolved = sel.solution;
        if (schemaOptionEnabled(o, type))
            QCOMPARE(initialSchemaOption(t, type), type == Variant::CruciPuzzle ? 0 : o);
    }
    QCOMPARE(schemaOptionEnabled(SchemaRisoltoConDefinizioni, type), type != Variant::CruciPuzzle);
    // Only a change of puzzle type makes the set-up follow it.
    QVERIFY(!followPuzzleType(s, type));
    QVERIFY(followPuzzleType(s, type == Variant::Classico ? Variant::Segreto : Variant::Classico));
}

void TestPrintPuzzle::pageSetupValues()
{
    PrintSetup s;
    QString why;
    // A comma is accepted as the decimal separator: "12,5" is stored as 12.5.
    QVERIFY(setPrintSetupValue(s, QStringLiteral("GridLeft"), QStringLiteral("12,5"), &why));
    QCOMPARE(s.GridLeft, 12.5f);
    // The key is matched without regard to case.
    QVERIFY(setPrintSetupValue(s, QStringLiteral("papersize"), QStringLiteral("Letter"), &why));
    QCOMPARE(s.PaperSize, qint16(QPageSize::Letter));
    QVERIFY(setPrintSetupValue(s, QStringLiteral("Orientation"), QStringLiteral("landscape"), &why));
    // In landscape the paper's width equals the height of a portrait Letter sheet.
    QCOMPARE(geometryOfLayout(fileLayout(s)).paper.width(), QPageSize(QPageSize::Letter).size(QPageSize::Millimeter).height());
    // Font values are separated by '|'; the assertions below show that the third field sets bold,
    // the fourth italic, and the fifth the clue colour.
    QVERIFY(setPrintSetupValue(s, QStringLiteral("ClueFont"), QStringLiteral("Arial|9|1|0|255"), &why));
    QVERIFY(s.ClueFont.bold && !s.ClueFont.italic && s.ClueColor == 255);
    // A value outside what TwoColumns accepts is refused, as is an unknown key, and the
    // explanation names the key.
    QVERIFY(!setPrintSetupValue(s, QStringLiteral("TwoColumns"), QStringLiteral("3"), &why));
    QVERIFY(!setPrintSetupValue(s, QStringLiteral("Nonsense"), QStringLiteral("1"), &why));
    QVERIFY(why.contains(QLatin1String("Nonsense")));
}

TESSARO_TEST_MAIN(TestPrintPuzzle)
#include "tst_printpuzzle.moc"
