/*
 * Writes one field of a delimited table, quoted only where it must be, and guards texts that a
 * spreadsheet would read as formulas.
 */
#include "cli/table_text.h"

namespace cli {

void appendField(std::string& out, std::string_view field, char delimiter)
{
    bool quote = field.starts_with("\xEF\xBB\xBF");
    for (const char c : field)
        if (c == delimiter || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

bool startsFormula(std::string_view text)
{
    // Only the first character counts: "a=1" stays as it is, while "-5" is guarded to "'-5".
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string formulaGuarded(std::string_view text)
{
    return startsFormula(text) ? "'" + std::string(text) : std::string(text);
}

}  // namespace cli
