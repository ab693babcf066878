// Fuzz target: the table reader of velarix-cli --batch over any bytes.
//
// Input: one byte for the delimiter ("," ";" or a tab), one for the size of each read (1 to 16
// bytes, so every boundary falls everywhere), one choosing small limits (a field of 40 bytes, a
// record of 120, 6 fields) or the program's own; then the table.
//
// Checked, on the bytes as they are (TableEncoding::utf8): reading through a stream in small reads
// gives exactly what reading the text whole gives, records and error alike; no field or record
// passes the limits; an error's line is within the input's lines; and the records, written again
// as table_text.h writes fields, read back to the same records. Read with the encoding found
// (TableEncoding::automatic), the same records come out on the same lines, every field UTF-8.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/message_text.h"
#include "cli/table_reader.h"
#include "cli/table_text.h"

namespace {

struct Result {
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> lines;
    bool failed = false;
    std::size_t errorLine = 0;
    std::string error;

    bool operator==(const Result&) const = default;
};

Result readAll(cli::TableReader& reader, char delimiter,
               cli::TableEncoding encoding = cli::TableEncoding::utf8)
{
    Result r;
    reader.setDelimiter(delimiter);
    reader.setEncoding(encoding);
    std::vector<std::string> fields;
    std::size_t count = 0;
    try {
        while (reader.next(fields, count)) {
            r.records.emplace_back(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(count));
            r.lines.push_back(reader.recordLine());
        }
    } catch (const cli::TableError& e) {
        r.failed = true;
        r.errorLine = e.line();
        r.error = e.what();
    }
    return r;
}

bool isUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = cli::utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return 0;
    const char delimiter = data[0] % 3 == 0 ? ',' : data[0] % 3 == 1 ? ';' : '\t';
    const std::size_t readSize = data[1] % 16 + 1;
    cli::TableLimits limits;
    if (data[2] % 2) limits = {40, 120, 6};
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

    cli::TableReader whole(text, limits);
    const Result expected = readAll(whole, delimiter);

    std::FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    if (text.empty()) stream = std::fopen("/dev/null", "rb");
    cli::TableReader piecewise(stream, limits, readSize);
    piecewise.startOfInput();
    const Result got = readAll(piecewise, delimiter);
    std::fclose(stream);
    if (!(got == expected)) fail("reading in pieces differs from reading whole");

    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        lineEnds += text[i] == '\n' ? (i == 0 || text[i - 1] != '\r') : text[i] == '\r';
    if (expected.failed && (expected.errorLine < 1 || expected.errorLine > lineEnds + 1)) fail("error line");

    std::string again;
    for (const auto& record : expected.records) {
        std::size_t bytes = 0;
        if (record.size() > limits.fields) fail("too many fields");
        for (const std::string& field : record) {
            if (field.size() > limits.fieldBytes) fail("field too long");
            bytes += field.size();
        }
        if (bytes > limits.recordBytes) fail("record too long");
        // A record of one empty field needs its quotes, or it would be an empty line.
        if (record.size() == 1 && record[0].empty()) again += "\"\"";
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i > 0) again += delimiter;
            cli::appendField(again, record[i], delimiter);
        }
        again += '\n';
    }
    // Quotes and delimiters take room of their own, so the limits are not the point here.
    cli::TableReader reread(again,
                            cli::TableLimits{std::size_t(-1) / 4, std::size_t(-1) / 4, std::size_t(-1) / 4});
    const Result back = readAll(reread, delimiter);
    if (back.failed || back.records != expected.records) fail("records do not read back");

    cli::TableReader found(text, limits);
    const Result decoded = readAll(found, delimiter, cli::TableEncoding::automatic);
    if (decoded.lines != expected.lines || decoded.failed != expected.failed ||
        decoded.errorLine != expected.errorLine || decoded.records.size() != expected.records.size())
        fail("the encoding found changes the records");
    for (std::size_t r = 0; r < decoded.records.size(); ++r) {
        if (decoded.records[r].size() != expected.records[r].size())
            fail("the encoding found changes a record");
        for (const std::string& field : decoded.records[r])
            if (!isUtf8(field)) fail("a field read with the encoding found is not UTF-8");
    }
    return 0;
}
