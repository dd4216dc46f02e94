/*
 * Fills the model's open slots with lexicon words, and answers smaller queries with the same
 * machinery. Engine keeps, per open slot, a candidate bitset, a per-position mask of possible
 * letters, and the decision levels that explain each narrowing. init builds these from the grid,
 * and propagate narrows crossings until nothing changes. search picks a slot and word; on conflict
 * it learns a nogood, jumps back and removes the word. Every change is saved on a trail first, so
 * undoTo restores any earlier decision's state. Restarts follow the Luby sequence, each followed
 * by root probing.
 */
#include "fillsolver.h"
#include "filllexicon.h"

#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <cmath>
#include <random>
#include <unordered_map>

namespace tessaro {

namespace {

// The i-th number of the Luby sequence (1, 1, 2, 1, 1, 2, 4, ...), from 1.
qint64 luby(qint64 i)
{
    // Finds the smallest k with 2^k - 1 >= i. When i equals 2^k - 1 the value is 2^(k-1);
    // otherwise i is moved back by 2^(k-1) - 1 into the repeated prefix and the search starts
    // again. Example: i = 4 gives k = 3, then i = 1 and k = 1, so the result is 1; i = 7 gives 4.
    qint64 k = 1;
    while (((qint64(1) << k) - 1) < i)
        ++k;
    while (i != (qint64(1) << k) - 1) {
        i -= (qint64(1) << (k - 1)) - 1;
        k = 1;
        while (((qint64(1) << k) - 1) < i)
            ++k;
    }
    return qint64(1) << (k - 1);
}

class Engine
{
public:
    // deadEndMode turns emptied slots into notes instead of conflicts and turns off propagate's
    // fixing step, along with its removal of used words and its nogoods; init must run before any
    // other call.
    Engine(const FillModel &m, const FillLexicon &lex, bool deadEndMode)
        : m_(m), lex_(lex), deadEnds_(deadEndMode), S_(int(m.slots.size()))
    {
    }

    // Sets up the candidate sets from the letters in the grid; false when a
    // slot has none (firstEmpty_ names it).
    bool init(const std::vector<char> &target);
    bool propagate();
    FillOutcome search(const FillRequest &req);
    std::vector<int> deadSlots() const;
    std::vector<CandidateProbe> probe(int slot, const QStringList &words);
    NextWord next(quint64 seed);

private:
    // ---- state of one slot ------------------------------------------
    quint64 *dom(int s) { return dom_.data() + domOff_[size_t(s)]; }
    const quint64 *dom(int s) const { return dom_.data() + domOff_[size_t(s)]; }
    quint64 *expl(int s) { return expl_.data() + size_t(s) * size_t(E_); }
    quint64 *support(int s) { return sup_.data() + supOff_[size_t(s)]; }
    int recount(int s) const
    {
        int n = 0;
        const quint64 *d = dom(s);
        for (int k = 0; k < w64_[size_t(s)]; ++k)
            n += std::popcount(d[k]);
        return n;
    }
    int firstWord(int s) const
    {
        const quint64 *d = dom(s);
        for (int k = 0; k < w64_[size_t(s)]; ++k)
            if (d[k])
                return k * 64 + std::countr_zero(d[k]);
        return -1;
    }
    void ensureSupport(int s);

    // ---- changes, recorded for undo -----------------------------------
    void save(int s);
    void undoTo(size_t mark);
    void enqueue(int s)
    {
        if (!inQueue_[size_t(s)]) {
            inQueue_[size_t(s)] = 1;
            queue_.push_back(s);
        }
    }
    // The words of slot b whose letter at position j is not in allowed go.
    bool restrictLetters(int b, int j, quint64 allowed, const quint64 *why);
    bool removeWord(int s, int w, const quint64 *why);
    void assign(int s, int w, int level);
    bool emptied(int s);

    int chooseSlot() const;
    int chooseWord(int s, std::mt19937_64 &rng);
    // Tries each word of the slots with few words, one at a time, at the
    // root: a word whose propagation fails goes for good. False when that
    // leaves a slot without a word (no fill exists).
    // until: a time of now() in microseconds.
    bool probeRoot(quint64 rootFrame, const std::function<qint64()> &now, qint64 until, qint64 &probes);
    int targetsFixed() const;

    const FillModel &m_;
    const FillLexicon &lex_;
    const bool deadEnds_;
    const int S_;
    int E_ = 1; // 64-bit words of a set of decision levels

    // Per-slot state, indexed by slot: the word list for the slot's length, or nullptr for a
    // malformed slot or a length with no words.
    std::vector<const FillWordList *> list_;
    std::vector<char> active_; // open slot with a candidate set
    std::vector<char> target_;
    // domOff_ and w64_ place each slot's candidate bitset inside dom_; inactive slots get zero
    // 64-bit words.
    std::vector<size_t> domOff_;
    std::vector<int> w64_;
    std::vector<quint64> dom_;
    // size_ is the number of candidates; every change either recounts it or decrements it with the
    // bit it clears.
    std::vector<int> size_;
    // fixed_ means the slot's single word has been taken: it has been removed from same-length
    // slots and its nogoods have been applied.
    std::vector<char> fixed_;
    std::vector<char> full_; // the set is still the whole list
    // expl_ holds, per slot, E_ words marking the decision levels whose choices led to the slot's
    // narrowing.
    std::vector<quint64> expl_;
    // supOff_ and sup_ hold, per slot and position, a mask of the letter codes its candidates can
    // have. While supValid_ is 0 the mask may hold extra letters, never fewer.
    std::vector<size_t> supOff_;
    std::vector<quint64> sup_;
    std::vector<char> supValid_;
    // Other active slots that draw on the same list; a fixed word is removed from them so no word
    // fills two slots.
    std::vector<std::vector<int>> sameLength_;
    std::vector<std::vector<int>> crossers_;
    // Counts the conflicts each slot caused, which raises its priority in chooseSlot and decides
    // mostBlamed.
    std::vector<double> weight_;
    std::vector<int> usedWordSlots_;

