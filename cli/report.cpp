/*
 * Turns one calculation's Outcome into the records that the text, csv and json writers take, and
 * into each format's whole output. Each record walks kResultTable in its order and reads the
 * written texts through Outcome::text. The regime is added only for a calculation that ended
 * without error and wrote something. An error that comes after some written field marks the output
 * as partial.
 */
#include "cli/report.h"

#include "calc/utf.h"
#include "design/regime.h"

namespace cli {

using calc::kResultTable;
using calc::ResultField;

std::optional<std::string> regimeText(const Outcome& outcome)
{
    // A failed or empty calculation has no regime, so csv leaves the cell empty and json writes
    // null.
    if (outcome.error || !outcome.anyWritten()) return std::nullopt;
    return calc::toUtf8(design::regimeName(design::regimeOf(outcome.state.SI_Re)));
}

TextRecord textRecord(const Outcome& outcome)
{
    TextRecord record;
    for (const calc::ResultInfo& info : kResultTable) {
        const std::optional<std::string>& text = outcome.text(info.field);
        // The unit belongs to the flow rate's line.
        if (!text || info.field == ResultField::Label10) continue;
        TextLine line{std::string(info.caption), *text};
        // The unit's text joins the flow rate's line after a blank, giving "Q  = 7,25 l/s". Where
        // no unit was written, the line stays as the field wrote it.
        if (info.field == ResultField::LabeledEdit10 && outcome.text(ResultField::Label10))
            line.text += " " + *outcome.text(ResultField::Label10);
        record.push_back(std::move(line));
    }
    if (outcome.error && outcome.anyWritten()) record.push_back({"(partial)", {}});
    return record;
}

CsvRecord resultColumns(const Outcome& outcome)
{
    CsvRecord record;
    // Unlike text and json, csv keeps a column for every table entry, written or not, so every row
    // has the header's columns.
    for (const calc::ResultInfo& info : kResultTable) record.push_back({info.name, outcome.text(info.field)});
    record.push_back({"regime", regimeText(outcome)});
    return record;
}

CsvField errorColumn(const Outcome& outcome)
{
    return {"error", outcome.error};
}

void addJsonOutcome(JsonRecord& record, const Outcome& outcome, bool lines)
{
    JsonRecord results;
    results.lines = lines;
    for (const calc::ResultInfo& info : kResultTable) {
        const std::optional<std::string>& text = outcome.text(info.field);
        if (!text) continue;
        JsonRecord result;
        result.add("text", JsonValue::string(*text));
        // Only entries with a stored quantity carry a value and a unit; an entry without one, such
        // as the unit field, gets its text alone.
        if (info.value) {
            result.add("value", jsonNumber(outcome.state.*info.value));
            result.add("unit", JsonValue::string(std::string(info.unit)));
        }
        results.add(std::string(info.name), JsonValue::object(std::move(result)));
    }
    record.add("results", JsonValue::object(std::move(results)));
    const std::optional<std::string> regime = regimeText(outcome);
    record.add("regime", regime ? JsonValue::string(*regime) : JsonValue::null());
    record.add("error", outcome.error ? JsonValue::string(*outcome.error) : JsonValue::null());
    // The text "true" or "false" goes in unquoted, so the member reads as a JSON boolean, as in
    // "partial": false.
    record.add("partial", JsonValue::number(outcome.error && outcome.anyWritten() ? "true" : "false"));
}

std::string textReport(const Outcome& outcome)
{
    std::string out;
    appendText(out, textRecord(outcome));
    return out;
}

std::string csvReport(const Outcome& outcome, char delimiter)
{
    CsvRecord record = resultColumns(outcome);
    record.push_back(errorColumn(outcome));
    std::string out;
    appendCsvHeader(out, record, delimiter);
    appendCsvRow(out, record, delimiter);
    return out;
}

std::string jsonReport(const Case& input, const Outcome& outcome)
{
    JsonRecord record;
    record.lines = true;
    // Any profile other than 1 is named compact, and any mode other than 1 is named slope.
    record.add("profile", JsonValue::string(input.profile == 1 ? "circular" : "compact"));
    record.add("mode", JsonValue::string(input.mode == 1 ? "flow" : "slope"));
    addJsonOutcome(record, outcome, true);
    std::string out;
    appendJson(out, record);
    out += '\n';
    return out;
}

}  // namespace cli
