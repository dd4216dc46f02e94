/*
 * Splits clue text into words the way an Italian speller needs and finds the misspelled ones
 * through a check callback or the word services. It also builds the text of the correction window
 * and reads it back. spellingTextOf and applySpellingText form a pair: the second expects the line
 * layout of the first and maps each changed line back to its entry by position. findWord and
 * replaceWord do whole-word replacement with the same apostrophe rules as the word splitter.
 */
#include "cluespelling.h"
#include "wordservices.h"

#include "clues/cluelists.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "print/printpuzzle.h"

#include <QHash>
#include <QSet>

namespace tessaro {

namespace {

bool isApostrophe(QChar c)
{
    // Accepts both the ASCII apostrophe and the typographic right single quote U+2019.
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool isWordChar(QChar c)
{
    // Unlike letterAt, digits count here, so findWord never matches a word glued to a digit.
    return c.isLetterOrNumber() || c.isMark();
}

bool letterAt(const QString &t, qsizetype i)
{
    // Bounds-checked, so callers can probe one position past either end; combining marks count as
    // letters.
    return i >= 0 && i < t.size() && (t.at(i).isLetter() || t.at(i).isMark());
}

} // namespace

QVector<TextWord> wordsToCheck(const QString &text)
{
    QVector<TextWord> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!letterAt(text, i)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (letterAt(text, i))
            ++i;
        // Elisions join the word that follows: "dell'anno", "c'è".
        while (i + 1 < n && isApostrophe(text.at(i)) && letterAt(text, i + 1)) {
            ++i;
            while (letterAt(text, i))
                ++i;
        }
        // end may step past a trailing apostrophe while i stays on it, so the digit test below
        // looks at the character right after the letters.
        qsizetype end = i;
        // "po'", or an apostrophe typed for an accent ("perche'"); after an
        // opening quote it is the closing one: 'casa'.
        const bool quoted = start > 0 && isApostrophe(text.at(start - 1));
        // Example: in "po' di" the apostrophe stays with "po'"; in "'casa'" the word follows a
        // quote, so the closing quote is left out.
        if (end < n && isApostrophe(text.at(end)) && !quoted)
            ++end;
        // A run such as "A4" or "3D" is skipped whole, and scanning resumes after it either way.
        const bool digitBefore = start > 0 && text.at(start - 1).isDigit();
        const bool digitAfter = i < n && text.at(i).isDigit();
        i = end;
        if (digitBefore || digitAfter)
            continue; // "3D", "A4": codes, not words
        // The length includes a kept apostrophe, so "d'" with nothing after it counts as two
        // characters and is kept.
        if (end - start == 1)
            continue; // a lone letter: an initial, a variable
        out.push_back(TextWord{int(start), int(end - start), text.mid(start, end - start)});
    }
    return out;
}

QStringList misspelledWords(const QStringList &texts, const std::function<bool(const QString &)> &check)
{
    QStringList out;
    QHash<QString, bool> verdicts;
    // Memoizes the callback so each distinct word is checked once, however often it appears.
    auto correct = [&](const QString &w) {
        auto it = verdicts.constFind(w);
        if (it != verdicts.constEnd())
            return *it;
        const bool ok = check(w);
        verdicts.insert(w, ok);
        return ok;
    };
    QSet<QString> listed;
    for (const QString &t : texts) {
        for (const TextWord &w : wordsToCheck(t)) {
            // listed keeps the result free of repeats and in first-seen order.
            if (listed.contains(w.text) || correct(w.text))
                continue;
            listed.insert(w.text);
            out << w.text;
        }
    }
    return out;
}

QStringList misspelledWords(const QStringList &texts, const WordServices &services)
{
    return misspelledWords(texts, [&services](const QString &w) { return services.check(w); });
}

QStringList clueTextsOf(const PuzzleDocument &doc)
{
    QStringList out;
    for (Direction dir : kBothDirections) {
        // Each entry's number prefix, as entryNumberPart finds it, is cut off, leaving only the
        // clue.
        for (const QString &e : clueEntriesOf(doc, dir))
            out << e.mid(entryNumberPart(e).size());
    }
    return out;
}

bool typeHasSpellCheck(Variant type)
{
    return traitsOf(type).spellCheck;
}

QString spellingTextOf(const PuzzleDocument &doc)
{
    // Msg(1091) heads the list in Quadrato magico and Msg(1059) elsewhere; both headings are
    // upper-cased.
    QString out = (doc.PuzzleType == Variant::QuadratoMagico ? Msg(1091) : Msg(1059)).toUpper() + QLatin1Char('\n');
    for (const QString &e : clueEntriesOf(doc, Direction::Across))
        out += e.trimmed() + QLatin1Char('\n');
    out += QLatin1Char('\n') + Msg(1060).toUpper() + QLatin1Char('\n');
    for (const QString &e : clueEntriesOf(doc, Direction::Down))
        out += e.trimmed() + QLatin1Char('\n');
    return out;
}

int findWord(const QString &text, const QString &word, int from)
{
    if (word.isEmpty())
        return -1;
    // Accepts a raw match only at a word boundary. An apostrophe counts as part of the word when a
    // letter lies beyond it, so "anno" is not found inside "dell'anno".
    qsizetype at = from;
    for (;;) {
        at = text.indexOf(word, at, Qt::CaseSensitive);
        if (at < 0)
            return -1;
        const qsizetype end = at + word.size();
        const bool startOk = at == 0 || !(isWordChar(text.at(at - 1)) ||
                                          (isApostrophe(text.at(at - 1)) && letterAt(text, at - 2)));
        const bool endOk = end >= text.size() || !(isWordChar(text.at(end)) ||
                                                   (isApostrophe(text.at(end)) && letterAt(text, end + 1)));
        if (startOk && endOk)
            return int(at);
        // Stepping one character rather than past the match also finds overlapping candidates.
        ++at;
    }
}

QString replaceWord(const QString &text, const QString &word, const QString &replacement, int *count)
{
    QString out = text;
    int n = 0;
    int at = findWord(out, word, 0);
    while (at >= 0) {
        out.replace(at, word.size(), replacement);
        ++n;
        // The search resumes after the inserted replacement, so a replacement that contains the
        // word is not replaced again.
        at = findWord(out, word, at + int(replacement.size()));
    }
    if (count)
        *count = n;
    return out;
}

SpellingApply applySpellingText(PuzzleDocument &doc, const QString &original, const QString &edited)
{
    SpellingApply r;
    const QStringList before = original.split(QLatin1Char('\n'));
    const QStringList after = edited.split(QLatin1Char('\n'));
    // Example: 5 across and 4 down entries give 13 lines: heading, 5 entries, the empty line,
    // heading, 4 entries, and the empty string after the last "\n".
    const int across = int(doc.AcrossList.size());
    const int down = int(doc.DownList.size());
    // heading, the across entries, an empty line, heading, the down entries, the final line end
    if (before.size() != after.size() || before.size() != across + down + 4)
        return r;
    r.ok = true;
    auto store = [&](Direction list, int pos, int line) {
        // Unchanged lines are skipped, so a clue is written only where its line was edited.
        if (after[line] == before[line])
            return;
        const QString entry = entryList(doc, list).value(pos);
        const QString number = entryNumberPart(entry).trimmed();
        QString text = after[line].trimmed();
        // The entry's own number is stripped when the line still starts with it. Otherwise a first
        // space-separated token that reads as a number once dots are removed, such as "12.", is
        // dropped.
        if (!number.isEmpty() && text.startsWith(number))
            text = text.mid(number.size());
        else if (const qsizetype sp = text.indexOf(QLatin1Char(' ')); sp > 0) {
            // The number typed over: "12 clue" or "12.clue" keep only the clue.
            const QString first = text.left(sp);
            bool isNumber = false;
            QString(first).remove(QLatin1Char('.')).toInt(&isNumber);
            if (isNumber)
                text = text.mid(sp + 1);
        }
        bool changed = false;
        // The trimmed remainder replaces the clue, so an emptied line empties it; r.changed counts
        // the lines that differed.
        storeClue(doc, list, pos, text.trimmed(), &changed);
        ++r.changed;
    };
    for (int k = 0; k < across; ++k)
        store(Direction::Across, k, 1 + k);
    for (int k = 0; k < down; ++k)
        store(Direction::Down, k, across + 3 + k);
    return r;
}

} // namespace tessaro