    struct Saved
    {
        int slot;
        int size;
        char fixed;
        char full;
        char supValid;
        size_t dataAt;
    };
    // Saved slot states, newest last. Each entry's data holds the bitset, the explanation and the
    // support, in that order.
    std::vector<Saved> trail_;
    std::vector<quint64> trailData_;
    // The frame in which a slot was last saved, so a slot is saved at most once per frame; 0 never
    // matches, since frames start at 1.
    std::vector<quint64> stamp_;
    quint64 frame_ = 1;
    quint64 nextFrame_ = 2;

    // A FIFO of slots whose candidates changed, read from queueHead_; inQueue_ keeps each slot in
    // it at most once.
    std::vector<int> queue_;
    size_t queueHead_ = 0;
    std::vector<quint64> scratch_;
    std::vector<char> inQueue_;
    std::vector<char> dead_;
    // The slot whose emptying failed the last propagation.
    int conflictSlot_ = -1;

    // What the dead ends taught: a set of slot-word pairs that cannot all
    // stand while the slot of the conclusion holds its word. Kept across
    // restarts, so a restart never walks into the same dead end again.
    struct Nogood
    {
        std::vector<std::pair<int, int>> when; // (slot, word) pairs
        int slot;
        int word;
    };
    std::vector<Nogood> nogoods_;
    std::unordered_map<quint64, std::vector<int>> watch_; // (slot, word) -> nogoods naming it
    // Puts the slot in the high 32 bits and the word in the low 32, so each pair gets its own key.
    static quint64 pairKey(int slot, int word) { return (quint64(quint32(slot)) << 32) | quint32(word); }
    bool holds(int slot, int word) const
    {
        // A pair holds only once its slot has been fixed to exactly that word.
        return fixed_[size_t(slot)] && size_[size_t(slot)] == 1 && firstWord(slot) == word;
    }
    void learn(std::vector<std::pair<int, int>> when, int slot, int word);
    bool applyNogoods(int slot, int word, std::vector<quint64> &why);

public:
    // Set by init to an empty slot, preferring one inside the target.
    int firstEmpty_ = -1;
};

bool Engine::init(const std::vector<char> &target)
{
    const size_t n = size_t(S_);
    // Levels run from 1 to at most the number of slots, so S_ / 64 + 1 words hold them: with 64
    // slots, E_ = 2 covers levels up to 127.
    E_ = S_ / 64 + 1;
    list_.assign(n, nullptr);
    active_.assign(n, 0);
    target_.assign(n, 0);
    domOff_.assign(n, 0);
    w64_.assign(n, 0);
    size_.assign(n, 0);
    fixed_.assign(n, 0);
    full_.assign(n, 0);
    expl_.assign(n * size_t(E_), 0);
    supOff_.assign(n, 0);
    supValid_.assign(n, 0);
    sameLength_.assign(n, {});
    crossers_.assign(n, {});
    weight_.assign(n, 0.0);
    stamp_.assign(n, 0);
    inQueue_.assign(n, 0);
    dead_.assign(n, 0);

    size_t domTotal = 0, supTotal = 0;
    for (int s = 0; s < S_; ++s) {
        const FillSlot &slot = m_.slots[size_t(s)];
        // A complete slot keeps no state and takes no part; its letters already sit in its
        // crossers' fixed positions, since the cells are shared.
        if (slot.complete)
            continue;
        active_[size_t(s)] = 1;
        target_[size_t(s)] = target.empty() ? 1 : target[size_t(s)];
        // A malformed slot gets no list, so its set has no words and it counts as empty below.
        list_[size_t(s)] = slot.malformed ? nullptr : lex_.list(slot.length);
        w64_[size_t(s)] = list_[size_t(s)] ? list_[size_t(s)]->words64 : 0;
        // Offsets are handed out in slot order; the support takes one 64-bit mask per letter
        // position.
        domOff_[size_t(s)] = domTotal;
        domTotal += size_t(w64_[size_t(s)]);
        supOff_[size_t(s)] = supTotal;
        supTotal += size_t(slot.length);
    }
    dom_.assign(domTotal, 0);
    sup_.assign(supTotal, 0);

    // Words already in the grid are used.
    QStringList placed;
    for (const FillSlot &slot : m_.slots)
        if (slot.complete)
            placed << slot.placed;

    bool ok = true;
    for (int s = 0; s < S_; ++s) {
        if (!active_[size_t(s)])
            continue;
        const FillSlot &slot = m_.slots[size_t(s)];
        const FillWordList *l = list_[size_t(s)];
        quint64 *d = dom(s);
        if (l) {
            // Starts from every word of the length, then ANDs in the word set of each fixed
            // letter; a letter that no word has at that position (nullptr) clears the set.
            std::copy(l->allWords.begin(), l->allWords.end(), d);
            full_[size_t(s)] = 1;
            for (int p = 0; p < slot.length; ++p) {
                const int c = slot.fixed[size_t(p)];
                if (c < 0)
                    continue;
                full_[size_t(s)] = 0;
                const quint64 *b = l->wordsWith(p, c);
                for (int k = 0; k < w64_[size_t(s)]; ++k)
                    d[k] &= b ? b[k] : 0;
            }
            // Outside dead-end mode, a word already in the grid is removed from every slot of its
            // length, so no word appears twice.
            if (!deadEnds_) {
                for (const QString &w : placed) {
                    if (w.size() != slot.length)
                        continue;
                    const int i = l->indexOf(w);
                    if (i >= 0 && (d[i >> 6] >> (i & 63)) & 1) {
                        d[i >> 6] &= ~(quint64(1) << (i & 63));
                        full_[size_t(s)] = 0;
                    }
                }
            }
        }
        // The list's letter masks are always a superset of the real support; supValid_ trusts them
        // only while the set is still the whole list, so ensureSupport narrows them otherwise.
        if (l)
            std::copy(l->letterMask.begin(), l->letterMask.end(), support(s));
        supValid_[size_t(s)] = full_[size_t(s)];
        size_[size_t(s)] = recount(s);
        if (size_[size_t(s)] == 0 && !deadEnds_ && !target_[size_t(s)]) {
            // A slot outside the part to fill that is already a dead end
            // does not stop the fill of the rest.
            active_[size_t(s)] = 0;
            continue;
        }
        // Any other empty slot makes init fail. firstEmpty_ keeps the first such slot, replaced by
        // the first target slot when the first one lay outside the target.
        if (size_[size_t(s)] == 0) {
            dead_[size_t(s)] = 1;
            if (firstEmpty_ < 0 || (target_[size_t(s)] && !target_[size_t(firstEmpty_)]))
                firstEmpty_ = s;
            ok = false;
        }
    }
    for (int s = 0; s < S_; ++s) {
        if (!active_[size_t(s)])
            continue;
        // Slots share a list exactly when their lengths match, so comparing pointers finds the
        // same-length slots.
        for (int t = 0; t < S_; ++t)
            if (t != s && active_[size_t(t)] && list_[size_t(t)] && list_[size_t(t)] == list_[size_t(s)])
                sameLength_[size_t(s)].push_back(t);
        for (int t : m_.crossers(s))
            if (active_[size_t(t)])
                crossers_[size_t(s)].push_back(t);
    }
    // Every nonempty slot is queued so that the first propagate spreads the grid's own letters.
    for (int s = 0; s < S_; ++s)
        if (active_[size_t(s)] && size_[size_t(s)] > 0)
            enqueue(s);
    return ok;
}

void Engine::ensureSupport(int s)
{
    // Recomputes a stale support in one of three ways, depending on the set.
    if (supValid_[size_t(s)])
        return;
    supValid_[size_t(s)] = 1;
    const FillWordList *l = list_[size_t(s)];
    const int L = m_.slots[size_t(s)].length;
    quint64 *sup = support(s);
    if (!l) {
        std::fill(sup, sup + L, 0);
        return;
    }
    // While the set is the whole list, the list's letter masks are exact.
    if (full_[size_t(s)]) {
        std::copy(l->letterMask.begin(), l->letterMask.end(), sup);
        return;
    }
    const int W = w64_[size_t(s)];
    const quint64 *d = dom(s);
    // A small set (at most 8 words per 64-bit block, e.g. 80 of 640) is read word by word, OR-ing
    // in each word's letter at each position.
    if (size_[size_t(s)] <= 8 * W) {
        std::fill(sup, sup + L, 0);
        for (int k = 0; k < W; ++k)
            for (quint64 bits = d[k]; bits; bits &= bits - 1) {
                const int w = k * 64 + std::countr_zero(bits);
                const quint8 *c = l->codes.data() + size_t(w) * size_t(L);
                for (int p = 0; p < L; ++p)
                    sup[p] |= quint64(1) << c[p];
            }
        return;
    }
    // A large set instead tests each letter of the old support, which holds every possible letter,
    // against that letter's word set; the first block they share keeps the letter.
    for (int p = 0; p < L; ++p) {
        quint64 m = 0;
        for (quint64 cand = sup[p]; cand; cand &= cand - 1) {
            const int c = std::countr_zero(cand);
            const quint64 *b = l->wordsWith(p, c);
            for (int k = 0; k < W; ++k)
                if (d[k] & b[k]) {
                    m |= quint64(1) << c;
                    break;
                }
        }
        sup[p] = m;
    }
}

void Engine::save(int s)
{
    // Only a slot's first change within a frame is saved, because that is the state to return to
    // when the frame is undone.
    if (stamp_[size_t(s)] == frame_)
        return;
    stamp_[size_t(s)] = frame_;
    // The data is laid out as bitset, explanation, support, and undoTo reads it back in that
    // order.
    const size_t at = trailData_.size();
    trail_.push_back({s, size_[size_t(s)], fixed_[size_t(s)], full_[size_t(s)], supValid_[size_t(s)], at});
    const quint64 *d = dom(s);
    trailData_.insert(trailData_.end(), d, d + w64_[size_t(s)]);
    const quint64 *e = expl(s);
    trailData_.insert(trailData_.end(), e, e + E_);
    const quint64 *sp = support(s);
    trailData_.insert(trailData_.end(), sp, sp + m_.slots[size_t(s)].length);
}

void Engine::undoTo(size_t mark)
{
    // Entries are restored newest first, so a slot saved in several frames ends in its oldest
    // saved state above mark.
    while (trail_.size() > mark) {
        const Saved r = trail_.back();
        trail_.pop_back();
        const int s = r.slot;
        size_[size_t(s)] = r.size;
        fixed_[size_t(s)] = r.fixed;
        full_[size_t(s)] = r.full;
        const quint64 *src = trailData_.data() + r.dataAt;
        std::copy(src, src + w64_[size_t(s)], dom(s));
        std::copy(src + w64_[size_t(s)], src + w64_[size_t(s)] + E_, expl(s));
        const quint64 *sp = src + w64_[size_t(s)] + E_;
        std::copy(sp, sp + m_.slots[size_t(s)].length, support(s));
        trailData_.resize(r.dataAt);
        supValid_[size_t(s)] = r.supValid;
        // Clearing the stamp makes this slot's next change save again, in whatever frame is then
        // current.
        stamp_[size_t(s)] = 0;
    }
    // Pending work belongs to the undone state, so the queue is dropped.
    for (int s : queue_)
        inQueue_[size_t(s)] = 0;
    queue_.clear();
    queueHead_ = 0;
}

bool Engine::emptied(int s)
{
    // An empty set is normally a conflict and is recorded in conflictSlot_; in dead-end mode it is
    // only noted.
    if (size_[size_t(s)] > 0)
        return false;
    if (deadEnds_) {
        dead_[size_t(s)] = 1;
        return false; // a dead end is noted and goes no further
    }
    conflictSlot_ = s;
    return true;
}

bool Engine::restrictLetters(int b, int j, quint64 allowed, const quint64 *why)
{
    // A slot that is already empty has nothing left to lose.
    if (size_[size_t(b)] == 0)
        return true;
    // The support kept for b holds at least the letters still possible:
    // testing against it may cost a useless pass, never a wrong result.
    const quint64 rem = support(b)[j] & ~allowed;
    if (!rem)
        return true;
    save(b);
    const FillWordList *l = list_[size_t(b)];
    quint64 *d = dom(b);
    const int W = w64_[size_t(b)];
    const quint64 keep = support(b)[j] & allowed;
    // Example: with 20 letters in the support and 3 allowed, three ORs of word sets and one AND
    // replace seventeen AND-NOTs.
    if (std::popcount(keep) < std::popcount(rem)) {
        // Fewer letters stay than go: keep the words of those letters.
        scratch_.assign(size_t(W), 0);
        for (quint64 bits = keep; bits; bits &= bits - 1) {
            const quint64 *ws = l->wordsWith(j, std::countr_zero(bits));
            for (int k = 0; k < W; ++k)
                scratch_[size_t(k)] |= ws[k];
        }
        for (int k = 0; k < W; ++k)
            d[k] &= scratch_[size_t(k)];
    } else {
        for (quint64 bits = rem; bits; bits &= bits - 1) {
            const quint64 *ws = l->wordsWith(j, std::countr_zero(bits));
            for (int k = 0; k < W; ++k)
                d[k] &= ~ws[k];
        }
    }
    // The set is recounted and marked changed even when the stale support removed nothing.
    size_[size_t(b)] = recount(b);
    full_[size_t(b)] = 0;
    supValid_[size_t(b)] = 0;
    // The reasons of the slot that caused this narrowing join b's explanation, so a later conflict
    // in b can blame them.
    quint64 *e = expl(b);
    for (int k = 0; k < E_; ++k)
        e[k] |= why[k];
    if (emptied(b))
        return false;
    if (size_[size_t(b)] > 0)
        enqueue(b);
    return true;
}

bool Engine::removeWord(int s, int w, const quint64 *why)
{
    quint64 *d = dom(s);
    // A word that is already gone changes nothing and adds no reason.
    if (!((d[w >> 6] >> (w & 63)) & 1))
        return true;
    save(s);
    d[w >> 6] &= ~(quint64(1) << (w & 63));
    --size_[size_t(s)];
    full_[size_t(s)] = 0;
    supValid_[size_t(s)] = 0;
    quint64 *e = expl(s);
    for (int k = 0; k < E_; ++k)
        e[k] |= why[k];
    if (emptied(s))
        return false;
    enqueue(s);
    return true;
}

void Engine::assign(int s, int w, int level)
{
    // Reduces the set to the one word and adds the decision's level to the explanation; fixed_
    // stays 0 so that propagate carries out the fixing step.
    save(s);
    quint64 *d = dom(s);
    std::fill(d, d + w64_[size_t(s)], 0);
    d[w >> 6] |= quint64(1) << (w & 63);
    size_[size_t(s)] = 1;
    full_[size_t(s)] = 0;
    supValid_[size_t(s)] = 0;
    expl(s)[level >> 6] |= quint64(1) << (level & 63);
    enqueue(s);
}

bool Engine::propagate()
{
    // The explanation of the slot being spread, passed on to everything it narrows.
    std::vector<quint64> why(static_cast<size_t>(E_));
    while (queueHead_ < queue_.size()) {
        const int a = queue_[queueHead_++];
        inQueue_[size_t(a)] = 0;
        // A slot emptied after it was queued has nothing to spread.
        if (size_[size_t(a)] == 0)
            continue;
        std::copy(expl(a), expl(a) + E_, why.begin());
        // A slot down to one word is fixed once: its word leaves every same-length slot and the
        // nogoods watching it fire. The slot is saved before the flag is set, so undo reopens it.
        if (!deadEnds_ && size_[size_t(a)] == 1 && !fixed_[size_t(a)]) {
            save(a);
            fixed_[size_t(a)] = 1;
            const int w = firstWord(a);
            for (int t : sameLength_[size_t(a)])
                if (!removeWord(t, w, why.data()))
                    return false;
            if (!nogoods_.empty() && !applyNogoods(a, w, why))
                return false;
            if (size_[size_t(a)] == 0)
                continue;
        }
        // Each position's letters are pushed to every linked active position, so a crossing keeps
        // only the words whose letter there is one that a can still have.
        ensureSupport(a);
        const FillSlot &slot = m_.slots[size_t(a)];
        for (int p = 0; p < slot.length; ++p) {
            const quint64 allowed = support(a)[p];
            for (const SlotLetter &l : m_.links[size_t(a)][size_t(p)]) {
                if (!active_[size_t(l.slot)])
                    continue;
                if (!restrictLetters(l.slot, l.pos, allowed, why.data()))
                    return false;
                // The support of a may have been recomputed meanwhile only
                // when a == l.slot, which links never are.
            }
        }
        // Once more than 4096 entries have been read and they make up over half the vector, the
        // read part is erased so the queue does not keep growing.
        if (queueHead_ > 4096 && queueHead_ * 2 > queue_.size()) {
            queue_.erase(queue_.begin(), queue_.begin() + qsizetype(queueHead_));
            queueHead_ = 0;
        }
    }
    // On success the queue is empty. On failure it is left for undoTo to clear, so a failed
    // propagate must be undone before the engine searches on.
    queue_.clear();
    queueHead_ = 0;
    return true;
}

void Engine::learn(std::vector<std::pair<int, int>> when, int slot, int word)
{
    // Long ones rarely fire again and cost a check each time one of their
    // pairs comes up.
    constexpr size_t kLongest = 12;
    constexpr size_t kMostKept = 200000;
    // A nogood with no pairs or more than 12 pairs is not kept, and none is added once 200000 are
    // held.
    if (when.empty() || when.size() > kLongest || nogoods_.size() >= kMostKept)
        return;
    // The nogood is indexed under each of its pairs, so fixing any one of them checks it.
    const int id = int(nogoods_.size());
    for (const auto &p : when)
        watch_[pairKey(p.first, p.second)].push_back(id);
    nogoods_.push_back({std::move(when), slot, word});
}

bool Engine::applyNogoods(int slot, int word, std::vector<quint64> &why)
{
    const auto it = watch_.find(pairKey(slot, word));
    if (it == watch_.end())
        return true;
    std::vector<quint64> because(static_cast<size_t>(E_));
    for (int id : it->second) {
        const Nogood &n = nogoods_[size_t(id)];
        // Nogoods whose conclusion slot takes no part are skipped.
        if (!active_[size_t(n.slot)])
            continue;
        bool all = true;
        for (const auto &p : n.when)
            if (!(p.first == slot ? p.second == word : holds(p.first, p.second))) {
                all = false;
                break;
            }
        if (!all)
            continue;
        // The removal is explained by this slot's reasons plus those of every slot named in the
        // nogood.
        std::copy(why.begin(), why.end(), because.begin());
        for (const auto &p : n.when) {
            const quint64 *e = expl(p.first);
            for (int k = 0; k < E_; ++k)
                because[size_t(k)] |= e[k];
        }
        if (!removeWord(n.slot, n.word, because.data()))
            return false;
    }
    return true;
}

bool Engine::probeRoot(quint64 rootFrame, const std::function<qint64()> &now, qint64 until, qint64 &probes)
{
    // Only slots with 2 to 200 words are tried, smallest first.
    constexpr int kMostWords = 200;
    std::vector<int> order;
    for (int s = 0; s < S_; ++s)
        if (active_[size_t(s)] && size_[size_t(s)] > 1 && size_[size_t(s)] <= kMostWords)
            order.push_back(s);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return size_[size_t(a)] < size_[size_t(b)]; });
    const std::vector<quint64> none(static_cast<size_t>(E_), 0);
    std::vector<int> words;
    for (int s : order) {
        // The deadline is checked between slots, so once a slot is begun, all its words are
        // probed.
        if (now() >= until)
            return true;
        // Earlier probes may have narrowed this slot to one word since the order was made.
        if (size_[size_t(s)] <= 1)
            continue;
        words.clear();
        const quint64 *d = dom(s);
        for (int k = 0; k < w64_[size_t(s)]; ++k)
            for (quint64 bits = d[k]; bits; bits &= bits - 1)
                words.push_back(k * 64 + std::countr_zero(bits));
        for (int w : words) {
            // A word already removed by an earlier failed probe is skipped.
            if (!((dom(s)[w >> 6] >> (w & 63)) & 1))
                continue;
            const size_t mark = trail_.size();
            // Each try runs in its own frame at level 1, so undoTo(mark) takes it back whole.
            frame_ = nextFrame_++;
            ++probes;
            assign(s, w, 1);
            const bool ok = propagate();
            if (!ok)
                weight_[size_t(conflictSlot_)] += 1;
            undoTo(mark);
            frame_ = rootFrame;
            // With the frame back at the root, the failed word is removed with an empty
            // explanation. The removal is permanent, and a later conflict that rests only on it
            // reads as no fill existing.
            if (!ok && (!removeWord(s, w, none.data()) || !propagate()))
                return false;
        }
    }
    return true;
}

