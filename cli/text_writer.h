#pragma once
// The text writer: a record is a list of lines, each a label and, where it has one, a text after
// a blank; a line feed ends each.
//   {{"v [m/s] =", "1,27"}, {"(partial)", {}}}  ->  "v [m/s] = 1,27\n(partial)\n"

#include <string>
#include <vector>

namespace cli {

struct TextLine {
    std::string label;
    std::string text;  // empty: the label alone
};
using TextRecord = std::vector<TextLine>;

void appendText(std::string& out, const TextRecord& record);

}  // namespace cli
