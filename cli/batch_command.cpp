/*
 * Runs the batch calculation over a TableReader and an Output. The header record gives every
 * column a role, and each later record is either calculated as in the window or, when the solve
 * column or --solve asks a question, answered by answerQuestion using the row's cells as texts.
 * Result, error, regime and answer columns from an earlier output are dropped, so they are
 * computed fresh, and columns named with --keep are carried along. Each row goes into the output's
 * buffer as a CSV row or a JSON line. A failing row's message also goes to the error stream with
 * its line and column. A layout failure throws Unusable or TableError and ends the run with status
 * 2, after the rows already done are flushed.
 */
#include "cli/batch_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <array>
#include <stdexcept>
#include <string_view>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/result_table.h"
#include "calc/utf.h"
#include "cli/calculation.h"
#include "cli/message_text.h"
#include "cli/report.h"
#include "cli/table_text.h"
#include "cli/diameter_table.h"
#include "cli/invocation.h"
#include "cli/open_file.h"

namespace cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The columns of the input header; each input text goes to its field of the window.
enum class Column {
    mode,
    profile,
    ks,
    zeta,
    D,
    A,
    U,
    Q,
    I,
    L,
    solve,
    max_head_loss,
    max_gradient,
    max_velocity,
    target_flow,
    step,
    diameters,
    pipe,
    count
};
// Indexed by Column. row() and answerRow map their texts by counting from Column::ks, and they
// spell a text's column from this array, so ks to L must stay consecutive and in the enum's order.
constexpr std::array<std::string_view, static_cast<std::size_t>(Column::count)> kColumnNames{"mode",
                                                                                             "profile",
                                                                                             "ks",
                                                                                             "zeta",
                                                                                             "D",
                                                                                             "A",
                                                                                             "U",
                                                                                             "Q",
                                                                                             "I",
                                                                                             "L",
                                                                                             "solve",
                                                                                             "max_head_loss",
                                                                                             "max_gradient",
                                                                                             "max_velocity",
                                                                                             "target_flow",
                                                                                             "step",
                                                                                             "diameters",
                                                                                             "pipe"};
// When solving_ is set, these are appended after the result columns in this order, and the same
// keys name the fields of the JSON answer object. An input column with one of these names is
// dropped.
constexpr std::array<std::string_view, 5> kAnswerColumns{"answer", "answer_name", "neighbour",
                                                         "neighbour_quantity", "calculations"};

// What becomes of a column of the input.
enum class Role { input, kept, dropped };

// A failure that makes the whole input unusable, on a line.
struct Unusable : std::runtime_error {
    // line is kept apart from the message, because run() puts it in front of the message when
    // reporting.
    Unusable(std::size_t line, const std::string& message) : std::runtime_error(message), line(line) {}
    std::size_t line;
};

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
    // Blanks are not trimmed, so a word with blanks around it gives nullopt. answerRow calls this
    // only with a cell that is not empty, so the default of 1 it passes never applies there.
    const std::string word = lower(text);
    if (word.empty()) return empty;
    if (word == first || word == "1") return 1;
    if (word == second || word == "2") return 2;
    return std::nullopt;
}

class Batch {
public:
    Batch(TableReader& in, Output& out, std::FILE* err, const BatchOptions& options)
        : in_(in)
        , out_(out)
        , err_(err)
        , options_(options)
    {
    }

    // Both kinds of layout failure end the same way. Any other exception leaves run() with the
    // buffer not flushed.
    int run()
    {
        try {
            read();
        } catch (const TableError& e) {
            return unusable(e.line(), e.what());
        } catch (const Unusable& e) {
            return unusable(e.line, e.what());
        }
        out_.flush();
        return anyFailed_ ? 1 : 0;
    }

private:
    // Flushes first, so the rows before the failing line reach the output before the message does.
    int unusable(std::size_t line, const char* message)
    {
        out_.flush();
        std::fprintf(err_, "velarix-cli: line %zu: %s\n", line, message);
        return 2;
    }

