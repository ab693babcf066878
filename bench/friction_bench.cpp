// The friction iteration against a bare loop of the same formula, in one run: both solve the
// same 20 000 (Re, ks/D) pairs of pipes in use (Re 10³ to 10⁸ and ks/D 0 and 10⁻⁷ to 10⁻¹, in
// equal steps of their logarithms, D 100 mm), in turn, ROUNDS times; each round times each loop
// once over all pairs in this thread's processor time, which other work on the machine does
// not stretch.
//
//   core  calc::frictionFactor: every operation checked, λ and LaHi stored as doubles;
//   bare  the same fixed-point iteration written plainly in long double with <cmath>, no
//         check and nothing stored but λ, the way the formula is first typed in.
//
// Prints the processor time per solve of both (the fastest and the median round), the ratio
// core / bare of each round (lowest to highest), and whether the two loops agree on λ and on
// the number of steps of every pair. It reports; it never fails on a time.
//
//   build/bench/friction_bench [ROUNDS]     (ROUNDS defaults to 15)
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "calc/flow_solver.h"
#include "calc/floating_point_environment.h"

namespace {

struct Pair {
    double re, ks, d;
};

std::vector<Pair> pairs()
{
    std::vector<Pair> all;
    for (int i = 0; i < 200; ++i) {
        const double re = std::pow(10.0, 3 + 5.0 * i / 199);
        for (int j = 0; j < 100; ++j) {
            const double ratio = j == 0 ? 0 : std::pow(10.0, -7 + 6.0 * (j - 1) / 98);
            all.push_back({re, ratio * 0.1, 0.1});
        }
    }
    return all;
}

struct Solved {
    double lambda;
    long steps;
};

// The bare loop: the iteration as it reads, with the same stopping rule on stored doubles.
Solved bare(const Pair& p)
{
    double lambda = 1;
    for (long step = 1;; ++step) {
        const double before = lambda;
        const long double argument =
            2.51L / (std::sqrt(static_cast<long double>(before)) * p.re) + p.ks / (3.71L * p.d);
        const long double root = -2 * std::log10(argument);
        lambda = static_cast<double>(1 / (root * root));
        if (std::fabs(static_cast<long double>(before) - lambda) < 1e-7L || step == calc::kFrictionStepLimit)
            return {lambda, step};
    }
}

Solved core(const Pair& p)
{
    calc::CalculationState s;
    s.SI_Re = p.re;
    s.SI_ks = p.ks;
    s.SI_D = p.d;
    const long steps = calc::frictionFactor(s);
    return {s.SI_Lambda, steps};
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Nanoseconds per solve of one pass over all pairs; the results land in out.
template <typename Solve> double pass(Solve solve, const std::vector<Pair>& all, std::vector<Solved>& out)
{
    const double start = threadSeconds();
    for (std::size_t i = 0; i < all.size(); ++i) out[i] = solve(all[i]);
    return (threadSeconds() - start) * 1e9 / double(all.size());
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    calc::setFloatingPointEnvironment();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::vector<Pair> all = pairs();
    std::vector<Solved> ofCore(all.size()), ofBare(all.size());
    std::vector<double> coreNs, bareNs, ratios;
    for (int r = 0; r < rounds; ++r) {
        coreNs.push_back(pass(core, all, ofCore));
        bareNs.push_back(pass(bare, all, ofBare));
        ratios.push_back(coreNs.back() / bareNs.back());
    }

    long sameLambda = 0, sameSteps = 0, steps = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        sameLambda += ofCore[i].lambda == ofBare[i].lambda;
        sameSteps += ofCore[i].steps == ofBare[i].steps;
        steps += ofCore[i].steps;
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("friction iteration, %zu (Re, ks/D) pairs, %.2f steps a solve, %d rounds in turn\n",
                all.size(), double(steps) / double(all.size()), rounds);
    std::printf("  core  %7.1f ns a solve (fastest round), %7.1f ns (median)\n",
                *std::min_element(coreNs.begin(), coreNs.end()), median(coreNs));
    std::printf("  bare  %7.1f ns a solve (fastest round), %7.1f ns (median)\n",
                *std::min_element(bareNs.begin(), bareNs.end()), median(bareNs));
    std::printf("  core / bare  %.3f (median round %.3f, from %.3f to %.3f)\n",
                *std::min_element(coreNs.begin(), coreNs.end()) /
                    *std::min_element(bareNs.begin(), bareNs.end()),
                median(ratios), ratios.front(), ratios.back());
    std::printf("  the same λ on %ld pairs, the same number of steps on %ld of %zu\n", sameLambda, sameSteps,
                all.size());
    return 0;
}
