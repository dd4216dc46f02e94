/*
 * Holds the rules behind the side panel's item list. Typed words are checked against the letter
 * limits and against containment by any existing entry, then inserted in text order. Imports from
 * text pass through ExtractWords or SplitPhrases, cleaning, sorting, duplicate removal and an
 * optional random pick. Imports from the dictionary draw from its length range. tidyWordList drops
 * lines that contain one another, and groupWordsByLength builds headed groups for the word grids.
 */
#include "itemlist.h"
#include "normalise.h"
#include "randomrange.h"
#include "wordsort.h"
#include "wordstore.h"
#include "core/messages.h"
#include "core/textutil.h"

namespace tessaro {

int itemLetterCount(const QString &text)
{
    // Counts letters only, with spaces and punctuation stripped, so "A B-C" counts 3.
    return int(strippedLetters(text, false).size());
}

TypedWordResult addTypedItem(QStringList &items, const QString &typed, int maxDimension, bool protect,
                             QString &wordSearchText)
{
    TypedWordResult r;
    // Trimmed and in capitals; an empty result returns Ignored.
    const QString w = typed.trimmed().toUpper();
    r.word = w;
    if (w.isEmpty())
        return r;
    const int letters = itemLetterCount(w);
    // "RE" (2 letters) is refused, "ORO" (3) passes when maxDimension is at least 3.
    if (letters <= 2 || letters > maxDimension) {
        r.kind = TypedWordResult::Refused;
        return r;
    }
    // This runs before the duplicate check, so a word that turns out Duplicate has still been
    // appended here.
    if (!protect && !wordSearchText.contains(w, Qt::CaseInsensitive))
        wordSearchText += w + QStringLiteral("\r\n");
    for (int i = 0; i < items.size(); ++i) {
        // Containment in either direction, ignoring case: typing "ORO" with "TESORO" listed
        // selects TESORO.
        if (items[i].contains(w, Qt::CaseInsensitive) || w.contains(items[i], Qt::CaseInsensitive)) {
            r.kind = TypedWordResult::Duplicate;
            r.index = i;
            return r;
        }
    }
    int pos = 0;
    // Linear scan to the first entry that sorts after w; equal entries stay before it, which keeps
    // a sorted list sorted.
    while (pos < items.size() && textCompare(items[pos], w) <= 0)
        ++pos;
    items.insert(pos, w);
    r.kind = TypedWordResult::Added;
    r.index = pos;
    return r;
}

int LenListControl(QStringList &items, int maxDimension)
{
    int removed = 0;
    // Walks back from the end and stops at the first entry holding a tab; entries before it are
    // never checked.
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        if (items[i].contains(QLatin1Char('\t')))
            break;
        if (itemLetterCount(items[i]) > maxDimension) {
            items.removeAt(i);
            ++removed;
        }
    }
    return removed;
}

bool removeSearchTextLine(QString &wordSearchText, const QString &word)
{
    // Only the first matching line is removed; the remaining lines are joined back with CRLF.
    QStringList lines = wordSearchText.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(word, Qt::CaseInsensitive) == 0) {
            lines.removeAt(i);
            wordSearchText = lines.join(QStringLiteral("\r\n"));
            return true;
        }
    }
    return false;
}

QStringList ExtractWords(const QString &textIn)
{
    // Normalising lowercases the text, folds accents and turns apostrophes into spaces, so only
    // a-z runs count as words. In "l'oro e' qui", "oro" and "qui" are kept, while "l" and "e" are
    // too short.
    const QString text = normalisedWord(textIn);
    QStringList out;
    QString run;
    auto flush = [&] {
        if (run.size() > 2)
            out << run;
        run.clear();
    };
    for (QChar c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            run += c;
        else
            flush();
    }
    flush();
    // The list is never empty: no word yields one empty string.
    if (out.isEmpty())
        out << QString();
    return out;
}

QStringList SplitPhrases(const QStringList &lines, int minLen, int maxLen)
{
    QStringList pieces;
    for (const QString &line : lines) {
        QString rest = line.trimmed();
        while (rest.size() >= minLen && !rest.isEmpty()) {
            // The last space at or before position maxLen (counted from 1).
            const qsizetype a = rest.left(std::max(0, maxLen)).lastIndexOf(QLatin1Char(' '));
            if (a < 0) {
                if (rest.size() >= minLen && rest.size() <= maxLen) {
                    pieces << rest;
                    break;
                }
                // No space within maxLen and the rest is too long: the first word is dropped and
                // cutting resumes after it.
                const qsizetype sp = rest.indexOf(QLatin1Char(' '));
                if (sp < 0)
                    break; // a single word too long
                rest = rest.mid(sp + 1).trimmed();
                continue;
            }
            // A head shorter than minLen is discarded; the rest still moves past it, so the loop
            // always advances.
            if (a + 1 >= minLen)
                pieces << rest.left(a).trimmed();
            rest = rest.mid(a).trimmed();
        }
    }
    return pieces;
}

