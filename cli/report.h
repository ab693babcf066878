// The output of one calculation on the command line, in four formats. Every format shows the
// texts of the fields the calculation wrote, as the window's fields would show them; when the
// calculation stopped at an error, what was written before it is still shown and marked as
// partial (the message itself goes to standard error, see main.cpp).
//
//   text  one line per written field, the window's caption, a blank and the text; the flow
//         rate of the slope mode with its unit; then "(partial)" if an error cut the list short:
//           v [m/s] = 0,924
//           Q  = 7,25 l/s
//   csv   a header row v,Q,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,error and one row; fields the
//   tsv   mode does not write are empty, error holds the error box's message (fields quoted as
//         in table_text.h; csv uses the given delimiter, tsv a tab)
//   json  {"profile":"circular","mode":"flow","results":{"v":"1,27",…},"error":null,"partial":false}
//         "results" holds the written fields only; "partial" is true when an error stopped
//         the calculation.
#pragma once

#include <string>

#include "cli/calculation.h"

namespace cli {

enum class Format { text, csv, tsv, json };

std::string textReport(const Outcome& outcome);
std::string tableHeader(char delimiter);  // the appended columns, with the line end
void appendTableRow(std::string& out, const Outcome& outcome, char delimiter);  // with the line end
std::string jsonReport(const Case& input, const Outcome& outcome);

}  // namespace cli
