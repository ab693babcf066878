#include "calc/number_text.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace calc {

namespace {

// ---------------------------------------------------------------------------------------------
// Reading

constexpr std::array<extended, 28> kExactPow10 = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                                  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
                                                  1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
                                                  1e24L, 1e25L, 1e26L, 1e27L};  // all exact in 64 bits

// Ten to the power n >= 0 in extended precision; infinity beyond the range.
extended pow10(int n)
{
    if (n < static_cast<int>(kExactPow10.size())) return kExactPow10[n];
    return std::pow(10.0L, static_cast<extended>(n));
}

// value · 10^exponent for a finite value >= 0; infinity when the result leaves the range,
// zero when it falls below it.
extended scale10(extended value, long exponent)
{
    if (value == 0 || exponent == 0) return value;
    if (exponent > 0) {
        if (exponent > 10000) return INFINITY;
        return value * pow10(static_cast<int>(exponent));
    }
    long n = -exponent;
    // Divide in steps whose divisor stays inside the extended range.
    while (n > 4000) {
        value /= pow10(4000);
        n -= 4000;
        if (value == 0) return value;
    }
    return value / pow10(static_cast<int>(n));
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

    const extended scaled = scale10(integer, exponent - fractionDigits);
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

// An unsigned integer of up to about 17 000 bits on the stack, just large enough for
// m · 2^e · 10^s with the whole extended range; only the operations the 18-digit scaling needs.
class BigInt {
public:
    explicit BigInt(std::uint64_t v)
    {
        limbs_[0] = static_cast<std::uint32_t>(v);
        limbs_[1] = static_cast<std::uint32_t>(v >> 32);
        size_ = limbs_[1] ? 2 : (limbs_[0] ? 1 : 0);
    }

    void mulSmall(std::uint32_t f)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t p = static_cast<std::uint64_t>(limbs_[i]) * f + carry;
            limbs_[i] = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        if (carry) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void mulPow10(int s)
    {
        while (s >= 9) {
            mulSmall(1000000000u);
            s -= 9;
        }
        static constexpr std::uint32_t small[] = {1,      10,      100,      1000,     10000,
                                                  100000, 1000000, 10000000, 100000000};
        if (s > 0) mulSmall(small[s]);
    }

    // Divides by f, returns the remainder.
    std::uint32_t divSmall(std::uint32_t f)
    {
        std::uint64_t rem = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t cur = (rem << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(cur / f);
            rem = cur % f;
        }
        trim();
        return static_cast<std::uint32_t>(rem);
    }

    // Divides by 10^t, rounding down; sticky is set when a nonzero remainder was dropped.
    void divPow10(int t, bool& sticky)
    {
        while (t >= 9) {
            if (divSmall(1000000000u)) sticky = true;
            t -= 9;
        }
        static constexpr std::uint32_t small[] = {1,      10,      100,      1000,     10000,
                                                  100000, 1000000, 10000000, 100000000};
        if (t > 0 && divSmall(small[t])) sticky = true;
    }

    void shiftLeft(int bits)
    {
        const int words = bits / 32, rest = bits % 32;
        if (size_ == 0) return;
        if (rest) {
            std::uint32_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const std::uint32_t v = limbs_[i];
                limbs_[i] = (v << rest) | carry;
                carry = v >> (32 - rest);
            }
            if (carry) limbs_[size_++] = carry;
        }
        if (words) {
            for (int i = size_ - 1; i >= 0; --i) limbs_[i + words] = limbs_[i];
            for (int i = 0; i < words; ++i) limbs_[i] = 0;
            size_ += words;
        }
    }

    // Shifts right by bits, rounding down. half: the highest dropped bit; sticky: any lower one.
    void shiftRight(int bits, bool& half, bool& sticky)
    {
        half = false;
        if (bits <= 0) return;
        const int words = bits / 32, rest = bits % 32;
        // The bit just below the cut.
        const int hb = bits - 1;
        if (hb / 32 < size_) half = (limbs_[hb / 32] >> (hb % 32)) & 1u;
        for (int i = 0; i < hb / 32 && i < size_; ++i)
            if (limbs_[i]) sticky = true;
        if (hb / 32 < size_ && (limbs_[hb / 32] & ((1u << (hb % 32)) - 1u))) sticky = true;
        if (words >= size_) {
            size_ = 0;
            return;
        }
        for (int i = 0; i + words < size_; ++i) {
            std::uint32_t v = limbs_[i + words] >> rest;
            if (rest && i + words + 1 < size_) v |= limbs_[i + words + 1] << (32 - rest);
            limbs_[i] = v;
        }
        size_ -= words;
        trim();
    }

    void addOne()
    {
        for (int i = 0; i < size_; ++i)
            if (++limbs_[i] != 0) return;
        limbs_[size_++] = 1;
    }

    bool isOdd() const { return size_ > 0 && (limbs_[0] & 1u); }
    bool fitsUint64() const { return size_ <= 2; }
    std::uint64_t toUint64() const
    {
        return (size_ > 0 ? limbs_[0] : 0) | (size_ > 1 ? static_cast<std::uint64_t>(limbs_[1]) << 32 : 0);
    }

private:
    void trim()
    {
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    }

    std::array<std::uint32_t, 560> limbs_;
    int size_ = 0;
};

