// The automatic page layout, checked on the PDF itself: every word inside the
// printable area, no clue word on the grid, the type size, the pages used.
#include "testmain.h"
#include "printfixtures.h"
#include "core/options.h"
#include "files/puzzlefiles.h"
#include "print/autolayout.h"
#include "print/printoutput.h"

#include <QRegularExpression>
#include <QtTest>

using namespace tessaro;

namespace {

// Twenty clue texts that cluedPuzzle hands out in turn through k % std::size(kClues), so a puzzle
// with more entries reuses them: the 21st entry gets the first text again.
const char *const kClues[] = {
    "Si usa per scrivere sul quaderno", "La capitale d'Italia", "Un fiume del Piemonte", "Il contrario di alto",
    "Le vocali di mare", "Lo era Cesare", "Ha la coda e miagola", "Si beve al mattino", "Un colore del semaforo",
    "La nota dopo il do", "Antico popolo dell'Italia centrale", "Lo sport con la racchetta e la rete",
    "Il mese delle rose", "Un pianeta rosso", "Si accende al buio", "Il re degli animali",
    "Un dolce natalizio milanese", "Lo si prende in treno", "Iniziali di Dante", "Una città della Toscana",
};

// One word as pdftotext -bbox reports it; misplacedWord and pages() compare these boxes against
// the page geometry converted to points.
struct Word
{
    QRectF box; // points, from the page's top-left corner
    QString text;
    // Page index counted from 0 in the order pdftotext lists the pages; pdfWords overwrites the
    // default for every word it reads.
    int page = 0;
};

// pdftotext -bbox: the words of every page with their boxes.
QVector<Word> pdfWords(const QString &pdf)
{
    // Runs pdftotext synchronously and waits up to 60 s; if the tool is missing or slower than
    // that, the output is empty, the vector comes back empty, and the caller's checks fail rather
    // than this function.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QVector<Word> out;
    // Starts at -1 so that the first page tag brings it to 0.
    int page = -1;
    // One alternation matches both page tags and words, so globalMatch yields them in document
    // order and each word takes the page last seen; groups 1 to 4 are xMin, yMin, xMax, yMax, and
    // group 5 is the text.
    static const QRegularExpression re(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The page alternative has no capture groups, so only the whole match tells the two kinds
        // apart.
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        Word w;
        w.box = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        w.text = m.captured(5);
        w.page = page;
        out << w;
    }
    return out;
}

// Points per millimetre, 72 points to the inch over 25.4 mm: 10 mm becomes about 28.35 pt.
constexpr double kPt = 72.0 / 25.4;

// A clued square puzzle: black squares in a regular pattern, a clue on every entry.
std::unique_ptr<PuzzleDraft> cluedPuzzle(int size, int blackEvery)
{
    test::PuzzleRecipe recipe;
    // Rows and columns count from 1; a cell is black when 7r + 3c is a multiple of blackEvery,
    // otherwise a letter A + (r + c) mod 26. With blackEvery 5, cell (1,1) gives 10 and is black,
    // and (1,2) gives 13 and is 'D'. With blackEvery 7, 7r is always a multiple and 3c is not for
    // c up to 6, so the 5x5 row has no black cells.
    for (int r = 1; r <= size; ++r) {
        QString row;
        for (int c = 1; c <= size; ++c)
            row += (r * 7 + c * 3) % blackEvery == 0 ? QLatin1Char('#') : QChar(u'A' + (r + c) % 26);
        recipe.rows << row;
    }
    recipe.title = QStringLiteral("Cruciverba %1").arg(size);
    recipe.author = QStringLiteral("Anna Rossi");
    auto e = test::makePuzzle(recipe);
    PuzzleDocument &d = e->doc();
    int k = 0;
    // k is not reset between directions, so the down clues carry on in kClues where the across
    // clues stopped.
    for (Direction dir : kBothDirections) {
        QStringList &entries = dir == Direction::Across ? d.AcrossList : d.DownList;
        QStringList &texts = dir == Direction::Across ? d.AcrossClues : d.DownClues;
        // Sized to the entry list before it is filled, so clue i always belongs to entry i.
        texts = QStringList(entries.size(), QString());
        for (int i = 0; i < entries.size(); ++i) {
            texts[i] = QString::fromUtf8(kClues[k++ % std::size(kClues)]);
            // Each entry is rebuilt from its own number and the new text, so the entry list and
            // the clue list stay in step.
            entries[i] = clueEntry(entryNumber(entries[i]), texts[i]);
        }
    }
    return e;
}

// The words of a PDF against its page: none outside the printable area,
// none of the clues on the grid. Returns the first offender, or nothing.
QString misplacedWord(const QString &pdf, const PageGeometry &geometry, const QRectF &gridMm)
{
    const QRectF printable = geometry.printable;
    // The printable rectangle is in millimetres and is converted to points, so it can be compared
    // with the pdftotext boxes.
    const QRectF area(printable.x() * kPt, printable.y() * kPt, printable.width() * kPt, printable.height() * kPt);
    // gridMm is relative to the printable area's top-left corner, so that offset is added before
    // converting.
    const QRectF grid((printable.x() + gridMm.x()) * kPt, (printable.y() + gridMm.y()) * kPt, gridMm.width() * kPt,
                      gridMm.height() * kPt);
    for (const Word &w : pdfWords(pdf)) {
        // Allows half a point of slack on every side before a word counts as off the page.
        if (!area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
            return w.text + QStringLiteral(" off the page");
        // The grid's own numbers are on it; no word of the clues is.
        if (w.page == 0 && w.text.toInt() <= 0 && grid.adjusted(1, 1, -1, -1).intersects(w.box))
            return w.text + QStringLiteral(" on the grid");
    }
    // An empty string means every word passed both checks.
    return {};
}

} // namespace

// Lays out clued square puzzles automatically and with manual clue places, writes each layout to
// PDF, and checks the result against the words that pdftotext reads back.
class TestAutoLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The program folder is created before any test function runs and lives until the object is
    // destroyed.
    void initTestCase() { folder_ = std::make_unique<test::ProgramFolder>(); }
    void pages_data();
    void pages();
    void manualPlacesAreSaidOrKept_data();
    void manualPlacesAreSaidOrKept();

private:
    std::unique_ptr<test::ProgramFolder> folder_;
    // Holds the PDFs written by both tests; QTemporaryDir deletes it with its contents when the
    // object goes.
    QTemporaryDir dir_;
};

