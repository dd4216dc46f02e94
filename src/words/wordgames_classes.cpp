// The classes of anagrams, antipodes and reversals ("Anagrammi 2...",
// "Antipodi", "Bifronti..."): the words of one length are sorted on their
// sorted letters, so that each class is a run of equal keys; no two words
// are compared unless they share their letters.

#include "wordgames.h"
#include "gameloop.h"
#include "normalise.h"
#include "wordsort.h"
#include "wordstore.h"
#include "core/textutil.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

using detail::GameOutput;
using detail::Ticker;
using detail::displayWord;

namespace {

// The antipode tests of word w against the word given, both n letters
// long: the rest after the first letter read backwards ("D ", or "CD"
// when the first letters differ), and the part before the last letter
// read backwards ("I ", or "CI" when the last letters differ). A word is
// not its own antipode, even when the rest of it reads the same backwards.
template<typename Add>
void antipodeTests(const QString &given, const QString &w, const QString &between, Add add)
{
    const qsizetype n = given.size();
    if (w.isEmpty() || n == 0 || w.size() != n || wordsEqual(w, given))
        return;
    if (wordsEqual(QStringView(w).mid(1), ReverseText(QStringView(given).mid(1))))
        add((w[0] == given[0] ? QStringLiteral("D ") : QStringLiteral("CD")) + QStringLiteral("  ") + given + between + w);
    if (wordsEqual(QStringView(w).left(n - 1), ReverseText(QStringView(given).left(n - 1))))
        add((w[n - 1] == given[n - 1] ? QStringLiteral("I ") : QStringLiteral("CI")) + QStringLiteral("  ") + given
            + between + w);
}

// The sorted-letter keys of one length group, packed in one buffer.
struct GroupKeys
{
    std::u16string chars;
    std::vector<qint32> start;    // key i is chars[start[i] .. start[i + 1])
    std::vector<qint32> position; // store position of key i
    std::u16string_view key(size_t i) const
    {
        return std::u16string_view(chars).substr(size_t(start[i]), size_t(start[i + 1] - start[i]));
    }
};

} // namespace

bool AnagramClasses(const WordStore &store, ClassMode mode, int length, const QString &text,
                    const SearchContext &context, SearchResult &result)
{
    SearchBusyScope busy;
    if (!busy.acquired())
        return false;
    GameOutput out(context, result);
    auto add = [&out](const QString &entry) { out.add(entry); };

    // The given word against the words of its length.
    const QString given = strippedLetters(text, false).toLower();
    if (!given.isEmpty()) {
        const qint32 n = qint32(given.size());
        LengthFilter filter = LengthFilter::explicitLengths(n, n);
        const LengthRange range = FindLengthRange(store, given, filter);
        if (!range.isEmpty() && mode != ClassMode::Reversals) {
            const QString givenLetters = SortLetters(given);
            Ticker ticker(out, range.count(), &store);
            for (qint32 k = range.First; k <= range.Last; ++k) {
                if (!store.word(k).isEmpty()) {
                    const QString w = displayWord(store, k);
                    if (mode == ClassMode::Antipodes)
                        antipodeTests(given, w, QStringLiteral("  "), add);
                    else if (SortLetters(w) == givenLetters && !wordsEqual(w, given))
                        add(w);
                }
                if (!ticker.tick())
                    return true;
            }
        }
        length = n;
    }

    for (const LengthRange &group : store.LengthIndex) {
        if ((length != 0 && group.Length != length) || group.Length < 3 || group.count() < 2)
            continue;
        // Keys: the letters of each word in code order.
        GroupKeys keys;
        keys.chars.reserve(size_t(group.count()) * size_t(group.Length));
        keys.start.push_back(0);
        Ticker building(out, group.count(), &store);
        for (qint32 k = group.First; k <= group.Last; ++k) {
            const QStringView w = store.word(k);
            if (!w.isEmpty()) {
                const QString key = SortLetters(w.toString().toLower());
                keys.chars.append(QStringView(key).utf16(), size_t(key.size()));
                keys.start.push_back(qint32(keys.chars.size()));
                keys.position.push_back(k);
            }
            if (!building.tick())
                return true;
        }
        const size_t m = keys.position.size();
        std::vector<qint32> order(m);
        for (size_t i = 0; i < m; ++i)
            order[i] = qint32(i);
        // Equal keys side by side, each class in dictionary order.
        std::sort(order.begin(), order.end(), [&keys](qint32 a, qint32 b) {
            const int c = keys.key(size_t(a)).compare(keys.key(size_t(b)));
            return c != 0 ? c < 0 : a < b;
        });

        Ticker walking(out, qint64(m), &store);
        QStringList members;
        size_t i = 0;
        while (i < m) {
            size_t e = i;
            while (e + 1 < m && keys.key(size_t(order[e + 1])) == keys.key(size_t(order[i])))
                ++e;
            const bool isClass = e > i || mode == ClassMode::Antipodes;
            if (isClass) {
                members.clear();
                const size_t last = mode == ClassMode::Antipodes ? std::min(e + 1, m - 1) : e;
                for (size_t j = i; j <= last; ++j)
                    members.append(displayWord(store, keys.position[size_t(order[j])]));
                switch (mode) {
                case ClassMode::Anagrams:
                    for (qsizetype j = 0; j < members.size(); ++j)
                        add(QString(2 * j, QLatin1Char(' ')) + members[j]);
                    break;
                case ClassMode::Antipodes:
                    for (qsizetype a = 0; a < members.size(); ++a)
                        for (qsizetype b = a + 1; b < members.size(); ++b)
                            antipodeTests(members[a], members[b], QStringLiteral(" "), add);
                    break;
                case ClassMode::Reversals:
                    for (qsizetype a = 0; a < members.size(); ++a)
                        for (qsizetype b = a + 1; b < members.size(); ++b)
                            if (wordsEqual(members[a], ReverseText(members[b])))
                                add(members[a] + QStringLiteral("  ") + members[b]);
                    break;
                }
            }
            for (size_t j = i; j <= e; ++j)
                if (!walking.tick())
                    return true;
            i = e + 1;
        }
    }
    return true;
}

QString anagramClassesStatus(qint64 count, const QString &caption)
{
    return QStringLiteral("%1").arg(count, 5) + QLatin1Char(' ') + caption;
}

SearchResult runAnagramClasses(ClassMode mode, const QString &text, const SearchContext &context,
                               const QString &caption)
{
    SearchResult result;
    if (searchBusy())
        return result; // NotRun
    result.outcome = SearchOutcome::Listed;
    result.listCleared = true;
    const double value = leadingNumber(text);
    const int length = value >= 2 && value <= 1000 ? int(value) : 0;
    auto lengthFor = [length](const WordStore &store) {
        return length < 2 || length > store.longestLength() ? 0 : length;
    };
    if (context.themeLoaded && context.theme && !context.theme->isEmpty())
        AnagramClasses(*context.theme, mode, lengthFor(*context.theme), text, context, result);
    if (!result.stopped && !result.limitReached && context.dictionary && !(context.onlyTheme && context.themeLoaded))
        AnagramClasses(*context.dictionary, mode, lengthFor(*context.dictionary), text, context, result);
    result.count = result.items.size();
    result.status = anagramClassesStatus(result.count, caption);
    return result;
}

} // namespace tessaro
