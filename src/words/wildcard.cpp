/*
 * Compiles a pattern of letters, "?", "*" and bracket classes into tokens and into the runs of
 * single-character tokens between stars, then matches words against it. Each class gets a bit mask
 * over the letter codes at compile time, so a letter is tested with one shift, and characters
 * without a code fall back to slowTest. positionMask and isAnyText read the same tokens. matches
 * gives true only after a successful compile.
 */
#include "wildcard.h"
#include "core/textutil.h"

#include <algorithm>
#include <array>

namespace tessaro {


namespace {
const char16_t kAccented[] = u"àáâãäåçèéêëìíîïðñòóôõöùúûüýÿ";

// Rank of each letter code in text order (equal ranks for letters the
// order does not tell apart), so that a range of letters is resolved
// without calling the collator for every letter.
const std::array<int, kLetterCodes> &letterRanks()
{
    // Built once: the letter codes are stable-sorted with the collator, and neighbours that
    // compare equal share a rank, so a range test becomes two integer comparisons.
    static const std::array<int, kLetterCodes> ranks = [] {
        std::array<int, kLetterCodes> order;
        for (int i = 0; i < kLetterCodes; ++i)
            order[size_t(i)] = i;
        auto text = [](int code) { return QString(QChar(letterOfCode(code))); };
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return textCompare(text(a), text(b)) < 0; });
        std::array<int, kLetterCodes> r{};
        int rank = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && textCompare(text(order[i - 1]), text(order[i])) != 0)
                ++rank;
            r[size_t(order[i])] = rank;
        }
        return r;
    }();
    return ranks;
}

} // namespace


char16_t letterOfCode(int code)
{
    return code < 26 ? char16_t('a' + code) : kAccented[code - 26];
}

bool WildcardPattern::CharClass::slowTest(char16_t c) const
{
    // Used only for characters without a letter code: the lowered character is looked up in chars,
    // then in each range with the collator, and the answer is flipped for a negated class.
    const QChar lower = QChar(c).toLower();
    bool in = chars.contains(lower);
    if (!in && !ranges.empty()) {
        const QString s(lower);
        for (const auto &r : ranges) {
            if (textCompare(r.first, s) <= 0 && textCompare(s, r.second) <= 0) {
                in = true;
                break;
            }
        }
    }
    return in != negated;
}

quint64 WildcardPattern::CharClass::maskOfLetters() const
{
    quint64 in = 0;
    for (QChar c : chars) {
        const int code = letterCode(c.toLower().unicode());
        if (code >= 0)
            in |= quint64(1) << code;
    }
    for (const auto &r : ranges) {
        // Only the first character of each bound is looked at.
        const int lo = letterCode(r.first[0].toLower().unicode());
        const int hi = letterCode(r.second[0].toLower().unicode());
        if (lo < 0 || hi < 0) {
            // A bound outside the alphabet: ask the collator letter by letter.
            for (int code = 0; code < kLetterCodes; ++code) {
                const QString s(QChar(letterOfCode(code)));
                if (textCompare(r.first, s) <= 0 && textCompare(s, r.second) <= 0)
                    in |= quint64(1) << code;
            }
            continue;
        }
        const auto &rank = letterRanks();
        for (int code = 0; code < kLetterCodes; ++code)
            if (rank[size_t(lo)] <= rank[size_t(code)] && rank[size_t(code)] <= rank[size_t(hi)])
                in |= quint64(1) << code;
    }
    // Negation is taken within kAllLetterCodes, so bits beyond the last letter code stay clear.
    return negated ? (kAllLetterCodes & ~in) : in;
}

