/*
 * Runs one calculation and writes its report in the requested format, then tells the outcome on
 * the error stream: warnings about the regime and units when it succeeded, else the error message
 * after the option the user wrote for the failing field. Returns 0 on success and 1 on failure.
 */
#include "cli/calculate_command.h"

#include "calc/utf.h"
#include "cli/report.h"
#include "design/regime.h"

namespace cli {

int runCalculate(const Case& input, const CalculateOptions& o, Output& out, std::FILE* err)
{
    const Outcome outcome = calculate(input, o.viscosity, o.settings);
    switch (o.format) {
    case Format::json: out.write(jsonReport(input, outcome)); break;
    case Format::csv:
    case Format::tsv: out.write(csvReport(outcome, o.format == Format::tsv ? '\t' : o.delimiter)); break;
    case Format::text:
    case Format::jsonl: {
        TextRecord record = textRecord(outcome);
        if (const std::optional<std::string> regime = regimeText(outcome))
            record.push_back({"regime:", *regime});
        std::string text;
        appendText(text, record);
        out.write(text);
        break;
    }
    }
    // The report is flushed before anything goes to err, so the whole report is out before any
    // warning or error line follows it.
    out.flush();
    if (!outcome.error) {
        for (const std::u16string& warning : design::resultWarnings(outcome.state, o.settings))
            std::fprintf(err, "velarix-cli: warning: %s\n", calc::toUtf8(warning).c_str());
        return 0;
    }
    std::string message = "velarix-cli: ";
    // badInput indexes the eight fields in reading order, so badInput 2 puts the user's spelling
    // of the D option, such as "-D: ", before the message.
    if (outcome.badInput) message += o.fieldSpelling[*outcome.badInput] + ": ";
    message += outcome.shownError;
    std::fprintf(err, "%s\n", message.c_str());
    return 1;
}

}  // namespace cli