// Each row gives a grid size, the black-square spacing passed to cluedPuzzle, the most pages the
// layout may use, and the smallest type size it may pick.
void TestAutoLayout::pages_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("blackEvery");
    QTest::addColumn<int>("maxPages");
    QTest::addColumn<double>("minFont");
    QTest::newRow("5x5") << 5 << 7 << 1 << 8.0;
    QTest::newRow("13x13") << 13 << 5 << 1 << 8.0;
    QTest::newRow("15x15") << 15 << 5 << 1 << 8.0;
    QTest::newRow("21x21") << 21 << 4 << 1 << 7.0;
    QTest::newRow("30x30") << 30 << 6 << 3 << 7.0;
    QTest::newRow("50x50") << 50 << 5 << 8 << 7.0;
}

void TestAutoLayout::pages()
{
    QFETCH(int, size);
    QFETCH(int, blackEvery);
    QFETCH(int, maxPages);
    QFETCH(double, minFont);
    auto e = cluedPuzzle(size, blackEvery);
    PuzzleDocument &d = e->doc();
    // The clue count is the lower bound for the number of words read back from the PDF further
    // down.
    const int clues = int(d.AcrossList.size() + d.DownList.size());

    PrintSetup s;
    resetPrintSetup(s, 2);
    QVERIFY(s.AutoLayout); // a new set-up lays the page out by itself
    takeAppearance(s, e->appearance());
    applyPrintSelection(s, d.PuzzleType);
    const PrintSource src = printSourceOf(d, e->appearance(), options());
    AutoLayoutChoice choice;
    const PageGeometry geometry = geometryOfLayout(fileLayout(s));
    // The last argument receives the cell size, type size, column counts and page count the
    // automatic layout settled on; these are logged and checked below.
    const PrintLayout l = layoutPuzzleAutomatic(src, s, geometry, true, &choice);
    QVERIFY2(l.ok(), qPrintable(l.errorText));
    const QString pdf = dir_.filePath(QStringLiteral("auto%1.pdf").arg(size));
    QVERIFY(writePrintFile(pdf, l.pages, d.PuzzleInfo[1]).ok);
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    if (const QString dump = qEnvironmentVariable("TESSARO_PRINT_DUMP"); !dump.isEmpty()) {
        // For a look at the pages and for timing the command line.
        QFile::remove(dump + QStringLiteral("/auto%1.pdf").arg(size));
        QFile::copy(pdf, dump + QStringLiteral("/auto%1.pdf").arg(size));
        // The document is saved from a copy, so d itself is not passed to the save; the callback
        // answers yes to every question the save raises.
        PuzzleDocument copy = d;
        savePuzzleDocument(copy, e->appearance(), dump + QStringLiteral("/auto%1.scm").arg(size), [](int, const QString &) { return true; });
    }
    qInfo("%dx%d, %d clues: cells %.1f mm, type %.1f pt, %d columns, %d beside, %d pages", size, size, clues,
          choice.cellMm, choice.fontPt, choice.columns, choice.besideColumns, choice.pages);

    // Bounds the automatic choice must meet: type at least minFont, cells at most 9 mm, and for
    // grids up to 21x21 at least 6 mm.
    QVERIFY(choice.fontPt >= minFont);
    QVERIFY(choice.cellMm <= 9.0);
    const int pages = test::pdfPages(pdf);
    QVERIFY2(pages >= 1 && pages <= maxPages, qPrintable(QString::number(pages)));
    if (size <= 21)
        QVERIFY(choice.cellMm >= 6.0);

    // From the PDF: every word inside the printable area, none on the grid.
    const QString wrong = misplacedWord(pdf, geometry, l.gridRect);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QRectF printable = geometry.printable;
    const QRectF area(printable.x() * kPt, printable.y() * kPt, printable.width() * kPt, printable.height() * kPt);
    const QVector<Word> words = pdfWords(pdf);
    // More words than clues, because every clue prints at least one word and the headings and
    // numbers add more.
    QVERIFY(words.size() > clues);
    double smallest = 1e9;
    for (const Word &w : words) {
        // Words whose top lies within 12 pt of the printable bottom are treated as the footer, and
        // words of three characters or fewer, or not starting with a letter, are skipped, so grid
        // numbers and short labels never set the minimum.
        const bool footer = w.box.top() > area.bottom() - 12;
        if (!footer && w.text.size() > 3 && w.text.at(0).isLetter())
            smallest = std::min(smallest, w.box.height());
    }
    // A word's box is about its type size high.
    QVERIFY2(smallest >= minFont * 0.9, qPrintable(QString::number(smallest)));
}

