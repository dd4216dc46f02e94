/*
 * Turns a puzzle's clue lists, or a block of text, into an RTF document and into plain texts, and
 * gathers the puzzle's word list. rtfSourceOf takes a snapshot of the document and appearance into
 * an RtfSource, and RTF_Format and cluesPlainText read only that snapshot. RTF_Format builds the
 * document as a QString with accented letters already escaped by FixFormat. rtfBytes then encodes
 * that string as code-page bytes. wordListText reads the document directly, and wordListForText
 * prepares its result for the clipboard.
 */
#include "rtfexport.h"
#include "printcanvas.h"
#include "printpuzzle.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "core/textutil.h"
#include "puzzles/gridwords.h"
#include "puzzles/numbering.h"

#include <algorithm>
#include <cmath>

namespace tessaro {

namespace {

// CRLF ends each plain-text line and is also the separator RTF_Format splits its text on.
const QString kCrLf = QStringLiteral("\r\n");

int twips(double mm)
{
    // 1440 twips per inch of 25.4 mm, rounded to nearest: 10 mm gives 566.93, so 567.
    return int(std::lround(mm / 25.4 * 1440.0));
}

// Braces and backslashes of the user's texts would end up as RTF syntax.
QString rtfSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}'))
            out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

// The part before the first ". ": "12. clue" gives "12"; an entry with no ". " is returned whole,
// trimmed.
QString entryNumberText(const QString &entry)
{
    const int dot = int(entry.indexOf(QLatin1String(". ")));
    return dot >= 0 ? entry.left(dot) : entry.trimmed();
}

// The part after the first ". ": "12. clue" gives "clue"; with no ". " the result is empty.
QString entryClueText(const QString &entry)
{
    const int dot = int(entry.indexOf(QLatin1String(". ")));
    return dot >= 0 ? entry.mid(dot + 2) : QString();
}

} // namespace

// The clue colour is taken from the clue font setting, so RTF_Format's colour table follows the
// font.
RtfSource rtfSourceOf(const PuzzleDocument &doc, const Appearance &look, int twoColumns, const QString &noDefin)
{
    RtfSource s;
    s.acrossEntries = clueEntriesOf(doc, Direction::Across);
    s.downEntries = clueEntriesOf(doc, Direction::Down);
    s.puzzleType = doc.PuzzleType;
    s.clueFont = look.clueFont;
    s.clueColor = look.clueFont.color;
    s.justify = look.justify;
    s.twoColumns = twoColumns;
    s.noDefin = noDefin;
    return s;
}

// Each pair is replaced over the whole text in table order; the escapes are pure ASCII, so no
// later pair can match inside one.
QString FixFormat(const QString &text)
{
    static const struct
    {
        const char *from;
        const char *to;
    } table[] = {
        {"à", "\\'e0"}, {"á", "\\'e1"}, {"À", "\\'c0"}, {"Á", "\\'c1"}, {"è", "\\'e8"}, {"é", "\\'e9"},
        {"È", "\\'c8"}, {"É", "\\'c9"}, {"ì", "\\'ec"}, {"í", "\\'ed"}, {"Ì", "\\'cc"}, {"Í", "\\'cd"},
        {"ò", "\\'f2"}, {"ó", "\\'f3"}, {"Ò", "\\'d2"}, {"Ó", "\\'d3"}, {"ù", "\\'f9"}, {"ú", "\\'fa"},
        {"Ù", "\\'d9"}, {"Ú", "\\'da"}, {"÷", "\\'f7"},
    };
    QString out = text;
    for (const auto &r : table)
        out.replace(QString::fromUtf8(r.from), QString::fromLatin1(r.to), Qt::CaseSensitive);
    return out;
}

