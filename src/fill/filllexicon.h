#pragma once
// FillLexicon: the words a fill may use, one list per length, built from
// the dictionary and theme stores through their position/letter index.
// Each list is in the order the filler prefers its words: theme words
// first, then higher scores; and for each position and letter it holds the
// set of words with that letter there as a bitset, so that a slot's
// candidates are the AND of a few sets and the letters still possible at a
// crossing are read off with a few word-wide operations.
//
// A lexicon is a snapshot: later edits of the stores do not reach it.

#include "words/wildcard.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

namespace tessaro {

class WordStore;
class WordScores;

// The words of one length.
class FillWordList
{
public:
    int length = 0;
    int count = 0;
    int words64 = 0; // bitset size in 64-bit words
    std::vector<quint8> codes;  // letter code of word w at position p: codes[w * length + p]
    std::vector<quint8> scores; // 1..100
    std::vector<quint8> theme;  // 1 for theme words
    std::vector<quint64> allWords;
    // Letter codes occurring at each position in the whole list.
    std::vector<quint64> letterMask;

    int code(int w, int p) const { return codes[size_t(w) * size_t(length) + size_t(p)]; }
    // Words with letter code c at position p, or nullptr when there is none.
    const quint64 *wordsWith(int p, int c) const
    {
        const qint32 o = bitOffset_[size_t(p) * kLetterCodes + size_t(c)];
        return o < 0 ? nullptr : bits_.data() + o;
    }
    // The word in lower case.
    QString text(int w) const;
    // The position of a word (lower case), or -1. The first call makes an
    // index of the list's words (a slot's whole word list is looked up
    // word by word); like the rest of the list it is not for two threads.
    int indexOf(const QString &text) const;

    void finish(); // builds the bitsets after the words are in place

private:
    std::vector<qint32> bitOffset_;
    std::vector<quint64> bits_;
    mutable QHash<QByteArray, int> index_; // letter codes -> first word with them
};

struct LexiconOptions
{
    int minScore = 0;      // words below it are left out (theme words never are)
    QSet<quint64> banned;  // wordHash of the words never used
    bool useTheme = true;
};

class FillLexicon
{
public:
    // Builds the lists of the given lengths.
    void build(const WordStore &dictionary, const WordStore *theme, const WordScores &scores,
               const LexiconOptions &options, const std::vector<int> &lengths);
    // The list of a length, or nullptr when no word has it.
    const FillWordList *list(int length) const
    {
        return length >= 0 && size_t(length) < lists_.size() ? lists_[size_t(length)].get() : nullptr;
    }
    // The score of a word of any length in this lexicon's table.
    int scoreOf(const QString &word) const;
    bool has(int length) const { return list(length) != nullptr; }
    // Lengths built so far (a list may still be absent when no word has it).
    bool built(int length) const
    {
        return length >= 0 && size_t(length) < builtLengths_.size() && builtLengths_[size_t(length)];
    }

private:
    std::vector<std::unique_ptr<FillWordList>> lists_;
    std::vector<bool> builtLengths_;
    const WordScores *scores_ = nullptr;
};

// Reads a list of banned words ("Parole escluse"): one word a line, in the
// 8-bit code page or UTF-8. Words are kept as the search compares them.
struct BanListResult
{
    enum class Status { Loaded, Missing, Empty, Malformed, Unreadable } status = Status::Missing;
    int line = 0;
    QSet<QString> words;
    QSet<quint64> hashes; // wordHash of each word
    bool ok() const { return status == Status::Loaded || status == Status::Empty; }
};
BanListResult loadBanList(const QString &path);

} // namespace tessaro