int Engine::chooseSlot() const
{
    // Fewest candidates, counted against how often the slot led to a dead
    // end; most open crossings next.
    int best = -1;
    double bestKey = 0;
    int bestOpen = 0;
    // Example: 10 words with 4 past conflicts gives key 2 and beats 3 words with no conflicts (key
    // 3). At equal keys the slot with more unfixed crossers wins, and on a full tie the first slot
    // found stays.
    for (int s = 0; s < S_; ++s) {
        if (!active_[size_t(s)] || !target_[size_t(s)] || fixed_[size_t(s)])
            continue;
        const double key = double(size_[size_t(s)]) / (1.0 + weight_[size_t(s)]);
        // A larger key cannot win, so its crossers are not counted.
        if (best >= 0 && key > bestKey)
            continue;
        int open = 0;
        for (int t : crossers_[size_t(s)])
            open += !fixed_[size_t(t)];
        if (best < 0 || key < bestKey || open > bestOpen) {
            best = s;
            bestKey = key;
            bestOpen = open;
        }
    }
    // -1 when no active target slot is left unfixed.
    return best;
}

int Engine::chooseWord(int s, std::mt19937_64 &rng)
{
    // The best candidates in the list's order of preference (theme, then
    // score), and as many more drawn from the rest of the slot's words; of
    // those, the one that leaves its crossings most words, with a little
    // seeded noise so that restarts and seeds try other fills.
    // The crossings' room counts as the sum over them of log2(1 + words
    // left), plus twice the tightest one: a word that leaves one crossing
    // a handful of words is a dead end waiting. A point of score is worth a
    // tenth of a doubling of a crossing's words.
    constexpr int kTop = 8;
    constexpr int kDrawn = 24;
    constexpr double kMinW = 2.0;
    constexpr double kScoreW = 0.1;
    constexpr int kMost = kTop + kDrawn;
    int cand[kMost];
    int n = 0;
    const quint64 *d = dom(s);
    const int W = w64_[size_t(s)];
    // The list is ordered by preference, so the lowest set bits are the top words.
    for (int k = 0; k < W && n < kTop; ++k)
        for (quint64 bits = d[k]; bits && n < kTop; bits &= bits - 1)
            cand[n++] = k * 64 + std::countr_zero(bits);
    if (size_[size_t(s)] > n && kDrawn > 0) {
        // A few more from anywhere in the set: the words beyond the top ones,
        // picked at random positions.
        const int want = std::min(kMost - n, std::min(kDrawn, size_[size_t(s)] - n));
        std::uniform_int_distribution<int> at(0, W - 1);
        // Each draw picks a random 64-bit block and a random set bit within it. Empty blocks and
        // repeats are skipped, so fewer than want words may be added within the want * 4 tries.
        for (int tries = 0; tries < want * 4 && n < kTop + want; ++tries) {
            const int k = at(rng);
            if (!d[k])
                continue;
            quint64 bits = d[k];
            const int skip = int(rng() % quint64(std::popcount(bits)));
            for (int i = 0; i < skip; ++i)
                bits &= bits - 1;
            const int w = k * 64 + std::countr_zero(bits);
            if (std::find(cand, cand + n, w) == cand + n)
                cand[n++] = w;
        }
    }
    // With a single candidate there is nothing to weigh.
    if (n <= 1)
        return cand[0];
    const FillSlot &slot = m_.slots[size_t(s)];
    const FillWordList *l = list_[size_t(s)];
    double flex[kMost] = {};
    double worst[kMost];
    std::fill(worst, worst + n, 1e300);
    for (int p = 0; p < slot.length; ++p) {
        for (const SlotLetter &x : m_.links[size_t(s)][size_t(p)]) {
            const int b = x.slot;
            // Fixed, empty and inactive crossings give no room to measure.
            if (!active_[size_t(b)] || fixed_[size_t(b)] || size_[size_t(b)] == 0)
                continue;
            // How many words of b have each letter at the crossing.
            int count[kLetterCodes] = {};
            const FillWordList *lb = list_[size_t(b)];
            const quint64 *db = dom(b);
            const int Wb = w64_[size_t(b)];
            quint64 wanted = 0;
            for (int i = 0; i < n; ++i)
                wanted |= quint64(1) << l->code(cand[i], p);
            // A small crossing set (at most 4 words per block) is tallied word by word; a large
            // one gets counts only for the letters the candidates put at that position.
            if (size_[size_t(b)] <= 4 * Wb) {
                for (int k = 0; k < Wb; ++k)
                    for (quint64 bits = db[k]; bits; bits &= bits - 1)
                        ++count[lb->code(k * 64 + std::countr_zero(bits), x.pos)];
            } else {
                for (quint64 bits = wanted; bits; bits &= bits - 1) {
                    const int c = std::countr_zero(bits);
                    const quint64 *ws = lb->wordsWith(x.pos, c);
                    if (!ws)
                        continue;
                    int t = 0;
                    for (int k = 0; k < Wb; ++k)
                        t += std::popcount(db[k] & ws[k]);
                    count[c] = t;
                }
            }
            // Example: crossings left with 7 and 1 words give 3 + 1 = 4, plus 2 x 1 for the
            // tightest, 6 in all. Crossings left with 3 and 3 give 2 + 2, plus 2 x 2, 8 in all, so
            // the even split wins.
            for (int i = 0; i < n; ++i) {
                const double v = std::log2(1.0 + count[l->code(cand[i], p)]);
                flex[i] += v;
                worst[i] = std::min(worst[i], v);
            }
        }
    }
    std::uniform_real_distribution<double> noise(0.0, 0.5);
    int best = 0;
    double bestValue = -1e300;
    for (int i = 0; i < n; ++i) {
        // Scores run from 1 to 100, so they add at most 10 and differ by under 10, while the theme
        // adds 20: a theme word outweighs any difference of score. The noise, below 0.5, only
        // settles near ties.
        const double v = flex[i] + (worst[i] < 1e299 ? kMinW * worst[i] : 0.0) + kScoreW * l->scores[size_t(cand[i])]
                         + 20.0 * l->theme[size_t(cand[i])] + noise(rng);
        if (v > bestValue) {
            bestValue = v;
            best = i;
        }
    }
    return cand[best];
}

