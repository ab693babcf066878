// Fuzz target: the number text rules against a reference written here from the rules alone.
//
// Input: the first byte chooses the decimal separator ("," when it is ",", else "."); the rest
// is the text, one byte a character: ASCII as it is, bytes from 0x80 on characters that look
// like parts of a number but are not (no-break space, other digits, a lone surrogate, ...).
// The first ten bytes, read as an extended value, are formatted as well.
//
// Checked:
//   - StrToFloat accepts exactly the texts of the grammar whose digits' integer and scaled value
//     lie inside the extended range;
//   - the value, bit for bit: the digits' integer built digit by digit as value · 10 + digit in
//     extended precision (exact below 2^64, rounded at every step beyond), then that integer's
//     exact value times ten to the decimal exponent, rounded once (glibc's strtold of the
//     integer's exact digits rounds exactly once). Near the largest value only this integer
//     decides the range: the exact decimal value of a long text can lie beyond the largest value
//     while the rounded integer scales to it, and the other way round;
//   - readQuantity stores that value into a double, EOverflow beyond the double range;
//   - FloatToStr writes the general format with 15 significant digits of the exact 18-digit
//     decimal (glibc's printf), and reading its text back gives the value within 15 digits.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "calc/errors.h"
#include "calc/floating_point_environment.h"
#include "calc/number_text.h"
#include "calc/utf.h"

namespace {

using calc::extended;

[[noreturn]] void fail(const char* what, const std::u16string& text)
{
    std::fprintf(stderr, "%s: '%s'\n", what, calc::toUtf8(text).c_str());
    std::abort();
}

constexpr char16_t kOddCharacters[] = {u'\u00A0', u'\u0660', u'\uFF10',        u'\uFF0C',        u'\u2212',
                                       u'\t',     u'\n',     char16_t(0xD800), char16_t(0xDC00), u'x',
                                       u'\u066B', u'\u00B7', u'\u2009'};

// What the grammar takes from a text: sign, all digits (before and after the separator),
// the number of fraction digits and the exponent as read.
struct Parsed {
    bool negative = false;
    std::string digits;
    long fractionDigits = 0;
    long exponent = 0;
};

bool digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

std::optional<Parsed> parse(const std::u16string& t, char16_t sep)
{
    Parsed p;
    std::size_t i = 0;
    auto at = [&](std::size_t k) -> char16_t { return k < t.size() ? t[k] : char16_t(0); };
    while (at(i) == u' ') ++i;
    if (at(i) == u'+' || at(i) == u'-') p.negative = at(i++) == u'-';
    bool any = false;
    for (; digit(at(i)); ++i, any = true) p.digits += char(at(i));
    if (i < t.size() && t[i] == sep) {
        any = true;
        for (++i; digit(at(i)); ++i, ++p.fractionDigits) p.digits += char(at(i));
    }
    if (!any) return std::nullopt;
    if (at(i) == u'E' || at(i) == u'e') {
        ++i;
        bool minus = false;
        if (at(i) == u'+' || at(i) == u'-') minus = at(i++) == u'-';
        // Digits are taken while the exponent read so far is below 500.
        while (digit(at(i)) && p.exponent < 500) p.exponent = p.exponent * 10 + (at(i++) - u'0');
        if (minus) p.exponent = -p.exponent;
    }
    while (at(i) == u' ') ++i;
    if (i != t.size()) return std::nullopt;
    return p;
}

// The value the rules give the parsed text; nothing when the digits' integer or the scaled
// value lies beyond the extended range.
std::optional<extended> ruleValue(const Parsed& p)
{
    extended integer = 0;
    for (char c : p.digits) {
        integer = integer * 10 + (c - '0');
        if (std::isinf(integer)) return std::nullopt;
    }
    if (integer == 0) return p.negative ? -0.0L : 0.0L;
    char exact[8000];  // the integer's digits (below 1.2e4932, so 4933 at most) and the exponent
    std::snprintf(exact, sizeof exact, "%.0Lfe%ld", integer, p.exponent - p.fractionDigits);
    const extended scaled = std::strtold(exact, nullptr);
    if (std::isinf(scaled)) return std::nullopt;
    return p.negative ? -scaled : scaled;
}

bool sameExtended(extended a, extended b)
{
    return std::memcmp(&a, &b, 10) == 0 || (a == 0 && b == 0 && std::signbit(a) == std::signbit(b));
}

// The general format with 15 significant digits, from the exact 18-digit decimal.
std::u16string generalFormat(extended x, char16_t sep)
{
    const extended m = std::fabs(x);
    if (!(m >= LDBL_MIN)) return u"0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", m);  // d.ddddddddddddddddde±x, exactly rounded
    std::string d18 = std::string(1, buf[0]) + std::string(buf + 2, 17);
    int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
    std::string d15 = d18.substr(0, 15);
    if (d18[15] >= '5') {
        int k = 14;
        while (k >= 0 && d15[k] == '9') d15[k--] = '0';
        if (k >= 0) {
            ++d15[k];
        } else {
            d15 = "1" + d15.substr(0, 14);
            ++exp10;
        }
    }
    while (d15.size() > 1 && d15.back() == '0') d15.pop_back();
    const int E = exp10 + 1;  // 0.d1…dn · 10^E
    std::u16string out = x < 0 ? u"-" : u"";
    const std::u16string digits(d15.begin(), d15.end());
    const int n = int(digits.size());
    if (E >= -3 && E <= 15) {
        if (E <= 0) {
            out += u'0';
            out += sep;
            out += std::u16string(std::size_t(-E), u'0') + digits;
        } else if (n <= E) {
            out += digits + std::u16string(std::size_t(E - n), u'0');
        } else {
            out += digits.substr(0, std::size_t(E));
            out += sep;
            out += digits.substr(std::size_t(E));
        }
    } else {
        out += digits[0];
        if (n > 1) {
            out += sep;
            out += digits.substr(1);
        }
        const std::string e = std::to_string(E - 1);
        out += u'E';
        out += std::u16string(e.begin(), e.end());
    }
    return out;
}