QString RTF_Format(const QString &text, const RtfSource &src)
{
    const QFont font = PrintCanvas::printFont(src.clueFont);
    // B is the width of "XX. " in twips, the hanging indent (\fi-B with \li B) that lines
    // two-column clues up after their numbers.
    const QString B = QString::number(twips(PrintCanvas::measureWidth(QStringLiteral("XX. "), font)));
    // S is the clue line height in twips divided by 10, used as the \sa space after each
    // paragraph.
    const QString S = QString::number(int(std::lround(twips(PrintCanvas::measureHeight(font)) / 10.0)));
    // \fs counts half-points, so a size of 10.5 gives \fs21.
    const QString F = QString::number(int(std::lround(src.clueFont.size * 2)));
    const QColor colour = colorFromRgbInt(src.clueColor);
    const QString J = src.justify ? QStringLiteral("\\qj") : QStringLiteral("\\ql");
    const QString I = src.clueFont.italic ? QStringLiteral("\\i") : QString();
    const QString W = src.clueFont.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0");
    const bool two = src.twoColumns == 1;

    // One font (\f0) and one colour-table entry; the later \cf1 picks that colour, and \cf0 at the
    // end goes back to the default.
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fprq2\\fcharset0 ") +
                rtfSafe(src.clueFont.name) + QStringLiteral(";}}") + QStringLiteral("{\\colortbl ;\\red") +
                QString::number(colour.red()) + QStringLiteral("\\green") + QString::number(colour.green()) +
                QStringLiteral("\\blue") + QString::number(colour.blue()) + QStringLiteral(";}") + kCrLf;
    if (!two)
        r += QStringLiteral("\\viewkind4\\pard\\uc1\\cf1\\b\\f0") + QStringLiteral("\\fs") + F + J + I +
             QStringLiteral("\\sa") + S;
    else
        r += QStringLiteral("\\viewkind4\\pard\\uc1\\fi-") + B + QStringLiteral("\\li") + B +
             QStringLiteral("\\cf1\\b\\f0") + QStringLiteral("\\fs") + F + I + J + QStringLiteral("\\sa") + S;

    if (text.isEmpty()) {
        auto entries = [&](const QStringList &list) {
            for (const QString &e : list) {
                const QString number = entryNumberText(e);
                r += two ? QStringLiteral("\\b   ") : QStringLiteral("\\b ");
                r += number + QStringLiteral(". ") + W + QLatin1Char(' ');
                // An entry with nothing after "N. " gets noDefin: "12. " has size 4, which is less
                // than 2 + 3, so noDefin is used; "12. x" has size 5 and keeps its clue.
                if (e.size() < number.size() + 3)
                    r += FixFormat(rtfSafe(src.noDefin));
                else
                    r += FixFormat(rtfSafe(entryClueText(e)));
                // Two columns give one paragraph per clue; otherwise the clues run on in one
                // paragraph, separated by " - ".
                r += two ? QStringLiteral("\\par") : QStringLiteral(" - ");
            }
        };
        // rtfSafe runs before FixFormat; in the other order the backslashes of the escapes would
        // be doubled.
        r += FixFormat(rtfSafe(src.puzzleType == Variant::QuadratoMagico ? Msg(1091) : Msg(1059))) + QStringLiteral("\\par ");
        entries(src.acrossEntries);
        // A magic square gets only the across list.
        if (src.puzzleType != Variant::QuadratoMagico) {
            if (!two)
                r += QStringLiteral("\\par\\par \\pard") + J + QStringLiteral("\\b ");
            else
                r += QStringLiteral("\\par \\viewkind4\\pard\\uc1\\b\\fi-") + B + QStringLiteral("\\li") + B +
                     QStringLiteral("\\cf1 ");
            r += FixFormat(rtfSafe(Msg(1060))) + W + QStringLiteral("\\par ");
            entries(src.downEntries);
        }
    } else {
        r += QStringLiteral("\\b0\\par");
        // Free text is treated as CRLF-separated lines.
        const QStringList lines = text.split(kCrLf);
        const bool list = placesItems(src.puzzleType);
        for (const QString &line : lines) {
            if (!list) {
                r += W + QLatin1Char(' ') + FixFormat(rtfSafe(line));
                r += src.justify ? QStringLiteral(" - \\b0") : QStringLiteral("\\b0\\par");
                continue;
            }
            // For item-list variants, empty lines are dropped. A line that starts with a tab loses
            // the tab and takes the clue weight W; any other line is forced bold.
            if (line.isEmpty())
                continue;
            if (line.startsWith(QLatin1Char('\t')))
                r += W + QLatin1Char(' ') + FixFormat(rtfSafe(line.mid(1))) + QStringLiteral("\\b0");
            else
                r += QStringLiteral("\\b ") + FixFormat(rtfSafe(line)) + QStringLiteral("\\b0");
            r += src.justify ? QStringLiteral("\\par") : QStringLiteral(" - ");
        }
    }
    // \pard clears the indent and alignment, and \par} ends the last paragraph and the document.
    r += QStringLiteral("\\pard\\cf0\\f0") + QStringLiteral("\\fs") + F + QStringLiteral("\\par}");
    return r;
}

