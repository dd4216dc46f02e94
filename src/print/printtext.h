#pragma once
// The text primitives of the printed page: one line with bold clue numbers
// (PrintText), a justified paragraph (JustifyText), a column wrapped at word
// boundaries (WrapColumn), the continuous text of a clue list
// (JoinClueEntries) and the columns of a word list (ListColumns). They write
// on a PrintCanvas in millimetres from the printable area's top-left corner;
// a paragraph that reaches the bottom of the area goes on at the top of the
// next page.

#include <QRectF>
#include <QString>
#include <QStringList>

namespace tessaro {

class PrintCanvas;

// Where a paragraph continues on a new page.
constexpr double kContinueTop = 10.0;
constexpr double kContinueLeft = 10.0;

// The text cut into tokens: every number followed by "." is a token of its
// own, every run of other characters another; nothing is dropped.
QStringList SplitBoldNumbers(const QString &text);
// A number followed by "." whose value is above 0: printed bold.
bool isNumberToken(const QString &token);
// The width of a text as PrintText prints it (number tokens bold).
double printedWidth(const PrintCanvas &c, const QString &text);

struct TextEnd
{
    double x = 0; // where the text ends
    double y = 0; // the top of the next line
};
// One line at (baseX + offset, y), number tokens bold, the rest in the
// current font. A negative baseX keeps the current x, a negative y the
// current y.
TextEnd PrintText(PrintCanvas &c, double baseX, double y, const QString &text, double offset = 0);

// A column of text: its edges on the current page, the top of its next line,
// the line height and where its left edge goes on a following page.
struct TextColumn
{
    double x1 = 0;
    double x2 = 0;
    double y = 0;
    double lineHeight = 0;
    double continueLeft = kContinueLeft;
};

// A fully justified paragraph from col.y down; the last line is left-aligned.
// Returns the top of the last line printed (col.y when nothing was); col
// follows the paragraph onto new pages and ends below its last line.
double JustifyText(PrintCanvas &c, const QString &text, TextColumn &col);
// The same text wrapped without justification: lines end after a space, an
// apostrophe, a full stop or a hyphen, an opening bracket goes to the next
// line, and a word wider than the column is cut at its edge.
double WrapColumn(PrintCanvas &c, const QString &text, TextColumn &col);

// The entries of a clue list as one text: each entry followed by " -" and
// the separator; with withMissing an entry without clue carries noDefin.
// Trimmed, and cut at 1,048,576 characters.
QString JoinClueEntries(const QStringList &entries, const QString &separator, bool withMissing,
                        const QString &noDefin);

// The column layout of a word list in the current font: items that start
// with a digit are measured with the opposite weight.
struct ListLayout
{
    QRectF rect;        // from (0, 0): the block's width and height
    int perColumn = 0;  // items in each column
};
ListLayout ListColumns(const PrintCanvas &c, const QStringList &items, double gridWidth, double gridHeight,
                       bool besideGrid, double horizontalOffset);
// The font weight of a word-list item (opposite to the clue font's for a
// group heading that starts with a digit).
bool listItemBold(const QString &item, bool clueFontBold);

} // namespace tessaro