    void read()
    {
        // The start of the input is examined before any record is read. That way a wide encoding
        // is refused, and the byte-order mark skipped, before the reader parses anything.
        std::string_view start = in_.startOfInput();
        // A non-empty name means the table is in a wide encoding, and the whole table is refused.
        if (const std::string_view wide = wideEncoding(start); !wide.empty())
            throw Unusable(1, "the table is in " + std::string(wide) + "; save it as UTF-8");
        if (start.starts_with(kByteOrderMark)) {
            bom_ = true;
            // The mark is skipped both in the reader and in the local view, so the empty test and
            // the delimiter count see the text that comes after it.
            in_.skip(kByteOrderMark.size());
            start.remove_prefix(kByteOrderMark.size());
        }
        // No bytes at all, or a byte-order mark alone, count as empty here.
        if (start.empty()) throw Unusable(1, "the input is empty, a header row is needed");
        // Counted over the text startOfInput returns, after the mark.
        delimiter_ = options_.delimiter ? *options_.delimiter : detectDelimiter(start);
        // The check runs only for a decimal separator that was given explicitly. For example, with
        // both set to ',', a cell 1,5 would be read as the two fields 1 and 5.
        if (options_.separatorGiven &&
            options_.settings.DecimalSeparator ==
                static_cast<char16_t>(static_cast<unsigned char>(delimiter_)))
            throw Unusable(1,
                           std::string("the decimal separator '") + delimiter_ +
                               "' is the table's delimiter; give another with --decimal-separator or "
                               "--csv-delimiter");
        // Delimiter and encoding are set before the first next(), so the header itself is read
        // with them.
        in_.setDelimiter(delimiter_);
        in_.setEncoding(options_.encoding);

        if (!nextRecord()) throw Unusable(1, "no header row");
        header();
        while (nextRecord()) {
            row();
            // Each row only appends to the buffer. maybeFlush lets the output decide when to
            // write, and run() flushes the rest.
            out_.maybeFlush();
        }
    }

    // The next record, and once, the line from which the table is read as Windows-1252.
    bool nextRecord()
    {
        // fields_ may hold more strings than count_, and only the first count_ belong to this
        // record.
        const bool more = in_.next(fields_, count_);
        // windows1252Since gives the line from which the reader switched encodings, or 0 before
        // that. noted_ keeps the note to one per run.
        if (!noted_ && in_.windows1252Since() != 0) {
            noted_ = true;
            std::fprintf(err_,
                         "velarix-cli: line %zu: the table is not UTF-8, so it is read as Windows-1252 "
                         "(--encoding utf-8 or windows-1252 decides)\n",
                         in_.windows1252Since());
        }
        return more;
    }

