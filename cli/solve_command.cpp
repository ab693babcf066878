/*
 * Asks answerQuestion for the answer and prints it. If there is no answer, the reason goes to the
 * error stream and the status is 1. Otherwise the answer's warnings go to the error stream, and
 * one report is built in JSON, CSV/TSV or text and written to the output in a single write. Every
 * layout holds the search, the answer, its neighbour when there is one, and the number of
 * calculations.
 */
#include "cli/solve_command.h"

#include "calc/number_text.h"
#include "calc/utf.h"
#include "cli/message_text.h"
#include "cli/report.h"
#include "cli/table_text.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/text_writer.h"
#include "design/regime.h"

namespace cli {

namespace {

std::string u8(std::u16string_view s)
{
    return calc::toUtf8(s);
}

// Prints each warning design::resultWarnings finds in the state on its own line, with the
// program's prefix. `where` comes before the warning text and is empty for a solve.
void warn(std::FILE* err, const std::string& where, const calc::CalculationState& state,
          const calc::TFormatSettings& settings)
{
    for (const std::u16string& w : design::resultWarnings(state, settings))
        std::fprintf(err, "velarix-cli: warning: %s%s\n", where.c_str(), u8(w).c_str());
}

}  // namespace

int runSolve(Unknown unknown, const DesignOptions& o, Output& out, std::FILE* err)
{
    const Answered answered = answerQuestion(unknown, o);
    const char* letter = answered.letter;
    const design::Solution& solution = answered.solution;
    // The answer is dereferenced only after this check, so a question without an answer never
    // reaches the report code.
    if (answered.failure) {
        std::fprintf(err, "velarix-cli: --solve %s: %s\n", letter, answered.failure->c_str());
        return 1;
    }
    using design::Evaluation;
    const Evaluation& answer = *solution.answer;
    const Outcome& outcome = answered.outcome;
    const calc::CalculationState& state = answered.state;
    warn(err, "", state, o.settings);
    const std::string quantity(design::limitInfo(answered.limit).name);
    // The neighbour fails the limit, so it is shown with the opposite relation. With hv,ges ≤ 5
    // the neighbour's line reads "12,0485… > 5"; an at-least limit such as a target flow shows " <
    // ".
    const std::string failed =
        design::limitInfo(answered.limit).relation == design::Relation::atLeast ? " < " : " > ";
    const std::string& limitUnits = answered.limitUnit;
    const std::string& windowLimit = answered.windowLimit;
    const std::string& search = answered.search;
    const std::string regime = u8(design::regimeName(design::regimeOf(state.SI_Re)));
    // The neighbour's limited quantity, formatted with the user's settings. It is the stored
    // unrounded value, not a result text.
    auto valueText = [&](const Evaluation& e) { return u8(calc::FloatToStr(e.quantity, o.settings)); };
    // A name or text from a diameter table is shown with its control bytes escaped.
    auto pointText = [&](const Evaluation& e) {
        const std::string name = answered.candidates->name(e.point), text = u8(e.point.text);
        std::string s = name == text ? "" : shown(name) + ", ";
        s += answered.unknownName + " = " + shown(text);
        if (e.point.windowText != e.point.text)
            s += " (" + u8(e.point.windowText) + (unknown == Unknown::slope ? " %" : " m³/s") + ")";
        return s;
    };
    const std::string answerName = answered.candidates->name(answer.point),
                      answerText = u8(answer.point.text), answerWindowText = u8(answer.point.windowText);

    std::string report;
    switch (o.format) {
    // JSON is one record. "neighbour" is null when the search found none.
    case Format::json: {
        JsonRecord limit;
        limit.add("quantity", JsonValue::string(std::string(design::limitInfo(answered.limit).symbol)))
            .add("text", JsonValue::string(answered.limitText))
            .add("unit", JsonValue::string(limitUnits))
            .add("window_text", JsonValue::string(windowLimit));
        JsonRecord answerRecord;
        answerRecord.add("name", JsonValue::string(answerName))
            .add("text", JsonValue::string(answerText))
            .add("window_text", JsonValue::string(answerWindowText));
        addJsonOutcome(answerRecord, outcome);
        JsonValue neighbour = JsonValue::null();
        if (const std::optional<Evaluation>& n = solution.neighbour) {
            JsonRecord r;
            r.add("name", JsonValue::string(answered.candidates->name(n->point)))
                .add("text", JsonValue::string(u8(n->point.text)))
                .add("window_text", JsonValue::string(u8(n->point.windowText)))
                .add("quantity", JsonValue::string(valueText(*n)));
            neighbour = JsonValue::object(std::move(r));
        }
        JsonRecord record;
        record.lines = true;
        record.add("solve", JsonValue::string(letter))
            .add("search", JsonValue::string(search))
            .add("limit", JsonValue::object(std::move(limit)))
            .add("answer", JsonValue::object(std::move(answerRecord)))
            .add("neighbour", std::move(neighbour))
            .add("calculations", JsonValue::number(std::to_string(solution.calculations)));
        appendJson(report, record);
        report += '\n';
        break;
    }
    // CSV and TSV write one header and one data row. The neighbour's columns stay present but
    // empty when there is none, so the header has the same columns for every answer. Names pass
    // through formulaGuarded.
    case Format::csv:
    case Format::tsv: {
        const std::optional<Evaluation>& n = solution.neighbour;
        CsvRecord record{{"solve", letter},
                         {"name", formulaGuarded(answerName)},
                         {"text", answerText},
                         {"window_text", answerWindowText}};
        for (CsvField& f : resultColumns(outcome)) record.push_back(std::move(f));
        record.push_back(errorColumn(outcome));
        record.push_back(
            {"neighbour_name",
             n ? std::optional(formulaGuarded(answered.candidates->name(n->point))) : std::nullopt});
        record.push_back({"neighbour_text", n ? std::optional(u8(n->point.text)) : std::nullopt});
        record.push_back({"neighbour_quantity", n ? std::optional(valueText(*n)) : std::nullopt});
        record.push_back({"calculations", std::to_string(solution.calculations)});
        appendCsvHeader(report, record, o.delimiter);
        appendCsvRow(report, record, o.delimiter);
        break;
    }
    // jsonl shares the text layout here.
    case Format::text:
    case Format::jsonl: {
        TextRecord record{{"solve " + std::string(letter) + ":", search}, {"answer:", pointText(answer)}};
        for (TextLine& line : textRecord(outcome)) record.push_back(std::move(line));
        record.push_back({"regime:", regime});
        if (solution.neighbour)
            record.push_back({"neighbour:",
                              pointText(*solution.neighbour) + ": " + quantity + " = " +
                                  valueText(*solution.neighbour) + failed + windowLimit});
        else
            record.push_back({"neighbour:", "none, the answer is the first value of the search range"});
        record.push_back({"calculations:", std::to_string(solution.calculations)});
        appendText(report, record);
        break;
    }
    }
    // The report is built completely before this write, so a thrown error leaves no partial
    // output.
    out.write(report);
    return 0;
}

}  // namespace cli
