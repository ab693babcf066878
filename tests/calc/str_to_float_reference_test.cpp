// StrToFloat against an exact reference, on generated number texts over the whole exponent range.
//
// The reference follows the rule itself: the digits' integer I is built digit by digit as
// I · 10 + digit in extended precision, then I · 10^n (n the exponent less the fraction digits)
// is rounded once to the extended format, ties to even. It decides with plain integer arithmetic
// whether a returned value r is that rounding: I · 10^n must lie between the midpoints to r's
// neighbours, and on a midpoint r's significand must be even. A text is rejected exactly when I
// is infinite or I · 10^n reaches the midpoint above the largest value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "calc/utf.h"

namespace calc {
namespace {

// Unsigned integers as 32-bit limbs, least significant first, no leading zero limbs.
using Big = std::vector<std::uint32_t>;

__extension__ typedef unsigned __int128 Uint128;

Big big(Uint128 v)
{
    Big b;
    for (; v; v >>= 32) b.push_back(static_cast<std::uint32_t>(v));
    return b;
}

Big times(const Big& a, const Big& b)
{
    Big p(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t t = static_cast<std::uint64_t>(a[i]) * b[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    while (!p.empty() && p.back() == 0) p.pop_back();
    return p;
}

Big shifted(const Big& a, int bits)
{
    if (a.empty()) return a;
    Big r(bits / 32, 0);
    std::uint32_t carry = 0;
    for (const std::uint32_t limb : a) {
        r.push_back(bits % 32 ? (limb << bits % 32) | carry : limb);
        carry = bits % 32 ? limb >> (32 - bits % 32) : 0;
    }
    if (carry) r.push_back(carry);
    return r;
}

int compare(const Big& a, const Big& b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// 5^k, from a table of every 27th power.
Big pow5(int k)
{
    static std::vector<Big> every27th{big(1)};
    while (static_cast<int>(every27th.size()) <= k / 27)
        every27th.push_back(times(every27th.back(), big(7450580596923828125ull)));  // 5^27
    std::uint64_t rest = 1;
    for (int i = 0; i < k % 27; ++i) rest *= 5;
    return times(every27th[k / 27], big(rest));
}

// a · 2^ea compared with b · 2^eb.
int compareScaled(const Big& a, int ea, const Big& b, int eb)
{
    return ea >= eb ? compare(shifted(a, ea - eb), b) : compare(a, shifted(b, eb - ea));
}

// I · 10^n compared with c · 2^e, for I finite and above zero.
int compareWithValue(long double integer, long n, Uint128 c, int e)
{
    int exp;
    const std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(std::frexp(integer, &exp), 64));
    const int ei = exp - 64;  // I = m · 2^ei
    if (n >= 0)
        return compareScaled(times(big(m), pow5(static_cast<int>(n))), ei + static_cast<int>(n), big(c), e);
    // m · 2^(ei + n) / 5^-n against c · 2^e
    return compareScaled(big(m), ei + static_cast<int>(n), times(big(c), pow5(static_cast<int>(-n))), e);
}

constexpr int kSmallestQuantum = -16445;  // the last bit of the subnormals

// Whether value (finite, >= 0) is I · 10^n rounded once to the extended format, ties to even.
bool isTheRounding(long double value, long double integer, long n)
{
    if (value == 0) return compareWithValue(integer, n, 1, kSmallestQuantum - 1) <= 0;
    int exp;
    std::frexp(value, &exp);
    const int q = std::max(exp - 64, kSmallestQuantum);  // value = m · 2^q
    const std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(value, -q));
    const bool even = m % 2 == 0;
    const int above = compareWithValue(integer, n, 2 * static_cast<Uint128>(m) + 1, q - 1);
    if (above > 0 || (above == 0 && !even)) return false;
    // Below a power of two the neighbour is half as far.
    const int below = m == (1ull << 63) && q > kSmallestQuantum
        ? compareWithValue(integer, n, 4 * static_cast<Uint128>(m) - 1, q - 2)
        : compareWithValue(integer, n, 2 * static_cast<Uint128>(m) - 1, q - 1);
    return below > 0 || (below == 0 && even);
}

// Whether I · 10^n rounds beyond the largest value (2^64 - 1) · 2^16320: it reaches the midpoint
// to 2^16384, whose tie goes to the even 2^16384.
bool isBeyondTheRange(long double integer, long n)
{
    return compareWithValue(integer, n, (static_cast<Uint128>(1) << 65) - 1, 16319) >= 0;
}

// A number text made of its parts, with what the reference needs to know of it.
struct Generated {
    std::u16string text;
    char16_t separator;
    bool negative;
    long double integer;  // the digits' integer by the rule
    long n;               // the exponent less the number of fraction digits
};

class TextGenerator {
public:
    Generated next()
    {
        Generated g;
        g.separator = pick(2) ? u',' : u'.';
        g.text.append(pick(8) == 0 ? pick(3) : 0, u' ');
        const int sign = pick(3);
        g.negative = sign == 2;
        if (sign) g.text += sign == 1 ? u'+' : u'-';

        std::u16string whole = digits(wholeLength());
        std::u16string fraction;
        const bool separator = whole.empty() || pick(3) != 0;
        if (separator) {
            fraction.append(leadingZeros(), u'0');
            fraction += digits(pick(4) == 0 ? pick(45) : pick(12));
        }
        g.text += whole;
        if (separator) g.text += g.separator + fraction;

        long exponent = 0;
        if (pick(4) != 0) {
            g.text += pick(2) ? u'E' : u'e';
            const int magnitude = exponentMagnitude();
            const int expSign = pick(3);
            if (expSign) g.text += expSign == 1 ? u'+' : u'-';
            g.text.append(pick(10) == 0 ? pick(3) : 0, u'0');
            for (const char c : std::to_string(magnitude)) g.text += static_cast<char16_t>(c);
            exponent = expSign == 2 ? -magnitude : magnitude;
        }
        g.text.append(pick(8) == 0 ? pick(3) : 0, u' ');

        g.integer = 0;
        for (const char16_t d : whole + fraction) g.integer = g.integer * 10 + (d - u'0');
        g.n = exponent - static_cast<long>(fraction.size());
        return g;
    }

private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

    std::u16string digits(int count)
    {
        std::u16string s;
        for (int i = 0; i < count; ++i) s += static_cast<char16_t>(u'0' + pick(10));
        return s;
    }

    int wholeLength()
    {
        if (pick(200) == 0) return 4900 + pick(60);  // around the largest integer
        switch (pick(10)) {
        case 0: return 0;
        case 1: return 19 + pick(8);  // around 2^64, where the integer starts to round
        default: return 1 + pick(18);
        }
    }

    // Typeable runs, the double's subnormals, and beyond where any integer scales to zero.
    int leadingZeros()
    {
        if (pick(500) == 0) return 4800 + pick(600);
        return pick(6) == 0 ? pick(400) : pick(3) == 0 ? pick(30) : 0;
    }

    // Everyday, within the double's range, over the whole range, and at its ends.
    int exponentMagnitude()
    {
        switch (pick(4)) {
        case 0: return pick(40);
        case 1: return pick(400);
        case 2: return pick(5000);
        default: return 4900 + pick(100);
        }
    }

    std::mt19937_64 rng_{20261216};
};

TEST(StrToFloat, AgreesWithTheExactReference)
{
    TextGenerator generator;
    int mismatches = 0, accepted = 0;
    for (int i = 0; i < 300000; ++i) {
        const Generated g = generator.next();
        TFormatSettings settings;
        settings.DecimalSeparator = g.separator;
        long double value = 0;
        const bool got = tryStrToFloat(g.text, settings, value);
        const bool expected = !std::isinf(g.integer) && (g.integer == 0 || !isBeyondTheRange(g.integer, g.n));
        bool right = got == expected;
        if (right && got) {
            ++accepted;
            right = std::signbit(value) == g.negative &&
                (g.integer == 0 ? value == 0 : isTheRounding(std::fabs(value), g.integer, g.n));
        }
        if (!right && ++mismatches <= 10) {
            char shown[40];
            std::snprintf(shown, sizeof shown, "%La", value);
            ADD_FAILURE() << toUtf8(g.text) << (got ? std::string(" gives ") + shown : " is rejected");
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(accepted, 200000);  // the generator reaches the values, not only the rejections
}

}  // namespace
}  // namespace calc
