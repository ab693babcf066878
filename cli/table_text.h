#pragma once
// Fields of a delimited table (RFC 4180): a field that holds the delimiter, a quote, a carriage
// return or a line feed, or that begins with a byte-order mark, is written between quotes with
// its quotes doubled; every other field is written as it is.
//   appendField(out, "1,27", ',') -> "\"1,27\""   appendField(out, "1,27", ';') -> "1,27"
//   appendField(out, "say \"hi\"", ',') -> "\"say \"\"hi\"\"\""

#include <string>
#include <string_view>

namespace cli {

void appendField(std::string& out, std::string_view field, char delimiter);

// A text a spreadsheet would take for a formula (= + - @ tab or CR first), and the same text
// guarded with a leading apostrophe so that it stays text: "=1+1" -> "'=1+1".
bool startsFormula(std::string_view text);
std::string formulaGuarded(std::string_view text);

}  // namespace cli
