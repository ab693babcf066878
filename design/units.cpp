/*
 * Rewrites a number's text with its decimal separator moved, working on the digit characters
 * without converting to a floating value, and names the flow and slope units.
 */
#include "design/units.h"

#include "calc/format_settings.h"
#include "calc/number_text.h"

namespace design {

std::optional<std::u16string> shiftSeparator(std::u16string_view text, int places, char16_t separator)
{
    calc::TFormatSettings settings;
    settings.DecimalSeparator = separator;
    calc::extended ignored = 0;
    // The scan below relies on text the parser has accepted; the parsed value itself is not used.
    if (text.empty() || !calc::tryStrToFloat(text, settings, ignored)) return std::nullopt;

    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    std::u16string out(text.substr(0, i));
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) out += text[i++];

    std::u16string digits;
    while (i < text.size() && isDigit(text[i])) digits += text[i++];
    // point counts the digits before the separator, while digits holds the integer and fraction
    // digits run together.
    std::ptrdiff_t point = static_cast<std::ptrdiff_t>(digits.size());
    if (i < text.size() && text[i] == separator) {
        ++i;
        while (i < text.size() && isDigit(text[i])) digits += text[i++];
    }
    // The exponent and the trailing blanks, as typed.
    const std::u16string_view rest = text.substr(i);

    // For ("25", 3) point goes from 2 to -1, so one zero is put in front, giving "025" with point
    // 0 and then "0,025".
    point -= places;
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), u'0');
        point = 0;
    }
    // For (",5", -3) point becomes 3 with one digit, so two zeros are appended, giving "500".
    if (static_cast<std::size_t>(point) > digits.size())
        digits.append(static_cast<std::size_t>(point) - digits.size(), u'0');

    std::u16string_view whole(digits.data(), static_cast<std::size_t>(point));
    while (whole.size() > 1 && whole.front() == u'0') whole.remove_prefix(1);
    const std::u16string_view fraction = std::u16string_view(digits).substr(static_cast<std::size_t>(point));
    out += whole.empty() ? std::u16string_view(u"0") : whole;
    if (!fraction.empty()) {
        out += separator;
        out += fraction;
    }
    out += rest;
    return out;
}

std::u16string_view unitName(FlowUnit unit)
{
    // Any other value names m³/s.
    return unit == FlowUnit::litresPerSecond ? u"l/s" : u"m³/s";
}

std::u16string_view unitName(SlopeUnit unit)
{
    return unit == SlopeUnit::permille ? u"‰" : u"%";
}

}  // namespace design