int Engine::targetsFixed() const
{
    int n = 0;
    for (int s = 0; s < S_; ++s)
        n += active_[size_t(s)] && target_[size_t(s)] && fixed_[size_t(s)];
    return n;
}

FillOutcome Engine::search(const FillRequest &req)
{
    QElapsedTimer clock;
    clock.start();
    FillOutcome out;
    // Words are returned per model slot, and slots left unfilled stay empty strings.
    out.words.assign(size_t(S_), QString());
    for (int s = 0; s < S_; ++s)
        out.targetSlots += active_[size_t(s)] && target_[size_t(s)];

    std::vector<int> best(size_t(S_), -1);
    int bestCount = -1;
    // Snapshots the fixed target slots' words whenever more are fixed than in any state seen so
    // far, so a stop or timeout returns the largest partial fill.
    auto keepBest = [&] {
        const int n = targetsFixed();
        if (n <= bestCount)
            return;
        bestCount = n;
        for (int s = 0; s < S_; ++s)
            best[size_t(s)] = active_[size_t(s)] && target_[size_t(s)] && fixed_[size_t(s)] ? firstWord(s) : -1;
    };
    auto finish = [&](FillStatus status) {
        out.status = status;
        out.learned = qint64(nogoods_.size());
        out.elapsedMs = double(clock.nsecsElapsed()) / 1e6;
        // An impossible outcome returns no words, not even the best partial fill.
        if (status == FillStatus::Impossible)
            return out;
        for (int s = 0; s < S_; ++s)
            if (best[size_t(s)] >= 0) {
                out.words[size_t(s)] = list_[size_t(s)]->text(best[size_t(s)]);
                ++out.filledSlots;
            }
        return out;
    };
    // The active slot with the most conflicts stands for the blockage, the first one found on a
    // tie; conflictSlot_ is used only when no slot is active.
    auto mostBlamed = [&]() {
        int b = conflictSlot_;
        double w = -1;
        for (int s = 0; s < S_; ++s)
            if (active_[size_t(s)] && weight_[size_t(s)] > w) {
                w = weight_[size_t(s)];
                b = s;
            }
        return b;
    };

    if (out.targetSlots == 0)
        return finish(FillStatus::NothingToFill);
    // The grid's own letters spread first; a conflict at this point rests on no choice, so no fill
    // exists.
    if (!propagate()) {
        out.blockingSlot = conflictSlot_;
        return finish(FillStatus::Impossible);
    }
    keepBest();

    struct Decision
    {
        int slot;
        int word;
        size_t mark;
        quint64 frame;
    };
    std::vector<Decision> dec;
    std::mt19937_64 rng(req.seed);
    // The frame of the state before any decision; changes saved in it are undone only by
    // undoTo(0).
    const quint64 rootFrame = frame_;
    qint64 restartIndex = 1;
    // Restart limits are restartConflicts times the Luby numbers: with 100, restarts come after
    // 100, 100, 200, 100, 100, 200 and 400 conflicts.
    const qint64 restartUnit = std::max(1, req.restartConflicts);
    qint64 restartLimit = restartUnit * luby(restartIndex);
    qint64 conflictsSinceRestart = 0;
    qint64 lastYield = 0;
    std::vector<quint64> conflict(static_cast<size_t>(E_));
    // Probing the small slots at the root starts with the first restart (an
    // easy grid never needs it) and takes at most a fifth of the time
    // (counted in microseconds, so that a small grid probes too).
    qint64 &probes = out.probes;
    qint64 probingUs = 0;
    auto micros = [&clock] { return clock.nsecsElapsed() / 1000; };
    auto probe = [&]() {
        const qint64 start = micros();
        // Example: at 8000 microseconds, with 1000 already spent probing, this round may take
        // 1000. Once probing has used a quarter of the time elapsed before it, rounds are skipped.
        const qint64 allowed = start / 4 - probingUs;
        if (allowed <= 0)
            return true;
        const bool ok = probeRoot(rootFrame, micros, start + allowed, probes);
        probingUs += micros() - start;
        return ok;
    };

    for (;;) {
        const qint64 now = clock.elapsed();
        if (req.stop && req.stop->load(std::memory_order_relaxed))
            return finish(FillStatus::Stopped);
        if (req.timeoutMs > 0 && now >= req.timeoutMs)
            return finish(FillStatus::TimedOut);
        // Every 10 ms the caller gets the best count and a chance to run its events.
        if (now - lastYield >= 10) {
            lastYield = now;
            if (req.progress)
                req.progress(std::max(0, bestCount), out.targetSlots, out.nodes);
            if (req.yield)
                req.yield();
        }

        const int y = chooseSlot();
        // No open target slot is left, so each one is fixed. best is overwritten with the current
        // words because keepBest ignores a state whose count only equals an earlier one.
        if (y < 0) {
            keepBest();
            for (int s = 0; s < S_; ++s)
                best[size_t(s)] = active_[size_t(s)] && target_[size_t(s)] ? firstWord(s) : -1;
            return finish(FillStatus::Filled);
        }
        const int w = chooseWord(y, rng);
        // The decision records the trail mark and the frame it opens, so a backjump can restore
        // both; its level is its place in dec, counting from 1.
        dec.push_back({y, w, trail_.size(), nextFrame_});
        frame_ = nextFrame_++;
        ++out.nodes;
        assign(y, w, int(dec.size()));
        bool ok = propagate();
        while (!ok) {
            ++out.conflicts;
            ++conflictsSinceRestart;
            weight_[size_t(conflictSlot_)] += 1;
            // The conflict set is the emptied slot's explanation, and its highest level j is the
            // latest decision the conflict rests on.
            std::copy(expl(conflictSlot_), expl(conflictSlot_) + E_, conflict.begin());
            conflict[0] &= ~quint64(1); // level 0 is no choice
            int j = 0;
            for (int k = E_ - 1; k >= 0; --k)
                if (conflict[size_t(k)]) {
                    j = k * 64 + 63 - std::countl_zero(conflict[size_t(k)]);
                    break;
                }
            // A conflict that rests on no decision, or on a level beyond the current ones, ends
            // the search as impossible.
            if (j == 0 || j > int(dec.size())) {
                undoTo(0);
                out.blockingSlot = mostBlamed();
                return finish(FillStatus::Impossible);
            }
            const Decision d = dec[size_t(j - 1)];
            {
                // The nogood pairs the decisions below j in the conflict with decision j's slot
                // and word as the one that cannot join them.
                std::vector<std::pair<int, int>> when;
                for (int k = 0; k < E_; ++k)
                    for (quint64 bits = conflict[size_t(k)]; bits; bits &= bits - 1) {
                        const int level = k * 64 + std::countr_zero(bits);
                        if (level >= 1 && level < j)
                            when.push_back({dec[size_t(level - 1)].slot, dec[size_t(level - 1)].word});
                    }
                learn(std::move(when), d.slot, d.word);
            }
            // Decision j and everything after it are undone, and the frame returns to the last
            // kept decision, so the removal below is undone along with that level.
            undoTo(d.mark);
            dec.resize(size_t(j - 1));
            frame_ = dec.empty() ? rootFrame : dec.back().frame;
            // Example: conflict levels {2, 5} with 7 decisions give j = 5, a nogood on decision 2
            // against decision 5, and dec cut to 4; decision 5's word is then removed with
            // explanation {2}. A further failure repeats the analysis from that state.
            conflict[size_t(j >> 6)] &= ~(quint64(1) << (j & 63));
            ok = removeWord(d.slot, d.word, conflict.data()) && propagate();
        }
        keepBest();
        // A restart keeps the root state, with its permanent removals, and the learned nogoods;
        // the probing that follows may remove more words at the root.
        if (conflictsSinceRestart >= restartLimit && !dec.empty()) {
            undoTo(dec.front().mark);
            dec.clear();
            frame_ = rootFrame;
            conflictsSinceRestart = 0;
            ++out.restarts;
            restartLimit = restartUnit * luby(++restartIndex);
            if (!probe()) {
                undoTo(0);
                out.blockingSlot = conflictSlot_;
                return finish(FillStatus::Impossible);
            }
        }
    }
}

