/*
 * Sorts word lists and WordStore entries into dictionary order, first by length and then by
 * collation order within each run of one length, and blanks adjacent duplicates in that order.
 * Text sorts go through sortIndicesByText: it builds one collation key per element, stable-sorts
 * positions by those keys and permutes the position list, and the caller then moves values or
 * entries into that order. WorkHooks are called between runs and every kYieldEvery keys. The store
 * version reports progress once per length run.
 */
#include "wordsort.h"
#include "wordstore.h"
#include "core/textutil.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <numeric>

namespace tessaro {

namespace {
bool asciiAlnum(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
char16_t asciiLower(char16_t c)
{
    // Adding 32 maps 'A'..'Z' onto 'a'..'z' and leaves every other code unchanged.
    return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
}

// Sorts idx (positions) by the text of text(i), rising; equal texts keep
// their relative order.
template<typename TextAt>
void sortIndicesByText(std::vector<qint32> &idx, TextAt text, const WorkHooks &hooks)
{
    if (idx.size() < 2)
        return;
    // Keys are built once per element, so the sort compares prepared keys instead of collating the
    // texts again on every comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(idx.size());
    for (size_t k = 0; k < idx.size(); ++k) {
        keys.push_back(textSortKey(text(idx[k])));
        if ((k + 1) % size_t(kYieldEvery) == 0)
            hooks.pause();
    }
    std::vector<qint32> order(idx.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort works on positions into keys, and stability keeps equal texts in place. Example:
    // idx {5,6,7} with texts "b","a","b" gives order {1,0,2}, so idx becomes {6,5,7}.
    std::stable_sort(order.begin(), order.end(),
                     [&](qint32 a, qint32 b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    std::vector<qint32> sorted(idx.size());
    for (size_t k = 0; k < order.size(); ++k)
        sorted[k] = idx[size_t(order[k])];
    idx = std::move(sorted);
}
} // namespace

bool wordsEqual(QStringView a, QStringView b)
{
    if (a == b)
        return true;
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    // At the first difference, two ASCII letters or digits that differ even after lower-casing
    // settle the answer at once. For "casa" and "cosa", 'a' and 'o' give false, while "Casa" and
    // "casa" go on to textEqual.
    if (i < n) {
        const char16_t ca = a[i].unicode(), cb = b[i].unicode();
        if (asciiAlnum(ca) && asciiAlnum(cb) && asciiLower(ca) != asciiLower(cb))
            return false;
    } else {
        // One is a prefix of the other: a letter or digit in the rest
        // always weighs.
        const QStringView rest = a.size() > b.size() ? a.mid(n) : b.mid(n);
        for (QChar c : rest)
            if (asciiAlnum(c.unicode()))
                return false;
    }
    // Every case not settled above is decided by the full textEqual comparison.
    return textEqual(a.toString(), b.toString());
}

void SortByLength(QStringList &words, qsizetype first, qsizetype last, bool descending)
{
    first = std::max<qsizetype>(first, 0);
    last = std::min<qsizetype>(last, words.size() - 1);
    // The clamping also covers an empty list, where last becomes -1. A range of one element needs
    // no sort.
    if (last <= first)
        return;
    auto begin = words.begin() + first, end = words.begin() + last + 1;
    if (descending)
        std::stable_sort(begin, end, [](const QString &a, const QString &b) { return a.size() > b.size(); });
    else
        std::stable_sort(begin, end, [](const QString &a, const QString &b) { return a.size() < b.size(); });
}

void SortText(QStringList &values, qsizetype first, qsizetype last, const WorkHooks &hooks)
{
    first = std::max<qsizetype>(first, 0);
    last = std::min<qsizetype>(last, values.size() - 1);
    if (last <= first)
        return;
    std::vector<qint32> idx(static_cast<size_t>(last - first + 1));
    std::iota(idx.begin(), idx.end(), qint32(first));
    // idx holds absolute positions first..last, so the lambda can read values directly.
    sortIndicesByText(idx, [&](qint32 i) { return values.at(i); }, hooks);
    QStringList sorted;
    sorted.reserve(qsizetype(idx.size()));
    for (qint32 i : idx)
        sorted.append(values.at(i));
    // Only first..last is overwritten. sorted is a separate list, so reading values while building
    // it was unaffected.
    std::move(sorted.begin(), sorted.end(), values.begin() + first);
}

void SortText(QList<int> &values, qsizetype first, qsizetype last)
{
    first = std::max<qsizetype>(first, 0);
    last = std::min<qsizetype>(last, values.size() - 1);
    if (last > first)
        std::sort(values.begin() + first, values.begin() + last + 1);
}

void SortWords(QStringList &words, bool descending, const WorkHooks &hooks)
{
    SortByLength(words, 0, words.size() - 1, descending);
    qsizetype start = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // A run of one length ends at the last word or where the next length differs. For lengths
        // [3,3,4] the runs are 0..1 and 2..2, and SortText returns early for the single one.
        if (i == words.size() - 1 || words.at(i).size() != words.at(i + 1).size()) {
            hooks.pause();
            SortText(words, start, i, hooks);
            start = i + 1;
        }
    }
}

void SortWords(WordStore &store, bool descending, const WorkHooks &hooks)
{
    const qsizetype n = store.size();
    std::vector<qint32> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Only positions are sorted here. The entries move once, in reorder, after every run is
    // ordered.
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        const qsizetype la = store.word(a).size(), lb = store.word(b).size();
        return descending ? la > lb : la < lb;
    });
    size_t start = 0;
    std::vector<qint32> run;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + 1 == order.size() || store.word(order[i]).size() != store.word(order[i + 1]).size()) {
            hooks.pause();
            hooks.report(qint64(i), qint64(order.size()));
            run.assign(order.begin() + qsizetype(start), order.begin() + qsizetype(i) + 1);
            // The store is not changed until reorder, so the positions in run still address the
            // original entries.
            sortIndicesByText(run, [&](qint32 k) { return store.word(k).toString(); }, hooks);
            std::copy(run.begin(), run.end(), order.begin() + qsizetype(start));
            start = i + 1;
        }
    }
    store.reorder(order);
    // The length groups depend on the new order, so the index is rebuilt after reorder.
    store.buildLengthIndex();
}

void RemoveAdjacentDuplicates(QStringList &words, qint64 &count)
{
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        // Entry i is blanked and the later copy is kept. For "a","a","a", positions 0 and 1 are
        // blanked and count grows by 2. Blank entries are skipped as a left-hand side.
        if (!words.at(i).isEmpty() && wordsEqual(words.at(i + 1), words.at(i))) {
            words[i].clear();
            ++count;
        }
    }
}

void RemoveAdjacentDuplicates(WordStore &store, qint64 &count, const WorkHooks &hooks)
{
    for (qsizetype i = 0; i + 1 < store.size(); ++i) {
        if (!store.word(i).isEmpty() && wordsEqual(store.word(i + 1), store.word(i))) {
            // An empty view blanks the entry but keeps its position.
            store.setWord(i, QStringView());
            ++count;
        }
        if ((i + 1) % kYieldEvery == 0)
            hooks.pause();
    }
}

} // namespace tessaro
