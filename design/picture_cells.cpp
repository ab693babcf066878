/*
 * Reads the cells of the pictures' tables as exact numbers. trimmed drops blanks (space, tab,
 * no-break space) at both ends. withoutMarks peels trailing footnote marks off a cell.
 * parseDecimal reads what remains into a digit string and a scale, with no floating point.
 * valueColumns combines both to find the columns where any row holds a number.
 */
#include "design/picture_cells.h"

namespace design {

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isMarkDigit(char16_t c)
{
    // The superscripts ¹²³ lie in Latin-1 while ⁴ to ⁹ form one contiguous block, hence the
    // separate checks.
    return isDigit(c) || c == u'¹' || c == u'²' || c == u'³' || (c >= u'⁴' && c <= u'⁹');
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0';
}

}  // namespace

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

Marked withoutMarks(std::u16string_view cell)
{
    Marked out;
    std::u16string_view t = trimmed(cell);
    // Marks can stack, so the loop repeats until neither form matches: "0,35 1) *" first loses
    // "*", then " 1)".
    for (;;) {
        if (!t.empty() && t.back() == u'*') {
            t = trimmed(t.substr(0, t.size() - 1));
            out.marked = true;
            continue;
        }
        if (t.size() >= 2 && t.back() == u')') {
            std::size_t i = t.size() - 1;
            while (i > 0 && isMarkDigit(t[i - 1])) --i;
            // At least one mark digit must stand before ")" and a blank before those digits, so
            // "Rohr (mittel)" and "x1)" keep their parentheses.
            if (i < t.size() - 1 && i > 0 && isBlank(t[i - 1])) {
                t = trimmed(t.substr(0, i));
                out.marked = true;
                continue;
            }
        }
        break;
    }
    out.text = std::u16string(t);
    return out;
}

std::optional<Decimal> parseDecimal(std::u16string_view text)
{
    text = trimmed(text);
    Decimal d;
    if (!text.empty() && (text[0] == u'-' || text[0] == u'−')) {
        d.negative = true;
        text.remove_prefix(1);
    }
    bool separator = false;
    for (const char16_t c : text) {
        if (isDigit(c)) {
            d.digits += c;
            // The scale counts only the digits after the separator: "5," gives scale 0, ",5" gives
            // scale 1, and "," alone has no digits and is refused below.
            if (separator) ++d.scale;
        } else if ((c == u',' || c == u'.') && !separator) {
            separator = true;
        } else {
            return std::nullopt;
        }
    }
    if (d.digits.empty() || d.digits.size() > 30) return std::nullopt;
    return d;
}

std::vector<bool> valueColumns(const PictureTableText& table)
{
    // Cells beyond the headings are ignored, and short rows leave their missing columns false.
    std::vector<bool> values(table.columnHeadings.size(), false);
    for (const auto& row : table.rows)
        for (std::size_t c = 0; c < row.size() && c < values.size(); ++c)
            if (parseDecimal(withoutMarks(row[c]).text)) values[c] = true;
    return values;
}

}  // namespace design