std::vector<int> Engine::deadSlots() const
{
    std::vector<int> out;
    for (int s = 0; s < S_; ++s)
        if (active_[size_t(s)] && dead_[size_t(s)])
            out.push_back(s);
    return out;
}

std::vector<CandidateProbe> Engine::probe(int s, const QStringList &words)
{
    std::vector<CandidateProbe> out;
    out.reserve(size_t(words.size()));
    const FillSlot &slot = m_.slots[size_t(s)];
    // Only an active slot has a set to look in; for any other slot, every word comes back unknown.
    const FillWordList *l = (s >= 0 && s < S_ && active_[size_t(s)]) ? list_[size_t(s)] : nullptr;
    // Words of each crossing with each letter at the crossing, counted once.
    std::vector<std::array<int, kLetterCodes>> counts(size_t(slot.length));
    std::vector<char> crossed(size_t(slot.length), 0);
    if (l) {
        for (int p = 0; p < slot.length; ++p)
            for (const SlotLetter &x : m_.links[size_t(s)][size_t(p)]) {
                const int b = x.slot;
                if (!active_[size_t(b)] || size_[size_t(b)] == 0)
                    continue;
                crossed[size_t(p)] = 1;
                std::array<int, kLetterCodes> &c = counts[size_t(p)];
                // Counts are kept per position and cover every letter code, because the words
                // asked about are not known while counting.
                c.fill(0);
                const FillWordList *lb = list_[size_t(b)];
                const quint64 *db = dom(b);
                const int W = w64_[size_t(b)];
                for (int code = 0; code < kLetterCodes; ++code) {
                    const quint64 *ws = lb->wordsWith(x.pos, code);
                    if (!ws)
                        continue;
                    int t = 0;
                    for (int k = 0; k < W; ++k)
                        t += std::popcount(db[k] & ws[k]);
                    c[size_t(code)] = t;
                }
            }
    }
    const quint64 *d = l ? dom(s) : nullptr;
    for (const QString &w : words) {
        CandidateProbe pr;
        pr.word = w;
        // room sums log2(1 + words left) over the crossed positions, as in chooseWord but without
        // the tightest-crossing term; viable tells whether the word is still a candidate in this
        // state.
        const int i = l && w.size() == slot.length ? l->indexOf(w) : -1;
        if (i >= 0) {
            pr.known = true;
            pr.viable = (d[i >> 6] >> (i & 63)) & 1;
            for (int p = 0; p < slot.length; ++p)
                if (crossed[size_t(p)])
                    pr.room += std::log2(1.0 + counts[size_t(p)][size_t(l->code(i, p))]);
        }
        out.push_back(pr);
    }
    return out;
}

