/*
 * Gathers a puzzle's printable texts and lays its pages out on a PrintCanvas. printSourceOf
 * collects the clue entries, word list and options into a PrintSource. layoutPuzzle either hands
 * off to the automatic layout or runs PageLayout. PageLayout sizes the grid, shrinking it if
 * needed, then draws the title and author, the grid, the notes, the clue block or word list, and
 * the footer, in that order. Each stage reads the heights and positions the earlier ones set and
 * may open new canvas pages. Failures become the result's message or errorText, and the pages
 * drawn so far are still returned.
 */
#include "printpuzzle.h"
#include "autolayout.h"
#include "printgrid.h"
#include "printtext.h"
#include "printtexts.h"
#include "core/appearance.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/puzzledocument.h"
#include "core/textutil.h"
#include "puzzles/gridwords.h"
#include "puzzles/numbering.h"
#include "words/itemlist.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tessaro {

// Each list entry's number is paired with a clue: the entry's own clue text, else the puzzle's
// clue at the same index, else an empty clue when the clue list is shorter.
QStringList clueEntriesOf(const PuzzleDocument &doc, Direction dir)
{
    const QStringList &list = dir == Direction::Down ? doc.DownList : doc.AcrossList;
    const QStringList &clues = dir == Direction::Down ? doc.DownClues : doc.AcrossClues;
    QStringList out;
    out.reserve(list.size());
    for (int k = 0; k < list.size(); ++k) {
        const QString &entry = list[k];
        QString clue = entryClue(entry).trimmed();
        if (clue.isEmpty() && k < clues.size())
            clue = clues[k].trimmed();
        out << clueEntry(entryNumber(entry), clue);
    }
    return out;
}

QStringList wordListOf(const PuzzleDocument &doc)
{
    switch (doc.PuzzleType) {
    case Variant::CruciPuzzle: {
        QStringList items;
        // A Cruci Puzzle's own word text comes first. Lines are split with CRLF folded to LF, the
        // empty piece after a final newline is dropped, and the rest sorted by textLess;
        // stable_sort keeps equal words in their given order.
        if (!doc.WordSearchText.isEmpty()) {
            QString text = doc.WordSearchText;
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            items = text.split(QLatin1Char('\n'));
            if (!items.isEmpty() && items.last().isEmpty())
                items.removeLast();
            std::stable_sort(items.begin(), items.end(), [](const QString &a, const QString &b) { return textLess(a, b); });
        } else {
            // Without that text, the non-blank across clues serve as the words, unsorted and
            // untrimmed.
            for (const QString &s : doc.AcrossClues)
                if (!s.trimmed().isEmpty())
                    items << s;
        }
        return items;
    }
    case Variant::Intarsio:
    case Variant::Linotipia:
        // Play mode reads the solution layer, otherwise the cell layer; the words are then grouped
        // by length.
        return groupWordsByLength(gridWords(doc.PlayMode ? doc.SolutionGrid : doc.CellGrid, true));
    default:
        return {};
    }
}

PrintSource printSourceOf(const PuzzleDocument &doc, const Appearance &look, const ProgramOptions &opt)
{
    PrintSource s;
    s.doc = &doc;
    s.look = &look;
    s.acrossEntries = clueEntriesOf(doc, Direction::Across);
    s.downEntries = clueEntriesOf(doc, Direction::Down);
    s.wordList = wordListOf(doc);
    s.defAcross = opt.DefAcross;
    s.defDown = opt.DefDown;
    s.noDefin = opt.NoDefin;
    // Any nonzero Logo option turns the footer line on.
    s.logo = opt.Logo != 0;
    return s;
}

std::shared_ptr<PrintGrid> printGridOf(const PrintSource &src, const PrintSetup &setup)
{
    auto grid = std::make_shared<PrintGrid>(*src.doc, *src.look, setup, src.cursorCol, src.cursorRow, src.cursorDir);
    // Only word-search types carry the highlighter's strokes into the printed grid.
    if (traitsOf(src.doc->PuzzleType).wordSearch)
        grid->setStrokes(src.strokes, src.strokeWidth);
    return grid;
}

QSizeF printedGridSize(const PrintGrid &grid, const PrintSetup &setup)
{
    const QSize ps = grid.pictureSize();
    // Each side is chosen separately: a set-up value of 0 or less takes the picture's pixel size
    // converted to millimetres, so a set width can go with an automatic height.
    return QSizeF(setup.GridWidth > 0 ? setup.GridWidth : pixelsToMm(ps.width()),
                  setup.GridHeight > 0 ? setup.GridHeight : pixelsToMm(ps.height()));
}