// 24 rows, four sizes times three places times one or two columns; the position index follows
// where[]: 0 below, 1 left, 2 right.
void TestAutoLayout::manualPlacesAreSaidOrKept_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("twoColumns");
    const char *where[] = {"below", "left", "right"};
    for (int size : {5, 13, 15, 21})
        for (int position = 0; position < 3; ++position)
            for (int two = 0; two < 2; ++two)
                QTest::addRow("%dx%d %s %s", size, size, where[position], two ? "two columns" : "one column")
                    << size << position << two;
}

void TestAutoLayout::manualPlacesAreSaidOrKept()
{
    // Every place of the set-up either prints inside the page and off the
    // grid, or is refused with the margin message: never silently wrong.
    QFETCH(int, size);
    QFETCH(int, position);
    QFETCH(int, twoColumns);
    auto e = cluedPuzzle(size, 5);
    PrintSetup s;
    resetPrintSetup(s, 2);
    // Automatic layout off, so layoutPuzzle keeps the clue place, column count and grid position
    // set here.
    s.AutoLayout = false;
    takeAppearance(s, e->appearance());
    applyPrintSelection(s, e->doc().PuzzleType);
    s.CluePosition = quint32(position);
    s.TwoColumns = twoColumns;
    // With the clues on the left the grid starts at 120; otherwise it starts at 5.
    s.GridLeft = position == 1 ? 120 : 5;
    const PrintSource src = printSourceOf(e->doc(), e->appearance(), options());
    const PageGeometry geometry = geometryOfLayout(fileLayout(s));
    const PrintLayout l = layoutPuzzle(src, s, geometry, true);
    if (!l.ok()) {
        // The only refusal accepted is message 1095, the same code marginErrorOnPaperNotInPreview
        // expects when a layout goes past the margins.
        QCOMPARE(l.message, 1095);
        return;
    }
    // Every row writes to the same file name, overwriting the previous row's PDF.
    const QString pdf = dir_.filePath(QStringLiteral("manual.pdf"));
    QVERIFY(writePrintFile(pdf, l.pages, QString()).ok);
    const QString wrong = misplacedWord(pdf, geometry, l.gridRect);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

TESSARO_TEST_MAIN(TestAutoLayout)
#include "tst_autolayout.moc"
