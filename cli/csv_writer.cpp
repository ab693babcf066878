/*
 * Writes one record as a CSV or TSV header line or row, with appendField doing the quoting.
 * Program column names go out unquoted.
 */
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
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i) out += delimiter;
        // A field without a text writes nothing, so two delimiters stand next to each other.
        if (record[i].text) appendField(out, *record[i].text, delimiter);
    }
    out += '\n';
}

}  // namespace cli