    void header()
    {
        // The header's field count is the table's width. Later records may have fewer fields, but
        // not more.
        width_ = count_;
        roles_.assign(width_, Role::input);
        columnOf_.fill(-1);
        // Written only once the whole header is known to be good.
        std::string out;
        // Only CSV output repeats the byte-order mark. JSON lines never start with it.
        if (bom_ && options_.format == Format::csv) out += kByteOrderMark;
        for (std::size_t i = 0; i < width_; ++i) {
            const std::string name = lower(trimmed(fields_[i]));
            const auto known = std::find_if(kColumnNames.begin(), kColumnNames.end(),
                                            [&](std::string_view c) { return lower(c) == name; });
            // Input names are checked first, then the names of the program's own output columns,
            // then --keep. So a result column in the input is dropped even when --keep names it,
            // and a table read back in gets new results in place of its old ones.
            if (known != kColumnNames.end()) {
                int& column = columnOf_[static_cast<std::size_t>(known - kColumnNames.begin())];
                // The names are compared in lower case, so 'D' and 'd' in one header count as the
                // same column twice.
                if (column >= 0)
                    throw Unusable(in_.recordLine(), "column '" + shown(fields_[i]) + "' appears twice");
                column = static_cast<int>(i);
            } else if (name == "error" || name == "regime" ||
                       std::find(kAnswerColumns.begin(), kAnswerColumns.end(), name) !=
                           kAnswerColumns.end() ||
                       std::any_of(calc::kResultTable.begin(), calc::kResultTable.end(),
                                   [&](const calc::ResultInfo& r) { return lower(r.name) == name; })) {
                roles_[i] = Role::dropped;
            } else if (std::any_of(options_.keep.begin(), options_.keep.end(),
                                   [&](const std::string& k) { return lower(trimmed(k)) == name; })) {
                roles_[i] = Role::kept;
            } else {
                throw Unusable(in_.recordLine(),
                               "unknown column '" + shown(fields_[i]) +
                                   "'; the columns are mode, profile, ks, zeta, D, A, U, Q, I, L, solve, "
                                   "max_head_loss, max_gradient, max_velocity, target_flow, step, diameters, "
                                   "pipe, and those named with --keep");
            }
            // names_ keeps each header text as read, to be used in the output header, as the JSON
            // input keys, and as the column named on the error stream.
            names_.push_back(fields_[i]);
        }
        // A solve column adds the answer columns to every row, even where its cell is empty. A row
        // with an empty solve cell and no --solve is calculated the normal way, and its answer
        // columns stay empty.
        solving_ = options_.solve || columnOf_[static_cast<std::size_t>(Column::solve)] >= 0;
        if (options_.format == Format::csv) {
            CsvRecord record;
            for (std::size_t i = 0; i < width_; ++i)
                if (roles_[i] != Role::dropped) record.push_back({names_[i], {}, true});
            // The header goes through the same appendOutcome as every row, with an empty outcome
            // and empty answers, so header and rows always have the same columns in the same
            // order.
            appendOutcome(record, Outcome{}, {});
            appendCsvHeader(out, record, delimiter_);
            // Nothing of the header reaches the output until every name has been checked.
            out_.write(out);
        }
    }

    // The result columns of a row, and the answer's columns before the error, the last column.
    void appendOutcome(CsvRecord& record, const Outcome& outcome,
                       const std::array<std::string, kAnswerColumns.size()>& answer) const
    {
        for (CsvField& f : resultColumns(outcome)) record.push_back(std::move(f));
        if (solving_)
            for (std::size_t k = 0; k < answer.size(); ++k) record.push_back({kAnswerColumns[k], answer[k]});
        // error is always the last column.
        record.push_back(errorColumn(outcome));
    }

    // Whether cell i may be written as it is: no formula start, or a number its column reads.
    bool plainCell(std::size_t i) const
    {
        const std::string& text = fields_[i];
        // A cell that starts a formula is written as it stands only when it lies in a column from
        // ks onward and reads as a number with the options' settings. Otherwise row() puts an
        // apostrophe in front of it.
        if (!startsFormula(text)) return true;
        const auto column = std::find(columnOf_.begin(), columnOf_.end(), static_cast<int>(i));
        // Kept columns, dropped columns, mode and profile never count as numbers here.
        if (column == columnOf_.end() || column - columnOf_.begin() < static_cast<int>(Column::ks))
            return false;
        calc::extended value;
        return calc::tryStrToFloat(calc::fromUtf8(text), options_.settings, value);
    }

