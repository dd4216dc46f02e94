/*
 * Lays out a puzzle for print by itself. blocks turns the notes, clue lists or word list into
 * blocks; run then tries type sizes from 10 down to 7 pt and grid cells from 9 down to 6 mm, with
 * text under the grid or also beside it. Each try builds first-page columns with plan and flows
 * the blocks through them with flow in a dry run (no canvas). The best try whose text fits one
 * page is kept, and a binary search lowers the column bottom to balance the columns. When no try
 * fits, it uses 8 pt and a smaller grid over several pages. Title, grid, frame, text, corner
 * solution, solution page and footer all go onto one PrintCanvas, whose pages are taken at the
 * end.
 */
#include "autolayout.h"
#include "printgrid.h"
#include "printtext.h"
#include "printtexts.h"
#include "core/appearance.h"
#include "core/messages.h"
#include "core/puzzledocument.h"

#include <algorithm>
#include <cmath>

namespace tessaro {

namespace {

constexpr double kGap = 4.0;        // between columns, and between the grid and the text
constexpr double kMinColumn = 42.0; // the narrowest clue column, millimetres
// Bounds of the type-size search in points, stepped by 0.5 from kMaxFont down, so seven sizes are
// tried.
constexpr double kMinFont = 7.0;
constexpr double kMaxFont = 10.0;

// What flows into the columns: headings, paragraphs of clue text, lines of
// a word list, and small gaps between them.
struct Block
{
    // Gap adds 0.6 of a line except at a column's top, Heading is kept with one line under it,
    // Item is one undivided line, and Text is broken into Units and wrapped.
    enum Kind { Heading, Text, Item, Gap };
    Kind kind = Text;
    QString text;
    bool bold = false;
};

// A clue number with the first word of its clue (never split), or a word.
struct Unit
{
    QString number;
    QString word;
    // Width of the word in the text font plus, when there is a number, the number in bold and a
    // space between them.
    double width = 0;
};

struct Fonts
{
    QFont text, bold, heading, item, itemBold;
    // The line pitch is 1.18 times the font height, and heading_ (the advance after a heading) is
    // 1.15 pitches.
    double line = 0;    // line pitch
    double space = 0;   // a space's width
    double heading_ = 0;
};

// Builds all fonts from one base setting at size pt, with bold forced off for text and items and
// on for bold and headings, and the heading also underlined.
Fonts fontsAt(const FontSetting &base, double pt)
{
    Fonts f;
    FontSetting s = base;
    s.size = pt;
    s.bold = false;
    f.text = PrintCanvas::printFont(s);
    f.item = f.text;
    s.bold = true;
    f.bold = PrintCanvas::printFont(s);
    f.itemBold = f.bold;
    f.heading = f.bold;
    f.heading.setUnderline(true);
    f.line = PrintCanvas::measureHeight(f.text) * 1.18;
    f.heading_ = f.line * 1.15;
    f.space = PrintCanvas::measureWidth(QStringLiteral(" "), f.text);
    return f;
}

// Holds each number token back until the next word so the number and its clue's first word form
// one unit that wrapping never splits. A number followed by another number, or ending the text,
// becomes a unit of its own. Example: tokens "12", "Capital of Italy" give {12, Capital}, {, of},
// {, Italy}.
QVector<Unit> unitsOf(const QString &text, const Fonts &f)
{
    QVector<Unit> units;
    const QStringList tokens = SplitBoldNumbers(text);
    QString pendingNumber;
    for (const QString &token : tokens) {
        if (isNumberToken(token)) {
            if (!pendingNumber.isEmpty()) {
                Unit u;
                u.number = pendingNumber;
                units << u;
            }
            pendingNumber = token;
            continue;
        }
        const QStringList words = token.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &w : words) {
            Unit u;
            if (!pendingNumber.isEmpty()) {
                u.number = pendingNumber;
                pendingNumber.clear();
            }
            u.word = w;
            units << u;
        }
    }
    if (!pendingNumber.isEmpty()) {
        Unit u;
        u.number = pendingNumber;
        units << u;
    }
    // Widths are measured after grouping because a unit's width depends on whether it has a
    // number, a word or both.
    for (Unit &u : units) {
        u.width = PrintCanvas::measureWidth(u.word, f.text);
        if (!u.number.isEmpty())
            u.width += PrintCanvas::measureWidth(u.number, f.bold) + (u.word.isEmpty() ? 0 : f.space);
    }
    return units;
}

struct Column
{
    // Page index from 0, and the column's rectangle in printable-area coordinates.
    int page = 0;
    QRectF rect;
};

// The columns of the page: those of the first page come from the
// arrangement; the following pages have full-height columns.
struct ColumnPlan
{
    QVector<Column> first;
    int followingCount = 3;
    double width = 200;  // of the printable area
    double bottom = 287; // where text stops
    // Index i runs through the first-page columns, then through full-height columns of the
    // following pages. Example: 4 first columns, followingCount 3, width 200: i = 8 gives k = 4,
    // page 2, j = 1, w = (200 - 8) / 3 = 64, x = 68.
    Column at(int i) const
    {
        if (i < first.size())
            return first[i];
        const int k = i - int(first.size());
        const int page = 1 + k / followingCount;
        const int j = k % followingCount;
        const double w = (width - (followingCount - 1) * kGap) / followingCount;
        return Column{page, QRectF(j * (w + kGap), 0, w, bottom)};
    }
};

// Lays the blocks into the columns; draws on c when given. Returns the
// pages used, or 0 when maxPages would be exceeded.
int flow(const QVector<Block> &blocks, const Fonts &f, const ColumnPlan &plan, int maxPages, bool justify,
         PrintCanvas *c, const QColor &ink)
{
    // ci is the column index passed to plan.at; pages is the highest page used plus one.
    int ci = 0;
    Column col = plan.at(0);
    double y = col.rect.top();
    int pages = 1;
    QString heading; // the heading of the text running, repeated on a new page
    // Moves to the next column, failing when its page would reach maxPages. With maxPages 1 every
    // second-page column fails, so a dry run succeeds only when all text fits the first page. On a
    // new page the running heading is redrawn at the column top.
    auto next = [&]() -> bool {
        ++ci;
        const Column n = plan.at(ci);
        if (n.page + 1 > maxPages)
            return false;
        const bool newPage = n.page != col.page;
        col = n;
        y = col.rect.top();
        pages = std::max(pages, col.page + 1);
        if (newPage && !heading.isEmpty()) {
            if (c) {
                c->setPage(col.page);
                c->setFont(f.heading);
                c->setColor(ink);
                c->drawText(col.rect.left(), y, heading);
            }
            y += f.heading_;
        }
        return true;
    };
    // The 1e-6 tolerance keeps a line that ends exactly on the bottom from being pushed on by
    // rounding.
    auto room = [&](double h) { return y + h <= col.rect.bottom() + 1e-6; };
    for (int b = 0; b < blocks.size(); ++b) {
        const Block &block = blocks[b];
        switch (block.kind) {
        case Block::Gap:
            // Skipped at a column's top so no column starts with blank space.
            if (y > col.rect.top() + 1e-6)
                y += f.line * 0.6;
            break;
        case Block::Heading:
            // Never alone at the foot of a column: with a line of text under it.
            if (!room(f.heading_ + f.line) && !next())
                return 0;
            if (c) {
                c->setPage(col.page);
                c->setFont(f.heading);
                c->setColor(ink);
                c->drawText(col.rect.left(), y, block.text);
            }
            heading = block.text;
            y += f.heading_;
            break;
        case Block::Item: {
            if (!room(f.line) && !next())
                return 0;
            if (c) {
                c->setPage(col.page);
                c->setFont(block.bold ? f.itemBold : f.item);
                c->setColor(ink);
                c->drawText(col.rect.left(), y, block.text);
            }
            y += f.line;
            break;
        }
        case Block::Text: {
            const QVector<Unit> units = unitsOf(block.text, f);
            int i = 0;
            while (i < units.size()) {
                if (!room(f.line) && !next())
                    return 0;
                // As many units as the column takes (one at least).
                const double width = col.rect.width();
                // The first unit is always taken, even if wider than the column, so the loop
                // always advances.
                double used = units[i].width;
                int j = i + 1;
                while (j < units.size() && used + f.space + units[j].width <= width + 1e-6) {
                    used += f.space + units[j].width;
                    ++j;
                }
                if (c) {
                    c->setPage(col.page);
                    c->setColor(ink);
                    const bool last = j >= units.size();
                    // Justified lines spread the leftover width over the gaps between units,
                    // except on the block's last line or a one-unit line. Example: width 60, used
                    // 54, 4 units: 2 mm more in each of the 3 gaps.
                    const double extra = justify && !last && j - i > 1 ? (width - used) / (j - i - 1) : 0;
                    double x = col.rect.left();
                    for (int k = i; k < j; ++k) {
                        const Unit &u = units[k];
                        double ux = x;
                        if (!u.number.isEmpty()) {
                            c->setFont(f.text);
                            c->drawText(ux, y, u.number, true);
                            // The word starts after the number's bold width and a space, matching
                            // how unitsOf measured the unit.
                            ux += PrintCanvas::measureWidth(u.number, f.bold) + (u.word.isEmpty() ? 0 : f.space);
                        }
                        if (!u.word.isEmpty()) {
                            c->setFont(f.text);
                            c->drawText(ux, y, u.word, false);
                        }
                        // Advances by the whole measured unit, so the drawn positions agree with
                        // the wrapping decisions.
                        x += u.width + f.space + extra;
                    }
                }
                y += f.line;
                i = j;
            }
            // Cleared once the text under a heading ends, so later page breaks do not repeat a
            // heading that no longer applies.
            heading.clear();
            break;
        }
        }
    }
    return pages;
}

// Holds one layout run: references to the source, document and setup, and the canvas that collects
// the pages. grid_, aspect_ and cols_ are set at the start of run and are read by cornerBox and
// solutionPage, so those must not run earlier.
class AutoLayout
{
public:
    AutoLayout(const PrintSource &src, PrintSetup &setup, const PageGeometry &geometry, bool forPrinter)
        : src_(src)
        , doc_(*src.doc)
        , s_(setup)
        , c_(geometry, forPrinter)
    {
    }

