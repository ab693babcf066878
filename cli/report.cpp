#include "cli/report.h"

#include <charconv>
#include <cmath>

#include "cli/message_text.h"
#include "calc/utf.h"
#include "design/regime.h"
#include "cli/table_text.h"

namespace cli {

namespace {

using calc::kResultTable;
using calc::ResultField;

void appendNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// The written results as JSON members, separated by between, indented by indent.
void appendResults(std::string& out, const Outcome& outcome, std::string_view open, std::string_view between,
                   std::string_view close)
{
    out += '{';
    bool first = true;
    for (const calc::ResultInfo& info : kResultTable) {
        const std::optional<std::string>& text = outcome.text(info.field);
        if (!text) continue;
        out += first ? open : between;
        first = false;
        appendJsonString(out, info.name);
        out += ": {\"text\": ";
        appendJsonString(out, *text);
        if (info.value) {
            out += ", \"value\": ";
            appendNumber(out, outcome.state.*info.value);
            out += ", \"unit\": ";
            appendJsonString(out, info.unit);
        }
        out += '}';
    }
    if (!first) out += close;
    out += '}';
}

void appendErrorAndPartial(std::string& out, const Outcome& outcome, std::string_view between)
{
    out += between;
    out += "\"regime\": ";
    if (const std::optional<std::string> regime = regimeText(outcome))
        appendJsonString(out, *regime);
    else
        out += "null";
    out += between;
    out += "\"error\": ";
    if (outcome.error)
        appendJsonString(out, *outcome.error);
    else
        out += "null";
    out += between;
    out += "\"partial\": ";
    out += outcome.error && outcome.anyWritten() ? "true" : "false";
}

}  // namespace

std::optional<std::string> regimeText(const Outcome& outcome)
{
    if (outcome.error || !outcome.anyWritten()) return std::nullopt;
    return calc::toUtf8(design::regimeName(design::regimeOf(outcome.state.SI_Re)));
}

std::string textReport(const Outcome& outcome)
{
    std::string out;
    for (const calc::ResultInfo& info : kResultTable) {
        const std::optional<std::string>& text = outcome.text(info.field);
        // The unit belongs to the flow rate's line.
        if (!text || info.field == ResultField::Label10) continue;
        out += info.caption;
        out += ' ';
        out += *text;
        if (info.field == ResultField::LabeledEdit10 && outcome.text(ResultField::Label10)) {
            out += ' ';
            out += *outcome.text(ResultField::Label10);
        }
        out += '\n';
    }
    if (outcome.error && outcome.anyWritten()) out += "(partial)\n";
    return out;
}

void appendTableHeader(std::string& out, char delimiter)
{
    for (const calc::ResultInfo& info : kResultTable) {
        out += info.name;
        out += delimiter;
    }
    out += "regime";
    out += delimiter;
    out += "error\n";
}

void appendTableRow(std::string& out, const Outcome& outcome, char delimiter)
{
    for (const std::optional<std::string>& text : outcome.texts) {
        if (text) appendField(out, *text, delimiter);
        out += delimiter;
    }
    if (const std::optional<std::string> regime = regimeText(outcome)) out += *regime;
    out += delimiter;
    if (outcome.error) appendField(out, *outcome.error, delimiter);
    out += '\n';
}

void appendJsonString(std::string& out, std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = utf8SequenceLength(utf8, i);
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

void appendJsonOutcome(std::string& out, const Outcome& outcome)
{
    out += ", \"results\": ";
    appendResults(out, outcome, "", ", ", "");
    appendErrorAndPartial(out, outcome, ", ");
}

std::string jsonReport(const Case& input, const Outcome& outcome)
{
    std::string out = "{\n  \"profile\": ";
    out += input.profile == 1 ? "\"circular\"" : "\"compact\"";
    out += ",\n  \"mode\": ";
    out += input.mode == 1 ? "\"flow\"" : "\"slope\"";
    out += ",\n  \"results\": ";
    appendResults(out, outcome, "\n    ", ",\n    ", "\n  ");
    appendErrorAndPartial(out, outcome, ",\n  ");
    out += "\n}\n";
    return out;
}

}  // namespace cli
