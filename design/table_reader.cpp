/*
 * Reads a delimited table record by record from a file or a whole text, keeping only one record's
 * bytes in buffer_ between begin_ and end_. fill() refills the buffer only once it is used up, so
 * nextRecord() scans it piece by piece, appending each piece to the current field within
 * TableLimits and counting lines as it goes. next() then decodes each field by the chosen
 * encoding, and with automatic encoding the first field that fails the UTF-8 check switches the
 * rest of the table to Windows-1252. startOfInput() and skip() may only run before the first
 * record, because they grow or trim the same buffer.
 */
#include "design/table_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "calc/utf.h"

namespace design {

namespace {

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Windows-1252's characters 80 … 9F (the rest of its upper half is Latin-1's); the five it
// leaves undefined keep their numbers.
constexpr char16_t kWindows1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isUtf8(std::string_view s)
{
    // A length of 0 from calc::utf8SequenceLength ends the check with false; otherwise each step
    // moves past one whole sequence.
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = calc::utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Each byte becomes one UTF-8 sequence of its Windows-1252 character, e.g. 0xDF: c = 0xDF < 0x800
// gives 0xC0|3 = 0xC3 and 0x80|0x1F = 0x9F.
void appendWindows1252(std::string& out, std::string_view s)
{
    for (const char byte : s) {
        const auto b = static_cast<unsigned char>(byte);
        // Only 80 … 9F go through the table; every other byte keeps its own value as the
        // character.
        const char16_t c = b >= 0x80 && b < 0xA0 ? kWindows1252[b - 0x80] : char16_t{b};
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // The table's values and all single bytes fit in 16 bits, so three bytes are the
            // longest sequence needed.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

}  // namespace

// The name of a wide encoding the start of the input is in, by its byte-order mark or by the
// zero bytes of ASCII text in it; empty for anything else.
std::string_view wideEncoding(std::string_view s)
{
    // Past the end at() gives -1, which fails both the > 0 and the == 0 tests, so an input shorter
    // than four bytes matches none of the zero-byte patterns.
    const auto at = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : -1; };
    // The four-byte marks are tested first: the little-endian UTF-32 mark begins with the UTF-16
    // one and would be taken for it.
    if (s.starts_with(std::string_view("\0\0\xFE\xFF", 4))) return "UTF-32 (big-endian)";
    if (s.starts_with(std::string_view("\xFF\xFE\0\0", 4))) return "UTF-32 (little-endian)";
    if (s.starts_with("\xFF\xFE")) return "UTF-16 (little-endian)";
    if (s.starts_with("\xFE\xFF")) return "UTF-16 (big-endian)";
    // Without a mark, ASCII text shows its zero high bytes, e.g. "AB" in little-endian UTF-16 is
    // 41 00 42 00, matching the pattern two lines on.
    if (at(0) > 0 && at(1) == 0 && at(2) == 0 && at(3) == 0) return "UTF-32 (little-endian)";
    if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) > 0) return "UTF-32 (big-endian)";
    if (at(0) > 0 && at(1) == 0 && at(2) > 0 && at(3) == 0) return "UTF-16 (little-endian)";
    if (at(0) == 0 && at(1) > 0 && at(2) == 0 && at(3) > 0) return "UTF-16 (big-endian)";
    return {};
}

TableReader::TableReader(std::FILE* in, TableLimits limits, std::size_t readSize)
    : in_(in)
    , limits_(limits)
    , buffer_(std::max<std::size_t>(readSize, 1))
{
}

TableReader::TableReader(std::string_view text, TableLimits limits)
    : limits_(limits)
    , buffer_(text.begin(), text.end())
    , end_(text.size())
    , atEnd_(true)
{
}

bool TableReader::fill()
{
    // Bytes not yet consumed are served first; only an empty buffer is refilled, from position 0.
    if (begin_ < end_) return true;
    if (atEnd_) return false;
    begin_ = end_ = 0;
    const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), in_);
    if (n == 0) {
        atEnd_ = true;
        // fread returns 0 both at the end of the file and on an error, so ferror tells them apart.
        if (std::ferror(in_)) throw TableError(line_, std::string("read error: ") + std::strerror(errno));
        return false;
    }
    end_ = n;
    return true;
}

