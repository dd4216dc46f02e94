#pragma once
// The loop discipline the word games share: entries go to the result until
// the list is full (MaxItem), progress is reported about a hundred times per
// loop, the stop button is read every few hundred items and the window is
// let run every few thousand. A loop over a store also stops when the store
// changed while the window ran (a word deleted from the list meanwhile).

#include "words/search.h"
#include "words/wordstore.h"

#include <algorithm>

namespace tessaro::detail {

class GameOutput
{
public:
    GameOutput(const SearchContext &context, SearchResult &result)
        : hooks_(context.hooks), res_(result), limit_(std::max(1, context.maxItems))
    {
    }

    // Adds one entry; false once the list is full.
    bool add(const QString &text)
    {
        if (res_.limitReached)
            return false;
        res_.items.append(text);
        if (++res_.count >= limit_)
            res_.limitReached = true;
        return !res_.limitReached;
    }
    bool finished() const { return res_.stopped || res_.limitReached; }
    qint64 count() const { return res_.count; }
    const WorkHooks &hooks() const { return hooks_; }
    SearchResult &result() { return res_; }

private:
    const WorkHooks &hooks_;
    SearchResult &res_;
    qint64 limit_;
};

// One loop of total items. tick() after each item: false when the loop is
// to end (stop button, full list, changed store).
class Ticker
{
public:
    Ticker(GameOutput &out, qint64 total, const WordStore *watched = nullptr)
        : out_(out), total_(std::max<qint64>(total, 1)), step_(total_ / 100 + 1), watched_(watched),
          generation_(watched ? watched->generation() : 0)
    {
    }

    bool tick()
    {
        ++done_;
        if (--untilReport_ == 0) {
            untilReport_ = step_;
            out_.hooks().report(done_, total_);
        }
        if (--untilCheck_ == 0) {
            untilCheck_ = 256;
            if (out_.hooks().stopRequested())
                out_.result().stopped = true;
            else if ((done_ & (kYieldEvery - 1)) < 256) {
                out_.hooks().pause();
                if (watched_ && watched_->generation() != generation_)
                    out_.result().stopped = true; // the words changed meanwhile
            }
        }
        return !out_.finished();
    }

private:
    GameOutput &out_;
    qint64 total_;
    qint64 step_;
    const WordStore *watched_;
    quint64 generation_;
    qint64 done_ = 0;
    qint64 untilReport_ = 1;
    qint64 untilCheck_ = 1; // the first item already looks at the stop button
};

// The text a game lists for a stored entry: the entry in lower case.
inline QString displayWord(const WordStore &store, qsizetype k)
{
    const QStringView w = store.word(k);
    return store.isOwnKey(k) ? w.toString() : w.toString().toLower();
}

} // namespace tessaro::detail