    void row()
    {
        // The line where this record began. Every message about the row names it.
        const std::size_t line = in_.recordLine();
        if (count_ > width_)
            throw Unusable(line,
                           std::to_string(count_) + " fields, but the header names " +
                               std::to_string(width_) + " columns");
        // fields_ grows where the reader left it shorter, so all width_ fields exist, with the
        // missing ones empty.
        for (std::size_t i = count_; i < width_; ++i) {
            if (i == fields_.size()) fields_.emplace_back();
            fields_[i].clear();
        }
        // A pipe of the catalogue gives the row its inner diameter in place of D.
        std::optional<std::string> pipeDiameter;
        auto cell = [&](Column c) -> std::string_view {
            // Once the pipe is found, every later cell(Column::D) in this row returns its
            // diameter, including the reads made for calculate and answerRow.
            if (c == Column::D && pipeDiameter) return *pipeDiameter;
            const int index = columnOf_[static_cast<std::size_t>(c)];
            return index < 0 ? std::string_view()
                             : std::string_view(fields_[static_cast<std::size_t>(index)]);
        };

        Outcome outcome;
        std::optional<Column> badColumn;
        const std::string_view pipeCell = trimmed(cell(Column::pipe));
        std::optional<std::string> pipeError;
        if (!pipeCell.empty()) {
            // With no catalogue loaded, the name is looked up among the built-in pipes.
            const design::Catalogue* catalogue = options_.design.catalogueData.get();
            const std::u16string name = calc::fromUtf8(pipeCell);
            const design::CataloguePipe* p =
                catalogue ? design::findPipe(*catalogue, name) : design::findBuiltInPipe(name);
            // pipeDiameter is not set yet at this point, so this reads the row's own D cell.
            if (!cell(Column::D).empty())
                pipeError = "a row gives D or a pipe, not both.";
            else if (!p)
                pipeError = "'" + std::string(pipeCell) + "' is no pipe of " +
                    (catalogue ? "the catalogue " + calc::toUtf8(catalogue->name)
                               : std::string("the catalogues")) +
                    ".";
            else
                pipeDiameter =
                    calc::toUtf8(design::typedDiameter(p->innerDiameter, options_.settings.DecimalSeparator));
        }
        std::array<std::string, kAnswerColumns.size()> answer;
        const std::string_view solveCell = trimmed(cell(Column::solve));
        // The row's solve cell wins over --solve. For example, a row with solve 'Q' asks for Q
        // even when --solve named D.
        const std::string solve = !solveCell.empty() ? std::string(solveCell)
            : options_.solve ? std::string(design::unknownInfo(*options_.solve).letter)
                             : std::string();
        const std::optional<std::int32_t> mode =
            choice(cell(Column::mode), "flow", "slope", options_.defaultMode);
        const std::optional<std::int32_t> profile =
            choice(cell(Column::profile), "circular", "compact", options_.defaultProfile);
        // Errors are checked in the order pipe, mode, profile, so only the first one applies.
        // badColumn names the column the error stream reports.
        if (pipeError) {
            outcome.error = *pipeError;
            outcome.shownError = shown(*pipeError);
            badColumn = Column::pipe;
        } else if (!mode) {
            outcome.error = "'" + std::string(cell(Column::mode)) + "' is not a mode: flow, slope, 1 or 2.";
            outcome.shownError = "'" + shown(cell(Column::mode)) + "' is not a mode: flow, slope, 1 or 2.";
            badColumn = Column::mode;
        } else if (!profile) {
            outcome.error =
                "'" + std::string(cell(Column::profile)) + "' is not a profile: circular, compact, 1 or 2.";
            outcome.shownError =
                "'" + shown(cell(Column::profile)) + "' is not a profile: circular, compact, 1 or 2.";
            badColumn = Column::profile;
        } else if (!solve.empty()) {
            // A question row skips the window's calculation. answerRow checks its mode cell
            // against the question instead.
            outcome = answerRow(solve, *profile, cell, answer);
        } else {
            case_.mode = *mode;
            case_.profile = *profile;
            for (std::size_t i = 0; i < case_.texts.size(); ++i)
                case_.texts[i].assign(cell(static_cast<Column>(i + static_cast<std::size_t>(Column::ks))));
            outcome = calculate(case_, options_.viscosity, options_.settings);
            // badInput is an index into case_.texts, so adding Column::ks gives its column: 0 is
            // ks, 1 is zeta, and so on up to L.
            if (outcome.badInput)
                badColumn = static_cast<Column>(*outcome.badInput + static_cast<std::size_t>(Column::ks));
        }
        if (outcome.error) {
            anyFailed_ = true;
            // If the bad column is one the header lacks, its index is -1 and the message names
            // only the line.
            const int index = badColumn ? columnOf_[static_cast<std::size_t>(*badColumn)] : -1;
            if (index >= 0)
                std::fprintf(err_, "velarix-cli: line %zu, column %s: %s\n", line,
                             shown(trimmed(names_[static_cast<std::size_t>(index)])).c_str(),
                             outcome.shownError.c_str());
            else
                std::fprintf(err_, "velarix-cli: line %zu: %s\n", line, outcome.shownError.c_str());
        }

        std::string& out = out_.buffer();
        // A JSON line holds the line number, the input cells that are not dropped (under input),
        // the outcome, and the answer object when solving_ is set. No apostrophe is added there
        // against formulas.
        if (options_.format == Format::jsonl) {
            JsonRecord input;
            for (std::size_t i = 0; i < width_; ++i)
                if (roles_[i] != Role::dropped) input.add(names_[i], JsonValue::string(fields_[i]));
            JsonRecord record;
            record.add("line", JsonValue::number(std::to_string(line)))
                .add("input", JsonValue::object(std::move(input)));
            addJsonOutcome(record, outcome);
            if (solving_) {
                JsonRecord answers;
                for (std::size_t k = 0; k < answer.size(); ++k)
                    answers.add(std::string(kAnswerColumns[k]), JsonValue::string(answer[k]));
                record.add("answer", JsonValue::object(std::move(answers)));
            }
            appendJson(out, record);
            out += '\n';
            return;
        }
        CsvRecord record;
        for (std::size_t i = 0; i < width_; ++i) {
            if (roles_[i] == Role::dropped) continue;
            // Dropped columns are left out, and a cell that plainCell refuses gets a leading
            // apostrophe, so it no longer starts a formula.
            record.push_back({names_[i], plainCell(i) ? fields_[i] : "'" + fields_[i]});
        }
        appendOutcome(record, outcome, answer);
        appendCsvRow(out, record, delimiter_);
    }

