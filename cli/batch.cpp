/*
 * Runs the table calculation over a FILE stream. The input is read in fixed-size blocks, and the
 * first line is gathered whole so the delimiter can be chosen. After that, each line is handed
 * separately to a libcsv parser, whose field and record callbacks fill fields_ and then call
 * header() or row(). Each row's echoed cells and results are appended to out_buffer_, which is
 * written out between lines once it reaches kFlushSize, and again at the end. The callbacks store
 * a layout failure in failure_ instead of throwing. The parse loop then turns it into Unusable, so
 * run() can write the rows done so far and report the line.
 */
#include "cli/batch.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "cli/calculation.h"
#include "cli/report.h"
#include "cli/table_text.h"

namespace cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Both sizes are 64 KiB. The flush check runs only after a whole line is fed, so the buffer can
// pass kFlushSize by that line's output before it is written.
constexpr std::size_t kReadSize = 1 << 16;
constexpr std::size_t kFlushSize = 1 << 16;

// The columns of the input header; each input text goes to its field of the window.
enum class Column { mode, profile, ks, zeta, D, A, U, Q, I, L, count };
// Indexed by Column. row() maps the texts ks to L onto case_.texts by counting from Column::ks, so
// this order must match the enum.
constexpr std::array<std::string_view, static_cast<std::size_t>(Column::count)> kColumnNames{
    "mode", "profile", "ks", "zeta", "D", "A", "U", "Q", "I", "L"};