NextWord Engine::next(quint64 seed)
{
    NextWord out;
    if (!propagate()) {
        out.impossible = true;
        out.blockingSlot = conflictSlot_;
        return out;
    }
    // A slot the crossings leave one word is forced: it comes first.
    int y = -1;
    // After a successful propagate outside dead-end mode, a one-word slot is fixed, so chooseSlot
    // would pass it over; this loop finds such a slot first, in slot order.
    for (int s = 0; s < S_ && y < 0; ++s)
        if (active_[size_t(s)] && size_[size_t(s)] == 1)
            y = s;
    if (y < 0)
        y = chooseSlot();
    // With no open slot, out keeps its defaults.
    if (y < 0)
        return out;
    std::mt19937_64 rng(seed);
    out.slot = y;
    // candidates counts the slot's words after propagation.
    out.candidates = size_[size_t(y)];
    out.word = list_[size_t(y)]->text(chooseWord(y, rng));
    return out;
}

} // namespace

FillOutcome solveFill(const FillModel &model, const FillLexicon &lexicon, const FillRequest &request)
{
    Engine engine(model, lexicon, false);
    // A failed init means the grid's own letters leave a slot without words. The target count is
    // taken from the model because the search never ran, and with no target slot the outcome is
    // NothingToFill instead.
    if (!engine.init(request.target)) {
        FillOutcome out;
        out.words.assign(model.slots.size(), QString());
        out.status = FillStatus::Impossible;
        out.blockingSlot = engine.firstEmpty_;
        out.blockedByOwnLetters = true;
        for (size_t s = 0; s < model.slots.size(); ++s)
            out.targetSlots += !model.slots[s].complete && (request.target.empty() || request.target[s]);
        if (out.targetSlots == 0)
            out.status = FillStatus::NothingToFill;
        return out;
    }
    return engine.search(request);
}