std::string_view TableReader::startOfInput()
{
    auto lineEnd = [&] { return std::find_if(buffer_.begin() + begin_, buffer_.begin() + end_, isLineEnd); };
    // Appends to the buffer, doubling it as needed, until a line end is in it, the input ends or
    // the record limit is reached.
    while (!atEnd_ && lineEnd() == buffer_.begin() + end_ && end_ - begin_ < limits_.recordBytes) {
        if (end_ == buffer_.size())
            buffer_.resize(std::min(buffer_.size() * 2, begin_ + limits_.recordBytes));
        const std::size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, in_);
        if (n == 0) {
            atEnd_ = true;
            if (std::ferror(in_)) throw TableError(line_, std::string("read error: ") + std::strerror(errno));
        }
        end_ += n;
    }
    const auto stop = lineEnd();
    // The length counts the line end byte too when one was found.
    return std::string_view(buffer_.data() + begin_,
                            static_cast<std::size_t>(stop - buffer_.begin()) - begin_ +
                                (stop != buffer_.begin() + end_));
}

void TableReader::skip(std::size_t bytes)
{
    // Clamped so that a prefix longer than the buffered bytes cannot move begin_ past end_.
    begin_ += std::min(bytes, end_ - begin_);
}

bool TableReader::next(std::vector<std::string>& fields, std::size_t& count)
{
    if (!nextRecord(fields, count)) return false;
    // Decoding runs on the finished record, so the limits count the input's bytes, not the decoded
    // ones.
    for (std::size_t i = 0; i < count; ++i) decode(fields[i]);
    return true;
}