// Finite values in a valid encoding: the explicit leading bit is set exactly when the exponent
// is not zero (the x87 unit treats the other encodings as invalid operands).
bool validExtended(const std::uint8_t* bytes)
{
    const unsigned exponent = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    const bool leadingBit = bytes[7] & 0x80;
    return exponent != 0x7FFF && leadingBit == (exponent != 0);
}

void checkFormat(extended x, const calc::TFormatSettings& settings)
{
    const std::u16string text = calc::FloatToStr(x, settings);
    if (text != generalFormat(x, settings.DecimalSeparator))
        fail("FloatToStr differs from the general format", text);
    extended back = 0;
    if (!calc::tryStrToFloat(text, settings, back)) fail("FloatToStr wrote a text StrToFloat rejects", text);
    const extended m = std::fabs(x);
    // Far down in the range the reading divides into subnormals and loses digits.
    if (m >= 1e-4900L && std::fabs(back - x) > m * 5.1e-15L)
        fail("FloatToStr text reads back too far off", text);
}

void checkText(const std::u16string& text, const calc::TFormatSettings& settings)
{
    extended got = 0;
    const bool accepted = calc::tryStrToFloat(text, settings, got);
    const std::optional<Parsed> parsed = parse(text, settings.DecimalSeparator);
    if (!parsed) {
        if (accepted) fail("StrToFloat accepts a text outside the grammar", text);
        return;
    }
    const std::optional<extended> want = ruleValue(*parsed);
    if (accepted != want.has_value())
        fail(accepted ? "StrToFloat accepts a value beyond the range" : "StrToFloat rejects a number", text);
    if (!accepted) {
        try {
            (void)calc::readQuantity(text, settings);
            fail("readQuantity takes a text that is not a number", text);
        } catch (const calc::EConvertError&) {
        }
        return;
    }
    if (!sameExtended(got, *want)) fail("StrToFloat is not the rules' value", text);

    // readQuantity: the extended value stored into a double.
    const double stored = static_cast<double>(got);
    try {
        const double q = text.empty() ? 0.0 : calc::readQuantity(text, settings);
        if (std::isinf(stored)) fail("readQuantity stores a value beyond the double range", text);
        if (std::memcmp(&q, &stored, sizeof q) != 0)
            fail("readQuantity is not the value stored as a double", text);
    } catch (const calc::EOverflow&) {
        if (!std::isinf(stored)) fail("readQuantity overflows inside the double range", text);
    }
    checkFormat(got, settings);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calc::setFloatingPointEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    calc::TFormatSettings settings;
    settings.DecimalSeparator = data[0] == ',' ? u',' : u'.';
    std::u16string text;
    for (std::size_t i = 1; i < size; ++i)
        text += data[i] < 0x80
            ? char16_t(data[i])
            : kOddCharacters[(data[i] - 0x80) % (sizeof kOddCharacters / sizeof *kOddCharacters)];
    checkText(text, settings);
    if (size >= 10 && validExtended(data)) {
        extended x = 0;
        std::memcpy(&x, data, 10);
        checkFormat(x, settings);
    }
    return 0;
}