    // The row's question (question.h), with the options' limits and grid unless its cells
    // give their own.
    template <class Cell>
    Outcome answerRow(const std::string& solve, std::int32_t profile, const Cell& cell,
                      std::array<std::string, kAnswerColumns.size()>& answer)
    {
        // fail puts the message into one Outcome twice: as it is, for the output, and as shown,
        // for the error stream.
        Outcome failed;
        auto fail = [&](std::string message) {
            failed.error = message;
            failed.shownError = shown(message);
            return failed;
        };
        // The trimmed cell must equal a question's letter exactly, case included.
        const auto asked = std::find_if(design::kUnknownTable.begin(), design::kUnknownTable.end(),
                                        [&](const design::UnknownInfo& u) { return u.letter == solve; });
        if (asked == design::kUnknownTable.end())
            return fail("'" + solve + "' is not a question: D, I or Q.");
        const Unknown unknown = asked->unknown;
        // A copy, so one row's limits and grid never carry over to the next row.
        DesignOptions o = options_.design;
        o.profile = profile;
        for (std::size_t i = 0; i < o.texts.size(); ++i) {
            o.texts[i].assign(cell(static_cast<Column>(i + static_cast<std::size_t>(Column::ks))));
            // spelling names each text's column, so messages about a cell can say which column it
            // came from.
            o.spelling[i] = "column " + std::string(kColumnNames[i + static_cast<std::size_t>(Column::ks)]);
        }
        auto given = [&](Column c) {
            const std::string_view text = cell(c);
            return text.empty() ? std::nullopt : std::optional<std::string>(text);
        };
        // If any one of the four limit cells is given, all four come from the row, and the empty
        // ones become unset instead of falling back to the options.
        if (given(Column::max_head_loss) || given(Column::max_gradient) || given(Column::max_velocity) ||
            given(Column::target_flow)) {
            o.maxHeadLoss = given(Column::max_head_loss);
            o.maxGradient = given(Column::max_gradient);
            o.maxVelocity = given(Column::max_velocity);
            o.targetFlow = given(Column::target_flow);
        }
        // In the same way, a step or diameters cell replaces the options' grid. The diameter table
        // and catalogue are cleared so that only the row's values apply.
        if (given(Column::step) || given(Column::diameters)) {
            o.step = given(Column::step);
            o.diameters.clear();
            if (const auto d = given(Column::diameters)) o.diameters.push_back(*d);
            o.diameterTable.reset();
            o.catalogue.reset();
        }
        // A pipe supplies a diameter, which a question asking for D cannot also be given.
        if (unknown == Unknown::diameter && !trimmed(cell(Column::pipe)).empty())
            return fail("a row that asks for D names no pipe.");
        // The batch's cells are in the window's units.
        o.flowUnit = design::FlowUnit::cubicMetresPerSecond;
        o.slopeUnit = design::SlopeUnit::percent;
        // The diameter for a target flow is the sewer's question, of the slope mode.
        const bool slopeMode = unknown == Unknown::slope || (unknown == Unknown::diameter && o.targetFlow);
        const std::string_view modeCell = cell(Column::mode);
        // Only a mode cell that is given gets compared. An invalid one was already refused in
        // row() before answerRow runs.
        if (!modeCell.empty() && choice(modeCell, "flow", "slope", 1) != (slopeMode ? 2 : 1))
            return fail("--solve " + solve +
                        (unknown == Unknown::diameter && slopeMode ? " with a target flow" : "") +
                        " is of the " + (slopeMode ? "slope" : "flow") + " mode.");
        try {
            Answered a = answerQuestion(unknown, o);
            if (a.failure) return fail(*a.failure);
            const design::Evaluation& e = *a.solution.answer;
            // answer[0] is the answer's window text. answer[2] and answer[3] stay empty when there
            // is no neighbour.
            answer[0] = calc::toUtf8(e.point.windowText);
            // A name from a diameter table is text, not a formula, as any cell.
            answer[1] = formulaGuarded(a.candidates->name(e.point));
            if (a.solution.neighbour) {
                answer[2] = calc::toUtf8(a.solution.neighbour->point.windowText);
                answer[3] = calc::toUtf8(calc::FloatToStr(a.solution.neighbour->quantity, options_.settings));
            }
            answer[4] = std::to_string(a.solution.calculations);
            return std::move(a.outcome);
        } catch (const std::runtime_error& e) {  // DesignError and FieldError: the row's cells
            return fail(e.what());
        } catch (const calc::Exception& e) {
            // A calc exception becomes the error box's text, converted to UTF-8.
            return fail(calc::toUtf8(calc::errorBoxText(e.message())));
        }
    }

