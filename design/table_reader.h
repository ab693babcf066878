#pragma once
// A delimited table read one record at a time (RFC 4180, strictly): memory is bounded by the
// limits of one record, whatever the input.
//
// Fields are separated by the delimiter; a record ends at LF, CR or CRLF (all three count as one
// line end, mixed freely); a field that begins with a quote runs to the next single quote, and
// holds delimiters, line ends and doubled quotes ("" for one) as text. Blanks are part of the
// field. A line with no byte at all (an empty line) is no record. The last record needs no line
// end. Line numbers count line ends the same way, inside quoted fields too, from 1.
//
// Errors (TableError, with the line the fault is on):
//   a quote inside a field that does not begin with one      the quote's line
//   a character other than delimiter or line end after the closing quote   its line
//   a quoted field still open at the end of the input         the line where it opened
//   a field longer than Limits::fieldBytes, a record longer than Limits::recordBytes or with
//   more than Limits::fields fields                           the line where the limit is passed
//                                                             (for a quoted field, where it opened)
//   a read error                                              the line read so far
// Nothing past the limits is kept: a quote that never closes stops the reading at the field
// limit, not at the end of the input.
//
// Encoding: the fields come out in UTF-8. With TableEncoding::automatic a field that is not
// well-formed UTF-8 is read as Windows-1252 (what Windows programs such as Excel save as "CSV"),
// and so is every field after it; the field in which that happens is the one whose line
// windows1252Since() gives. Until then the table is ASCII or UTF-8, whose fields are kept as they
// are. TableEncoding::windows1252 reads every field as Windows-1252, TableEncoding::utf8 leaves
// every field as it is (bytes that are not UTF-8 included). The five bytes Windows-1252 leaves
// undefined (81, 8D, 8F, 90, 9D) become the control characters of the same numbers, as Windows
// reads them. The limits count the bytes of the input.
//   "Stra\xDFe" -> "Straße" (automatic or windows1252)   "Straße" in UTF-8 -> unchanged (automatic)
//
// startOfInput() reads the beginning of the input (at most the record limit) before any record,
// so the caller can look at the first line (byte-order mark, encoding, delimiter) first.
//
// Example: "D,Q\r\n100,\"0,01\"\r\n" -> records {"D","Q"} on line 1 and {"100","0,01"} on line 2.

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace design {

struct TableLimits {
    std::size_t fieldBytes = std::size_t{1} << 20;   // 1 MiB
    std::size_t recordBytes = std::size_t{1} << 22;  // 4 MiB
    std::size_t fields = 10000;
};

class TableError : public std::runtime_error {
public:
    TableError(std::size_t line, const std::string& message) : std::runtime_error(message), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

// The name of a wide encoding the start of an input is in ("UTF-16 (little-endian)"), by its
// byte-order mark or by the zero bytes of ASCII text in it; empty for anything else.
std::string_view wideEncoding(std::string_view start);

enum class TableEncoding { automatic, utf8, windows1252 };

class TableReader {
public:
    // Reads with fread from in, readSize bytes at a time, or from a text given whole (for the
    // fuzz target and tests).
    explicit TableReader(std::FILE* in, TableLimits limits = {}, std::size_t readSize = std::size_t{1} << 16);
    explicit TableReader(std::string_view text, TableLimits limits = {});

    // The bytes read so far, up to and including the first line end (or all of the input when
    // there is none within the record limit); call before the first next(); skip() drops a prefix
    // of it (a byte-order mark).
    std::string_view startOfInput();
    void skip(std::size_t bytes);

    void setDelimiter(char delimiter) { delimiter_ = delimiter; }
    void setEncoding(TableEncoding encoding) { encoding_ = encoding; }
    // The line of the first field read as Windows-1252 by TableEncoding::automatic; 0 while none.
    std::size_t windows1252Since() const { return windows1252Since_; }

    // The next record's fields into fields[0 … count-1] (the vector only grows, so its strings
    // keep their storage from row to row); false at the end of the input.
    bool next(std::vector<std::string>& fields, std::size_t& count);
    // The line the last record began on.
    std::size_t recordLine() const { return recordLine_; }

private:
    bool fill();  // more input into buffer_; false at the end
    bool nextRecord(std::vector<std::string>& fields, std::size_t& count);
    void decode(std::string& field);

    std::FILE* in_ = nullptr;
    TableLimits limits_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false;
    char delimiter_ = ',';
    TableEncoding encoding_ = TableEncoding::automatic;
    std::size_t windows1252Since_ = 0;
    std::string decoded_;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 1;
    bool afterCr_ = false;  // the last byte consumed was a CR ending a line, so an LF belongs to it
};

}  // namespace design
