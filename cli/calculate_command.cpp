#include "cli/calculate_command.h"

#include "calc/utf.h"
#include "cli/calculation_error.h"
#include "cli/question.h"
#include "cli/report.h"
#include "cli/translation.h"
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
            record.push_back({std::string(tr("regime:")), std::string(tr(*regime))});
        std::string text;
        appendText(text, record);
        out.write(text);
        break;
    }
    }
    out.flush();
    if (!outcome.error) {
        for (const std::u16string& warning : design::resultWarnings(outcome.state, o.settings))
            std::fprintf(err, "velarix-cli: %s\n",
                         format(tr("warning: %s"), {calc::toUtf8(warning)}).c_str());
        return 0;
    }
    // A field left empty is named by its long option.
    std::array<std::string, 8> spelling = DesignOptions{}.spelling;
    for (std::size_t i = 0; i < spelling.size(); ++i)
        if (!o.fieldSpelling[i].empty()) spelling[i] = o.fieldSpelling[i];
    std::fprintf(err, "velarix-cli: %s\n", errorLine(input, outcome, spelling, o.settings).c_str());
    return 1;
}

}  // namespace cli