namespace {
// Makes at most n random draws; a draw outside minLen..maxLen is not replaced, so fewer than count
// may come back.
QStringList pickRandomWords(const QStringList &pieces, int minLen, int maxLen, int count)
{
    QStringList taken;
    const int n = int(pieces.size());
    RandomInRange &rnd = RandomInRange::shared();
    for (int i = 0; i < n && taken.size() < count; ++i) {
        const QString &p = pieces[rnd.next(0, n - 1)];
        if (p.size() >= minLen && p.size() <= maxLen)
            taken << p;
    }
    SortText(taken, 0, taken.size() - 1);
    return taken;
}
} // namespace

QStringList importItemsFromText(const QString &text, const ItemRange &range)
{
    // The bounds are clamped: minLen is at least 1 and maxLen at least minLen, so a maxLen of 0
    // here becomes minLen.
    const int minLen = std::max(1, range.minLen);
    const int maxLen = std::max(minLen, range.maxLen);
    QStringList pieces;
    if (range.allowSpaces) {
        QString t = normalisedWord(text);
        // CRLF and lone CR both become LF, so each text line is one piece.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        pieces = t.split(QLatin1Char('\n'));
    } else {
        pieces = ExtractWords(text);
    }
    for (QString &p : pieces) {
        // Short pieces are emptied here and dropped after deduplication; the rest are lowercased
        // and reduced to letters, keeping spaces.
        if (p.size() >= minLen) {
            QString w = p.toLower().trimmed();
            p = StripNonLetters(w, true);
        } else {
            p.clear();
        }
    }
    if (range.allowSpaces)
        pieces = SplitPhrases(pieces, minLen, maxLen);
    // Sorting puts equal pieces next to each other, which RemoveAdjacentDuplicates needs.
    SortWords(pieces, true);
    qint64 duplicates = 0;
    RemoveAdjacentDuplicates(pieces, duplicates);
    pieces.removeAll(QString());
    // Even a count equal to the number of pieces goes through the random pick.
    if (pieces.size() >= range.count) {
        pieces = pickRandomWords(pieces, minLen, maxLen, range.count);
        SortWords(pieces, true);
    }
    QStringList out;
    for (const QString &p : pieces) {
        const QString t = p.trimmed();
        // A final length check, because stripping non-letters may have shortened a piece below
        // minLen.
        if (t.size() >= minLen && t.size() <= maxLen)
            out << t.toUpper();
    }
    return out;
}

QStringList pickFromDictionary(const WordStore &dictionary, const ItemRange &range)
{
    LengthFilter f = LengthFilter::explicitLengths(range.minLen, range.maxLen);
    // The dictionary's entries of the requested lengths form one index span First..Last.
    const LengthRange r = FindLengthRange(dictionary, QStringView(), f);
    QStringList out;
    if (r.isEmpty())
        return out;
    // When the span holds no more than count entries, every non-blank one is taken in stored
    // order.
    if (r.count() <= range.count) {
        for (qint32 i = r.First; i <= r.Last; ++i)
            if (!dictionary.word(i).isEmpty())
                out << dictionary.wordAt(i).toUpper();
        return out;
    }
    RandomInRange &rnd = RandomInRange::shared();
    // There are exactly count draws; blank entries that are drawn are skipped, so the result may
    // be shorter.
    for (int k = 0; k < range.count; ++k) {
        const QString w = dictionary.wordAt(rnd.next(r.First, r.Last));
        if (!w.isEmpty())
            out << w.toUpper();
    }
    return out;
}

QString tidyWordList(const QString &textIn, QString *report)
{
    QString text = textIn;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeAll(QString());
    // Lines are sorted first, so of two related lines the one earlier in sort order is kept.
    // Comparison ignores spaces and skips lines under 3 letters.
    SortText(lines, 0, lines.size() - 1);
    QString rep;
    for (int i = 0; i < lines.size(); ++i) {
        QString w = lines[i];
        w.remove(QLatin1Char(' '));
        if (w.size() < 3)
            continue;
        for (int j = int(lines.size()) - 1; j >= 0; --j) {
            if (j == i)
                continue;
            QString v = lines[j];
            v.remove(QLatin1Char(' '));
            if (v.size() < 3)
                continue;
            if (v.contains(w) || w.contains(v)) {
                rep += w + QStringLiteral("  ~  ") + v + QStringLiteral("\r\n");
                // A cleared line becomes empty, so it is skipped later as an i and as a j.
                lines[j].clear();
            }
        }
    }
    if (report)
        *report = rep;
    QString out;
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty())
            out += l + QStringLiteral("\r\n");
    return out;
}

QStringList groupWordsByLength(QStringList words)
{
    // Spaces and CRs become '?', so phrases keep their length.
    for (QString &w : words)
        w.replace(QLatin1Char(' '), QLatin1Char('?')).replace(QChar(13), QLatin1Char('?'));
    SortWords(words, false);
    QStringList out;
    int last = 0;
    for (const QString &w : words) {
        if (w.size() <= 1)
            continue;
        // A new header appears only when the length grows. This relies on the sort delivering
        // ascending lengths; entries of length 0 or 1 are skipped.
        if (w.size() > last) {
            last = int(w.size());
            out << QString::number(last) + QLatin1Char(' ') + Msg(1007);
        }
        out << QLatin1Char('\t') + w;
    }
    return out;
}

} // namespace tessaro