QString printedPart(const QString &text)
{
    // Everything from the first '#' is dropped, so "Title#note" prints as "Title".
    const int hash = int(text.indexOf(QLatin1Char('#')));
    return hash < 0 ? text : text.left(hash);
}

QString printedTitle(const PuzzleDocument &doc, const QString &file)
{
    // A blank or '#'-only title falls back to the file's base name without its last suffix:
    // "dir/b.c.d" gives "b.c".
    const QString title = printedPart(doc.PuzzleInfo[1]).trimmed();
    return title.isEmpty() ? QFileInfo(file).completeBaseName() : title;
}

namespace {
QFont footerFont()
{
    return PrintCanvas::printFont(FontSetting{QStringLiteral("Arial"), 6, false, false, 0});
}
} // namespace

double printedWithHeight(const PrintCanvas &c)
{
    // The footer's room is one footer-font line plus 1 mm.
    return c.height(footerFont()) + 1;
}

void drawPrintedWith(PrintCanvas &c, const PrintSource &src)
{
    if (!src.logo)
        return;
    const QString text = textPrintedWith() + src.programTitle;
    c.setFont(footerFont());
    c.setColor(Qt::black);
    // The text is right-aligned on the last printable line: x is its width in from the right edge,
    // and y is one footer line height up from the bottom.
    const double x = c.printableWidth() - c.width(text);
    const double y = c.printableHeight() - c.height();
    // The same line goes on every page, then the page that was current is restored so later
    // drawing carries on where it was.
    const int keep = c.page();
    for (int pg = 0; pg < c.pageCount(); ++pg) {
        c.setPage(pg);
        c.drawText(x, y, text);
    }
    c.setPage(keep);
}

namespace {

// One layout run over one canvas. Its members hold the measures the stages share, so run must set
// grid_, gridW, gridH, s, T and L before calling the drawing stages.
class PageLayout
{
public:
    PageLayout(const PrintSource &src, PrintSetup &setup, const PageGeometry &geometry, bool forPrinter)
        : src_(src)
        , doc_(*src.doc)
        , s_(setup)
        , c_(geometry, forPrinter)
    {
    }

    PrintLayout run();

private:
    void titleAndAuthor();
    void placeGrid();
    double notes();
    void clueBlock(double blockTop);
    void wordList(double blockTop);
    void footer();

    QFont clueFont() const { return PrintCanvas::printFont(s_.ClueFont); }
    // Text colour: the clue colour, as a grey level in black and white.
    QColor ink() const
    {
        const QColor c = colorFromRgbInt(s_.ClueColor);
        return s_.colour() ? c : PrintGrid::grey(c);
    }
    // Starts a block of at least lines lines at (x, y): on the next page
    // when it does not fit on this one. Returns the shift of x.
    double blockRoom(double &y, double x, int lines, double L, double blockWidth);
    // Where a block of that width starts on a following page: 10 mm from
    // the left, or less when it would not fit.
    double continueLeft(double blockWidth) const
    {
        // The result is clamped to the range from 0 to the printable width minus the block width,
        // so a block wider than the page starts at 0.
        return std::min(kContinueLeft, std::max(0.0, c_.printableWidth() - blockWidth));
    }

