#pragma once
// The designer's commands of velarix-cli: --solve D|I|Q and --table (see design/solve.h for the search,
// velarix-cli.1 for the options). Both print with the window's texts, warnings go to the error
// stream with the program's prefix.
//
// --solve prints, as text:
//   solve D: smallest D [mm] of the DN series 50 … 2000 of EN ISO 6708, … with hv,ges [m] <= 5
//   answer: DN 150, D [mm] = 150
//   v [m/s] = 1,41  … the answer's full result, as for one calculation
//   regime: turbulent
//   neighbour: DN 125, D [mm] = 125: hv,ges [m] = 12,0485… > 5
//   calculations: 5
// or as JSON ({"solve", "search", "limit", "answer": {"name", "text", "window_text", "results",
// "regime"}, "neighbour": {"name", "text", "window_text", "quantity"}, "calculations"}), or as
// CSV (one header and one row: the same, the answer's results in their columns).
// --table prints the full-flow capacity Q [l/s] and v [m/s] of the slope mode for each
// diameter (rows) and slope (columns), as aligned text or CSV.
//
// Both return the exit status: 0 answered, 1 no answer (the reason on the error stream) or a
// cell of the table failed. A command line they cannot use throws DesignError, a field text that
// is not a number FieldError.

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/format_settings.h"
#include "cli/calculation.h"
#include "cli/output.h"
#include "cli/table_reader.h"
#include "design/solve.h"
#include "design/units.h"

namespace cli {

using design::Unknown;
using design::LimitKind;

// The values a question searches, with what velarix-cli shows of them: the grid's description
// and, for a table read from a file, the names as read (UTF-8 as the table gave them, by
// GridPoint::source), so that a name which is not UTF-8 is shown with its bytes escaped.
struct Candidates {
    std::shared_ptr<const design::Grid> grid;
    std::string description;
    std::vector<std::string> names;  // empty: the grid's own names

    std::string name(const design::GridPoint& point) const;
};

struct DesignError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A field text that is not a number: the calculation's failure (exit status 1), named by option.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DesignOptions {
    std::int32_t profile = 1;
    std::array<std::string, 8> texts;  // as typed, in the user's units
    // Each field's option as the user wrote it, for messages.
    std::array<std::string, 8> spelling{"--ks",        "--zeta",      "--diameter",      "--area",
                                        "--perimeter", "--flow-rate", "--slope-percent", "--length"};
    design::FlowUnit flowUnit = design::FlowUnit::cubicMetresPerSecond;
    design::SlopeUnit slopeUnit = design::SlopeUnit::percent;
    std::optional<std::string> maxHeadLoss, maxGradient, maxVelocity, targetFlow, step, diameterTable;
    // The diameter table, read once per run (readDiameterTable); read by the question when absent.
    std::shared_ptr<const Candidates> tableGrid;
    TableEncoding encoding = TableEncoding::automatic;  // of the diameter table
    std::vector<std::string> diameters, slopes;
    std::string format = "text";
    char delimiter = ',';
    double viscosity = 0;
    calc::TFormatSettings settings;
};

// A diameter table (--diameter-table) read with TableReader, with its limits, line ends and
// messages: records of a name and an inner diameter in mm, the delimiter a tab, ';' or ',' as
// the first line holds one, a first line that names the columns, blank lines skipped, a
// UTF-8 byte-order mark allowed, UTF-16 and UTF-32 refused by name, names that are not UTF-8
// read as Windows-1252 as a batch's cells are (told once on err, when given). More than
// kMaxDiameterCandidates candidates are refused. Throws DesignError naming the file and line.
inline constexpr std::size_t kMaxDiameterCandidates = 100'000;
std::shared_ptr<const Candidates> readDiameterTable(const std::string& path,
                                                  const calc::TFormatSettings& settings,
                                                  TableEncoding encoding = TableEncoding::automatic,
                                                  std::FILE* err = nullptr);

// The flow rate and slope texts moved into the window's units; a note for each text that moved
// ("Q 25 l/s = 0,025 m³/s"). Throws DesignError for a text that is not a number.
std::vector<std::string> toWindowUnits(DesignOptions& options);

// The blank-separated items of the arguments: {"80 100", "125"} -> {"80", "100", "125"}.
std::vector<std::string> items(const std::vector<std::string>& arguments);

// The parts of a question that the command line of a batch gives, checked once before any row
// is read, since the rows' cells may give only the rest (a limit, the pipe length): two grids or
// two limits, a limit of another question, a grid value or limit that is no number, a diameter
// table that cannot be read. Throws DesignError.
void checkQuestion(Unknown unknown, const DesignOptions& options);

// A question answered: the search and, when it found an answer, the calculation of the answer's
// texts. Throws DesignError or FieldError as runSolve does.
struct Answered {
    const char* letter = "D";
    std::string search;  // "smallest D [mm] of … with hv,ges ≤ 5 m"
    LimitKind limit = LimitKind::headLoss;
    std::string limitText, windowLimit;
    std::shared_ptr<const Candidates> candidates;
    design::Solution solution;
    std::optional<std::string> failure;  // no answer, and why
    Outcome outcome;                     // the answer's calculation
    calc::CalculationState state;
};
Answered answerQuestion(Unknown unknown, const DesignOptions& options);

int runSolve(Unknown unknown, const DesignOptions& options, Output& out, std::FILE* err);
// --table computes at most this many cells (diameters × slopes); a larger table is refused
// before any cell is computed, so its memory stays small.
inline constexpr std::size_t kMaxTableCells = 100'000;
int runTable(const DesignOptions& options, Output& out, std::FILE* err);

}  // namespace cli