std::vector<int> findDeadEnds(const FillModel &model, const FillLexicon &lexicon)
{
    // In dead-end mode every slot is a target, words already in the grid stay usable, and
    // propagation goes on past empty slots, which are collected as dead.
    Engine engine(model, lexicon, true);
    engine.init({});
    engine.propagate();
    return engine.deadSlots();
}

} // namespace tessaro

namespace tessaro {

std::vector<CandidateProbe> probeCandidates(const FillModel &model, const FillLexicon &lexicon, int slot,
                                            const QStringList &words)
{
    // For a slot out of range, each word is returned with no look-up done.
    if (slot < 0 || size_t(slot) >= model.slots.size()) {
        std::vector<CandidateProbe> out;
        for (const QString &w : words)
            out.push_back({w, false, false, 0});
        return out;
    }
    // Dead ends elsewhere are noted and go no further, so one stuck corner
    // does not grey the words of every slot.
    Engine engine(model, lexicon, true);
    engine.init({});
    engine.propagate();
    return engine.probe(slot, words);
}

NextWord suggestNextWord(const FillModel &model, const FillLexicon &lexicon, quint64 seed)
{
    Engine engine(model, lexicon, false);
    // A failed init here reports the slot that init named as left without words by the grid's
    // letters.
    if (!engine.init({})) {
        NextWord out;
        out.impossible = true;
        out.blockingSlot = engine.firstEmpty_;
        return out;
    }
    return engine.next(seed);
}

} // namespace tessaro
