/*
 * Writes JsonRecords as JSON text. appendJson recurses into nested records, with each record's own
 * lines flag choosing one line or one member per line, and it passes all string content through
 * appendJsonString. jsonNumber makes number values that appendJson copies as they are.
 */
#include "cli/json_writer.h"

#include <charconv>
#include <cmath>

#include "cli/message_text.h"

namespace cli {

void appendJson(std::string& out, const JsonRecord& record, std::size_t indent)
{
    out += '{';
    // On one line the members follow '{' directly; with lines, each member starts on a new line
    // two blanks deeper.
    const std::string inner = record.lines ? "\n" + std::string(indent + 2, ' ') : std::string();
    for (std::size_t i = 0; i < record.members.size(); ++i) {
        out += i ? (record.lines ? "," + inner : std::string(", ")) : inner;
        const auto& [name, value] = record.members[i];
        appendJsonString(out, name);
        out += ": ";
        switch (value.kind) {
        case JsonValue::Kind::null: out += "null"; break;
        case JsonValue::Kind::text: appendJsonString(out, value.text); break;
        case JsonValue::Kind::number: out += value.text; break;
        // A nested record opens at the current depth, and its own lines flag decides its layout.
        case JsonValue::Kind::record: appendJson(out, *value.record, indent + 2); break;
        }
    }
    // An empty record gets no line break, so it is written as {} either way.
    if (record.lines && !record.members.empty()) out += "\n" + std::string(indent, ' ');
    out += '}';
}

JsonValue jsonNumber(double value)
{
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return JsonValue::null();
    char buffer[32];
    // Without a format argument, to_chars gives the shortest text that round-trips, such as "0.1"
    // or "1e+100", which fits well within 32 bytes.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return JsonValue::number(std::string(buffer, end));
}

void appendJsonString(std::string& out, std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = utf8SequenceLength(utf8, i);
        // Each ill-formed byte becomes one U+FFFD, and scanning resumes at the next byte.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out.append(utf8.substr(i, n));
        }
        i += n;
    }
    out += '"';
}

}  // namespace cli