// A failure that makes the whole input unusable.
struct Unusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Folds ASCII letters only. Bytes above 0x7F pass through unchanged.
std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// ';' when the line holds more semicolons than commas outside quotes, else ','.
char detectDelimiter(std::string_view line)
{
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : line) {
        // A quote flips the quoted state, so a doubled quote inside a field flips it twice and
        // leaves it as it was. For example, "a;b",c counts one comma and no semicolons, which
        // gives ','.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

// A mode or profile cell: the word, the window's number, or empty for the default.
std::optional<std::int32_t> choice(std::string_view text, std::string_view first, std::string_view second,
                                   std::int32_t empty)
{
    // Blanks are not trimmed here, so " flow" matches neither word and gives nullopt. Only a truly
    // empty cell takes the default.
    const std::string word = lower(text);
    if (word.empty()) return empty;
    if (word == first || word == "1") return 1;
    if (word == second || word == "2") return 2;
    return std::nullopt;
}

class Batch {
public:
    Batch(std::FILE* out, std::FILE* err, const BatchOptions& options)
        : out_(out)
        , err_(err)
        , options_(options)
    {
        // In strict mode a misplaced quote makes csv_parse stop short. CSV_STRICT_FINI makes
        // csv_fini fail on a quoted field that is still open, and read() reports both cases.
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
        // Blanks belong to the field, as in the window; only CR and LF end a record.
        csv_set_space_func(&parser_, [](unsigned char) { return 0; });
    }
    ~Batch() { csv_free(&parser_); }

    int run(std::FILE* in)
    {
        try {
            // Only Unusable is caught here. Any other exception leaves run() without flushing.
            read(in);
        } catch (const Unusable& e) {
            // The rows before the failing line are already in out_buffer_, so they are written
            // before the message goes to the error stream.
            flush();
            std::fprintf(err_, "velarix-cli: %s\n", e.what());
            return 2;
        }
        flush();
        return anyFailed_ ? 1 : 0;
    }

private:
    void read(std::FILE* in)
    {
        std::vector<char> buffer(kReadSize);
        std::string pending;  // the start of a line not yet complete
        bool first = true;
        for (;;) {
            // n is 0 only at end of file or on a read error. A short read that returns some bytes
            // just goes round the loop again.
            const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
            if (n == 0) {
                if (std::ferror(in))
                    throw Unusable("line " + std::to_string(line_) + ": read error: " + std::strerror(errno));
                break;
            }
            std::string_view chunk(buffer.data(), n);
            if (first) {
                // The delimiter comes from the header line, so the first line is gathered whole.
                pending.append(chunk);
                // Until a newline arrives, blocks pile up in pending. A header longer than one
                // block therefore spans two or more reads before begin() runs.
                const std::size_t end = pending.find('\n');
                if (end == std::string::npos) continue;
                first = false;
                // begin() strips the byte-order mark from pending before it is parsed, so the mark
                // never becomes part of the first column name.
                begin(pending);
                feedLines(pending);
                pending.clear();
                continue;
            }
            // Later blocks go straight to the parser. A line cut between two blocks is finished by
            // libcsv's own buffered state, not by pending.
            feedLines(chunk);
        }
        // The input ended before any newline. It is either one header line with no line end, or
        // nothing at all, or only a byte-order mark.
        if (first) {
            if (pending.empty() || pending == kByteOrderMark)
                throw Unusable("line 1: the input is empty, a header row is needed");
            begin(pending);
            feedLines(pending);
        }
        // csv_fini completes a last record that has no final newline. That record can reach
        // header() or row() and set failure_.
        if (csv_fini(&parser_, &Batch::onField, &Batch::onRecord, this) != 0) {
            if (failure_) throw Unusable(*failure_);
            // Only a quoted field still open at the end fails here; its record began after the last one.
            throw Unusable("line " + std::to_string(lastRecordEnd_ + 1) + ": a quoted field is not closed");
        }
        if (failure_) throw Unusable(*failure_);
        // The input held bytes, but the parser produced no record from them.
        if (!headerRead_) throw Unusable("line 1: no header row");
    }

    // Strips the byte-order mark and settles the delimiter.
    void begin(std::string& start)
    {
        if (std::string_view(start).starts_with(kByteOrderMark)) {
            bom_ = true;
            start.erase(0, kByteOrderMark.size());
        }
        // A given delimiter wins. Otherwise only the text up to the first newline, which is the
        // header, is counted.
        delimiter_ = options_.delimiter
            ? *options_.delimiter
            : detectDelimiter(std::string_view(start).substr(0, start.find('\n')));
        csv_set_delim(&parser_, static_cast<unsigned char>(delimiter_));
    }

    // Feeds the parser line by line, so the current line is known in the callbacks.
    void feedLines(std::string_view data)
    {
        // Each csv_parse call covers at most one line, so line_ is the line the callbacks are
        // working on. If a whole block were parsed at once, every failure in it would be reported
        // on the block's last line.
        while (!data.empty()) {
            const std::size_t end = data.find('\n');
            const std::string_view piece =
                data.substr(0, end == std::string_view::npos ? data.size() : end + 1);
            // libcsv takes fewer bytes than it was given only when it meets a parse error.
            if (csv_parse(&parser_, piece.data(), piece.size(), &Batch::onField, &Batch::onRecord, this) !=
                piece.size())
                throw parseError();
            // A failure from a callback stops feeding at once, so no later row is calculated or
            // written.
            if (failure_) throw Unusable(*failure_);
            if (end == std::string_view::npos) break;
            // line_ counts physical lines, including those inside quoted fields, because it goes
            // up on every newline that is fed.
            ++line_;
            data.remove_prefix(end + 1);
            // Flushing between lines keeps memory flat however long the table is.
            if (out_buffer_.size() >= kFlushSize) flush();
        }
    }

    Unusable parseError()
    {
        if (failure_) return Unusable(*failure_);
        return Unusable("line " + std::to_string(line_) + ": " + csv_strerror(csv_error(&parser_)) +
                        " (unbalanced or misplaced quote)");
    }

    // libcsv's C callbacks get the Batch back through their last pointer argument, which is the
    // this passed to csv_parse and csv_fini.
    static void onField(void* field, std::size_t size, void* self)
    {
        static_cast<Batch*>(self)->field(std::string_view(static_cast<const char*>(field), size));
    }
    static void onRecord(int, void* self) { static_cast<Batch*>(self)->record(); }

    void field(std::string_view text)
    {
        if (failure_) return;
        if (fieldCount_ == 0)
            recordLine_ = line_ - static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        // fields_ only ever grows. Its strings are reused from record to record, and fieldCount_
        // says how many belong to the current one.
        if (fieldCount_ == fields_.size()) fields_.emplace_back();
        fields_[fieldCount_++].assign(text);
    }

    void record()
    {
        if (failure_) return;
        // The first record is the header, and every later one is a row.
        if (!headerRead_)
            header();
        else
            row();
        fieldCount_ = 0;
        // Kept for csv_fini's unclosed-quote message, which names the line after this one.
        lastRecordEnd_ = line_;
    }

    void header()
    {
        headerRead_ = true;
        // -1 marks a column the header does not name, and its cell reads as empty.
        columnOf_.fill(-1);
        std::string line = bom_ ? std::string(kByteOrderMark) : std::string();
        for (std::size_t i = 0; i < fieldCount_; ++i) {
            const std::string name = lower(trimmed(fields_[i]));
            // Both sides are compared in lower case after trimming, so 'd', 'D' and ' D ' all find
            // the D column.
            const auto known = std::find_if(kColumnNames.begin(), kColumnNames.end(),
                                            [&](std::string_view c) { return lower(c) == name; });
            if (known == kColumnNames.end()) {
                fail("unknown column '" + fields_[i] +
                     "'; the columns are mode, profile, ks, zeta, D, A, U, Q, I, L");
                return;
            }
            int& column = columnOf_[static_cast<std::size_t>(known - kColumnNames.begin())];
            if (column >= 0) {
                fail("column '" + fields_[i] + "' appears twice");
                return;
            }
            column = static_cast<int>(i);
            // The name is echoed as read, untrimmed and quoted again where needed, followed by a
            // delimiter that comes before the result columns.
            appendField(line, fields_[i], delimiter_);
            line += delimiter_;
        }
        // width_ sets how many fields a row may have and how many of them are echoed.
        width_ = fieldCount_;
        out_buffer_ += line;
        out_buffer_ += tableHeader(delimiter_);
    }

    void row()
    {
        // Too many fields make the whole input unusable, while too few are padded with empty texts
        // below.
        if (fieldCount_ > width_) {
            fail(std::to_string(fieldCount_) + " fields, but the header names " + std::to_string(width_) +
                 " columns");
            return;
        }
        // fields_ already holds at least width_ strings from the header, so clearing past
        // fieldCount_ stays in range and wipes what the previous row left there.
        for (std::size_t i = fieldCount_; i < width_; ++i) fields_[i].clear();
        auto cell = [&](Column c) -> std::string_view {
            const int index = columnOf_[static_cast<std::size_t>(c)];
            return index < 0 ? std::string_view()
                             : std::string_view(fields_[static_cast<std::size_t>(index)]);
        };

        Outcome outcome;
        const std::optional<std::int32_t> mode =
            choice(cell(Column::mode), "flow", "slope", options_.defaultMode);
        const std::optional<std::int32_t> profile =
            choice(cell(Column::profile), "circular", "compact", options_.defaultProfile);
        // The mode is checked before the profile, so a row where both are wrong reports only the
        // mode.
        if (!mode) {
            outcome.error = "'" + std::string(cell(Column::mode)) + "' is not a mode: flow, slope, 1 or 2.";
        } else if (!profile) {
            outcome.error =
                "'" + std::string(cell(Column::profile)) + "' is not a profile: circular, compact, 1 or 2.";
        } else {
            case_.mode = *mode;
            case_.profile = *profile;
            // texts[i] takes column ks + i, so texts[0] is ks and the next is zeta.
            for (std::size_t i = 0; i < case_.texts.size(); ++i)
                case_.texts[i].assign(cell(static_cast<Column>(i + static_cast<std::size_t>(Column::ks))));
            outcome = calculate(case_, options_.viscosity, options_.settings);
        }
        // A failed row only raises the exit status to 1, and reading goes on with the next row.
        if (outcome.error) anyFailed_ = true;

        // Every field up to width_ is echoed, the empty padding included, so each output row has
        // the header's width before its results.
        for (std::size_t i = 0; i < width_; ++i) {
            appendField(out_buffer_, fields_[i], delimiter_);
            out_buffer_ += delimiter_;
        }
        appendTableRow(out_buffer_, outcome, delimiter_);
    }

    void fail(std::string message)
    {
        // recordLine_ is the line where the current record began, not the line where it failed.
        failure_ = "line " + std::to_string(recordLine_) + ": " + std::move(message);
    }

    // Writes out and empties the buffer. It is called between lines, at the end, and before the
    // message of an unusable input.
    void flush()
    {
        if (!out_buffer_.empty()) std::fwrite(out_buffer_.data(), 1, out_buffer_.size(), out_);
        out_buffer_.clear();
    }

    std::FILE* out_;
    std::FILE* err_;
    // Held by reference, so the options must outlive the Batch. runBatch keeps both within its own
    // call.
    const BatchOptions& options_;
    csv_parser parser_{};
    char delimiter_ = ',';
    bool bom_ = false;
    bool headerRead_ = false;
    bool anyFailed_ = false;
    // Set by the callbacks instead of throwing out of libcsv. The parse loop and read() turn it
    // into Unusable.
    std::optional<std::string> failure_;
    // Starts at 1 and goes up by one for every newline fed to the parser.
    std::size_t line_ = 1;
    std::size_t recordLine_ = 1;
    std::size_t lastRecordEnd_ = 0;
    std::vector<std::string> fields_;
    std::size_t fieldCount_ = 0;
    std::size_t width_ = 0;
    std::array<int, static_cast<std::size_t>(Column::count)> columnOf_{};
    // Reused for every row. Only mode, profile and texts are set before each calculation.
    Case case_;
    std::string out_buffer_;
};

}  // namespace

int runBatch(std::FILE* in, std::FILE* out, std::FILE* err, const BatchOptions& options)
{
    Batch batch(out, err, options);
    return batch.run(in);
}

}  // namespace cli
