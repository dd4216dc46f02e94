#pragma once
// WordStore: the words of a dictionary or of a theme, sorted by length and,
// within one length, in text order, with the LengthIndex that tells where
// each length group starts and ends. Every search, word game and filling
// aid reads the stores through FindLengthRange and by position.
//
// The words live in one block of characters with a small record per entry
// (a few bytes per word instead of one string object each), so a dictionary
// of several hundred thousand words loads in one pass and stays small.
// An entry may be empty: a deleted word or a removed duplicate keeps its
// position and is skipped by every search.

#include "words/workhooks.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

namespace tessaro {

class GroupIndex;

// One record of the length index, and the result of FindLengthRange.
// Empty when Last < First.
struct LengthRange
{
    qint16 Length = 0;
    qint32 First = 0;
    qint32 Last = -1;

    bool isEmpty() const { return Last < First; }
    qint32 count() const { return isEmpty() ? 0 : Last - First + 1; }
    friend bool operator==(const LengthRange &, const LengthRange &) = default;
};

// The length selection of one lookup. At most one flag is acted on, tested
// in this order.
struct LengthFilter
{
    bool AnyLength = false;       // the group of the pattern's length (to the end with "*")
    bool ShorterWords = false;    // every word up to the pattern's length
    bool LongerWords = false;     // every word from the pattern's length on
    bool ExplicitLengths = false; // lengths MinLength..MaxLength
    qint32 MinLength = 0;
    qint32 MaxLength = 0;

    static LengthFilter any() { LengthFilter f; f.AnyLength = true; return f; }
    static LengthFilter shorter() { LengthFilter f; f.ShorterWords = true; return f; }
    static LengthFilter longer() { LengthFilter f; f.LongerWords = true; return f; }
    static LengthFilter explicitLengths(qint32 min, qint32 max)
    {
        LengthFilter f;
        f.ExplicitLengths = true;
        f.MinLength = min;
        f.MaxLength = max;
        return f;
    }
};

class WordStore
{
public:
    // Longest entry a file may hold; longer ones are not words and are skipped.
    static constexpr int kMaxEntryLength = 255;

    WordStore();
    ~WordStore();
    WordStore(const WordStore &) = delete;
    WordStore &operator=(const WordStore &) = delete;
    WordStore(WordStore &&) noexcept;
    WordStore &operator=(WordStore &&) noexcept;

    // One record per distinct length, in ascending length order; words
    // appended by append() after loading lie past the last record.
    std::vector<LengthRange> LengthIndex;

    qsizetype size() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    // The entry at position i (0..size()-1). The view stays valid until the
    // store is changed.
    QStringView word(qsizetype i) const
    {
        const Entry &e = entries_[size_t(i)];
        return QStringView(pool_.data() + e.offset, qsizetype(e.length));
    }
    QString wordAt(qsizetype i) const { return word(i).toString(); }
    // Number of entries that are not empty.
    qsizetype nonEmptyCount() const;
    // Length of the longest group of the index (0 when there is none).
    int longestLength() const { return LengthIndex.empty() ? 0 : LengthIndex.back().Length; }

    // The text a search compares with this entry: the entry lower-cased and,
    // when it holds a space or a "-", reduced to its letters ("new york" is
    // found as "newyork"). keyView returns a view of the entry itself when
    // that is the key, else of scratch.
    QStringView keyView(qsizetype i, QString &scratch) const;
    bool isOwnKey(qsizetype i) const { return entries_[size_t(i)].ownKey; }

    // Edits. setWord with an empty text blanks an entry; any other edit of
    // an existing entry drops the search index.
    void setWord(qsizetype i, QStringView text);
    // Appends an entry; false when the store is full.
    bool append(QStringView text);
    // No entries and no index.
    void clear();
    // A store with one empty entry and the all-zero index record, which is
    // what a file without words gives.
    void makeEmptyDictionary();
    void reserve(qsizetype entries, qsizetype chars);
    // Characters held by all entries together.
    qsizetype charCount() const { return qsizetype(pool_.size()); }

    // Rebuilds LengthIndex from the order of the entries: a group closes
    // wherever the next entry is longer. Drops the search index.
    void buildLengthIndex();
    // Puts the entries in the given order (a permutation of the positions)
    // and packs their characters in that order.
    void reorder(const std::vector<qint32> &order);

    // Rewrites the characters of every entry with fn(QChar *data, length),
    // which must not change the length (normalisation).
    template<typename Fn> void rewriteEntries(Fn fn)
    {
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry &e = entries_[i];
            fn(reinterpret_cast<QChar *>(pool_.data() + e.offset), qsizetype(e.length));
            e.ownKey = isKeyText(QStringView(pool_.data() + e.offset, qsizetype(e.length)));
        }
        ++generation_;
        dropSearchIndex();
    }

    // The position/letter index of one group of LengthIndex, built on first
    // use and read-only afterwards (see searchindex.h).
    const GroupIndex &groupIndex(size_t group) const;
    void dropSearchIndex();

    // For each entry, the letter codes (wildcard.h) its search key holds,
    // and kOtherCharacters when it holds anything else; built by the file
    // loader, completed for words appended later on first use.
    // Contained and containing searches skip most words by these masks.
    const std::vector<quint64> &letterMasks() const;
    static constexpr quint64 kOtherCharacters = quint64(1) << 63;
    static quint64 letterMask(QStringView key);

    // Changes with every edit; a long loop that lets the window run checks
    // it to notice that the store changed under it.
    quint64 generation() const { return generation_; }

    // Capacity: positions and character offsets are 32-bit.
    static constexpr qsizetype kMaxEntries = 0x7FFFFFF0;
    static constexpr qsizetype kMaxChars = 0x7FFFFFF0;

private:
    struct Entry
    {
        quint32 offset;
        quint32 length : 31;
        quint32 ownKey : 1; // the entry is its own search key
    };
    static bool isKeyText(QStringView text);

    std::vector<char16_t> pool_;
    std::vector<Entry> entries_;
    mutable std::vector<std::unique_ptr<GroupIndex>> groupIndex_;
    mutable std::vector<quint64> letterMasks_;
    quint64 generation_ = 0;
};

// Counts the characters a pattern matches, without "*": letters, "?", "@",
// "#" and each bracketed class count one.
int patternLength(QStringView pattern);

// The positions to scan for a pattern under filter; also clamps
// filter.MinLength and filter.MaxLength to the store's lengths.
LengthRange FindLengthRange(const WordStore &store, QStringView pattern, LengthFilter &filter);

} // namespace tessaro