    PrintLayout run(AutoLayoutChoice *choice);

private:
    struct Candidate
    {
        double font = 0, cell = 0;
        bool beside = false;
        int besideCount = 0;
        // -1 marks no candidate found yet; any try that fits scores above it.
        double score = -1;
        double belowBottom = 0;
    };
    QVector<Block> blocks() const;
    double titleHeight(double pt) const;
    ColumnPlan plan(double T, double gridW, double gridH, bool beside, double bottom, int *besideCount) const;
    // The small solved grid in the corner of the first page, when asked.
    QRectF cornerBox() const;
    void drawSolved(const QRectF &r, bool upsideDown);
    void solutionPage();
    // The thin frame around the grid, when asked.
    void frame(const QRectF &grid);
    void drawTitle(double pt);
    void footer();
    QColor ink() const
    {
        const QColor c = colorFromRgbInt(s_.ClueColor);
        // The clue colour, turned grey when the setup does not print in colour.
        return s_.colour() ? c : PrintGrid::grey(c);
    }

    const PrintSource &src_;
    const PuzzleDocument &doc_;
    PrintSetup &s_;
    PrintCanvas c_;
    std::shared_ptr<PrintGrid> grid_;
    double aspect_ = 1; // grid height over width
    int cols_ = 1;
    PrintLayout out_;
};

// Returns nothing when the text part is off. For Cifrato that switch is CipherUnsolved and only
// the notes follow; for other types it is PrintClues.
QVector<Block> AutoLayout::blocks() const
{
    QVector<Block> out;
    const Variant type = doc_.PuzzleType;
    const bool textPart = type == Variant::Cifrato ? s_.CipherUnsolved : s_.PrintClues;
    if (!textPart)
        return out;
    QString notes = printedPart(doc_.PuzzleInfo[2]).trimmed();
    // Without printed notes, a type with hidden blocks whose grid is not printed gets the count of
    // black cells instead, taken from the solution grid in play mode.
    if (traitsOf(type).hiddenBlocks && !s_.PrintGrid && notes.isEmpty()) {
        const CellLayer &g = doc_.PlayMode ? doc_.SolutionGrid : doc_.CellGrid;
        notes = QString::number(ContaNere(g, BlackCell)) + QLatin1Char(' ') + Msg(1086);
    } else if (type == Variant::Cifrato && notes.isEmpty()) {
        notes = Msg(1061);
    }
    if (!notes.isEmpty()) {
        out << Block{Block::Text, notes, false};
        out << Block{Block::Gap, QString(), false};
    }
    if (type == Variant::Cifrato || !s_.PrintClues)
        return out;
    if (printsClueLists(type)) {
        const QString across = JoinClueEntries(src_.acrossEntries, QStringLiteral(" "), true, src_.noDefin);
        // QuadratoMagico prints one list under its own heading, so its down text stays empty and
        // no second heading is made.
        const QString down = type == Variant::QuadratoMagico
                                 ? QString()
                                 : JoinClueEntries(src_.downEntries, QStringLiteral(" "), true, src_.noDefin);
        if (!across.isEmpty()) {
            out << Block{Block::Heading, type == Variant::QuadratoMagico ? Msg(1091) : src_.defAcross, false};
            out << Block{Block::Text, across, false};
        }
        if (!down.isEmpty()) {
            if (!across.isEmpty())
                out << Block{Block::Gap, QString(), false};
            out << Block{Block::Heading, src_.defDown, false};
            out << Block{Block::Text, down, false};
        }
    } else if (traitsOf(type).itemList) {
        for (QString it : src_.wordList) {
            // A leading tab is dropped from each list item; boldness is decided on the item with
            // the tab.
            if (it.startsWith(QLatin1Char('\t')))
                it.remove(0, 1);
            out << Block{Block::Item, it, listItemBold(it, false)};
        }
    }
    return out;
}

// Uses the same fonts and the same 1.5 line factor as drawTitle, so the space reserved matches
// what is drawn. Adds 2 mm below a title or author, and returns 0 when neither is printed.
double AutoLayout::titleHeight(double pt) const
{
    double T = 0;
    if (!printedPart(doc_.PuzzleInfo[1]).trimmed().isEmpty()) {
        QFont f = PrintCanvas::printFont(FontSetting{s_.ClueFont.name, pt + 6, true, false, 0});
        T += PrintCanvas::measureHeight(f) * 1.5;
    }
    if (!printedPart(doc_.PuzzleInfo[0]).trimmed().isEmpty())
        T += PrintCanvas::measureHeight(PrintCanvas::printFont(FontSetting{s_.ClueFont.name, pt, false, true, 0})) * 1.5;
    return T > 0 ? T + 2 : 0;
}

void AutoLayout::drawTitle(double pt)
{
    const double W = c_.printableWidth();
    double y = 0;
    c_.setPage(0);
    c_.setColor(ink());
    const QString title = printedPart(doc_.PuzzleInfo[1]).trimmed();
    if (!title.isEmpty()) {
        const QFont f = PrintCanvas::printFont(FontSetting{s_.ClueFont.name, pt + 6, true, false, 0});
        c_.setFont(f);
        // Centred, but never starting left of the printable area when the text is wider than the
        // page.
        c_.drawText(std::max(0.0, (W - c_.width(title)) / 2), y, title);
        y += c_.height(f) * 1.5;
    }
    const QString author = printedPart(doc_.PuzzleInfo[0]).trimmed();
    if (!author.isEmpty()) {
        const QFont f = PrintCanvas::printFont(FontSetting{s_.ClueFont.name, pt, false, true, 0});
        c_.setFont(f);
        c_.drawText(std::max(0.0, (W - c_.width(author)) / 2), y, author);
    }
}

// Builds the first-page columns: optional columns beside the grid over the grid's height, then 2
// to 4 columns from under the grid down to bottom. Lowering bottom is how the balancing search
// shortens them.
ColumnPlan AutoLayout::plan(double T, double gridW, double gridH, bool beside, double bottom, int *besideCount) const
{
    ColumnPlan p;
    p.width = c_.printableWidth();
    p.bottom = c_.textBottom();
    const double W = p.width;
    auto countFor = [](double width) {
        // Example: width 190 gives floor(194 / 64) = 3 columns; the clamp keeps the count between
        // 2 and 4.
        return std::clamp(int(std::floor((width + kGap) / (kMinColumn + 18 + kGap))), 2, 4);
    };
    p.followingCount = countFor(W);
    *besideCount = 0;
    if (beside) {
        const double bw = W - gridW - kGap;
        // Example: W 190, grid 100 wide: bw = 86, floor(90 / 60) = 1 column 86 mm wide; at least
        // one column is kept.
        const int k = std::max(1, int(std::floor((bw + kGap) / (kMinColumn + 14 + kGap))));
        const double w = (bw - (k - 1) * kGap) / k;
        for (int j = 0; j < k; ++j)
            p.first << Column{0, QRectF(gridW + kGap + j * (w + kGap), T, w, gridH)};
        *besideCount = k;
    }
    const int n = countFor(W);
    const double top = T + gridH + kGap;
    const double w = (W - (n - 1) * kGap) / n;
    // Columns under the grid are made only when at least 1 mm is left for them.
    if (bottom > top + 1)
        for (int j = 0; j < n; ++j)
            p.first << Column{0, QRectF(j * (w + kGap), top, w, bottom - top)};
    // The columns under the corner's solution end above it.
    const QRectF box = cornerBox();
    if (!box.isEmpty()) {
        for (Column &c : p.first) {
            if (c.rect.right() > box.left() - kGap && c.rect.bottom() > box.top() - kGap)
                c.rect.setBottom(std::max(c.rect.top(), box.top() - kGap));
        }
    }
    return p;
}

void AutoLayout::frame(const QRectF &grid)
{
    if (!s_.ThinFrame)
        return;
    // Drawn 1.5 mm outside the grid and clipped to the printable area, in 0.2 mm lines of the ink
    // colour.
    const QRectF f = grid.adjusted(-1.5, -1.5, 1.5, 1.5).intersected(QRectF(0, 0, c_.printableWidth(), c_.printableHeight()));
    const QColor ink = this->ink();
    c_.drawLine(f.topLeft(), f.topRight(), 0.2, ink);
    c_.drawLine(f.topRight(), f.bottomRight(), 0.2, ink);
    c_.drawLine(f.bottomRight(), f.bottomLeft(), 0.2, ink);
    c_.drawLine(f.bottomLeft(), f.topLeft(), 0.2, ink);
}

QRectF AutoLayout::cornerBox() const
{
    if (s_.SolutionBox != PrintSetup::SolutionCorner)
        return {};
    const double W = c_.printableWidth(), H = c_.textBottom();
    // The box is the smallest of 55 mm, 30% of the width and 3.5 mm per column. Example: 15
    // columns and W 190 give 52.5 mm.
    const double w = std::min({55.0, W * 0.3, cols_ * 3.5});
    const double h = w * aspect_;
    const double label = PrintCanvas::measureHeight(PrintCanvas::printFont(FontSetting{s_.ClueFont.name, 7, true, false, 0})) * 1.4;
    // Sits in the bottom-right corner of the text area, with room for a 7 pt bold label line above
    // the grid.
    return QRectF(W - w, H - h - label, w, h + label);
}

void AutoLayout::drawSolved(const QRectF &r, bool upsideDown)
{
    // A copy of the setup with the solved grid forced on and the unsolved cipher off, so the
    // caller's setup is left unchanged.
    PrintSetup solved = s_;
    solved.PrintSolved = true;
    solved.PrintGrid = true;
    solved.CipherUnsolved = false;
    std::shared_ptr<PrintGrid> g = printGridOf(src_, solved);
    c_.drawPicture(r, [g, upsideDown](QPainter &p, const QRectF &rect) {
        if (!upsideDown) {
            g->paint(p, rect);
            return;
        }
        p.save();
        p.translate(rect.center());
        // Turns the picture half a turn about its centre, so the answers print upside down in the
        // same rectangle.
        p.rotate(180);
        p.translate(-rect.center());
        g->paint(p, rect);
        p.restore();
    });
}

void AutoLayout::solutionPage()
{
    // A page of its own: the heading, the title, the solved grid as large
    // as the page allows.
    c_.setPage(c_.pageCount());
    const double W = c_.printableWidth(), H = c_.textBottom();
    double y = 0;
    c_.setColor(ink());
    const QFont heading = PrintCanvas::printFont(FontSetting{s_.ClueFont.name, 14, true, false, 0});
    c_.setFont(heading);
    QString text = textSolution();
    const QString title = printedPart(doc_.PuzzleInfo[1]).trimmed();
    if (!title.isEmpty())
        text += QStringLiteral(" - ") + title;
    c_.drawText(std::max(0.0, (W - c_.width(text)) / 2), y, text);
    y += c_.height(heading) * 2;
    // Cells of at most 12 mm, narrowed to fit the page width and the height left under the
    // heading.
    const double cell = std::min({12.0, W / cols_, (H - y) / (cols_ * aspect_)});
    const double gw = cell * cols_, gh = gw * aspect_;
    drawSolved(QRectF((W - gw) / 2, y, gw, gh), false);
}

void AutoLayout::footer()
{
    drawPrintedWith(c_, src_);
}

PrintLayout AutoLayout::run(AutoLayoutChoice *choice)
{
    try {
        grid_ = printGridOf(src_, s_);
        const QSize ps = grid_->pictureSize();
        aspect_ = ps.width() > 0 ? double(ps.height()) / ps.width() : 1.0;
        cols_ = std::max(1, doc_.ColCount);
        // The number strip's width as a fraction of the picture width, 0 when there is none.
        const double strip = grid_->stripMargin() > 0 && ps.width() > 0 ? double(grid_->stripMargin()) / ps.width() : 0;
        if (src_.logo)
            c_.reserveBottom(printedWithHeight(c_));
        const double W = c_.printableWidth(), H = c_.textBottom();
        const QVector<Block> content = blocks();
        // Cifrato and solved printing show the grid even when PrintGrid is off.
        const bool showGrid = s_.PrintGrid || doc_.PuzzleType == Variant::Cifrato || s_.PrintSolved;

        // The grid's width for a cell size, with the number strip of Senza schema.
        auto gridWidth = [&](double cell) { return cell * cols_ * (1 + strip); };
        Candidate best;
        double bestFont = kMinFont, bestCell = 6;
        if (content.isEmpty()) {
            // Only the grid (Sudoku, Kakuro, a solution): centred, as large
            // as the page allows up to 15 mm cells.
            const double T = titleHeight(s_.ClueFont.size);
            // Capped at 15 mm and reduced to fit both the width and the height under the title,
            // strip included.
            double cell = std::min({15.0, W / (cols_ * (1 + strip)), (H - T) / (cols_ * (1 + strip) * aspect_)});
            const double gw = gridWidth(cell), gh = gw * aspect_;
            drawTitle(s_.ClueFont.size);
            // The grid sits a third of the free height down. Its rectangle starts sm = strip *
            // cell * cols in from the left and top and is that much smaller. Example: strip 0.1,
            // cell 10, 15 columns give sm = 15.
            const QRectF r((W - gw) / 2 + strip * cell * cols_, T + std::max(0.0, (H - T - gh) / 3) + strip * cell * cols_,
                           gw - strip * cell * cols_, gh - strip * cell * cols_);
            if (showGrid) {
                std::shared_ptr<PrintGrid> g = grid_;
                c_.drawPicture(r, [g](QPainter &p, const QRectF &rect) { g->paint(p, rect); });
                frame(r);
            }
            out_.gridRect = r;
            bestCell = cell;
            bestFont = s_.ClueFont.size;
            if (s_.SolutionBox == PrintSetup::SolutionPage)
                solutionPage();
            footer();
            if (choice)
                *choice = AutoLayoutChoice{bestCell, bestFont, 0, 0, c_.pageCount()};
            out_.pages = c_.take();
            return out_;
        }

        // Every type size and cell size that lets the puzzle fit one page;
        // the larger type first, then the larger grid.
        QVector<double> cells;
        for (double cell = 9.0; cell >= 6.0 - 1e-9; cell -= 0.5)
            cells << cell;
        const double fitCell = std::min(W / (cols_ * (1 + strip)), (H * 0.8) / (cols_ * (1 + strip) * aspect_));
        // When even 6 mm cells will not fit the width and 80% of the height, only the size that
        // just fits is tried.
        if (fitCell < 6.0)
            cells = {fitCell};
        for (double pt = kMaxFont; pt >= kMinFont - 1e-9; pt -= 0.5) {
            const Fonts f = fontsAt(s_.ClueFont, pt);
            const double T = titleHeight(pt);
            for (double cell : cells) {
                const double gw = showGrid ? gridWidth(cell) : 0, gh = showGrid ? gw * aspect_ : 0;
                if (gw > W + 1e-6 || T + gh > H)
                    continue;
                for (bool beside : {false, true}) {
                    if (beside && W - gw - kGap < kMinColumn)
                        continue;
                    int besideCount = 0;
                    const ColumnPlan p = plan(T, gw, gh, beside, H, &besideCount);
                    if (p.first.isEmpty() || flow(content, f, p, 1, s_.Justify, nullptr, ink()) == 0)
                        continue;
                    // Larger type counts most; 8 pt and more is what a
                    // reader wants; then a larger grid; beside only when it helps.
                    const double score = pt * 4 + (pt >= 8 ? 10 : 0) + cell - (beside ? 0.25 : 0);
                    if (score > best.score)
                        best = Candidate{pt, cell, beside, besideCount, score, H};
                }
            }
        }
        int pages = 1;
        Fonts f;
        double T = 0, gw = 0, gh = 0;
        ColumnPlan p;
        int besideCount = 0;
        if (best.score >= 0) {
            f = fontsAt(s_.ClueFont, best.font);
            T = titleHeight(best.font);
            gw = showGrid ? gridWidth(best.cell) : 0;
            gh = showGrid ? gw * aspect_ : 0;
            // Balanced columns: the lowest bottom that still holds the text.
            double lo = T + gh + kGap + f.line, hi = H;
            for (int i = 0; i < 20 && hi - lo > 0.5; ++i) {
                const double mid = (lo + hi) / 2;
                int k = 0;
                const ColumnPlan trial = plan(T, gw, gh, best.beside, mid, &k);
                // A bottom where the text still fits one page becomes the new upper bound;
                // otherwise the lower bound rises.
                if (!trial.first.isEmpty() && flow(content, f, trial, 1, s_.Justify, nullptr, ink()) == 1)
                    hi = mid;
                else
                    lo = mid;
            }
            // A 0.2 mm margin over the found bottom, capped at H, keeps the final flow from
            // missing the page by rounding.
            p = plan(T, gw, gh, best.beside, std::min(H, hi + 0.2), &besideCount);
            bestFont = best.font;
            bestCell = best.cell;
        } else {
            // More than a page: 8 pt (7 when the grid leaves little room),
            // the grid as large as leaves a third of the page to the text.
            bestFont = 8;
            f = fontsAt(s_.ClueFont, bestFont);
            T = titleHeight(bestFont);
            // Cells of at most 9 mm, sized so the grid takes no more than 66% of the height under
            // the title and fits the width.
            bestCell = std::min(9.0, std::min(W / (cols_ * (1 + strip)), (H - T) * 0.66 / (cols_ * (1 + strip) * aspect_)));
            gw = showGrid ? gridWidth(bestCell) : 0;
            gh = showGrid ? gw * aspect_ : 0;
            p = plan(T, gw, gh, false, H, &besideCount);
            // When the grid leaves no first-page column, the text gets a column one third of the
            // width on the page with index 1.
            if (p.first.isEmpty())
                p.first << Column{1, QRectF(0, 0, (W - 2 * kGap) / 3, H)};
        }

        drawTitle(bestFont);
        // Beside columns need the grid at the left; otherwise it is centred.
        const double x0 = best.score >= 0 && best.beside ? 0 : (W - gw) / 2;
        if (showGrid) {
            const double sm = strip * bestCell * cols_;
            const QRectF r(x0 + sm, T + sm, gw - sm, gh - sm);
            std::shared_ptr<PrintGrid> g = grid_;
            c_.setPage(0);
            c_.drawPicture(r, [g](QPainter &p, const QRectF &rect) { g->paint(p, rect); });
            out_.gridRect = r;
            frame(r);
        }
        // The real flow draws onto the canvas, and its page limit of 1000 lets the text run over
        // as many pages as needed.
        pages = flow(content, f, p, 1000, s_.Justify, &c_, ink());
        if (const QRectF box = cornerBox(); !box.isEmpty()) {
            c_.setPage(0);
            const QFont label = PrintCanvas::printFont(FontSetting{s_.ClueFont.name, 7, true, false, 0});
            c_.setFont(label);
            c_.setColor(ink());
            c_.drawText(box.left(), box.top(), textSolution());
            const double lh = c_.height(label) * 1.4;
            // The solved grid fills the box under its label, upside down when the setup asks.
            drawSolved(QRectF(box.left(), box.top() + lh, box.width(), box.height() - lh), s_.SolutionUpsideDown);
        }
        if (s_.SolutionBox == PrintSetup::SolutionPage)
            solutionPage();
        footer();
        if (choice)
            *choice = AutoLayoutChoice{bestCell, bestFont, int(p.followingCount), besideCount, std::max(pages, c_.pageCount())};
    } catch (const PrintMarginError &) {
        // Pages drawn before the exception are still taken below, along with the message or error
        // text.
        out_.message = 1095;
    } catch (const std::exception &e) {
        out_.errorText = QString::fromLocal8Bit(e.what());
    }
    out_.pages = c_.take();
    return out_;
}

} // namespace

// Stores the geometry's capabilities in the setup first, then runs one AutoLayout and returns its
// pages.
PrintLayout layoutPuzzleAutomatic(const PrintSource &src, PrintSetup &setup, const PageGeometry &geometry,
                                  bool forPrinter, AutoLayoutChoice *choice)
{
    storeCapabilities(setup, geometry);
    AutoLayout layout(src, setup, geometry, forPrinter);
    return layout.run(choice);
}

} // namespace tessaro
