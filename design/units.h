#pragma once
// The units an engineer types, turned into the window's units by moving the decimal separator in
// the text, so that the window's field text, and with it every result, is exactly what the user
// would have typed there.
//
// shiftSeparator(text, places, S) moves S `places` digits to the left (a negative count: to the
// right) in a text that calc::StrToFloat accepts with S. Blanks, the sign and an exponent part
// are kept as they are; zeros are added where the digits run out; leading zeros before the
// separator are dropped (one "0" stays); the separator is written only where fraction digits
// follow. Any other text (empty included) gives no result.
//   ("25", 3)  -> "0,025"     ("0,5", 1) -> "0,05"     ("-1,5E2", 3) -> "-0,0015E2"
//   ("1000", 3) -> "1,000"    (",5", -3) -> "500"      ("0,025", -3) -> "25"
// The digits form the same integer and the power of ten changes by exactly `places`, so the
// text reads as the value of the original divided by 10^places, rounded once.
//
// Flow in l/s is three places from m³/s, a slope in ‰ one place from %.

#include <optional>
#include <string>
#include <string_view>

namespace design {

std::optional<std::u16string> shiftSeparator(std::u16string_view text, int places, char16_t separator);

enum class FlowUnit { cubicMetresPerSecond, litresPerSecond };
enum class SlopeUnit { percent, permille };

// Places from the user's unit to the window's (m³/s, %).
inline constexpr int placesToWindow(FlowUnit unit)
{
    return unit == FlowUnit::litresPerSecond ? 3 : 0;
}
inline constexpr int placesToWindow(SlopeUnit unit)
{
    return unit == SlopeUnit::permille ? 1 : 0;
}
// u"l/s", u"m³/s", u"‰", u"%".
std::u16string_view unitName(FlowUnit unit);
std::u16string_view unitName(SlopeUnit unit);

}  // namespace design