void TableReader::decode(std::string& field)
{
    if (encoding_ == TableEncoding::utf8) return;
    // The switch is permanent: fields of the same record already checked keep their bytes.
    if (encoding_ == TableEncoding::automatic) {
        if (isUtf8(field)) return;
        encoding_ = TableEncoding::windows1252;
        windows1252Since_ = recordLine_;
    }
    // ASCII reads the same in both encodings, so such a field is left untouched.
    if (std::all_of(field.begin(), field.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return;
    decoded_.clear();
    appendWindows1252(decoded_, field);
    // The swap keeps both strings' storage for the next field.
    field.swap(decoded_);
}

bool TableReader::nextRecord(std::vector<std::string>& fields, std::size_t& count)
{
    count = 0;
    // Empty lines hold no record.
    for (;;) {
        if (!fill()) return false;
        const char c = buffer_[begin_];
        // An LF right after a CR that ended a line belongs to that line end and is neither a new
        // line nor an empty record.
        if (c == '\n' && afterCr_) {
            afterCr_ = false;
            ++begin_;
            continue;
        }
        afterCr_ = false;
        if (!isLineEnd(c)) break;
        ++line_;
        afterCr_ = c == '\r';
        ++begin_;
    }
    recordLine_ = line_;
    std::size_t recordBytes = 0;

    // Appends [from, to) of the buffer to the field, within the limits. A quoted field that
    // passes them most likely lacks its closing quote, so the message points there. The limit
    // named is the one the first byte beyond a limit passes, the field's where that byte passes
    // both, so the message is the same however the input was cut into reads.
    auto append = [&](std::string& field, std::size_t from, std::size_t to, std::size_t faultLine,
                      bool quoted) {
        const std::size_t n = to - from;
        // The number of bytes of this piece that stay within each limit.
        const std::size_t fieldRoom = limits_.fieldBytes - field.size();
        // A delimiter or quote may have passed the record limit already.
        const bool recordPassedBefore = recordBytes > limits_.recordBytes;
        const std::size_t recordRoom = recordPassedBefore ? 0 : limits_.recordBytes - recordBytes;
        recordBytes += n;
        const bool recordPassed = recordBytes > limits_.recordBytes;
        // The field limit is named only when this piece passes it no later than the record limit;
        // e.g. fieldBytes 10, recordBytes 15, a field of 8 and a record of 12 so far: a piece of 5
        // leaves fieldRoom 2 ≤ recordRoom 3, so the field is reported although both are passed.
        const bool fieldTooLong = !recordPassedBefore && n > fieldRoom && fieldRoom <= recordRoom;
        if (fieldTooLong || recordPassed) {
            const std::string limit = fieldTooLong ? "a field of more than " +
                    std::to_string(limits_.fieldBytes) + " bytes, the limit for a field"
                                                   : "a record of more than " +
                    std::to_string(limits_.recordBytes) + " bytes, the limit for a record";
            if (quoted)
                throw TableError(faultLine,
                                 "the quoted field that opens on this line makes " + limit +
                                     "; is its closing quote missing?");
            throw TableError(faultLine, limit);
        }
        field.append(buffer_.data() + from, n);
    };

    for (;;) {
        // Checked before a new field opens, so a record of exactly limits_.fields fields passes.
        if (count == limits_.fields)
            throw TableError(line_,
                             "a record of more than " + std::to_string(limits_.fields) +
                                 " fields, the limit for a record");
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        // Also reached when the input ends right after a delimiter; that record then gets an empty
        // last field.
        if (!fill()) return true;  // the input ends after a delimiter: an empty last field

        if (buffer_[begin_] == '"') {
            const std::size_t opened = line_;
            ++begin_;
            // The opening quote counts toward the record limit but is not part of the field.
            ++recordBytes;
            for (;;) {
                if (!fill()) throw TableError(opened, "a quoted field opened on this line is not closed");
                std::size_t stop = begin_;
                while (stop < end_ && buffer_[stop] != '"' && !isLineEnd(buffer_[stop])) ++stop;
                if (stop > begin_) {
                    afterCr_ = false;
                    append(field, begin_, stop, opened, true);
                    begin_ = stop;
                    continue;
                }
                const char c = buffer_[begin_];
                if (isLineEnd(c)) {
                    // Line ends inside quotes are counted like those outside, a CRLF once.
                    if (!(c == '\n' && afterCr_)) ++line_;
                    afterCr_ = c == '\r';
                    // The line end byte stays in the field as text.
                    append(field, begin_, begin_ + 1, opened, true);
                    ++begin_;
                    continue;
                }
                // A quote: doubled it is text, alone it closes the field.
                afterCr_ = false;
                ++begin_;
                ++recordBytes;
                // The input ends right after the closing quote, which completes the record.
                if (!fill()) return true;
                // A quote followed by anything else closes the field; a second quote is appended
                // as one quote.
                if (buffer_[begin_] != '"') break;
                append(field, begin_, begin_ + 1, opened, true);
                ++begin_;
            }
            const char c = buffer_[begin_];
            if (c != delimiter_ && !isLineEnd(c))
                throw TableError(line_,
                                 "a quoted field goes on after its closing quote (a quote inside "
                                 "quotes is written twice)");
        } else {
            std::size_t stop = begin_;
            for (;;) {
                while (stop < end_ && buffer_[stop] != delimiter_ && buffer_[stop] != '"' &&
                       !isLineEnd(buffer_[stop]))
                    ++stop;
                append(field, begin_, stop, line_, false);
                begin_ = stop;
                // A stop before end_ found a delimiter, quote or line end; otherwise the buffer is
                // used up and the scan goes on in the next read.
                if (stop < end_ || !fill()) break;
                stop = begin_;
            }
            // The end of the input ends the last record, which needs no line end.
            if (begin_ == end_) return true;
            if (buffer_[begin_] == '"')
                throw TableError(line_,
                                 "a quote inside a field that does not begin with one (such a field "
                                 "is written in quotes, its quotes twice)");
        }

        // The field ends at a delimiter or a line end.
        const char c = buffer_[begin_++];
        if (c == delimiter_) {
            ++recordBytes;
            continue;
        }
        // A line end finishes the record; afterCr_ lets the next call skip the LF of a CRLF.
        ++line_;
        afterCr_ = c == '\r';
        return true;
    }
}

}  // namespace design
