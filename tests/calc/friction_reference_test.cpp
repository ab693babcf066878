// The friction iteration against the plain form it was first written in, bit for bit: λ, the λ
// of the step before, the number of steps and the error, on a grid of (Re, ks/D) pairs over the
// whole range and on the rows where the order of the checks decides which error arises.
//
// The reference below is that first form, kept here unchanged: every step forms both terms of
// the logarithm's argument, calls the out-of-line logarithm and the general power function. The
// iteration in the core forms the roughness term once and inlines both; nothing it returns or
// leaves in the state may differ.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "calc/checked_math.h"
#include "calc/flow_solver.h"
#include "test_support.h"

namespace calc {
namespace {

using testing::errorOf;

namespace reference {

[[gnu::noinline]] extended Log10(extended x)
{
    if (x == 0) throw EZeroDivide();
    if (x < 0) throw EInvalidOp();
#if defined(__x86_64__) || defined(__i386__)
    extended r;
    __asm__("fldlg2\n\tfxch\n\tfyl2x" : "=t"(r) : "0"(x));
    return r;
#else
    return std::log10(x);
#endif
}

[[gnu::noinline]] extended Power(extended base, int exponent)
{
    unsigned long long n = exponent < 0 ? -static_cast<long long>(exponent) : exponent;
    extended result = 1;
    extended square = base;
    while (true) {
        if (n & 1) result = multiply(result, square);
        n >>= 1;
        if (n == 0) break;
        square = multiply(square, square);
    }
    if (exponent < 0) return divide(1, result);
    return result;
}

long frictionFactor(CalculationState& s)
{
    s.SI_Lambda = 1;
    for (long step = 1; step <= kFrictionStepLimit; ++step) {
        s.LaHi = s.SI_Lambda;
        const extended viscousTerm = divide(2.51L, multiply(Sqrt(s.LaHi), s.SI_Re));
        const extended roughnessTerm = divide(s.SI_ks, multiply(3.71L, s.SI_D));
        const extended argument = add(viscousTerm, roughnessTerm);
        s.SI_Lambda = storeDouble(Power(multiply(-2.0L, reference::Log10(argument)), -2));
        if (std::fabs(static_cast<extended>(s.LaHi) - s.SI_Lambda) < 1e-7L) return step;
    }
    throw ENoConvergence(kFrictionNotConverging);
}

}  // namespace reference

std::uint64_t bits(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// What one run leaves: the steps or the error, and the bits of λ and of the λ before it.
struct Outcome {
    std::string result;
    std::uint64_t lambda = 0, laHi = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o)
{
    return os << o.result << std::hex << ", λ 0x" << o.lambda << ", LaHi 0x" << o.laHi << std::dec;
}

template <typename Iteration> Outcome run(Iteration iteration, double re, double ks, double d)
{
    CalculationState s;
    s.SI_Re = re;
    s.SI_ks = ks;
    s.SI_D = d;
    // Left over from an earlier calculation: the iteration must overwrite both.
    s.SI_Lambda = 0.5;
    s.LaHi = 0.25;
    long steps = 0;
    Outcome o;
    o.result = errorOf([&] { steps = iteration(s); });
    if (o.result == "no error") o.result = std::to_string(steps) + " steps";
    o.lambda = bits(s.SI_Lambda);
    o.laHi = bits(s.LaHi);
    return o;
}

Outcome ofTheCore(double re, double ks, double d)
{
    return run(calc::frictionFactor, re, ks, d);
}
Outcome ofTheReference(double re, double ks, double d)
{
    return run(reference::frictionFactor, re, ks, d);
}

// Re from 10⁻³ to 10¹³ and ks/D from 0 and 10⁻⁹ to 10, in equal steps of their logarithms, with
// diameters from 5 mm to 3 m taking turns. The Reynolds numbers from 0.7 to 7 are left out: there
// the iteration wanders until its bound for most ks/D, a tenth of a second each; the rows below
// take that window's edges and inside.
TEST(FrictionIteration, GridIsBitIdenticalToTheReference)
{
    const double kDiameters[] = {0.005, 0.1, 0.3, 1.2, 3.0};
    std::vector<std::string> mismatches;
    long pairs = 0, slowest = 0;
    for (int i = 0; i < 240; ++i) {
        const double re = std::pow(10.0, -3 + 16.0 * i / 239);
        if (re > 0.7 && re < 7) continue;
        for (int j = 0; j < 100; ++j) {
            const double ratio = j == 0 ? 0 : std::pow(10.0, -9 + 10.0 * (j - 1) / 98);
            const double d = kDiameters[(i + j) % 5];
            const double ks = ratio * d;
            const Outcome expected = ofTheReference(re, ks, d);
            const Outcome actual = ofTheCore(re, ks, d);
            ++pairs;
            if (expected.result.ends_with(" steps")) slowest = std::max(slowest, std::stol(expected.result));
            if (!(actual == expected) && mismatches.size() < 10) {
                std::ostringstream m;
                m << "Re " << re << ", ks " << ks << ", D " << d << ": " << actual << ", expected "
                  << expected;
                mismatches.push_back(m.str());
            }
        }
    }
    EXPECT_GE(pairs, 20000);
    // The grid reaches into the slowly settling edges of the unstable window.
    EXPECT_GT(slowest, 100);
    for (const std::string& m : mismatches) ADD_FAILURE() << m;
}

struct Row {
    const char* name;
    double re, ks, d;
    std::string result;  // of the reference: the steps or the error
    friend void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
};

class FrictionRows : public ::testing::TestWithParam<Row> {};

TEST_P(FrictionRows, SameAsTheReference)
{
    const Row& row = GetParam();
    const Outcome expected = ofTheReference(row.re, row.ks, row.d);
    ASSERT_EQ(expected.result, row.result);
    EXPECT_EQ(ofTheCore(row.re, row.ks, row.d), expected);
}

const char* const kNoConvergence =
    "ENoConvergence: Die Iteration für den Reibungsbeiwert λ konvergiert nicht";

INSTANTIATE_TEST_SUITE_P(
    Rows, FrictionRows,
    ::testing::Values(
        // The worked example: Re and ks/D of ks 0,1 mm, D 100 mm, Q 0,01 m³/s.
        Row{"worked_example", 97193.9, 0.0001, 0.1, "6 steps"},
        // The edges of the unstable window and inside it, to the bound.
        Row{"window_lower_edge", 0.802, 0, 0.1, "886 steps"},
        Row{"window_upper_edge", 5.93, 0, 0.1, "45603 steps"},
        Row{"inside_the_window", 2, 0, 0.1, kNoConvergence},
        Row{"inside_the_narrow_window_of_a_rough_pipe", 1.8, 0.3, 0.1, kNoConvergence},
        // Re = 0: the viscous term divides by zero before the roughness term, even with D = 0 and
        // ks = 0, whose roughness term would be 0 / 0.
        Row{"reynolds_zero", 0, 0.0001, 0.1, testing::kZeroDivide},
        Row{"reynolds_and_diameter_zero", 0, 0, 0, testing::kZeroDivide},
        Row{"diameter_zero_smooth", 1e5, 0, 0, testing::kInvalidOp},
        Row{"diameter_zero_rough", 1e5, 0.0001, 0, testing::kZeroDivide},
        // A negative flow in a smooth pipe: the logarithm of a negative argument.
        Row{"negative_reynolds_smooth", -1e5, 0, 0.1, testing::kInvalidOp},
        Row{"negative_reynolds_rough", -1e5, 0.01, 0.1, "3 steps"},
        // ks / (3.71 · D) exactly 1: the argument rounds to 1 after a few steps, logarithm 0.
        Row{"roughness_exactly_3_71_diameters", 2e5, 1.42093, 0.383, testing::kZeroDivide},
        Row{"roughness_beyond_3_71_diameters", 2e5, 1, 0.1, "3 steps"},
        Row{"reynolds_tiny", 1e-300, 0, 0.1, "2 steps"}, Row{"reynolds_huge", 1e300, 0.0001, 0.1, "2 steps"},
        Row{"roughness_huge", 1e5, 1e300, 1e-300, "2 steps"}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calc
