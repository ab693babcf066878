#pragma once
// The output of one calculation on the command line. Every format shows the texts of the fields
// the calculation wrote, as the window's fields would show them; when the calculation stopped at
// an error, what was written before it is still shown and marked as partial (the message itself
// goes to standard error, see main.cpp). Captions, column names and units come from
// calc/result_table.h.
//
//   text  one line per written field, the window's caption, a blank and the text; the flow
//         rate of the slope mode with its unit; then "(partial)" if an error cut the list short:
//           v [m/s] = 0,924
//           Q  = 7,25 l/s
//   csv   a header row v,Q_result,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,regime,error and one row;
//   tsv   fields the mode does not write are empty, error holds the error box's message (fields
//         quoted as in table_text.h; csv uses the given delimiter, tsv a tab)
//   json  {"profile": "circular", "mode": "flow",
//          "results": {"v": {"text": "1,27", "value": 1.2732395447351628, "unit": "m/s"}, …,
//                      "Q_unit": {"text": "l/s"}},
//          "regime": "turbulent", "error": null, "partial": false}
//         "results" holds the written fields only: the window's text, the stored quantity as a
//         JSON number (the shortest text that reads back to the same double) and its SI unit.
//         "partial" is true when an error stopped the calculation after some field was written.
//         Texts that are not UTF-8 have U+FFFD for their bad bytes.
// The regime (design/regime.h) of a calculation that succeeded: "laminar", "transitional" or
// "turbulent"; empty in csv and null in json otherwise.

#include <optional>
#include <string>

#include "cli/calculation.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/text_writer.h"

namespace cli {

std::optional<std::string> regimeText(const Outcome& outcome);

// The records of one calculation, for the writers: the written fields with "(partial)" (text);
// the result columns and regime (csv), then the error column; the results, regime, error and
// partial members (json), the results on lines of their own where `lines`.
TextRecord textRecord(const Outcome& outcome);
CsvRecord resultColumns(const Outcome& outcome);
CsvField errorColumn(const Outcome& outcome);
void addJsonOutcome(JsonRecord& record, const Outcome& outcome, bool lines = false);

// The whole output of one calculation in each format.
std::string textReport(const Outcome& outcome);
std::string csvReport(const Outcome& outcome, char delimiter);
std::string jsonReport(const Case& input, const Outcome& outcome);

}  // namespace cli
