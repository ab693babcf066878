// Fields of a delimited table (RFC 4180): a field that holds the delimiter, a quote, a carriage
// return or a line feed, or that begins with a byte-order mark, is written between quotes with
// its quotes doubled; every other field is written as it is.
//   appendField(out, "1,27", ',') -> "\"1,27\""   appendField(out, "1,27", ';') -> "1,27"
//   appendField(out, "say \"hi\"", ',') -> "\"say \"\"hi\"\"\""
#pragma once

#include <string>
#include <string_view>

namespace cli {

void appendField(std::string& out, std::string_view field, char delimiter);

}  // namespace cli
