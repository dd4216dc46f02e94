/*
 * Builds, for one length group of a WordStore, a positional index: for each position and letter
 * code, the ascending list of members having that code there. Dense lists are also kept as
 * bitsets. collect answers a star-free pattern by merging two sources: the regular members matched
 * through the index, and the irregular members tested one by one against the pattern.
 * collectRegular chooses, per query, between walking the most selective posting list and ANDing
 * bitsets, by comparing estimated costs. Deleted words are filtered at query time through the
 * store's live word.
 */
#include "searchindex.h"
#include "wildcard.h"

#include <algorithm>
#include <bit>

namespace tessaro {

namespace {
// K is the number of letter codes per position, the stride of every p*K+c table.
constexpr size_t K = size_t(kLetterCodes);
}

GroupIndex::GroupIndex(const WordStore &store, const LengthRange &group)
{
    first_ = group.First;
    count_ = std::max<qint32>(0, group.count());
    length_ = std::max<int>(0, group.Length);
    const size_t L = size_t(length_), n = size_t(count_);
    // codes_ is stored position by position: column p is the n codes at p*n..p*n+n-1.
    codes_.assign(L * n, kNoCode);
    std::vector<quint32> counts(L * K + 1, 0);
    std::vector<quint8> code(L);
    QString scratch;
    for (qint32 r = 0; r < count_; ++r) {
        const QStringView key = store.keyView(first_ + r, scratch);
        if (key.isEmpty())
            continue;
        // A member is regular only when it has exactly the group's length and every character has
        // a letter code. All other members go to irregular_ and are matched directly.
        bool regular = key.size() == length_ && length_ > 0;
        for (size_t p = 0; regular && p < L; ++p) {
            const int c = letterCode(key[qsizetype(p)].unicode());
            if (c < 0)
                regular = false;
            else
                code[p] = quint8(c);
        }
        if (!regular) {
            irregular_.push_back(r);
            continue;
        }
        for (size_t p = 0; p < L; ++p) {
            codes_[p * n + size_t(r)] = code[p];
            ++counts[p * K + code[p]];
        }
    }
    // Prefix sums give each (position, code) list its slice of post_. Example: counts 3 and 2 for
    // the first two keys give start_ values 0, 3, 5.
    start_.assign(L * K + 1, 0);
    for (size_t k = 0; k < L * K; ++k)
        start_[k + 1] = start_[k] + counts[k];
    post_.resize(start_[L * K]);
    // fill holds the write cursors. Rows are visited in ascending order, so every posting list
    // comes out ascending.
    std::vector<quint32> fill(start_.begin(), start_.end() - 1);
    for (size_t p = 0; p < L; ++p) {
        const quint8 *col = codes_.data() + p * n;
        for (size_t r = 0; r < n; ++r)
            if (col[r] != kNoCode)
                post_[fill[p * K + col[r]]++] = quint32(r);
    }
    // Dense lists also as bitsets, so that patterns made only of common
    // letters and classes are answered by a few word-wide ANDs.
    words64_ = qsizetype((n + 63) / 64);
    regularBits_.assign(size_t(words64_), 0);
    // Column 0 is enough to tell regular members apart, since a regular member has a code at every
    // position. The L>0 guard covers the empty codes_ of a zero-length group.
    if (L > 0)
        for (size_t r = 0; r < n; ++r)
            if (codes_[r] != kNoCode)
                regularBits_[r >> 6] |= quint64(1) << (r & 63);
    bitsetOf_.assign(L * K, -1);
    // A list gets a bitset when it has at least 64 members and at least n/32. Example: n=10000
    // gives a threshold of 312 members.
    const qsizetype dense = std::max<qsizetype>(64, qsizetype(n) / 32);
    for (size_t k = 0; k < L * K; ++k) {
        if (qsizetype(start_[k + 1] - start_[k]) < dense)
            continue;
        bitsetOf_[k] = qint32(bits_.size());
        bits_.resize(bits_.size() + size_t(words64_), 0);
        quint64 *b = bits_.data() + bitsetOf_[k];
        for (quint32 j = start_[k]; j < start_[k + 1]; ++j)
            b[post_[j] >> 6] |= quint64(1) << (post_[j] & 63);
    }
}

qsizetype GroupIndex::memoryUse() const
{
    // Counts element bytes: 1 per code, 4 per quint32 or qint32 entry, 8 per bitset word; the
    // vectors' own overhead is not included.
    return qsizetype(codes_.size() + start_.size() * 4 + post_.size() * 4 + bitsetOf_.size() * 4
                     + (bits_.size() + regularBits_.size()) * 8 + irregular_.size() * 4);
}

void GroupIndex::collect(const WordStore &store, const WildcardPattern &pattern, std::vector<qint32> &out,
                         qsizetype limit) const
{
    if (limit <= 0 || !pattern.isValid() || pattern.hasStar())
        return;
    std::vector<qint32> regular;
    // Only a pattern of the group's length can match regular members. Irregular members are tested
    // anyway, because their keys may have any length.
    if (pattern.fixedLength() == length_)
        collectRegular(store, pattern, regular, limit);
    std::vector<qint32> others;
    QString scratch;
    for (qint32 r : irregular_) {
        // At most limit entries are merged out, so collecting more irregular matches would be
        // wasted.
        if (qsizetype(others.size()) >= limit)
            break;
        const QStringView key = store.keyView(first_ + r, scratch);
        if (!key.isEmpty() && pattern.matches(key))
            others.push_back(first_ + r);
    }
    // Both lists are in position order: merge them.
    size_t a = 0, b = 0;
    qsizetype added = 0;
    while (added < limit && (a < regular.size() || b < others.size())) {
        if (b == others.size() || (a < regular.size() && regular[a] < others[b]))
            out.push_back(regular[a++]);
        else
            out.push_back(others[b++]);
        ++added;
    }
}

void GroupIndex::collectRegular(const WordStore &store, const WildcardPattern &pattern, std::vector<qint32> &out,
                                qsizetype limit) const
{
    const size_t L = size_t(length_), n = size_t(count_);
    if (L == 0 || n == 0)
        return;
    struct Pos
    {
        int p;
        quint64 mask;
        qsizetype candidates;
    };
    std::vector<Pos> constrained;
    constrained.reserve(L);
    for (size_t p = 0; p < L; ++p) {
        // A mask of 0 allows no letter at p, so nothing can match. A mask of all codes constrains
        // nothing and is skipped.
        const quint64 m = pattern.positionMask(int(p));
        if (m == 0)
            return;
        if (m == kAllLetterCodes)
            continue;
        // The candidates of a position are the summed list sizes of its allowed codes; a sum of
        // zero means no member can match.
        qsizetype c = 0;
        for (quint64 bits = m; bits; bits &= bits - 1)
            c += listSize(int(p), std::countr_zero(bits));
        if (c == 0)
            return;
        constrained.push_back({int(p), m, c});
    }
    // The index was built earlier, so deleted entries are dropped here when the store's word is
    // blank.
    auto live = [&](size_t r) { return !store.word(first_ + qint32(r)).isEmpty(); };

    if (constrained.empty()) {
        // Only "?" and classes of every letter: every regular member.
        for (size_t r = 0; r < n && qsizetype(out.size()) < limit; ++r)
            if (codes_[r] != kNoCode && live(r))
                out.push_back(first_ + qint32(r));
        return;
    }
    // Sorting by candidates puts the most selective position at the front, where the walking
    // strategy uses it.
    std::sort(constrained.begin(), constrained.end(),
              [](const Pos &x, const Pos &y) { return x.candidates < y.candidates; });

    // Cost of a position's member set as a bitset, from its codes or from
    // the codes it excludes (the cheaper of the two).
    auto codeCost = [&](int p, int c) {
        return bitsetOf_[size_t(p) * K + size_t(c)] >= 0 ? words64_ : listSize(p, c);
    };
    auto maskCost = [&](int p, quint64 m) {
        qsizetype cost = 0;
        for (quint64 bits = m; bits; bits &= bits - 1)
            cost += codeCost(p, std::countr_zero(bits));
        return cost;
    };
    qsizetype bitsetCost = 0;
    std::vector<bool> useComplement(constrained.size());
    for (size_t k = 0; k < constrained.size(); ++k) {
        const qsizetype direct = maskCost(constrained[k].p, constrained[k].mask);
        // The complement helps for classes that allow almost every letter. Example: "all but one
        // letter" costs a single code's list once inverted, and it is then removed with AND NOT.
        const qsizetype inverse = maskCost(constrained[k].p, kAllLetterCodes & ~constrained[k].mask);
        useComplement[k] = inverse < direct;
        // Each position also pays one pass of words64_ words for its AND.
        bitsetCost += std::min(direct, inverse) + words64_;
    }
    // Walking is chosen when twice the smallest candidate count is no dearer than the bitset
    // estimate.
    const qsizetype candidateCost = constrained.front().candidates * 2;

    if (candidateCost <= bitsetCost) {
        // Walk the members of the most selective position and check the
        // others in the code table.
        const Pos &d = constrained.front();
        std::vector<quint32> merged;
        const quint32 *list = nullptr;
        size_t listLen = 0;
        // A single code can use its posting list as it is. Several codes are concatenated and
        // sorted so the output stays in position order.
        if (std::popcount(d.mask) == 1) {
            const size_t k = size_t(d.p) * K + size_t(std::countr_zero(d.mask));
            list = post_.data() + start_[k];
            listLen = start_[k + 1] - start_[k];
        } else {
            merged.reserve(size_t(d.candidates));
            for (quint64 bits = d.mask; bits; bits &= bits - 1) {
                const size_t k = size_t(d.p) * K + size_t(std::countr_zero(bits));
                merged.insert(merged.end(), post_.begin() + start_[k], post_.begin() + start_[k + 1]);
            }
            std::sort(merged.begin(), merged.end());
            list = merged.data();
            listLen = merged.size();
        }
        for (size_t j = 0; j < listLen && qsizetype(out.size()) < limit; ++j) {
            const size_t r = list[j];
            bool ok = true;
            // k starts at 1 because list membership already satisfies the front position.
            for (size_t k = 1; k < constrained.size() && ok; ++k)
                ok = (constrained[k].mask >> codes_[size_t(constrained[k].p) * n + r]) & 1;
            if (ok && live(r))
                out.push_back(first_ + qint32(r));
        }
        return;
    }

    // AND of the positions' member sets.
    std::vector<quint64> acc = regularBits_;
    std::vector<quint64> members(static_cast<size_t>(words64_));
    for (size_t k = 0; k < constrained.size(); ++k) {
        const int p = constrained[k].p;
        const quint64 m = useComplement[k] ? (kAllLetterCodes & ~constrained[k].mask) : constrained[k].mask;
        std::fill(members.begin(), members.end(), 0);
        for (quint64 bits = m; bits; bits &= bits - 1) {
            const size_t key = size_t(p) * K + size_t(std::countr_zero(bits));
            if (bitsetOf_[key] >= 0) {
                const quint64 *b = bits_.data() + bitsetOf_[key];
                for (qsizetype w = 0; w < words64_; ++w)
                    members[size_t(w)] |= b[w];
            } else {
                for (quint32 j = start_[key]; j < start_[key + 1]; ++j)
                    members[post_[j] >> 6] |= quint64(1) << (post_[j] & 63);
            }
        }
        if (useComplement[k]) {
            for (qsizetype w = 0; w < words64_; ++w)
                acc[size_t(w)] &= ~members[size_t(w)];
        } else {
            for (qsizetype w = 0; w < words64_; ++w)
                acc[size_t(w)] &= members[size_t(w)];
        }
    }
    // Bits are read from low to high, so positions come out ascending, as the merge in collect
    // needs.
    for (qsizetype w = 0; w < words64_ && qsizetype(out.size()) < limit; ++w) {
        for (quint64 bits = acc[size_t(w)]; bits && qsizetype(out.size()) < limit; bits &= bits - 1) {
            const size_t r = size_t(w) * 64 + size_t(std::countr_zero(bits));
            if (live(r))
                out.push_back(first_ + qint32(r));
        }
    }
}

} // namespace tessaro
