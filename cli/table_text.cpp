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

}  // namespace cli
