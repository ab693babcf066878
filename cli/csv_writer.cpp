#include "cli/csv_writer.h"

#include "cli/table_text.h"

namespace cli {

void appendCsvHeader(std::string& out, const CsvRecord& record, char delimiter)
{
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i) out += delimiter;
        if (record[i].givenName)
            appendField(out, record[i].name, delimiter);
        else
            out += record[i].name;
    }
    out += '\n';
}

void appendCsvRow(std::string& out, const CsvRecord& record, char delimiter)
{
    CsvRowWriter row(out, delimiter);
    for (const CsvField& f : record) row.field(f.text);
    row.end();
}

void CsvRowWriter::field(std::string_view text)
{
    if (!first_) out_ += delimiter_;
    first_ = false;
    appendField(out_, text, delimiter_);
}

void CsvRowWriter::field(const std::optional<std::string>& text)
{
    if (text) {
        field(*text);
    } else {
        if (!first_) out_ += delimiter_;
        first_ = false;
    }
}

}  // namespace cli
