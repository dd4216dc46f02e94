/*
 * Lays out and draws the text of a printed page on a PrintCanvas, in millimetres. Clue numbers
 * (digits followed by a full stop) are cut out by SplitBoldNumbers, recognised by isNumberToken,
 * and measured and drawn bold, so printedWidth and PrintText agree on widths. JustifyText and
 * WrapColumn fill a TextColumn line by line, calling makeRoom before each line to move to a new
 * page at kContinueTop and to check the column's edges; WrapColumn prints each line through
 * PrintText. PrintText leaves the canvas's currentX and currentY at its end, and the column
 * functions advance col.y, so later calls continue below. JoinClueEntries builds the clue text
 * that these functions print, and ListColumns sizes the columns of a word list.
 */
#include "printtext.h"
#include "printcanvas.h"

#include <cmath>

namespace tessaro {

namespace {

bool isDigit(QChar ch)
{
    // Only ASCII 0 to 9 count; other Unicode digits are treated as ordinary text.
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

bool containsNumberDot(const QString &text)
{
    // A quick test before splitting: true as soon as some digit is directly followed by '.', as in
    // "12."; "3 ." does not count.
    for (int i = 0; i + 1 < text.size(); ++i)
        if (isDigit(text[i]) && text[i + 1] == QLatin1Char('.'))
            return true;
    return false;
}

const QFont &tokenFont(const PrintCanvas &c, const QString &token)
{
    return isNumberToken(token) ? c.boldFont() : c.font();
}

// Moves the column to the next page when its next line does not fit, then
// tests its edges against the printable area.
void makeRoom(PrintCanvas &c, TextColumn &col)
{
    // The y > kContinueTop test keeps a line that does not fit even at the top of a fresh page
    // from opening page after page; such a line is printed past the bottom instead.
    if (col.y + col.lineHeight > c.textBottom() && col.y > kContinueTop) {
        c.newPage();
        // At the left margin of the new page, as long as the line fits.
        const double width = col.x2 - col.x1;
        // The width is kept and the left edge is continueLeft, unless that would push the right
        // edge past the printable width: a width of 190 on a 195 mm area gives left 5 and x2 195.
        const double left = std::min(col.continueLeft, std::max(0.0, c.printableWidth() - width));
        col.x2 = left + width;
        col.x1 = left;
        col.y = kContinueTop;
    }
    // The 1e-6 tolerance lets a column that ends exactly on the printable width pass despite
    // floating-point rounding.
    c.checkMargin(col.x1 < 0 || col.x2 > c.printableWidth() + 1e-6);
}

// Whether the text after pos begins with a lone "-".
bool dashFollows(const QString &text, int pos)
{
    int i = pos;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    // A dash counts only when it stands alone, at the end of the text or followed by a space; "-5"
    // and "-ato" do not count.
    return i < text.size() && text[i] == QLatin1Char('-') && (i + 1 == text.size() || text[i + 1] == QLatin1Char(' '));
}

// A word at x in its own weight.
void drawWord(PrintCanvas &c, double x, double y, const QString &word)
{
    c.drawText(x, y, word, isNumberToken(word));
}

double wordWidth(const PrintCanvas &c, const QString &word)
{
    return c.width(word, tokenFont(c, word));
}

} // namespace

// Digits not followed by '.' stay in the surrounding run. For example, "12. Mare 3 volte 4." gives
// "12.", " Mare 3 volte " and "4.".
QStringList SplitBoldNumbers(const QString &text)
{
    QStringList tokens;
    QString other;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        if (isDigit(text[i])) {
            int j = i;
            while (j < n && isDigit(text[j]))
                ++j;
            // The dot belongs to the number token, so "3.5" splits into "3." and "5".
            if (j < n && text[j] == QLatin1Char('.')) {
                if (!other.isEmpty()) {
                    tokens << other;
                    other.clear();
                }
                tokens << text.mid(i, j - i + 1);
                i = j + 1;
                continue;
            }
            other += text.mid(i, j - i);
            i = j;
            continue;
        }
        other += text[i];
        ++i;
    }
    if (!other.isEmpty())
        tokens << other;
    return tokens;
}

bool isNumberToken(const QString &token)
{
    // A zero value keeps normal weight: "0." and "00." fail while "10." passes, and any letter or
    // sign before the dot also makes the test fail.
    if (token.size() < 2 || !token.endsWith(QLatin1Char('.')))
        return false;
    bool any = false;
    for (int i = 0; i + 1 < token.size(); ++i) {
        if (!isDigit(token[i]))
            return false;
        if (token[i] != QLatin1Char('0'))
            any = true;
    }
    return any;
}

double printedWidth(const PrintCanvas &c, const QString &text)
{
    // Without a digit-dot pair, the whole text is measured once in the current font.
    if (!containsNumberDot(text))
        return c.width(text);
    double w = 0;
    for (const QString &t : SplitBoldNumbers(text))
        w += c.width(t, tokenFont(c, t));
    return w;
}

TextEnd PrintText(PrintCanvas &c, double baseX, double y, const QString &text, double offset)
{
    // Negative coordinates continue from the canvas's current position; with a negative baseX the
    // offset is not added.
    if (y < 0)
        y = c.currentY;
    double x = baseX < 0 ? c.currentX : baseX + offset;
    const double lineHeight = c.height();
    // This is the same page-break rule as makeRoom, but here the line restarts at kContinueLeft,
    // moved left as far as needed (never below 0) for the whole text to fit.
    if (y + lineHeight > c.textBottom() && y > kContinueTop) {
        c.newPage();
        y = kContinueTop;
        x = std::min(kContinueLeft, std::max(0.0, c.printableWidth() - printedWidth(c, text)));
    }
    const double w = printedWidth(c, text);
    c.checkMargin(x < 0 || x + w > c.printableWidth() + 1e-6);
    if (containsNumberDot(text)) {
        double at = x;
        for (const QString &t : SplitBoldNumbers(text)) {
            drawWord(c, at, y, t);
            // Each token starts where the canvas's currentX stands after the previous token was
            // drawn.
            at = c.currentX;
        }
    } else {
        c.drawText(x, y, text);
    }
    TextEnd end;
    // The end point uses the measured width, and the canvas position is set to it, so a following
    // PrintText with negative coordinates continues from here.
    end.x = x + w;
    end.y = y + lineHeight;
    c.currentX = end.x;
    c.currentY = end.y;
    return end;
}

double JustifyText(PrintCanvas &c, const QString &text, TextColumn &col)
{
    QString t = text;
    // Line breaks become spaces, and simplified() then collapses every run of white space, so the
    // split sees single spaces.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // The words, each in its own weight. A clue number stays with the word
    // after it and the dash after a clue with the word before it, so that
    // no line ends with a number or starts with a dash: such a pair is one
    // unit whose inner space does not stretch.
    struct Unit
    {
        QStringList words;
        double width = 0;
    };
    const double space = c.width(QStringLiteral(" "));
    QVector<Unit> units;
    bool glueNext = false;
    for (const QString &w : t.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool dash = w == QLatin1String("-");
        // For example, "5. Fiume - 6. Lago -" gives two units, "5. Fiume -" and "6. Lago -". A
        // dash or a glued word that comes first, with no unit before it, starts its own unit.
        if ((dash || glueNext) && !units.isEmpty()) {
            units.last().words << w;
            units.last().width += space + wordWidth(c, w);
        } else {
            units.append(Unit{QStringList{w}, wordWidth(c, w)});
        }
        glueNext = isNumberToken(w);
    }
    // Words inside a unit are always one plain space apart; only the gaps between units stretch.
    auto drawUnit = [&](double x, double y, const Unit &u) {
        for (const QString &w : u.words) {
            drawWord(c, x, y, w);
            x += wordWidth(c, w) + space;
        }
    };
    if (col.lineHeight <= 0)
        col.lineHeight = c.height();
    double last = col.y;
    int first = 0;
    while (first < units.size()) {
        makeRoom(c, col);
        const double lineY = col.y;
        // Fitting is tested against the column width rounded to a whole millimetre, but the last
        // unit of a stretched line is still placed against the exact x2.
        const double W = std::round(col.x2 - col.x1);
        // How many units fit, joined by single spaces.
        int n = 0;
        double used = 0;
        while (first + n < units.size()) {
            const double trial = used + (n > 0 ? space : 0) + units[first + n].width;
            if (trial > W)
                break;
            used = trial;
            ++n;
        }
        // When every remaining unit fits, the line is left-aligned with plain spaces and the
        // paragraph ends here.
        if (first + n == units.size()) {
            // The last line: left-aligned.
            double x = col.x1;
            for (int i = first; i < first + n; ++i) {
                drawUnit(x, lineY, units[i]);
                x += units[i].width + space;
            }
            last = lineY;
            col.y += col.lineHeight;
            break;
        }
        // When not even one unit fits, the first unit is taken apart rather than skipped, so the
        // loop always advances.
        if (n == 0) {
            Unit &u = units[first];
            if (u.words.size() > 1) {
                // A pair wider than the line comes apart.
                Unit rest{u.words.mid(1), 0};
                for (const QString &w : rest.words)
                    rest.width += wordWidth(c, w);
                rest.width += space * (rest.words.size() - 1);
                u.words = QStringList{u.words.first()};
                u.width = wordWidth(c, u.words.first());
                units.insert(first + 1, rest);
                // The same line is retried without moving down; if the remaining part is still too
                // wide, it splits again on the next pass.
                continue;
            }
            // One word wider than the line: its part that fits, the rest on
            // the next line.
            const QString word = u.words.first();
            // k is at least 1, so a single character wider than the column is still drawn, running
            // past the edge.
            int k = 1;
            while (k < word.size() && wordWidth(c, word.left(k + 1)) <= W)
                ++k;
            drawWord(c, col.x1, lineY, word.left(k));
            if (k < word.size()) {
                u.words = QStringList{word.mid(k)};
                u.width = wordWidth(c, u.words.first());
            } else {
                ++first;
            }
        } else if (n == 1) {
            drawUnit(col.x1, lineY, units[first]);
            ++first;
        } else {
            const int f = n - 1;
            double sum = 0;
            for (int i = first; i < first + n; ++i)
                sum += units[i].width;
            // For example, with W 100 and units 30, 20 and 25 wide, the gap is (100 - 75) / 2 =
            // 12.5, so the units start at x1 and x1 + 42.5, and the last is right-aligned at x2 -
            // 25.
            const double gap = (W - sum) / f;
            double x = col.x1;
            for (int i = first; i < first + f; ++i) {
                drawUnit(x, lineY, units[i]);
                x += units[i].width + gap;
            }
            drawUnit(col.x2 - units[first + f].width, lineY, units[first + f]);
            first += n;
        }
        last = lineY;
        col.y += col.lineHeight;
    }
    return last;
}

double WrapColumn(PrintCanvas &c, const QString &text, TextColumn &col)
{
    // rest is trimmed on every pass, so positions in its trimmed beginning (head below) line up
    // with positions in rest.
    QString rest = text.trimmed();
    if (col.lineHeight <= 0)
        col.lineHeight = c.height();
    double last = col.y;
    while (!rest.isEmpty()) {
        makeRoom(c, col);
        const double lineY = col.y;
        const double C = col.x2 - col.x1;
        int consumed = int(rest.size());
        QString piece = rest;
        if (printedWidth(c, rest) >= C) {
            // The shortest beginning whose width reaches C - 1.
            int lo = 1, hi = int(rest.size());
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (printedWidth(c, rest.left(mid)) >= C - 1)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            consumed = lo;
            piece = rest.left(lo);
            const bool nextIsSpace = lo < rest.size() && rest[lo] == QLatin1Char(' ');
            // An opening bracket at the end also counts as breaking a word. Because the search
            // below starts before the last character, the '(' itself is never the break, so it
            // moves to the next line.
            const bool breaksWord = piece.endsWith(QLatin1Char('(')) || (lo < rest.size() && !nextIsSpace);
            const QChar end = piece.back();
            const bool endsAtBreak = end == QLatin1Char(' ') || end == QLatin1Char('-') || end == QLatin1Char('.');
            // The piece is cut back when it would break a word, and also
            // when its last character would stick out of the column.
            const bool sticksOut = printedWidth(c, piece.trimmed()) > C;
            if ((breaksWord && !endsAtBreak) || sticksOut) {
                int cut = -1;
                // The break character found (space, apostrophe, full stop or hyphen) stays on this
                // line.
                for (int i = int(piece.size()) - 2; i >= 0; --i) {
                    const QChar ch = piece[i];
                    if (ch == QLatin1Char(' ') || ch == QLatin1Char('\'') || ch == QLatin1Char('.') ||
                        ch == QLatin1Char('-')) {
                        cut = i;
                        break;
                    }
                }
                // No place to break: the word is cut at the column's edge.
                consumed = cut >= 0 ? cut + 1 : std::max(1, lo - 1);
                piece = rest.left(consumed);
            }
            // A clue number does not end a line.
            {
                const QString head = rest.left(consumed).trimmed();
                const int lastSpace = int(head.lastIndexOf(QLatin1Char(' ')));
                // For example, a line ending "... Lago 7." is cut after "Lago ", so "7." starts
                // the next line; the lastSpace > 0 test leaves a number that opens the line in
                // place.
                if (lastSpace > 0 && isNumberToken(head.mid(lastSpace + 1))) {
                    consumed = lastSpace + 1;
                    piece = rest.left(consumed);
                }
            }
            // The dash after a clue stays with it.
            if (dashFollows(rest, consumed)) {
                const int dash = int(rest.indexOf(QLatin1Char('-'), consumed));
                // If the line can take the dash, it is extended to include it; otherwise the last
                // word before the cut moves down with the dash, found as the last space at or
                // before consumed - 2.
                if (printedWidth(c, rest.left(dash + 1).trimmed()) <= C) {
                    consumed = dash + 1;
                } else {
                    const int space = int(rest.lastIndexOf(QLatin1Char(' '), std::max(0, consumed - 2)));
                    if (space > 0)
                        consumed = space + 1;
                }
                piece = rest.left(consumed);
            }
        }
        // Printed through PrintText so that clue numbers come out bold.
        PrintText(c, col.x1, lineY, piece.trimmed());
        last = lineY;
        col.y += col.lineHeight;
        rest = rest.mid(consumed).trimmed();
    }
    return last;
}

QString JoinClueEntries(const QStringList &entries, const QString &separator, bool withMissing,
                        const QString &noDefin)
{
    QString out;
    for (const QString &e : entries) {
        // Only the first ". " separates the number from the clue, so an entry such as "7." with no
        // following space is not seen as missing.
        const int dot = int(e.indexOf(QLatin1String(". ")));
        const bool missing = dot >= 0 ? e.mid(dot + 2).trimmed().isEmpty() : e.trimmed().isEmpty();
        // For example, the entry "7. " with noDefin "X" becomes "7. X -".
        if (withMissing && missing)
            out += (dot >= 0 ? e.left(dot + 2) : e.trimmed() + QStringLiteral(". ")) + noDefin + QStringLiteral(" -");
        else
            out += e + QStringLiteral(" -");
        out += separator;
        // Adding stops once the text passes 1,048,576 characters, and the truncate below cuts the
        // result to exactly that length.
        if (out.size() > 1048576)
            break;
    }
    out = out.trimmed();
    if (out.size() > 1048576)
        out.truncate(1048576);
    return out;
}

bool listItemBold(const QString &item, bool clueFontBold)
{
    // Only the first character decides: an item that starts with an ASCII digit is a heading.
    const bool heading = !item.isEmpty() && isDigit(item[0]);
    return heading ? !clueFontBold : clueFontBold;
}

ListLayout ListColumns(const PrintCanvas &c, const QStringList &items, double gridWidth, double gridHeight,
                       bool besideGrid, double horizontalOffset)
{
    ListLayout out;
    if (items.isEmpty())
        return out;
    QFont normal = c.font();
    QFont bold = normal;
    // bold has the opposite weight of the current font, so a bold clue font gives headings in
    // normal weight.
    bold.setBold(!normal.bold());
    QVector<double> widths;
    widths.reserve(items.size());
    for (const QString &it : items)
        widths << c.width(it, listItemBold(it, normal.bold()) == normal.bold() ? normal : bold);
    const double h = c.height(normal);
    const double hA = h;
    double f = 0.1;
    const double available = gridWidth + std::abs(horizontalOffset);
    // f is the share of the grid height that a column may take below the grid; it grows each round
    // until the columns fit within the grid width plus the offset. Beside the grid, only one round
    // is made.
    for (int round = 0; round < 1000; ++round) {
        const double H = besideGrid ? gridHeight : f * gridHeight;
        double colX = 0, colH = 0, widest = 0, lastRight = 0;
        int perColumn = 0;
        bool firstDone = false;
        for (double w : widths) {
            const double right = colX + w;
            widest = std::max(widest, right);
            lastRight = right;
            colH += h;
            if (!firstDone)
                ++perColumn;
            // The item that crosses H still belongs to the closing column, and the next column
            // starts 5 mm right of the widest item so far. For example, with gridHeight 150, h 4
            // and f 0.1, H is 15, and the third item (12 + 4 > 15) closes a first column of 3.
            if (colH + hA > H) {
                firstDone = true;
                colX = widest + 5;
                colH = 0;
            }
        }
        // Only the first column's count is kept, and the block's height is that count times the
        // line height.
        out.perColumn = std::max(1, perColumn);
        out.rect = QRectF(0, 0, widest, out.perColumn * h);
        if (besideGrid || lastRight <= available || out.perColumn >= items.size())
            break;
        // Growth is proportional to the overrun: a last right edge of 300 against 150 available
        // adds 0.1 to f.
        f += (lastRight / std::max(1.0, available)) / 20.0;
    }
    return out;
}

} // namespace tessaro
