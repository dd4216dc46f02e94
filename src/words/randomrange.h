#pragma once
// RandomInRange: distinct random positions of a range without keeping a set
// of the drawn ones. A full-period linear congruential sequence over the
// range returns every value once before any repeats.

#include <QVector>

namespace tessaro {

class RandomInRange
{
public:
    // The next value of low..high; a new range size restarts the sequence.
    int next(int low, int high);
    // The generator shared by the program (the item imports, the highlighter).
    static RandomInRange &shared();
    // For tests: the start value of the next sequence instead of a random one.
    void setSeedForTest(qint64 start) { testStart_ = start; }

private:
    qint64 m_ = 0;
    qint64 a_ = 1;
    qint64 c_ = 0;
    qint64 x_ = 0;
    qint64 testStart_ = -1;
};

} // namespace tessaro
