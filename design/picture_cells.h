#pragma once
// The cells of the pictures' tables as numbers (inside design/, for fittings and roughness
// presets): a cell without its footnote marks, a decimal number read exactly, and which columns
// of a table hold numbers.
//   withoutMarks(u"0,35 1)") -> {"0,35", true}    withoutMarks(u"ζ Rennels ¹)") -> {"ζ Rennels", true}
//   withoutMarks(u"1,2 *") -> {"1,2", true}       withoutMarks(u"Rohr (mittel)") -> {"Rohr (mittel)", false}
//   parseDecimal(u"−0,08") -> {negative, "008", scale 2}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/fittings.h"

namespace design {

std::u16string_view trimmed(std::u16string_view text);

struct Marked {
    std::u16string text;
    bool marked = false;
};
// Drops trailing footnote marks: "*", and a blank followed by digits (or superscript digits)
// and ")".
Marked withoutMarks(std::u16string_view cell);

// value = digits · 10^−scale; digits without a separator, at least one.
struct Decimal {
    bool negative = false;
    std::u16string digits;
    int scale = 0;
};
// Blanks around are dropped; a minus sign "-" or "−"; "," or "." as the separator, at most one,
// with a digit before or after it; at most 30 digits. Anything else gives nothing.
std::optional<Decimal> parseDecimal(std::u16string_view text);

// For each column: whether some row has a number there (its cells without marks).
std::vector<bool> valueColumns(const PictureTableText& table);

}  // namespace design
