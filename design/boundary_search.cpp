#include "design/boundary_search.h"

#include <cmath>
#include <limits>

namespace design {

namespace {

struct Point {
    std::int64_t index = 0;
    long double position = 0;
    long double level = 0;
    bool usable() const { return std::isfinite(position) && std::isfinite(level); }
};

// Where the line through a and b crosses level 0; NaN when it does not.
long double crossing(const Point& a, const Point& b)
{
    if (!a.usable() || !b.usable() || a.level == b.level)
        return std::numeric_limits<long double>::quiet_NaN();
    return a.position - a.level * (a.position - b.position) / (a.level - b.level);
}

}  // namespace

long searchBound(std::uint64_t n)
{
    long bits = 0;
    while (bits < 64 && (std::uint64_t{1} << bits) <= n) ++bits;
    return bits + kSearchSlack;
}

Boundary searchBoundary(std::uint64_t n, const std::function<double(std::uint64_t)>& value, long double slope,
                        const std::function<std::optional<Reading>(std::uint64_t)>& probe)
{
    Boundary b;
    b.above = static_cast<std::int64_t>(n);
    const long budget = searchBound(n);
    std::optional<Point> last, beforeLast, atBelow, atAbove;
    // The position of index i: the logarithm of its value, NaN where that is not finite.
    auto at = [&](std::int64_t i) -> long double {
        const long double v = value(static_cast<std::uint64_t>(i));
        return v > 0 && std::isfinite(v) ? std::log(v) : std::numeric_limits<long double>::quiet_NaN();
    };

    // The index inside the bracket whose position is nearest to x; found by the values, so that
    // only the two around x need their logarithm.
    auto nearest = [&](long double x) {
        const long double target = std::exp(x);
        std::int64_t first = b.below + 1, count = b.above - b.below - 1;
        while (count > 0) {
            const std::int64_t half = count / 2;
            if (value(static_cast<std::uint64_t>(first + half)) < target) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        // first: the lowest index with a value not below the target, or one past the bracket.
        if (first > b.below + 1 && (first == b.above || x - at(first - 1) < at(first) - x)) --first;
        return first;
    };

    while (b.above - b.below > 1) {
        const std::int64_t lo = b.below, hi = b.above, middle = lo + (hi - lo) / 2;
        long double x = std::numeric_limits<long double>::quiet_NaN();
        if (!last) {
            x = (at(0) + at(static_cast<std::int64_t>(n) - 1)) / 2;
        } else if (!beforeLast) {
            if (last->usable() && slope != 0) x = last->position - last->level / slope;
        } else {
            x = crossing(*last, *beforeLast);
            const long double low = lo >= 0 ? at(lo) : -std::numeric_limits<long double>::infinity();
            const long double high =
                hi < static_cast<std::int64_t>(n) ? at(hi) : std::numeric_limits<long double>::infinity();
            if (!(low < x && x < high) && atBelow && atAbove) x = crossing(*atBelow, *atAbove);
        }
        std::int64_t p = std::isfinite(x) ? nearest(x) : middle;

        // Kept where a bisection of the rest still ends within the budget: after this probe,
        // neither part may hold more than 2^(remaining − 1) − 1 indices.
        const long remaining = budget - b.probes;
        if (remaining - 1 < 62) {
            const std::int64_t reach = std::int64_t{1} << (remaining - 1);
            if (p > lo + reach) p = lo + reach;
            if (p < hi - reach) p = hi - reach;
        }

        const std::optional<Reading> r = probe(static_cast<std::uint64_t>(p));
        ++b.probes;
        if (!r) {
            b.stopped = true;
            return b;
        }
        const Point point{p, at(p), r->level};
        beforeLast = last;
        last = point;
        if (r->above) {
            b.above = p;
            atAbove = point;
        } else {
            b.below = p;
            atBelow = point;
        }
    }
    return b;
}

}  // namespace design
