/*
 * Checks the text typed in the search box and turns it into a SearchQuery, in stages: normalising,
 * the word-game keywords, a mode chosen from "_", "§", "!" or "=", shorthand rewriting, a
 * character scan, length bounds read from leading and trailing digits, then defaults and range
 * checks. The helpers at the top serve prepareSearch only. scanPattern runs after "(" and ")" have
 * become brackets and before the digits are read off. SearchQuery::filter later turns the stored
 * bounds and mode into the scan's length selection.
 */
#include "searchpattern.h"
#include "normalise.h"

namespace tessaro {

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// Value of a run of digits, saturated well above any length.
qint32 digitsValue(QStringView s)
{
    // Kept in 64 bits and capped at 1000000 as soon as it passes it, so a long run of digits
    // cannot overflow; "12" gives 12, "99999999" gives 1000000.
    qint64 v = 0;
    for (QChar c : s) {
        v = v * 10 + (c.unicode() - '0');
        if (v > 1000000)
            return 1000000;
    }
    return qint32(v);
}

void replaceUntilGone(QString &s, const QString &from, const QString &to)
{
    // One pass of replace can leave new pairs behind: "----" becomes "--", and only a second pass
    // gives "-".
    while (s.contains(from))
        s.replace(from, to);
}

// The character scan: rewrites "<" and removes spaces, "_" and "§";
// false when a character is not allowed where it stands.
bool scanPattern(QString &pattern)
{
    bool inBracket = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        const char16_t u = c.unicode();
        // "<[" opens a negated class as "[!". A lone "<" negates just the next character, so "<a"
        // becomes "[!a]", with the "]" clamped to the end when nothing follows, and the scan
        // resumes after that "]".
        if (u == '<') {
            if (i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('[')) {
                pattern.replace(i, 2, QStringLiteral("[!"));
                inBracket = true;
                i += 2;
            } else {
                pattern.replace(i, 1, QStringLiteral("[!"));
                const qsizetype close = std::min(i + 3, pattern.size());
                pattern.insert(close, QLatin1Char(']'));
                i = close + 1;
            }
            continue;
        }
        if (u == ' ' || u == '_' || u == u'§') {
            // Removes every copy of this character in the pattern, not only this one, and leaves i
            // where it is.
            pattern.remove(c);
            continue; // look again at the character that moved here
        }
        // "-" and "!" are accepted only inside a class, wildcards and digits only outside one, and
        // anything else must pass isAlphabetLetter; a refusal makes the whole pattern invalid.
        if (u == '[') {
            inBracket = true;
        } else if (u == ']') {
            inBracket = false;
        } else if (u == '-' || u == '!') {
            if (!inBracket)
                return false;
        } else if (u == '*' || u == '?' || u == '@' || u == '#') {
            if (inBracket)
                return false;
        } else if (isAsciiDigit(c)) {
            if (inBracket)
                return false;
        } else if (!isAlphabetLetter(c)) {
            return false;
        }
        ++i;
    }
    return true;
}

} // namespace

const QString &searchSeparatorLine()
{
    static const QString line(109, QLatin1Char('-'));
    return line;
}

LengthFilter SearchQuery::filter() const
{
    // Bounds still at 2 and 99 count as not given, and the mode picks the filter; an explicit "2"
    // with "99" looks the same as no bounds.
    if (MinLength == 2 && MaxLength == 99) {
        switch (mode) {
        case SearchMode::Containing:
            return LengthFilter::longer();
        case SearchMode::Contained:
            return LengthFilter::shorter();
        case SearchMode::Ordinary:
            return LengthFilter::any();
        }
    }
    return LengthFilter::explicitLengths(MinLength, MaxLength);
}

