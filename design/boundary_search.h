#pragma once
// The search of a solve: the boundary on a grid of n values between those below it and those on
// or above it, found with few calculations.
//
// Each probe of an index tells which side of the boundary it lies on and, where it can, a level:
// ln(quantity / limit), which is 0 at the boundary and, for the questions asked, close to a
// straight line in the grid value's logarithm (the position): hv,ges falls about as D⁻⁵, v as
// D⁻², Q rises about as I^½, hv,ges as Q². The search steps by that line: the first probe is
// the grid's middle by position, the second moves from it by the expected slope, and every later
// one lies where the secant through the last two levels crosses 0, taken to the nearer of the two
// grid values around that crossing; a secant that leaves the bracket gives way to the secant
// through the bracket's ends. Where there is no level to go by (a quantity or limit of 0, a
// position that is not finite), the probe is the bracket's middle by index, as in a bisection.
//
// The bound: when the bracket does not shrink fast enough, each probe is moved towards the
// bracket's middle, as far as a bisection of what remains needs to end within
// ⌈log2(n + 1)⌉ + kSearchSlack probes in all, so no grid and no quantity, however it behaves,
// takes more (10⁶ slopes: 23, the DN series: 8). The ends count as below and on or
// above the boundary without being probed.
//
// Example: the 10⁶ slopes 0,0001 … 100 % for 60 l/s in DN 300, ks 1,5: the middle by position,
// 0,1 %, then 0,383 % by the slope ½, then 0,3775 % and 0,3774 % by the secant: four probes,
// where the bisection takes 20.

#include <cstdint>
#include <functional>
#include <optional>

namespace design {

inline constexpr int kSearchSlack = 3;

struct Reading {
    bool above = false;     // on or above the boundary
    long double level = 0;  // ln(quantity / limit); NaN or infinite when there is none
};

struct Boundary {
    std::int64_t below = -1;  // the highest index probed below the boundary; -1 for none
    std::int64_t above = 0;   // the lowest index probed on or above it; n for none
    long probes = 0;
    bool stopped = false;  // a probe gave no reading: the search ended there
};

// value(i): the grid value of index i, rising with i, whose logarithm is its position (none
// where it is not above 0); slope: the level's expected rise per unit of position. probe(i)
// gives no reading when the calculation fails, which ends the search with that index as the
// last probe.
Boundary searchBoundary(std::uint64_t n, const std::function<double(std::uint64_t)>& value, long double slope,
                        const std::function<std::optional<Reading>(std::uint64_t)>& probe);

// ⌈log2(n + 1)⌉ + kSearchSlack: the most probes the search takes on n values.
long searchBound(std::uint64_t n);

}  // namespace design