bool WildcardPattern::compile(QStringView patternIn)
{
    tokens_.clear();
    classes_.clear();
    segments_.clear();
    valid_ = false;
    hasStar_ = false;
    fixedLength_ = 0;
    const QString pattern = patternIn.toString().toLower();
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        if (c == '?') {
            tokens_.push_back({Any, 0, 0});
            ++fixedLength_;
        } else if (c == '*') {
            // A run like "**" becomes one Star token.
            if (tokens_.empty() || tokens_.back().kind != Star)
                tokens_.push_back({Star, 0, 0});
            hasStar_ = true;
        } else if (c == '[') {
            CharClass cls;
            qsizetype j = i + 1;
            if (j < n && pattern[j] == QLatin1Char('!')) {
                cls.negated = true;
                ++j;
            }
            bool closed = false;
            while (j < n) {
                const QChar a = pattern[j];
                if (a == QLatin1Char(']')) {
                    closed = true;
                    break;
                }
                // "x-y" is a range; a "-" first or last in the list is itself.
                if (j + 2 < n && pattern[j + 1] == QLatin1Char('-') && pattern[j + 2] != QLatin1Char(']')) {
                    const QString lo(a), hi(pattern[j + 2]);
                    // A descending range such as "[z-a]" makes the whole compile fail, leaving
                    // valid_ false.
                    if (textCompare(lo, hi) > 0)
                        return false;
                    cls.ranges.emplace_back(lo, hi);
                    j += 3;
                } else {
                    cls.chars += a;
                    ++j;
                }
            }
            if (!closed)
                return false;
            cls.codeMask = cls.maskOfLetters();
            classes_.push_back(std::move(cls));
            tokens_.push_back({Class, 0, int(classes_.size() - 1)});
            ++fixedLength_;
            // j sits on the "]", and the loop's ++i steps past it.
            i = j;
        } else {
            tokens_.push_back({Literal, c, 0});
            ++fixedLength_;
        }
    }
    // The runs of single-character tokens between the stars.
    Segment seg{0, 0};
    // "ab*c*" gives the segments {0,2}, {3,1} and {5,0}: the head "ab", the middle "c" and an
    // empty tail. A pattern without "*" has one segment covering all of it.
    for (size_t k = 0; k <= tokens_.size(); ++k) {
        if (k == tokens_.size() || tokens_[k].kind == Star) {
            segments_.push_back(seg);
            seg = Segment{int(k + 1), 0};
        } else {
            ++seg.count;
        }
    }
    valid_ = true;
    return true;
}

bool WildcardPattern::tokenMatches(const Token &t, char16_t c) const
{
    switch (t.kind) {
    case Literal:
        return t.ch == c;
    case Any:
        return true;
    case Class: {
        const CharClass &cls = classes_[size_t(t.cls)];
        const int code = letterCode(c);
        // Letters with a code are answered by a bit of the class mask; other characters go to
        // slowTest.
        if (code >= 0)
            return (cls.codeMask >> code) & 1;
        return cls.slowTest(c);
    }
    case Star:
        break;
    }
    return false;
}

bool WildcardPattern::segmentMatches(const Segment &seg, const char16_t *s) const
{
    const Token *tok = tokens_.data() + seg.first;
    for (int i = 0; i < seg.count; ++i)
        if (!tokenMatches(tok[i], s[i]))
            return false;
    return true;
}

bool WildcardPattern::matches(QStringView text) const
{
    if (!valid_)
        return false;
    const char16_t *s = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    if (!hasStar_)
        return n == fixedLength_ && segmentMatches(segments_.front(), s);
    // A text shorter than the single-character tokens cannot match; this also keeps the head and
    // tail checks from overlapping.
    if (n < fixedLength_)
        return false;
    // The part before the first "*" sits at the start, the part after the
    // last one at the end; each part in between is taken at its leftmost
    // place, which never loses a match.
    const Segment &head = segments_.front();
    const Segment &tail = segments_.back();
    if (!segmentMatches(head, s) || !segmentMatches(tail, s + n - tail.count))
        return false;
    qsizetype lo = head.count;
    const qsizetype hi = n - tail.count;
    for (size_t k = 1; k + 1 < segments_.size(); ++k) {
        const Segment &seg = segments_[k];
        bool found = false;
        // Leftmost search between lo and hi, where hi is where the tail starts. Each found segment
        // moves lo past itself, so segments never overlap.
        for (; lo + seg.count <= hi; ++lo) {
            if (segmentMatches(seg, s + lo)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
        lo += seg.count;
    }
    return true;
}

quint64 WildcardPattern::positionMask(int i) const
{
    // Only star-free patterns have fixed positions. Position i gets the mask of letters allowed
    // there, and a literal that is not a letter gives 0.
    if (hasStar_ || i < 0 || i >= int(tokens_.size()))
        return 0;
    const Token &t = tokens_[size_t(i)];
    switch (t.kind) {
    case Literal: {
        const int code = letterCode(t.ch);
        return code >= 0 ? quint64(1) << code : 0;
    }
    case Any:
        return kAllLetterCodes;
    case Class:
        return classes_[size_t(t.cls)].codeMask;
    case Star:
        break;
    }
    return 0;
}

bool WildcardPattern::isAnyText() const
{
    // True when no position restricts letters: "?", "*" and classes holding every letter pass,
    // while any literal fails. An empty pattern gives true.
    for (const Token &t : tokens_) {
        if (t.kind == Literal)
            return false;
        if (t.kind == Class && classes_[size_t(t.cls)].codeMask != kAllLetterCodes)
            return false;
    }
    return true;
}

} // namespace tessaro