constexpr std::uint64_t kTen17 = 100000000000000000ull;
constexpr std::uint64_t kTen18 = 1000000000000000000ull;

constexpr std::array<std::uint64_t, 28> kPow5 = [] {
    std::array<std::uint64_t, 28> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

// The integer nearest to m · 2^e2 · 10^s, ties to even; UINT64_MAX when it does not fit.
std::uint64_t scaledInteger(std::uint64_t m, int e2, int s)
{
    // Fast path for the magnitudes results have: m · 10^s · 2^e2 = (m · 5^s) · 2^(e2 + s), where
    // m · 5^s fits 128 bits for s <= 27.
    if (s >= 0 && s < static_cast<int>(kPow5.size())) {
        __extension__ typedef unsigned __int128 u128;
        const u128 p = static_cast<u128>(m) * kPow5[s];
        const int shift = -(e2 + s);
        if (shift > 0 && shift < 128) {
            u128 q = p >> shift;
            const u128 rest = p & ((static_cast<u128>(1) << shift) - 1);
            const u128 half = static_cast<u128>(1) << (shift - 1);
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
        num.mulPow10(s);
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
        const std::uint32_t digit = num.divSmall(10);
        if (digit > 5 || (digit == 5 && (sticky || num.isOdd()))) num.addOne();
    }
    return num.fitsUint64() ? num.toUint64() : UINT64_MAX;
}

}  // namespace

std::u16string FloatToStr(extended value, const TFormatSettings& settings)
{
    const extended magnitude = std::fabs(value);
    if (!(magnitude >= LDBL_MIN)) return u"0";  // zero, extended subnormals

    // The extended format: a 64-bit significand with explicit leading bit and a biased 15-bit
    // exponent; magnitude = m · 2^e2 exactly.
    static_assert(LDBL_MANT_DIG == 64, "the extended format is the x87 80-bit format");
    std::uint64_t m;
    std::uint16_t signAndExponent;
    std::memcpy(&m, &magnitude, sizeof m);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&magnitude) + 8,
                sizeof signAndExponent);
    const int binaryExponent = (signAndExponent & 0x7FFF) - 16382;  // magnitude in [2^(b-1), 2^b)
    const int e2 = binaryExponent - 64;

    // k: the decimal exponent of the leading digit. k is floor((b - 1) · log10 2) or one more;
    // the loop settles it.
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
    if (n18 == kTen18) {
        n18 = kTen17;
        ++k;
    }

    // Cut to 15 digits, half-up on the 16th.
    std::uint64_t n15 = n18 / 1000;
    if ((n18 / 100) % 10 >= 5) ++n15;
    int E = k + 1;  // magnitude = 0.d1…dn · 10^E
    if (n15 == 1000000000000000ull) {
        n15 = 100000000000000ull;
        ++E;
    }

    char16_t digits[15];
    for (int i = 14; i >= 0; --i) {
        digits[i] = static_cast<char16_t>(u'0' + n15 % 10);
        n15 /= 10;
    }
    int count = 15;
    while (count > 1 && digits[count - 1] == u'0') --count;

    const char16_t sep = settings.DecimalSeparator;
    char16_t out[40];
    int len = 0;
    auto put = [&](char16_t c) { out[len++] = c; };
    auto putDigits = [&](int from, int to) {
        for (int i = from; i < to; ++i) put(digits[i]);
    };
    if (value < 0) put(u'-');
    if (E >= -3 && E <= 15) {
        if (E <= 0) {
            put(u'0');
            put(sep);
            for (int i = 0; i < -E; ++i) put(u'0');
            putDigits(0, count);
        } else if (count <= E) {
            putDigits(0, count);
            for (int i = count; i < E; ++i) put(u'0');
        } else {
            putDigits(0, E);
            put(sep);
            putDigits(E, count);
        }
    } else {
        put(digits[0]);
        if (count > 1) {
            put(sep);
            putDigits(1, count);
        }
        put(u'E');
        int exp10 = E - 1;
        if (exp10 < 0) {
            put(u'-');
            exp10 = -exp10;
        }
        char16_t rev[8];
        int n = 0;
        do {
            rev[n++] = static_cast<char16_t>(u'0' + exp10 % 10);
            exp10 /= 10;
        } while (exp10 > 0);
        while (n > 0) put(rev[--n]);
    }
    return std::u16string(out, static_cast<std::size_t>(len));
}

