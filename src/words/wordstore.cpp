/*
 * Holds words as one char16_t pool plus a record per entry (offset, length, ownKey flag), and
 * derives the length groups and search aids from them. Edits bump generation_, and setWord, clear,
 * reorder, buildLengthIndex and rewriteEntries also drop the lazily built GroupIndex slots and
 * letter masks. append leaves them in place, and letterMasks later extends itself for the new
 * entries. buildLengthIndex turns the entry order into LengthIndex, and FindLengthRange narrows
 * that index to the positions a pattern under a LengthFilter must scan.
 */
#include "wordstore.h"
#include "normalise.h"
#include "searchindex.h"
#include "wildcard.h"

namespace tessaro {

WordStore::WordStore() = default;
WordStore::~WordStore() = default;
WordStore::WordStore(WordStore &&) noexcept = default;
WordStore &WordStore::operator=(WordStore &&) noexcept = default;

// An entry is its own key when lower-casing and stripping would leave it unchanged. "città"
// qualifies, while "Roma" and "new york" do not.
bool WordStore::isKeyText(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if ((u >= 'A' && u <= 'Z') || u == ' ' || u == '-')
                return false;
        } else if (c.toLower() != c) {
            return false;
        }
    }
    return true;
}

qsizetype WordStore::nonEmptyCount() const
{
    qsizetype n = 0;
    for (const Entry &e : entries_)
        n += e.length != 0;
    return n;
}

QStringView WordStore::keyView(qsizetype i, QString &scratch) const
{
    const QStringView w = word(i);
    if (entries_[size_t(i)].ownKey)
        return w;
    scratch = w.toString().toLower();
    if (scratch.contains(QLatin1Char(' ')) || scratch.contains(QLatin1Char('-')))
        StripNonLetters(scratch, false);
    // The returned view points into scratch, so it stays valid only until scratch is changed.
    return scratch;
}

void WordStore::setWord(qsizetype i, QStringView text)
{
    // The generation is bumped even when the pool is full and the entry is left unchanged below.
    ++generation_;
    Entry &e = entries_[size_t(i)];
    if (text.isEmpty()) {
        e.length = 0;
        e.ownKey = 1;
        return; // a blank entry is skipped by the index's readers
    }
    // A text that fits in the old slot overwrites it in place, and the unused tail stays in the
    // pool. A longer text is copied to the end of the pool, leaving the old slot unused until
    // reorder repacks.
    if (text.size() <= qsizetype(e.length)) {
        std::copy(text.utf16(), text.utf16() + text.size(), pool_.begin() + e.offset);
    } else {
        if (qsizetype(pool_.size()) + text.size() > kMaxChars)
            return;
        e.offset = quint32(pool_.size());
        pool_.insert(pool_.end(), text.utf16(), text.utf16() + text.size());
    }
    e.length = quint32(text.size());
    e.ownKey = isKeyText(text);
    dropSearchIndex();
}

bool WordStore::append(QStringView text)
{
    // A new entry is not added to LengthIndex, so it lies past the last group until the index is
    // rebuilt.
    if (size() >= kMaxEntries || qsizetype(pool_.size()) + text.size() > kMaxChars)
        return false;
    ++generation_;
    Entry e;
    e.offset = quint32(pool_.size());
    e.length = quint32(text.size());
    e.ownKey = isKeyText(text);
    pool_.insert(pool_.end(), text.utf16(), text.utf16() + text.size());
    entries_.push_back(e);
    return true;
}

void WordStore::clear()
{
    ++generation_;
    // Assigning {} replaces the vectors, so their memory is released as well.
    pool_ = {};
    entries_ = {};
    LengthIndex.clear();
    dropSearchIndex();
}

void WordStore::makeEmptyDictionary()
{
    clear();
    append(QStringView());
    // The record {0,0,0} covers exactly the one empty entry at position 0.
    LengthIndex.push_back(LengthRange{0, 0, 0});
}

void WordStore::reserve(qsizetype entries, qsizetype chars)
{
    // Negative requests become 0, and larger ones are capped at the store's capacity.
    entries_.reserve(size_t(qBound<qsizetype>(0, entries, kMaxEntries)));
    pool_.reserve(size_t(qBound<qsizetype>(0, chars, kMaxChars)));
}

void WordStore::buildLengthIndex()
{
    ++generation_;
    LengthIndex.clear();
    dropSearchIndex();
    const qsizetype n = size();
    if (n == 0)
        return;
    qint32 first = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        // A group closes where the next entry is longer. Lengths [3,3,5,5,5] give {3,0,1} at i=2
        // and {5,2,4} at i=5.
        if (i == n || entries_[size_t(i)].length > entries_[size_t(i - 1)].length) {
            // The length is capped at 32767 so that it fits the qint16 field.
            const quint32 length = std::min<quint32>(entries_[size_t(i - 1)].length, 32767);
            LengthIndex.push_back(LengthRange{qint16(length), first, qint32(i - 1)});
            first = qint32(i);
        }
    }
}