    TableReader& in_;
    Output& out_;
    std::FILE* err_;
    const BatchOptions& options_;
    char delimiter_ = ',';
    bool bom_ = false;
    bool anyFailed_ = false;
    bool solving_ = false;
    // Whether the Windows-1252 note has already been written.
    bool noted_ = false;
    std::vector<std::string> fields_;
    // How many strings in fields_ belong to the current record.
    std::size_t count_ = 0;
    std::size_t width_ = 0;
    // One role per header column, set in header() and read for every row.
    std::vector<Role> roles_;
    std::vector<std::string> names_;
    // -1 where the header lacks the column.
    std::array<int, static_cast<std::size_t>(Column::count)> columnOf_{};
    // Reused for every row that is calculated the window's way.
    Case case_;
};

}  // namespace

int runBatch(TableReader& in, Output& out, std::FILE* err, const BatchOptions& options)
{
    Batch batch(in, out, err, options);
    return batch.run();
}

// options is taken by value, so the grid read from the diameter table belongs to this command
// alone.
int runBatchCommand(BatchOptions options, const std::string& path, std::FILE* in, Output& out, std::FILE* err)
{
    if (options.solve) {
        // The diameter table is read and the question checked before the table is opened.
        if (options.design.diameterTable)
            options.design.tableGrid =
                readDiameterTable(*options.design.diameterTable, options.settings, options.encoding, err);
        checkQuestion(*options.solve, options.design);
    }
    std::FILE* file = in;
    if (!path.empty()) {
        // Binary mode passes line ends to the reader unchanged.
        file = openFile(path, "rb");
        if (!file) {
            std::fprintf(err, "velarix-cli: cannot open '%s': %s\n", shown(path).c_str(),
                         std::strerror(errno));
            return kUsageError;
        }
    }
    TableReader reader(file, options.limits);
    const int status = runBatch(reader, out, err, options);
    // A stream given as in is left open for the caller.
    if (file != in) std::fclose(file);
    return status;
}

}  // namespace cli
