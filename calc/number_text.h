#pragma once
// Numbers as text: how a field's text becomes a number and a number becomes result text.
//
// StrToFloat(text, settings) accepts, reading left to right (S = settings.DecimalSeparator):
//   spaces (U+0020 only) · optional "+" or "-" · digits "0"–"9" · optionally S and more digits ·
//   optionally "E"/"e", an optional sign and exponent digits · spaces · end of text.
//   At least one digit or S must stand before the exponent. Exponent digits are taken while the
//   exponent read so far is below 500 (so 1E4999 is read whole, the last 0 of 1E5000 is left
//   over). "E" without digits is the exponent 0. Anything left over makes the text not a number.
//   With S = ',':  "12,5" -> 12.5   ",5" -> 0.5   "5," -> 5   " -3 " -> -3   "1E3" -> 1000
//                  "," -> 0   "-," -> -0   "1E" -> 1   "007" -> 7
//   not numbers:   ""  "   "  "1.5"  "1,2,3"  "1 000"  "- 5"  "E5"  "1E 5"  "0x10"
// Value: all digits before and after S form one integer, built digit by digit as value·10+digit
// in extended precision, then scaled by ten to (exponent − number of fraction digits) exactly and
// rounded once to the 64-bit significand, ties to even (below 2^-16382 to a subnormal, below half
// the smallest subnormal to zero); the sign is applied last. An integer or rounded value beyond the
// extended range (about 1.19e4932) makes the text not a number. Failure: EConvertError
// "'<text>' is not a valid floating point value", with the text unchanged.
//
// FloatToStr(value, settings): the general format with 15 significant digits.
//   Zero and extended subnormals -> "0" (never "-0"). Otherwise the magnitude is scaled to an
//   18-digit integer (nearest, ties to even), cut to 15 digits (half-up on the 16th), trailing
//   zeros dropped: 0.d1…dn · 10^E. Fixed notation for -3 <= E <= 15, else scientific:
//     0.05 -> "0,05"   12.5 -> "12,5"   1200 -> "1200"   2 -> "2"   0.0001 -> "0,0001"
//     1e15 -> "1E15"   1.5e16 -> "1,5E16"   0.000012 -> "1,2E-5"
//     1234567890123456 -> "1,23456789012346E15"   999999999999999 -> "999999999999999"
//   No thousands separators are written.
//
// readQuantity(text): an empty text is 0 without conversion; otherwise StrToFloat stored into a
// double, rounded once more to nearest with ties to even (EOverflow beyond the double range,
// silent underflow into the subnormals or zero).
// resultText(x, m, d): FloatToStr(Round(x · m) / d), the product and quotient in extended
// precision: with m = d = 100, 0.125 -> "0,12", 0.375 -> "0,38", 2.0 -> "2", -0.004 -> "0".
// resultRound(x, m) is its first step alone, Round(x · m) with the same errors (EInvalidOp
// beyond the signed 64-bit range), for a caller that needs to know that the text can be formed
// but not the text.

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/checked_math.h"
#include "calc/format_settings.h"

namespace calc {

// False when the text is not a number; value is then left unchanged.
bool tryStrToFloat(std::u16string_view text, const TFormatSettings& settings, extended& value) noexcept;
extended StrToFloat(std::u16string_view text, const TFormatSettings& settings);
inline extended StrToFloat(std::u16string_view text)
{
    return StrToFloat(text, FormatSettings);
}

std::u16string FloatToStr(extended value, const TFormatSettings& settings);
inline std::u16string FloatToStr(extended value)
{
    return FloatToStr(value, FormatSettings);
}

double readQuantity(std::u16string_view text, const TFormatSettings& settings = FormatSettings);
std::u16string resultText(double x, std::int64_t multiplier, std::int64_t divisor,
                          const TFormatSettings& settings = FormatSettings);
std::int64_t resultRound(double x, std::int64_t multiplier);

}  // namespace calc
