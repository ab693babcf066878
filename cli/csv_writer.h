#pragma once
// The CSV and TSV writer: a record is a row of named fields, written as a header of the names and
// a row of the texts, each text quoted as table_text.h says, the delimiter between them and a
// line feed at the end. A field without a text is empty. The program's own column names are
// written as they are; a name the input gave (a batch's header) is quoted as a text. The writer
// changes no text: a text that must not start a spreadsheet formula is guarded (formulaGuarded)
// by whoever makes it.
//   {{"v", "1,27"}, {"Q_unit", nullopt}, {"error", "a; b"}}, ';'  ->  "v;Q_unit;error\n"
//                                                                     "1,27;;\"a; b\"\n"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct CsvField {
    std::string_view name;
    std::optional<std::string> text;
    bool givenName = false;  // the name comes from the input
};
using CsvRecord = std::vector<CsvField>;

void appendCsvHeader(std::string& out, const CsvRecord& record, char delimiter);
void appendCsvRow(std::string& out, const CsvRecord& record, char delimiter);

}  // namespace cli
