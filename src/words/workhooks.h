#pragma once
// Long loops of the word engine (loading, sorting, searching, saving) run on
// the window's thread. WorkHooks is how they keep the window alive: the
// window passes a progress painter, a yield (QCoreApplication::processEvents)
// and its stop flag; tests and tessaro-cli pass nothing.

#include <QtGlobal>
#include <atomic>
#include <functional>

namespace tessaro {

struct WorkHooks
{
    // value out of total; called about a hundred times per long loop.
    std::function<void(qint64 value, qint64 total)> progress;
    // Lets the window handle pending input; called every few thousand items.
    std::function<void()> yield;
    // The stop button; read only, the caller clears it before starting.
    const std::atomic_bool *stop = nullptr;

    bool stopRequested() const { return stop && stop->load(std::memory_order_relaxed); }
    void report(qint64 value, qint64 total) const
    {
        if (progress)
            progress(value, total);
    }
    void pause() const
    {
        if (yield)
            yield();
    }
};

// How many items a loop handles between two calls of WorkHooks::yield.
inline constexpr qint64 kYieldEvery = 4096;

} // namespace tessaro
