/*
 * Builds a booklet's pages in three passes. First, each puzzle is laid out on pages of its own by
 * the automatic layout, with its solution box and logo turned off. Next come the solution pages,
 * with six solved grids on each page in two columns and three rows. Last, a page number is added
 * to each page's footer. Each pass draws on its own canvas, and appendPages joins the results,
 * using remapped to rewrite font and picture indices so that items still point at the right
 * entries of the combined PrintPages.
 */
#include "booklet.h"
#include "autolayout.h"
#include "printgrid.h"
#include "printtexts.h"
#include "core/options.h"
#include "core/puzzledocument.h"

#include <algorithm>
#include <cmath>

namespace tessaro {

namespace {

// Items of from with their font and picture numbers moved into to's.
QVector<PageItem> remapped(PrintPages &to, const PrintPages &from, const QVector<PageItem> &items)
{
    // Maps each font index of from to its index in to, holding -1 until first met, so each
    // distinct font is looked up or added only once however many items use it.
    QVector<int> fonts(from.fonts.size(), -1);
    QVector<PageItem> out;
    out.reserve(items.size());
    // Picture indices move by the count of to's pictures before from's are appended. appendPages
    // must therefore add from.pictures only after remapping; for example, with 3 pictures already
    // in to, picture 0 becomes 3.
    const int pictureBase = int(to.pictures.size());
    for (PageItem item : items) {
        if (item.kind == PageItem::Text && item.font >= 0 && item.font < from.fonts.size()) {
            int &f = fonts[item.font];
            if (f < 0) {
                // An equal font already in to is shared. A new one is appended together with its
                // ascent, which keeps fonts and ascents parallel.
                f = int(to.fonts.indexOf(from.fonts[item.font]));
                if (f < 0) {
                    to.fonts << from.fonts[item.font];
                    to.ascents << from.ascents.value(item.font);
                    f = int(to.fonts.size() - 1);
                }
            }
            item.font = f;
        } else if (item.kind == PageItem::Picture) {
            item.picture += pictureBase;
        }
        out << item;
    }
    return out;
}

} // namespace

void BookletFiles::add(OpenedPuzzle opened, const PrintSetup &setup, const QString &file)
{
    // The puzzle and its appearance live on the heap behind unique_ptr, so their addresses stay
    // fixed while the vectors grow. The source built here refers to them for as long as the
    // BookletFiles lives.
    auto p = std::make_unique<OpenedPuzzle>(std::move(opened));
    auto look = std::make_unique<Appearance>(p->look);
    BookletPuzzle b;
    b.setup = setup;
    giveAppearance(b.setup, *look);
    b.source = printSourceOf(p->doc, *look, options());
    b.title = printedTitle(p->doc, file);
    puzzles_ << b;
    opened_.push_back(std::move(p));
    looks_.push_back(std::move(look));
}

void appendPages(PrintPages &to, const PrintPages &from)
{
    // The first pages appended decide the sheet geometry.
    if (to.pages.isEmpty())
        to.geometry = from.geometry;
    // All pages are remapped before from's pictures are added, so each remapped call sees the same
    // picture base.
    QVector<QVector<PageItem>> pages;
    for (const QVector<PageItem> &page : from.pages)
        pages << remapped(to, from, page);
    to.pictures += from.pictures;
    to.pages += pages;
}

PrintLayout layoutBooklet(QVector<BookletPuzzle> &puzzles, const PageGeometry &geometry, bool forPrinter)
{
    PrintLayout out;
    PrintPages book;
    book.geometry = geometry;
    // Each puzzle on pages of its own, without its solution and footer.
    for (BookletPuzzle &p : puzzles) {
        PrintSetup s = p.setup;
        s.AutoLayout = true;
        s.SolutionBox = PrintSetup::NoSolution;
        PrintSource src = p.source;
        src.logo = false;
        // A puzzle whose layout fails stops the whole booklet, and that layout is returned in
        // place of the booklet.
        PrintLayout one = layoutPuzzleAutomatic(src, s, geometry, forPrinter);
        if (!one.ok())
            return one;
        out.notices += one.notices;
        appendPages(book, one.pages);
    }

    // The solutions: two across and three down a page, each under its title.
    try {
        PrintCanvas c(geometry, forPrinter);
        // The 8 mm taken from the height keeps the solution boxes clear of the page number. The
        // gutter between the two columns is also 8 mm: for example, with W = 180 each box is 86 mm
        // wide and the second column starts at 94.
        const double W = c.printableWidth(), H = c.printableHeight() - 8;
        const QFont heading = PrintCanvas::printFont(FontSetting{QStringLiteral("Arial"), 14, true, false, 0});
        const QFont label = PrintCanvas::printFont(FontSetting{QStringLiteral("Arial"), 9, true, false, 0});
        const double top = c.height(heading) * 2;
        const double boxW = (W - 8) / 2, boxH = (H - top) / 3;
        for (int i = 0; i < puzzles.size(); ++i) {
            // k is the slot on the current page: its column is k % 2 and its row is k / 2, so the
            // seventh solution starts a new page.
            const int k = i % 6;
            if (k == 0) {
                if (i > 0)
                    c.newPage();
                c.setFont(heading);
                c.setColor(Qt::black);
                c.drawText((W - c.width(textSolutions())) / 2, 0, textSolutions());
            }
            const double x = (k % 2) * (boxW + 8), y = top + (k / 2) * boxH;
            c.setFont(label);
            c.drawText(x, y, QString::number(i + 1) + QStringLiteral(". ") + puzzles[i].title);
            PrintSetup solved = puzzles[i].setup;
            solved.PrintSolved = true;
            solved.PrintGrid = true;
            solved.CipherUnsolved = false;
            std::shared_ptr<PrintGrid> g = printGridOf(puzzles[i].source, solved);
            const QSize ps = g->pictureSize();
            const double aspect = ps.width() > 0 ? double(ps.height()) / ps.width() : 1.0;
            // The grid's height must fit below its label, with 4 mm to spare.
            const double room = boxH - c.height(label) * 1.6 - 4;
            // Cells of 8 mm at most: a small grid does not fill the box.
            const int cols = puzzles[i].source.doc ? std::max(1, puzzles[i].source.doc->ColCount) : 10;
            // The width is the smallest of the box width, the width whose height fits the room,
            // and 8 mm per column. With 5 columns that gives 40 mm; with 15 columns the 120 mm cap
            // loses to an 86 mm box. Without a document, 10 columns are assumed.
            double gw = std::min({boxW, room / aspect, cols * 8.0});
            const QRectF r(x + (boxW - gw) / 2, y + c.height(label) * 1.6, gw, gw * aspect);
            // The lambda holds the grid by shared_ptr, so the grid outlives this function until
            // the pages are painted.
            c.drawPicture(r, [g](QPainter &p, const QRectF &rect) { g->paint(p, rect); });
        }
        // A fresh canvas always holds one empty page, so nothing is appended when there are no
        // puzzles.
        if (!puzzles.isEmpty())
            appendPages(book, c.take());

        // The page numbers, centred in the footer of every page.
        PrintCanvas numbers(geometry, false);
        const QFont f = PrintCanvas::printFont(FontSetting{QStringLiteral("Arial"), 8, false, false, 0});
        numbers.setFont(f);
        numbers.setColor(Qt::black);
        // setPage creates the pages it needs, so nums ends up with one page per book page, each
        // holding only its number.
        for (int pg = 0; pg < book.pages.size(); ++pg) {
            numbers.setPage(pg);
            const QString n = QString::number(pg + 1);
            numbers.drawText((numbers.printableWidth() - numbers.width(n)) / 2, numbers.printableHeight() - numbers.height(), n);
        }
        const PrintPages nums = numbers.take();
        for (int pg = 0; pg < book.pages.size() && pg < nums.pages.size(); ++pg)
            book.pages[pg] += remapped(book, nums, nums.pages[pg]);
    } catch (const PrintMarginError &) {
        // On a margin error, the message is set and the pages gathered so far are still returned,
        // without the ones the failing step would have added.
        out.message = 1095;
    }
    out.pages = std::move(book);
    return out;
}

} // namespace tessaro
