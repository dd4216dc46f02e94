/*
 * Hands out every value of a range once before any value repeats, using a full-period linear
 * congruential step x → (a·x + c) mod m. The size m, the step constants and the current x are kept
 * between calls and rebuilt whenever the range size changes. One shared instance serves the whole
 * program. Example: low=3, high=7 gives m=5.
 */
#include "randomrange.h"

#include <QRandomGenerator>

namespace tessaro {

RandomInRange &RandomInRange::shared()
{
    static RandomInRange r;
    return r;
}

int RandomInRange::next(int low, int high)
{
    const qint64 m = qint64(high) - qint64(low) + 1;
    if (m <= 1)
        return low;
    if (m != m_) {
        m_ = m;
        // The distinct prime factors of m.
        QVector<qint64> primes;
        qint64 n = m;
        for (qint64 p = 2; p * p <= n; ++p) {
            if (n % p == 0) {
                primes << p;
                while (n % p == 0)
                    n /= p;
            }
        }
        if (n > 1)
            primes << n;
        qint64 b = 1;
        for (qint64 p : primes)
            b *= p;
        // By the Hull–Dobell rule for a full period, a−1 must be divisible by every prime factor
        // of m, and by 4 when 4 divides m. Example: m=12 has the prime factors 2 and 3, so b=6,
        // doubled to 12, and a=13.
        if (m % 4 == 0)
            b *= 2;
        a_ = b + 1;
        qint64 c = qint64(0.66 * double(m));
        auto bad = [&](qint64 v) {
            if (v <= 0)
                return false;
            for (qint64 p : primes)
                if (v % p == 0)
                    return true;
            return v % a_ == 0;
        };
        while (bad(c))
            --c;
        if (c <= 0)
            c = 1;
        c_ = c;
        x_ = testStart_ >= 0 ? testStart_ % m : qint64(QRandomGenerator::global()->bounded(quint64(m)));
        testStart_ = -1;
    }
    x_ = (a_ % m_ * x_ + c_) % m_;
    return int(low + x_);
}

} // namespace tessaro