    const PrintSource &src_;
    const PuzzleDocument &doc_;
    PrintSetup &s_;
    PrintCanvas c_;
    // The closure given to drawPicture holds its own copy of this pointer, so the grid stays alive
    // as long as that closure.
    std::shared_ptr<PrintGrid> grid_;
    PrintLayout out_;
    double s = 0; // the number strip of Senza schema, millimetres
    double T = 0; // title height
    double L = 0; // clue line height
    double G = 0; // column gap
    double gridW = 0, gridH = 0;
};

// Opens a page only when the lines would pass textBottom and y is below kContinueTop, so a block
// already at the top of a page never triggers more pages. The new page resumes at kContinueTop,
// and the return value moves x to continueLeft(blockWidth).
double PageLayout::blockRoom(double &y, double x, int lines, double lineHeight, double blockWidth)
{
    if (y + lines * lineHeight > c_.textBottom() && y > kContinueTop) {
        c_.newPage();
        y = kContinueTop;
        return continueLeft(blockWidth) - x;
    }
    return 0;
}

void PageLayout::titleAndAuthor()
{
    const QString title = printedPart(doc_.PuzzleInfo[1]);
    c_.setColor(ink());
    if (!title.isEmpty()) {
        QFont f = clueFont();
        // The title uses the clue font two points larger, bold and upright; T is twice its line
        // height, the band the grid sits below.
        f.setPointSizeF(s_.ClueFont.size + 2);
        f.setBold(true);
        f.setItalic(false);
        c_.setFont(f);
        T = 2 * c_.height();
        // The title is centred over the grid and strip: a 40 mm title over a 100 mm grid at
        // GridLeft 20 with no strip starts at 20 + 50 - 20 = 50.
        const double x = s_.GridLeft + s + gridW / 2 - c_.width(title) / 2;
        c_.drawText(x, s_.GridTop, title);
    }
    const QString author = printedPart(doc_.PuzzleInfo[0]).trimmed();
    if (!author.isEmpty()) {
        c_.setFont(PrintCanvas::printFont(FontSetting{QStringLiteral("Arial"), 8, false, true, 0}));
        // The author sits on the band's last line, flush with the grid's left edge; with no title
        // T is 0, so the author lands one line above GridTop.
        c_.drawText(s_.GridLeft + s, s_.GridTop + T - c_.height(), author);
    }
}

void PageLayout::placeGrid()
{
    const double left = s_.GridLeft, top = s_.GridTop;
    const double W = c_.printableWidth(), H = c_.printableHeight();
    // Outside the printable area: refused on the printer.
    const bool outside = left < 0 || top + T < 0 || left + gridW + s > W + 1e-6 || top + gridH + T + s > H + 1e-6;
    // run turns a PrintMarginError into message 1095; the preview canvas is built with forPrinter
    // false.
    c_.checkMargin(outside);
    // The grid starts below the title band and is offset by the strip s on both axes.
    const QRectF r(left + s, top + T + s, gridW, gridH);
    out_.gridRect = r;
    std::shared_ptr<PrintGrid> grid = grid_;
    c_.drawPicture(r, [grid](QPainter &p, const QRectF &rect) { grid->paint(p, rect); });
}

double PageLayout::notes()
{
    // Returns the top of the last line printed in the notes' place, or -1.
    const Variant type = doc_.PuzzleType;
    QString text = printedPart(doc_.PuzzleInfo[2]).trimmed();
    bool special = false;
    // For hidden-block types, notes print only when the grid is not printed. With no notes they
    // get a generated line, the black-cell count of the shown layer followed by message 1086,
    // marked special.
    if (traitsOf(type).hiddenBlocks) {
        if (s_.PrintGrid)
            text.clear();
        if (text.isEmpty() && !s_.PrintGrid) {
            const CellLayer &g = doc_.PlayMode ? doc_.SolutionGrid : doc_.CellGrid;
            text = QString::number(ContaNere(g, BlackCell)) + QLatin1Char(' ') + Msg(1086);
            special = true;
        }
    } else if (type == Variant::Cifrato && text.isEmpty()) {
        text = Msg(1061);
        special = true;
    }
    if (text.isEmpty())
        return -1;
    // Hidden-block types shift the notes by the strip width on both axes.
    const double shift = traitsOf(type).hiddenBlocks ? s : 0;
    c_.setFont(clueFont());
    c_.setColor(ink());
    TextColumn col;
    col.x1 = s_.GridLeft + shift;
    col.x2 = s_.GridLeft + gridW + shift;
    // The first line's top is 5 mm below the grid, less one line, plus the title band: GridTop 20,
    // gridH 100, L 5, T 8 gives 128.
    col.y = s_.GridTop + gridH + 5 - L + T + shift;
    col.lineHeight = L;
    col.continueLeft = continueLeft(gridW);
    const int startPage = c_.page();
    const double first = col.y;
    const double last = JustifyText(c_, text, col);
    // -2, like -1, is below 0, so run leaves blockTop where it was.
    if (special && c_.page() == startPage && last == first)
        return -2; // one line in the gap above the block: the block stays
    return last;
}

void PageLayout::clueBlock(double blockTop)
{
    const Variant type = doc_.PuzzleType;
    // X offsets the block from GridLeft by CluePosition. Position 1 starts gridW + 5 mm left of
    // the grid's left edge, 2 starts 5 mm right of the grid and strip, and 0 stays under the grid
    // after the strip.
    const double X = s_.CluePosition == 1 ? -gridW - 5 : s_.CluePosition == 2 ? gridW + 5 + s : s;
    const bool two = s_.TwoColumns == 1;
    // Two columns split the grid's width around the gap G: a 100 mm grid with a 3 mm gap gives
    // columns of 48.5 mm.
    const double C = two ? gridW / 2 - G / 2 : gridW;
    double left = s_.GridLeft + X;
    // Quadrato Magico replaces the across heading with message 1091 and prints no down part.
    const QString acrossHeading = type == Variant::QuadratoMagico ? Msg(1091) : src_.defAcross;
    const QString downHeading = src_.defDown;
    const QString across = JoinClueEntries(src_.acrossEntries, QStringLiteral(" "), true, src_.noDefin);
    const QString down = type == Variant::QuadratoMagico
                             ? QString()
                             : JoinClueEntries(src_.downEntries, QStringLiteral(" "), true, src_.noDefin);
    const bool showAcross = !across.isEmpty();
    const bool showDown = !down.isEmpty();
    // With neither part to print, nothing is drawn and the canvas stays on its page.
    if (!showAcross && !showDown)
        return;

    QFont headingFont = clueFont();
    headingFont.setBold(true);
    headingFont.setUnderline(true);
    auto heading = [&](double x, double y, const QString &text) {
        if (text.isEmpty())
            return;
        c_.setFont(headingFont);
        PrintText(c_, x, y, text);
        c_.setFont(clueFont());
    };
    auto body = [&](const QString &text, TextColumn &col) {
        c_.setFont(clueFont());
        // Justify chooses JustifyText, otherwise WrapColumn; the callers treat the return value as
        // the top of the last line.
        return s_.Justify ? JustifyText(c_, text, col) : WrapColumn(c_, text, col);
    };

    const double blockWidth = two ? 2 * C + G : C;
    const double contLeft = continueLeft(blockWidth);
    double y = blockTop;
    // A heading plus one line must fit before the block starts, and a move to a new page shifts
    // left for the whole block.
    left += blockRoom(y, left, 2, L, blockWidth);
    const int startPage = c_.page();
    const double startY = y;
    c_.setColor(ink());

    if (two) {
        // Across on the left, down on the right, from the same line; on the
        // following pages the block starts at the left margin.
        struct End
        {
            int page;
            double bottom;
        };
        QVector<End> ends;
        auto column = [&](double x, const QString &title, const QString &text) {
            // Each column goes back to the start page and startY, so the down column begins level
            // with across even after across ran on to later pages.
            c_.setPage(startPage);
            heading(x, startY, title);
            TextColumn col;
            col.x1 = x;
            col.x2 = x + C;
            col.y = startY + L;
            col.lineHeight = L;
            // Keeps the column's offset inside the block on continuation pages: the down column
            // continues C + G right of contLeft.
            col.continueLeft = contLeft + (x - left);
            const double last = body(text, col);
            // Records the page where the column ended and its bottom, the last line's top plus one
            // line.
            ends.append(End{c_.page(), last + L});
        };
        if (showAcross)
            column(left, acrossHeading, across);
        if (showDown)
            column(showAcross ? left + C + G : left, downHeading, down);
        // The rule between the columns, on every page they share.
        if (showAcross && showDown) {
            int lastPage = startPage;
            for (const End &e : ends)
                lastPage = std::max(lastPage, e.page);
            // On each page from the start to the furthest end, a column that goes on past the page
            // reaches textBottom and one ending there reaches its own bottom. The rule runs from
            // the block's top, startY or kContinueTop, down to the greatest of these.
            for (int pg = startPage; pg <= lastPage; ++pg) {
                double bottom = -1;
                for (const End &e : ends) {
                    if (e.page > pg)
                        bottom = std::max(bottom, c_.textBottom());
                    else if (e.page == pg)
                        bottom = std::max(bottom, e.bottom);
                }
                const double top = pg == startPage ? startY : kContinueTop;
                // The rule sits in the middle of the gap, measured from left on the first page and
                // from contLeft after.
                const double x = (pg == startPage ? left : contLeft) + C + G / 2;
                // No rule is drawn when no column has text below the top on that page.
                if (bottom > top) {
                    c_.setPage(pg);
                    c_.drawLine(QPointF(x, top), QPointF(x, bottom), 0.25, Qt::black);
                }
            }
            // Leaves the canvas on the last page the block used.
            c_.setPage(lastPage);
        }
        return;
    }

    // One column: across, then down on the line after it.
    TextColumn col;
    col.x1 = left;
    col.x2 = left + C;
    col.y = y;
    col.lineHeight = L;
    col.continueLeft = contLeft;
    // Each part checks for two lines of room, shifts both column edges if it moved to a new page,
    // and draws its heading; the body starts one line lower, and the next part starts one line
    // below the last body line.
    auto part = [&](const QString &title, const QString &text) {
        double hy = col.y;
        const double dx = blockRoom(hy, col.x1, 2, L, C);
        col.x1 += dx;
        col.x2 += dx;
        heading(col.x1, hy, title);
        col.y = hy + L;
        const double last = body(text, col);
        col.y = last + L;
    };
    if (showAcross)
        part(acrossHeading, across);
    if (showDown)
        part(downHeading, down);
}

void PageLayout::wordList(double blockTop)
{
    const QStringList &items = src_.wordList;
    if (items.isEmpty())
        return;
    const double X = s_.CluePosition == 1 ? -gridW - 5 : s_.CluePosition == 2 ? gridW + 5 + s : s;
    const QFont font = clueFont();
    c_.setFont(font);
    c_.setColor(ink());
    double y = blockTop;
    // With Justify off the items are run together into one paragraph set by JustifyText; with
    // Justify on they are placed one per line in columns.
    if (!s_.Justify) {
        // One justified paragraph.
        QString text;
        // A word search's own text uses " - " between its lines.
        if (traitsOf(doc_.PuzzleType).wordSearch && !doc_.WordSearchText.isEmpty()) {
            text = doc_.WordSearchText;
            text.replace(QLatin1String("\r\n"), QLatin1String(" - "));
        } else {
            // A leading tab is stripped. An item starting with a digit counts as a heading and
            // gets ": ", others get " - ", so ["4", "ABCD", "EFGH"] gives "4: ABCD - EFGH - ".
            for (QString it : items) {
                if (it.startsWith(QLatin1Char('\t')))
                    it.remove(0, 1);
                const bool heading = !it.isEmpty() && it[0].isDigit();
                text += it + (heading ? QStringLiteral(": ") : QStringLiteral(" - "));
            }
        }
        TextColumn col;
        col.x1 = s_.GridLeft + X;
        col.x2 = col.x1 + gridW;
        col.y = y;
        col.lineHeight = L;
        col.continueLeft = continueLeft(gridW);
        JustifyText(c_, text, col);
        return;
    }
    QStringList list;
    for (QString it : items) {
        if (it.startsWith(QLatin1Char('\t')))
            it.remove(0, 1);
        list << it;
    }
    const bool beside = s_.CluePosition != 0;
    // ListColumns works out the column count and size against the grid's size, differently when
    // the list is beside the grid.
    const ListLayout lay = ListColumns(c_, list, gridW, gridH, beside, X);
    double left = s_.GridLeft + X;
    if (s_.CluePosition == 1)
        left = s_.GridLeft - 5 - lay.rect.width(); // ends 5 mm left of the grid
    const double h = c_.height(font);
    // Room is checked for at most two item lines before the first column starts.
    left += blockRoom(y, left, std::min<int>(lay.perColumn, 2), h, lay.rect.width());
    const int startPage = c_.page();
    const double top = y;
    double colX = left, widest = left;
    int inColumn = 0;
    double cy = top;
    double continueShift = 0; // a column that runs onto the next page
    for (const QString &it : list) {
        // A full column starts the next one 5 mm right of the widest text so far, back at the top
        // and on the start page.
        if (inColumn == lay.perColumn) {
            colX = widest + 5;
            cy = top;
            inColumn = 0;
            c_.setPage(startPage);
            continueShift = 0;
        }
        // An item that would pass textBottom continues at kContinueTop on a new page, moved to
        // continueLeft. The shift is taken off again when widest is updated, so later columns are
        // placed in start-page coordinates.
        if (cy + h > c_.textBottom() && cy > kContinueTop) {
            c_.newPage();
            cy = kContinueTop;
            continueShift = continueLeft(lay.rect.width()) - left;
        }
        QFont f = font;
        // listItemBold decides each item's weight from its text and the base font.
        f.setBold(listItemBold(it, font.bold()));
        c_.setFont(f);
        const TextEnd end = PrintText(c_, colX + continueShift, cy, it);
        widest = std::max(widest, end.x - continueShift);
        cy += h;
        ++inColumn;
    }
    // Restores the plain clue font after per-item bold changes.
    c_.setFont(font);
}

void PageLayout::footer()
{
    drawPrintedWith(c_, src_);
}

PrintLayout PageLayout::run()
{
    try {
        const Variant type = doc_.PuzzleType;
        grid_ = printGridOf(src_, s_);
        const QSize ps = grid_->pictureSize();
        const QSizeF size = printedGridSize(*grid_, s_);
        gridW = size.width();
        gridH = size.height();
        // The strip scales with the grid: the picture's strip in mm times the printed width over
        // the picture width. A 20 px strip on a 400 px picture printed 100 mm wide gives 5 mm at
        // any ScaleFactor.
        auto stripOf = [&] { return grid_->stripMargin() > 0 ? pixelsToMm(grid_->stripMargin()) * gridW / pixelsToMm(ps.width()) : 0.0; };
        s = stripOf();

        // The title's height decides where the grid starts.
        if (!printedPart(doc_.PuzzleInfo[1]).isEmpty()) {
            QFont f = clueFont();
            f.setPointSizeF(s_.ClueFont.size + 2);
            f.setBold(true);
            T = 2 * c_.height(f);
        }
        c_.setFont(clueFont());
        // L is one clue-font line and G is the width of "W"; both drive every later block.
        L = c_.height();
        G = c_.width(QStringLiteral("W"));
        // Text that runs onto the next page leaves the footer's line free.
        if (src_.logo)
            c_.reserveBottom(printedWithHeight(c_));

        // A grid that does not fit the sheet is reduced to fit.
        const double roomW = c_.printableWidth() - std::max(0.0, double(s_.GridLeft));
        // Room is measured from the grid's corner, counting a negative offset as 0.
        const double roomH = c_.textBottom() - std::max(0.0, double(s_.GridTop)) - T;
        const bool automatic = s_.GridWidth <= 0 || s_.GridHeight <= 0;
        const bool tooBig = gridW + s > c_.printableWidth() || gridH + s + T > c_.printableHeight();
        // The grid is scaled only when its size is automatic or larger than the printable area,
        // and only when it overflows the room left; the 1 mm floor stops a grid placed at an edge
        // from shrinking to nothing. k is the smaller ratio: 100 mm of grid and strip in 50 mm of
        // room gives k = 0.5 and the notice 50.
        if ((automatic || tooBig) && (gridW + s > roomW || gridH + s > roomH) && roomW > 1 && roomH > 1) {
            const double k = std::min(roomW / (gridW + s), roomH / (gridH + s));
            gridW *= k;
            gridH *= k;
            // The strip is recomputed from the reduced gridW.
            s = stripOf();
            out_.notices << textGridScaled(int(std::floor(k * 100)));
        }

        titleAndAuthor();
        placeGrid();

        const bool below = s_.CluePosition == 0;
        // Y0 is 5 mm below the grid and strip when the clues go under it, otherwise level with the
        // grid's top after the strip; blockTop adds the title band.
        const double Y0 = below ? s_.GridTop + gridH + 5 + s : s_.GridTop + s;
        double blockTop = Y0 + T;
        // Cifrato's text part follows CipherUnsolved, and every other type follows PrintClues.
        const bool textPart = type == Variant::Cifrato ? s_.CipherUnsolved : s_.PrintClues;
        if (textPart) {
            const int gridPage = c_.page();
            const double last = notes();
            // Notes ending at 0 or more push a block under the grid 1.5 lines below them, on the
            // page where they ended. Beside the grid, the canvas returns to the grid's page
            // because the block sits next to it.
            if (last >= 0 && below)
                blockTop = last + 1.5 * L; // on the page where the notes end
            else if (!below)
                c_.setPage(gridPage); // beside the grid
            // Cifrato never gets a clue block or word list, only its notes.
            if (type != Variant::Cifrato && s_.PrintClues) {
                if (printsClueLists(type))
                    clueBlock(blockTop);
                else if (traitsOf(type).itemList)
                    wordList(blockTop);
            }
        }
        footer();
    } catch (const PrintMarginError &) {
        // Both failures stop the layout at that point; the pages drawn so far are still taken
        // below.
        out_.message = 1095;
    } catch (const std::exception &e) {
        out_.errorText = QString::fromLocal8Bit(e.what());
    }
    out_.pages = c_.take();
    return out_;
}

} // namespace

PrintLayout layoutPuzzle(const PrintSource &src, PrintSetup &setup, const PageGeometry &geometry, bool forPrinter)
{
    // The manual path records the page's capabilities in the set-up before laying out; the
    // automatic one is handed the set-up unchanged.
    if (setup.AutoLayout)
        return layoutPuzzleAutomatic(src, setup, geometry, forPrinter);
    storeCapabilities(setup, geometry);
    PageLayout layout(src, setup, geometry, forPrinter);
    return layout.run();
}

} // namespace tessaro
