// The boundary search on made-up grids, where the boundary is known: for every kind of level a
// quantity can give (a clean line, none at all, one that misleads), grid values that repeat or
// start at 0 (which has no logarithm), on grids from 0 to 10¹⁵ values and with the boundary at
// every place of the small ones, the search finds the boundary,
// probes each index once and inside the bracket, and stays within its bound. On a clean line it
// needs only a handful of probes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "design/boundary_search.h"

namespace {

using design::Reading;

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// What a probe of index i gives when the boundary lies at b (the first index on or above it),
// its grid positions being pos.
enum class Level {
    line,        // slope · (position − the boundary's), as a power law gives
    none,        // no level at all (a quantity of 0)
    misleading,  // the right sign, a magnitude that jumps from index to index
    flat,        // the right sign, the same tiny magnitude everywhere
    steep,       // rising like an exponential across the grid, nearly flat near the boundary
};

struct Shape {
    const char* name;
    Level level;
    long double hint;  // the slope the search is told
    // The grid values: 1, 2, 3, …; 1, 1, 1, 2, 2, 2, …; 0, 1, 2, … (0 has no position).
    enum Values { steps, repeated, fromZero } values;
};

// clang-format off
const Shape kShapes[] = {
    {"line_hint_right", Level::line, 2, Shape::steps},
    {"line_hint_reversed", Level::line, -2, Shape::steps},
    {"line_hint_zero", Level::line, 0, Shape::steps},
    {"line_repeated_positions", Level::line, 2, Shape::repeated},
    {"line_values_from_zero", Level::line, 2, Shape::fromZero},
    {"no_level", Level::none, 2, Shape::steps},
    {"misleading_level", Level::misleading, 2, Shape::steps},
    {"flat_level", Level::flat, 2, Shape::steps},
    {"steep_level", Level::steep, 2, Shape::steps},
};
// clang-format on

double valueOf(std::uint64_t i, Shape::Values values)
{
    return static_cast<double>(values == Shape::repeated ? i / 3 + 1 : values == Shape::fromZero ? i : i + 1);
}

long double positionOf(std::uint64_t i, Shape::Values values)
{
    return std::log(static_cast<long double>(valueOf(i, values)));
}

struct Search {
    design::Boundary boundary;
    std::string fault;  // empty when every probe was inside the bracket and new
};

Search search(const Shape& shape, std::uint64_t n, std::uint64_t b)
{
    // The boundary's position lies between the two indices around it.
    const long double crossing = b == 0 ? positionOf(0, shape.values) - 1
        : b == n                        ? positionOf(n - 1, shape.values) + 1
                                        : (positionOf(b - 1, shape.values) + positionOf(b, shape.values)) / 2;
    Search run;
    std::int64_t below = -1, above = static_cast<std::int64_t>(n);
    std::set<std::uint64_t> probed;
    auto value = [&](std::uint64_t i) { return valueOf(i, shape.values); };
    auto probe = [&](std::uint64_t i) -> std::optional<Reading> {
        const auto index = static_cast<std::int64_t>(i);
        if (index <= below || index >= above || !probed.insert(i).second)
            run.fault = "index " + std::to_string(i) + " probed outside the bracket or again";
        const bool isAbove = i >= b;
        const long double sign = isAbove ? 1 : -1;
        (isAbove ? above : below) = index;
        const long double x = positionOf(i, shape.values);
        long double level = 0;
        switch (shape.level) {
        case Level::line: level = 2 * (x - crossing); break;
        case Level::none: level = kNaN; break;
        case Level::misleading: level = sign * static_cast<long double>(1 + (i * 2654435761u) % 1000); break;
        case Level::flat: level = sign * 1e-30L; break;
        case Level::steep: level = std::expm1(3 * (x - crossing)) * 1e6L; break;
        }
        return Reading{isAbove, level};
    };
    run.boundary = design::searchBoundary(n, value, shape.hint, probe);
    return run;
}

std::vector<std::uint64_t> boundariesOf(std::uint64_t n)
{
    std::vector<std::uint64_t> b;
    if (n <= 100) {
        for (std::uint64_t i = 0; i <= n; ++i) b.push_back(i);
        return b;
    }
    return {0, 1, 2, n / 1000, n / 3, n / 2, n - 2, n - 1, n};
}

TEST(BoundarySearch, FindsEveryBoundaryWithinTheBound)
{
    // clang-format off
    const std::uint64_t sizes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 25, 31, 32, 33, 100, 1000, 40'000, 1'000'000,
                                   10'000'000, 1'000'000'000'000'000};
    // clang-format on
    for (const Shape& shape : kShapes)
        for (const std::uint64_t n : sizes)
            for (const std::uint64_t b : boundariesOf(n)) {
                const Search run = search(shape, n, b);
                const std::string where =
                    std::string(shape.name) + ", n " + std::to_string(n) + ", boundary " + std::to_string(b);
                EXPECT_EQ(run.fault, "") << where;
                EXPECT_FALSE(run.boundary.stopped) << where;
                EXPECT_EQ(run.boundary.below, static_cast<std::int64_t>(b) - 1) << where;
                EXPECT_EQ(run.boundary.above, static_cast<std::int64_t>(b)) << where;
                EXPECT_LE(run.boundary.probes, design::searchBound(n)) << where;
            }
}

TEST(BoundarySearch, TheBoundIsTheBisectionsAndTheSlack)
{
    struct Row {
        std::uint64_t n;
        long bisection;  // ⌈log2(n + 1)⌉
    };
    for (const Row row : {Row{0, 0}, Row{1, 1}, Row{2, 2}, Row{3, 2}, Row{25, 5}, Row{31, 5}, Row{32, 6},
                          Row{1'000'000, 20}, Row{10'000'000, 24}, Row{1'000'000'000'000'000, 50}})
        EXPECT_EQ(design::searchBound(row.n), row.bisection + design::kSearchSlack) << row.n;
}

TEST(BoundarySearch, OnACleanLineAHandfulOfProbes)
{
    // Bisection takes 20 and 24 here. With the right slope the second probe lands at the line's
    // crossing and the third beside it; with a slope of the wrong sign or none the secant takes
    // over from the third probe.
    for (const std::uint64_t n : {1'000'000u, 10'000'000u})
        for (const std::uint64_t b : {std::uint64_t{1}, n / 1000, n / 3, n - 1}) {
            EXPECT_LE(search(kShapes[0], n, b).boundary.probes, 3) << n << " " << b;
            EXPECT_LE(search(kShapes[1], n, b).boundary.probes, 8) << n << " " << b;
            EXPECT_LE(search(kShapes[2], n, b).boundary.probes, 8) << n << " " << b;
        }
}

TEST(BoundarySearch, WithoutValuesOrLevelsABisection)
{
    // A grid that gives no values and a quantity that gives no levels: nothing to step by, so
    // the bracket's middle each time, and not one probe more than a bisection takes.
    for (const std::uint64_t n : {1u, 2u, 25u, 40'000u, 1'000'000u})
        for (const std::uint64_t b : boundariesOf(n)) {
            const design::Boundary found = design::searchBoundary(
                n, [](std::uint64_t) { return std::numeric_limits<double>::quiet_NaN(); }, 2,
                [&](std::uint64_t i) {
                    return std::optional<Reading>(Reading{i >= b, kNaN});
                });
            EXPECT_EQ(found.above, static_cast<std::int64_t>(b)) << n << " " << b;
            EXPECT_LE(found.probes, design::searchBound(n) - design::kSearchSlack) << n << " " << b;
        }
}

TEST(BoundarySearch, AProbeWithoutReadingEndsTheSearchThere)
{
    std::vector<std::uint64_t> probes;
    const design::Boundary b = design::searchBoundary(
        1000, [](std::uint64_t i) { return static_cast<double>(i + 1); }, 2,
        [&](std::uint64_t i) -> std::optional<Reading> {
            probes.push_back(i);
            if (probes.size() == 2) return std::nullopt;
            return Reading{i >= 700, kNaN};
        });
    EXPECT_TRUE(b.stopped);
    EXPECT_EQ(b.probes, 2);
    EXPECT_EQ(probes.size(), 2u);
}

}  // namespace