double readQuantity(std::u16string_view text, const TFormatSettings& settings)
{
    if (text.empty()) return 0.0;
    return storeDouble(StrToFloat(text, settings));
}

namespace {

// The decimal places of a divisor that is 1, 10, 100, … 10^6; -1 for any other divisor.
int decimalPlaces(std::int64_t divisor)
{
    int places = 0;
    for (std::int64_t p = 1; places <= 6; ++places, p *= 10)
        if (p == divisor) return places;
    return -1;
}

// k / 10^places written exactly, without trailing zeros. For |k| < 10^15 this is the text that
// FloatToStr gives for the extended quotient: the quotient is within 2^-64 relative of the
// decimal k / 10^places, which has at most 15 significant digits, so both roundings of the
// general format land on it.
std::u16string exactDecimal(std::int64_t k, int places, char16_t sep)
{
    if (k == 0) return u"0";
    std::uint64_t n = k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
    while (places > 0 && n % 10 == 0) {
        n /= 10;
        --places;
    }
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + n % 10);  // least significant first
        n /= 10;
    } while (n > 0);
    while (count <= places) digits[count++] = u'0';  // 0,0x: at least one digit before S

    char16_t out[24];
    int len = 0;
    if (k < 0) out[len++] = u'-';
    for (int i = count - 1; i >= 0; --i) {
        out[len++] = digits[i];
        if (i == places && places > 0) out[len++] = sep;
    }
    return std::u16string(out, static_cast<std::size_t>(len));
}

}  // namespace

std::u16string resultText(double x, std::int64_t multiplier, std::int64_t divisor,
                          const TFormatSettings& settings)
{
    const std::int64_t k = Round(multiply(x, static_cast<extended>(multiplier)));
    constexpr std::int64_t kFifteenDigits = 1000000000000000;
    const int places = decimalPlaces(divisor);
    if (places >= 0 && k > -kFifteenDigits && k < kFifteenDigits)
        return exactDecimal(k, places, settings.DecimalSeparator);
    return FloatToStr(divide(static_cast<extended>(k), static_cast<extended>(divisor)), settings);
}

}  // namespace calc