// ASCII characters pass through as they are. Other characters go through ansiByte, and a '?'
// result means the character has no code-page byte: since '?' is ASCII, it can only come back here
// as that signal.
QByteArray rtfBytes(const QString &rtf)
{
    QByteArray out;
    out.reserve(rtf.size());
    for (QChar ch : rtf) {
        if (ch.unicode() < 0x80) {
            out += char(ch.unicode());
            continue;
        }
        const unsigned char b = ansiByte(ch);
        if (b != '?') {
            out += char(b);
        } else {
            // \uN with N a signed 16-bit number, then the one-character
            // stand-in for readers without Unicode (\uc1).
            out += "\\u" + QByteArray::number(qint16(ch.unicode())) + '?';
        }
    }
    return out;
}

// Headings are upper-cased and lists use CRLF. Two columns put each clue indented on its own line;
// otherwise the clues are joined with " - ".
QString cluesPlainText(const RtfSource &src)
{
    const bool two = src.twoColumns == 1;
    QString out = (src.puzzleType == Variant::QuadratoMagico ? Msg(1091) : Msg(1059)).toUpper() + kCrLf;
    auto entries = [&](const QStringList &list) {
        for (const QString &e : list) {
            const QString number = entryNumberText(e);
            // "12. " has size 4, which is not greater than 2 + 2, so it becomes "12. " followed by
            // noDefin.
            const QString item = e.size() > number.size() + 2 ? e : e + src.noDefin;
            out += two ? QStringLiteral("  ") + item + kCrLf : item + QStringLiteral(" - ");
        }
    };
    entries(src.acrossEntries);
    out += kCrLf + kCrLf + Msg(1060).toUpper() + kCrLf;
    entries(src.downEntries);
    return out;
}

QString wordListText(const PuzzleDocument &doc, const QStringList &items, int twoColumns)
{
    const Variant type = doc.PuzzleType;
    QString out;
    if (traitsOf(type).itemList) {
        // In the word search, a stored text takes the place of the item list and is returned
        // unchanged.
        if (traitsOf(type).wordSearch && !doc.WordSearchText.isEmpty())
            return doc.WordSearchText;
        for (int i = 0; i < items.size(); ++i) {
            const QString &it = items[i];
            // An empty line goes before each item after the first whose leadingNumber is positive.
            if (i > 0 && leadingNumber(it) > 0)
                out += kCrLf;
            out += it + kCrLf;
        }
        return out;
    }
    // In play mode the words come from the solution grid, otherwise from the grid being edited.
    QStringList words = gridWords(doc.PlayMode ? doc.SolutionGrid : doc.CellGrid, true);
    // The words are capped at the first 1000 before sorting, so words beyond that never appear.
    if (words.size() > 1000)
        words = words.mid(0, 1000);
    // The sort ignores case and is stable, so words that differ only in case keep their grid
    // order.
    std::stable_sort(words.begin(), words.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (int i = 0; i < words.size(); ++i) {
        // For a magic square only the words at even indices of the sorted list are kept.
        if (type == Variant::QuadratoMagico && i % 2 == 1)
            continue;
        QString w = words[i].toLower();
        // Spaces in a word are shown as '?'.
        w.replace(QLatin1Char(' '), QLatin1Char('?'));
        out += w + (twoColumns == 1 ? kCrLf : QStringLiteral(" - "));
    }
    return out;
}

// Drops the tabs and upper-cases the text for the clipboard.
QString wordListForText(const QString &list)
{
    QString t = list;
    t.remove(QLatin1Char('\t'));
    return t.toUpper();
}

} // namespace tessaro
