#include "calc/number_text.h"

#include "calc/big_integer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <string>

namespace calc {

namespace {

static_assert(LDBL_MANT_DIG == 64, "the extended format is the x87 80-bit format");

// x = m · 2^e exactly, 2^63 <= m < 2^64, for a normal x > 0.
struct Binary {
    std::uint64_t m;
    int e;
};

Binary binary(extended x)
{
    int e;
    const extended f = std::frexp(x, &e);  // x = f · 2^e, 0.5 <= f < 1
    return {static_cast<std::uint64_t>(std::ldexp(f, 64)), e - 64};
}

// ---------------------------------------------------------------------------------------------
// Reading

// 10^0 … 10^27, the powers of ten that are exact in extended precision (10^n = 5^n · 2^n).
constexpr std::array<extended, kPow5.size()> kExactPow10 = [] {
    std::array<extended, kPow5.size()> p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<extended>(kPow5[i]) * (1ull << i);
    return p;
}();

// The extended value nearest to (q + f) · 2^e, ties to even, for 2^65 <= q < 2^67 and f in [0, 1),
// nonzero exactly when sticky is set: subnormal below 2^-16382, infinity beyond the largest value.
extended roundToExtended(Uint128 q, bool sticky, int e)
{
    constexpr int kSmallestQuantum = LDBL_MIN_EXP - 1 - 63;  // the subnormals' last bit, 2^-16445
    const int bits = 128 - std::countl_zero(static_cast<std::uint64_t>(q >> 64));
    const int quantum = std::max(bits + e - 64, kSmallestQuantum);
    const int shift = quantum - e;  // at least 2
    if (shift > bits) return 0;     // below half the smallest subnormal
    Uint128 m = q >> shift;
    const Uint128 dropped = q - (m << shift), half = static_cast<Uint128>(1) << (shift - 1);
    if (dropped > half || (dropped == half && (sticky || (m & 1)))) ++m;
    return std::ldexp(static_cast<extended>(m), quantum);  // exact, or infinity beyond the range
}

// The value of the digits' integer (finite, >= 1) times 10^n for |n| > 27, rounded once to the
// extended format, ties to even: subnormal below the normal range, zero below half the smallest
// subnormal, infinity beyond the largest value.
extended scaleExactly(extended integer, long n)
{
    if (n > 4932) return INFINITY;  // at least 10^4933
    if (n < -9883) return 0;        // below 2^16384 · 10^-9883, under half the smallest subnormal

    const auto [m, e2] = binary(integer);
    if (n > 0) {
        // integer · 10^n = m · 5^n · 2^(e2 + n); its leading 66 bits, the rest as sticky.
        BigInt p(m);
        p.mulPow5(static_cast<int>(n));
        const int cut = p.bitLength() - 66;
        bool half, sticky = false;
        p.shiftRight(cut, half, sticky);
        return roundToExtended(p.low128(), half || sticky, e2 + static_cast<int>(n) + cut);
    }
    // integer · 10^n = m · 2^(e2 + n) / 5^-n: 67 quotient bits of m · 2^(b + 2) / 5^-n by long
    // division, b the bit length of 5^-n (at least 66, since -n >= 28).
    BigInt divisor(1);
    divisor.mulPow5(static_cast<int>(-n));
    const int b = divisor.bitLength();
    BigInt rest(m);
    rest.shiftLeft(b - 65);  // below the divisor
    Uint128 q = 0;
    for (int i = 0; i < 67; ++i) {
        rest.shiftLeft(1);
        q <<= 1;
        if (rest.compare(divisor) >= 0) {
            rest.subtract(divisor);
            q |= 1;
        }
    }
    return roundToExtended(q, !rest.isZero(), e2 + static_cast<int>(n) - b - 2);
}

// The same for every n: for |n| <= 27 both factors are exact, so the unit's one multiplication or
// division rounds once.
inline extended scale10(extended integer, long n)
{
    constexpr long kExact = static_cast<long>(kExactPow10.size());
    if (n == 0) return integer;
    if (n > 0 && n < kExact) return integer * kExactPow10[n];
    if (n < 0 && -n < kExact) return integer / kExactPow10[-n];
    return scaleExactly(integer, n);
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

bool tryStrToFloat(std::u16string_view text, const TFormatSettings& settings, extended& value) noexcept
{
    const char16_t sep = settings.DecimalSeparator;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    extended integer = 0;
    bool tookDigitOrSeparator = false;
    long fractionDigits = 0;
    while (i < n && isDigit(text[i])) {
        integer = integer * 10 + (text[i] - u'0');
        tookDigitOrSeparator = true;
        ++i;
    }
    if (i < n && text[i] == sep) {
        tookDigitOrSeparator = true;
        ++i;
        while (i < n && isDigit(text[i])) {
            integer = integer * 10 + (text[i] - u'0');
            ++fractionDigits;
            ++i;
        }
    }
    if (!tookDigitOrSeparator) return false;
    if (std::isinf(integer)) return false;

    long exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        while (i < n && isDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - u'0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }

    while (i < n && text[i] == u' ') ++i;
    if (i != n) return false;

    const extended scaled = integer == 0 ? integer : scale10(integer, exponent - fractionDigits);
    if (std::isinf(scaled)) return false;
    value = negative ? -scaled : scaled;
    return true;
}

extended StrToFloat(std::u16string_view text, const TFormatSettings& settings)
{
    extended value;
    if (!tryStrToFloat(text, settings, value)) throw EConvertError::invalidFloat(text);
    return value;
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

constexpr std::uint64_t kTen17 = 100000000000000000ull;
constexpr std::uint64_t kTen18 = 1000000000000000000ull;

// The integer nearest to m · 2^e2 · 10^s, ties to even; UINT64_MAX when it does not fit.
std::uint64_t scaledInteger(std::uint64_t m, int e2, int s)
{
    // Fast path for the magnitudes results have: m · 10^s · 2^e2 = (m · 5^s) · 2^(e2 + s), where
    // m · 5^s fits 128 bits for s <= 27.
    if (s >= 0 && s < static_cast<int>(kPow5.size())) {
        const Uint128 p = static_cast<Uint128>(m) * kPow5[s];
        const int shift = -(e2 + s);
        if (shift > 0 && shift < 128) {
            Uint128 q = p >> shift;
            const Uint128 rest = p & ((static_cast<Uint128>(1) << shift) - 1);
            const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
            if (rest > half || (rest == half && (q & 1))) ++q;
            return q > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(q);
        }
        if (shift <= 0 && shift > -64 && (p >> 64) == 0 &&
            (static_cast<std::uint64_t>(p) >> (64 + shift)) == 0)
            return static_cast<std::uint64_t>(p) << -shift;
    }

    BigInt num(m);
    if (e2 > 0) num.shiftLeft(e2);
    if (s >= 0) {
        num.mulPow5(s);
        num.shiftLeft(s);
        if (e2 < 0) {
            bool half = false, sticky = false;
            num.shiftRight(-e2, half, sticky);
            if (half && (sticky || num.isOdd())) num.addOne();
        }
    } else {
        // Rounding down step by step: every dropped bit or digit only matters as "not exact".
        bool sticky = false, half = false;
        if (e2 < 0) num.shiftRight(-e2, half, sticky);
        sticky = sticky || half;
        num.divPow10(-s - 1, sticky);
        const std::uint64_t digit = num.divSmall(10);
        if (digit > 5 || (digit == 5 && (sticky || num.isOdd()))) num.addOne();
    }
    return num.bitLength() <= 64 ? static_cast<std::uint64_t>(num.low128()) : UINT64_MAX;
}

// The first step of the general format: the magnitude (normal, above zero) scaled by a power of
// ten to an integer of 18 digits, rounded to nearest with ties to even.
struct EighteenDigits {
    std::uint64_t digits;  // 10^17 <= digits < 10^18
    int exponent;          // the decimal exponent of the first digit
};

EighteenDigits eighteenDigits(extended magnitude)
{
    const auto [m, e2] = binary(magnitude);
    const int binaryExponent = e2 + 64;  // magnitude in [2^(b-1), 2^b)

    // k is floor((b - 1) · log10 2) or one more; the loop settles it.
    int k = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521));
    std::uint64_t n18 = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        n18 = scaledInteger(m, e2, 17 - k);
        if (n18 < kTen17) {
            --k;
        } else if (n18 > kTen18) {
            ++k;
        } else {
            break;
        }
    }
    // Exactly 10^18 after rounding is the digit 1 one place further up.
    if (n18 == kTen18) return {kTen17, k + 1};
    return {n18, k};
}

// The second step: the 18 digits cut to 15, half-up on the 16th, trailing zeros dropped;
// the magnitude is 0.d1…dn · 10^exponent.
struct Digits {
    char16_t digits[15];
    int count;  // 1 to 15
    int exponent;
};

Digits cutToFifteen(EighteenDigits in)
{
    std::uint64_t n15 = in.digits / 1000;
    if ((in.digits / 100) % 10 >= 5) ++n15;
    Digits out;
    out.exponent = in.exponent + 1;
    if (n15 == 1000000000000000ull) {
        n15 = 100000000000000ull;
        ++out.exponent;
    }
    for (int i = 14; i >= 0; --i) {
        out.digits[i] = static_cast<char16_t>(u'0' + n15 % 10);
        n15 /= 10;
    }
    out.count = 15;
    while (out.count > 1 && out.digits[out.count - 1] == u'0') --out.count;
    return out;
}

// The third step: fixed notation for -3 <= exponent <= 15, else scientific.
std::u16string write(bool negative, const Digits& d, char16_t sep)
{
    char16_t out[40];
    int len = 0;
    auto put = [&](char16_t c) { out[len++] = c; };
    auto putDigits = [&](int from, int to) {
        for (int i = from; i < to; ++i) put(d.digits[i]);
    };
    const int E = d.exponent;
    if (negative) put(u'-');
    if (E >= -3 && E <= 15) {
        if (E <= 0) {
            put(u'0');
            put(sep);
            for (int i = 0; i < -E; ++i) put(u'0');
            putDigits(0, d.count);
        } else if (d.count <= E) {
            putDigits(0, d.count);
            for (int i = d.count; i < E; ++i) put(u'0');
        } else {
            putDigits(0, E);
            put(sep);
            putDigits(E, d.count);
        }
    } else {
        put(d.digits[0]);
        if (d.count > 1) {
            put(sep);
            putDigits(1, d.count);
        }
        put(u'E');
        if (E - 1 < 0) put(u'-');
        for (const char c : std::to_string(std::abs(E - 1))) put(static_cast<char16_t>(c));
    }
    return std::u16string(out, static_cast<std::size_t>(len));
}

}  // namespace

std::u16string FloatToStr(extended value, const TFormatSettings& settings)
{
    const extended magnitude = std::fabs(value);
    if (!(magnitude >= LDBL_MIN)) return u"0";  // zero, extended subnormals
    return write(value < 0, cutToFifteen(eighteenDigits(magnitude)), settings.DecimalSeparator);
}

double readQuantity(std::u16string_view text, const TFormatSettings& settings)
{
    if (text.empty()) return 0.0;
    return storeDouble(StrToFloat(text, settings));
}

std::int64_t resultRound(double x, std::int64_t multiplier)
{
    return Round(multiply(x, static_cast<extended>(multiplier)));
}

std::u16string resultText(double x, std::int64_t multiplier, std::int64_t divisor,
                          const TFormatSettings& settings)
{
    const std::int64_t k = resultRound(x, multiplier);
    return FloatToStr(divide(static_cast<extended>(k), static_cast<extended>(divisor)), settings);
}

}  // namespace calc