SearchQuery prepareSearch(const QString &text)
{
    SearchQuery q;
    QString pattern = text.trimmed();
    int specials = 0;
    NormaliseWord(pattern, specials);
    // Both helpers set the status on q, captured by reference, and return a copy of it, so fields
    // set earlier, such as listCleared, stay in the result.
    auto invalid = [&q]() {
        q.status = SearchQuery::InvalidPattern;
        return q;
    };
    auto game = [&q](WordGame g, const QString &what) {
        q.status = SearchQuery::Game;
        q.game = g;
        q.gameText = what;
        return q;
    };

    if (pattern == QLatin1String("&palindromi&"))
        return game(WordGame::Palindromes, QString());
    if (pattern == QLatin1String("&panvocali&"))
        return game(WordGame::AllVowels, QString());
    if (pattern == QLatin1String("&<panvocali&"))
        return game(WordGame::NoVowels, QString());
    if (pattern.startsWith(QLatin1String("<>")))
        return game(WordGame::OneLetterChange, pattern.mid(2).trimmed());

    bool phrase = false;
    bool skipToDefaults = false;
    const bool underscore = pattern.contains(QLatin1Char('_'));
    const bool section = pattern.contains(u'§');
    if (underscore || section) {
        if (underscore && section)
            return invalid();
        q.mode = section ? SearchMode::Containing : SearchMode::Contained;
        // The size still includes the marks, so "a_" is rejected while "ab_" passes.
        if (pattern.size() < 3)
            return invalid();
        q.showLeftovers = pattern.contains(QLatin1String("__")) || pattern.contains(QStringLiteral("§§"));
    } else if (pattern.startsWith(QLatin1Char('!')) || pattern.endsWith(QLatin1Char('!'))) {
        QString letters = pattern;
        letters.remove(QLatin1Char('!'));
        return game(WordGame::Arrangements, letters.trimmed());
    } else if (pattern.startsWith(QLatin1Char('=')) || pattern.endsWith(QLatin1Char('='))) {
        q.listCleared = true;
        pattern.remove(QLatin1Char('='));
        const QString rest = pattern.trimmed();
        if (allDigits(rest) && digitsValue(rest) != 0) {
            pattern = rest; // "7=": all the words of that length
        } else if (pattern.size() < 3) {
            return invalid();
        } else {
            phrase = true;
            q.mode = SearchMode::Contained;
        }
    }

    if (!phrase) {
        const QString trimmed = pattern.trimmed();
        if (allDigits(trimmed)) {
            const qint32 n = digitsValue(trimmed);
            if (n > 99)
                return invalid();
            pattern = QString(n, QLatin1Char('?'));
            skipToDefaults = true;
        } else if (!pattern.isEmpty() && pattern.count(QLatin1Char('?')) == pattern.size()) {
            skipToDefaults = true;
        } else {
            // Doubled "-" and "!" are squeezed to one, and round brackets are taken as square
            // ones. Only whether each kind of bracket appears is compared, not how many of each.
            replaceUntilGone(pattern, QStringLiteral("--"), QStringLiteral("-"));
            replaceUntilGone(pattern, QStringLiteral("!!"), QStringLiteral("!"));
            pattern.replace(QLatin1Char('('), QLatin1Char('['));
            pattern.replace(QLatin1Char(')'), QLatin1Char(']'));
            if (pattern.contains(QLatin1Char('[')) != pattern.contains(QLatin1Char(']')))
                return invalid();
        }
    }

    qint32 minLength = 0, maxLength = 0;
    if (!skipToDefaults) {
        if (!scanPattern(pattern))
            return invalid();
        // Leading digits give the lower bound and trailing digits the upper: "4ab*8" gives 4, 8
        // and "ab*".
        qsizetype lead = 0;
        while (lead < pattern.size() && isAsciiDigit(pattern[lead]))
            ++lead;
        if (lead > 0) {
            minLength = digitsValue(QStringView(pattern).left(lead));
            pattern = pattern.mid(lead).trimmed();
        }
        qsizetype tail = pattern.size();
        while (tail > 0 && isAsciiDigit(pattern[tail - 1]))
            --tail;
        if (tail < pattern.size() && tail > 0) {
            maxLength = digitsValue(QStringView(pattern).mid(tail));
            pattern = pattern.left(tail).trimmed();
            // Only the upper bound is checked here, against 50; a lower bound is held down only by
            // the saturation in digitsValue.
            if (maxLength > 50) {
                q.status = SearchQuery::InvalidRange;
                return q;
            }
        }
        if (q.mode == SearchMode::Ordinary) {
            bool wild = false;
            for (QChar c : pattern)
                wild = wild || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('@')
                       || c == QLatin1Char('#') || c == QLatin1Char('!');
            if (!wild)
                pattern += QLatin1Char('*'); // plain letters: the words that begin with them
        }
    }

    // Zero means not given. A lower bound above the upper raises the upper, so "8ab*5" searches
    // length 8 only.
    if (minLength == 0)
        minLength = 2;
    if (maxLength == 0)
        maxLength = 99;
    if (maxLength < minLength)
        maxLength = minLength;
    const qint32 given = qint32(pattern.size());
    // A word holding all the given letters cannot be shorter than them, and in the "_" mode the
    // lower bound may not exceed the number of letters given.
    if (q.mode == SearchMode::Containing && maxLength < given) {
        q.status = SearchQuery::InvalidRange;
        return q;
    }
    if (q.mode == SearchMode::Contained && minLength > given) {
        q.status = SearchQuery::InvalidRange;
        return q;
    }

    q.lengthPattern = pattern;
    const bool spelled = pattern.contains(QLatin1Char('@')) || pattern.contains(QLatin1Char('#'));
    pattern.replace(QLatin1Char('@'), QStringLiteral("[aeiou]"));
    pattern.replace(QLatin1Char('#'), QStringLiteral("[!aeiou]"));
    // Without a "*" the length is fixed, so bounds still at their defaults are set to the length
    // of the pattern as written before "@" and "#" were spelled out; other bounds are kept.
    if (spelled && !q.lengthPattern.contains(QLatin1Char('*'))) {
        const qint32 n = patternLength(q.lengthPattern);
        if (minLength == 2)
            minLength = n;
        if (maxLength == 99)
            maxLength = n;
    }
    q.pattern = pattern;
    q.MinLength = minLength;
    q.MaxLength = maxLength;
    if (phrase)
        return game(WordGame::PhraseAnagrams, pattern);
    return q;
}

} // namespace tessaro