void WordStore::reorder(const std::vector<qint32> &order)
{
    ++generation_;
    std::vector<Entry> entries;
    entries.reserve(order.size());
    std::vector<char16_t> pool;
    size_t chars = 0;
    for (qint32 k : order)
        chars += entries_[size_t(k)].length;
    pool.reserve(chars);
    for (qint32 k : order) {
        Entry e = entries_[size_t(k)];
        const quint32 off = quint32(pool.size());
        pool.insert(pool.end(), pool_.begin() + e.offset, pool_.begin() + e.offset + e.length);
        e.offset = off;
        entries.push_back(e);
    }
    entries_ = std::move(entries);
    pool_ = std::move(pool);
    dropSearchIndex();
}

const GroupIndex &WordStore::groupIndex(size_t group) const
{
    // The slot list follows LengthIndex's size, and each group is built only on its first request.
    // The reference stays valid until dropSearchIndex clears the slots.
    if (groupIndex_.size() != LengthIndex.size())
        groupIndex_.resize(LengthIndex.size());
    std::unique_ptr<GroupIndex> &slot = groupIndex_[group];
    if (!slot)
        slot = std::make_unique<GroupIndex>(*this, LengthIndex[group]);
    return *slot;
}

void WordStore::dropSearchIndex()
{
    groupIndex_.clear();
    letterMasks_ = {};
}

quint64 WordStore::letterMask(QStringView key)
{
    quint64 m = 0;
    for (QChar c : key) {
        const int code = letterCode(c.unicode());
        // A character without a letter code sets only the kOtherCharacters bit.
        m |= code >= 0 ? quint64(1) << code : kOtherCharacters;
    }
    return m;
}

const std::vector<quint64> &WordStore::letterMasks() const
{
    // Words appended since the last call get their masks now.
    if (letterMasks_.size() < entries_.size()) {
        QString scratch;
        letterMasks_.reserve(entries_.size());
        for (size_t i = letterMasks_.size(); i < entries_.size(); ++i) {
            const Entry &e = entries_[i];
            // Entries that are not their own key go through keyView. Own keys are read straight
            // from the pool without a copy, and blank entries get mask 0.
            if (!e.ownKey) {
                letterMasks_.push_back(letterMask(keyView(qsizetype(i), scratch)));
                continue;
            }
            quint64 m = 0;
            for (const char16_t *c = pool_.data() + e.offset, *end = c + e.length; c < end; ++c) {
                const int code = letterCode(*c);
                m |= code >= 0 ? quint64(1) << code : kOtherCharacters;
            }
            letterMasks_.push_back(m);
        }
    }
    return letterMasks_;
}

int patternLength(QStringView pattern)
{
    int n = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('[')) {
            ++n;
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            // An unclosed '[' still counts one, and counting stops there. '*' and characters that
            // are not listed count nothing, so "?[ab]#*" gives 3.
            if (close < 0)
                break;
            i = close;
        } else if (c == QLatin1Char('?') || c == QLatin1Char('@') || c == QLatin1Char('#') || isAlphabetLetter(c)) {
            ++n;
        }
    }
    return n;
}

LengthRange FindLengthRange(const WordStore &store, QStringView pattern, LengthFilter &filter)
{
    const std::vector<LengthRange> &index = store.LengthIndex;
    if (index.empty())
        return {};
    if (filter.MinLength < index.front().Length)
        filter.MinLength = index.front().Length;
    if (filter.MaxLength > index.back().Length)
        filter.MaxLength = index.back().Length;

    const int n = patternLength(pattern);
    const LengthRange *atLeast = nullptr;
    // Because LengthIndex rises, this finds the shortest group of at least n, which may be longer
    // than n when no group has exactly that length.
    for (const LengthRange &r : index) {
        if (r.Length >= n) {
            atLeast = &r;
            break;
        }
    }
    // This is the store's last position, which includes entries appended past the last group.
    const qint32 lastPosition = qint32(store.size() - 1);
    LengthRange out;
    if (filter.AnyLength) {
        if (!atLeast)
            return {};
        out = *atLeast;
        if (pattern.contains(QLatin1Char('*')))
            out.Last = lastPosition;
    } else if (filter.ShorterWords) {
        // Every word is shorter than a pattern longer than the longest word.
        out = atLeast ? *atLeast : index.back();
        out.First = 0;
    } else if (filter.LongerWords) {
        if (!atLeast)
            return {};
        out = *atLeast;
        out.Last = lastPosition;
    } else if (filter.ExplicitLengths) {
        // From the first group that is long enough to the last one that is
        // short enough; lengths without a group are simply not there.
        const LengthRange *from = nullptr, *to = nullptr;
        for (const LengthRange &r : index) {
            if (!from && r.Length >= filter.MinLength)
                from = &r;
            if (r.Length <= filter.MaxLength)
                to = &r;
        }
        // With groups of lengths 3, 5 and 7, Min 4 and Max 6 select only group 5. Min 6 and Max 6
        // give from=7 and to=5, which yields an empty range.
        if (!from || !to || from->First > to->Last)
            return {};
        out = LengthRange{from->Length, from->First, to->Last};
    } else {
        // When no flag is set, nothing is scanned.
        return {};
    }
    return out;
}

} // namespace tessaro
