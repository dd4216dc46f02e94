#pragma once
// GroupIndex: for one length group of a WordStore, where each letter occurs
// at each position. A slot pattern of that length ("c?s?", "@#@", "<a???")
// is then answered by intersecting a few of these lists instead of testing
// every word of the group: microseconds instead of milliseconds.
//
// Built by WordStore::groupIndex on first use and read-only afterwards.
// Entries blanked later (deleted words) are skipped by looking at the live
// entry; any other change of the store drops the index.

#include "words/wildcard.h"
#include "words/wordstore.h"

#include <vector>

namespace tessaro {



class GroupIndex
{
public:
    GroupIndex(const WordStore &store, const LengthRange &group);

    // Appends to out the positions of the group's entries whose search key
    // matches pattern (a pattern without "*"), in position order, until out
    // holds limit positions.
    void collect(const WordStore &store, const WildcardPattern &pattern, std::vector<qint32> &out,
                 qsizetype limit) const;

    // Memory held by the index, in bytes.
    qsizetype memoryUse() const;

    // The group as the index sees it, for readers that build their own
    // tables from it (the autofill): members are the group's positions
    // first()..first()+count()-1; memberCode is the letter code of member r
    // at position p, or -1 when the member is not made of exactly length()
    // alphabet letters or is empty.
    qint32 first() const { return first_; }
    qint32 count() const { return count_; }
    int length() const { return length_; }
    int memberCode(int p, qint32 r) const
    {
        const quint8 c = codes_[size_t(p) * size_t(count_) + size_t(r)];
        return c == kNoCode ? -1 : int(c);
    }

private:
    void collectRegular(const WordStore &store, const WildcardPattern &pattern, std::vector<qint32> &out,
                        qsizetype limit) const;
    qsizetype listSize(int pos, int code) const
    {
        const size_t k = size_t(pos) * kLetterCodes + size_t(code);
        return qsizetype(start_[k + 1] - start_[k]);
    }

    qint32 first_ = 0;  // store position of member 0
    qint32 count_ = 0;  // members
    int length_ = 0;    // the group's length
    // Letter code of member r at position p: codes_[p * count_ + r];
    // kNoCode for members that are not regular.
    std::vector<quint8> codes_;
    // Members with code c at position p, ascending:
    // post_[start_[p * kLetterCodes + c] .. start_[p * kLetterCodes + c + 1]).
    std::vector<quint32> start_;
    std::vector<quint32> post_;
    // The same lists as bitsets (words of 64 members) where they are dense;
    // bitsetOf_[p * kLetterCodes + c] is an offset into bits_, or -1.
    std::vector<qint32> bitsetOf_;
    std::vector<quint64> bits_;
    std::vector<quint64> regularBits_; // members with a code at every position
    qsizetype words64_ = 0;
    // Members whose key is not made of exactly length_ alphabet letters
    // (keys with other characters, "new york", words of another length in
    // an unsorted file); they are tested one by one.
    std::vector<qint32> irregular_;

    static constexpr quint8 kNoCode = 0xFF;
};

} // namespace tessaro
