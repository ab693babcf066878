#include "cli/report.h"

#include <nlohmann/json.hpp>

#include "cli/table_text.h"

namespace cli {

std::string textReport(const Outcome& outcome)
{
    std::string out;
    for (std::size_t i = 0; i < outcome.written; ++i) {
        const Result r = outcome.order[i];
        // The unit belongs to the flow rate's line, which the solver writes right after it.
        if (r == Result::Q_unit) continue;
        const ResultInfo& info = kResults[static_cast<std::size_t>(r)];
        out += info.caption;
        out += ' ';
        out += *outcome.text(r);
        if (r == Result::Q && outcome.text(Result::Q_unit)) {
            out += ' ';
            out += *outcome.text(Result::Q_unit);
        }
        out += '\n';
    }
    if (outcome.error && outcome.written > 0) out += "(partial)\n";
    return out;
}

std::string tableHeader(char delimiter)
{
    std::string out;
    for (const ResultInfo& info : kResults) {
        out += info.name;
        out += delimiter;
    }
    out += "error\n";
    return out;
}

void appendTableRow(std::string& out, const Outcome& outcome, char delimiter)
{
    for (const std::optional<std::string>& text : outcome.texts) {
        if (text) appendField(out, *text, delimiter);
        out += delimiter;
    }
    if (outcome.error) appendField(out, *outcome.error, delimiter);
    out += '\n';
}

std::string jsonReport(const Case& input, const Outcome& outcome)
{
    nlohmann::ordered_json json;
    json["profile"] = input.profile == 1 ? "circular" : "compact";
    json["mode"] = input.mode == 1 ? "flow" : "slope";
    nlohmann::ordered_json results = nlohmann::ordered_json::object();
    for (const ResultInfo& info : kResults)
        if (const std::optional<std::string>& text = outcome.text(info.result))
            results[std::string(info.name)] = *text;
    json["results"] = std::move(results);
    json["error"] = outcome.error ? nlohmann::ordered_json(*outcome.error) : nlohmann::ordered_json();
    json["partial"] = outcome.error.has_value();
    // Texts from the command line may hold bytes that are not UTF-8; they are replaced, not fatal.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

}  // namespace cli
