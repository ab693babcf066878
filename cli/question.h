#pragma once
// A designer's question as velarix-cli's command line and a batch's row give it, put to the
// design core (design/solve.h) and answered in the program's words: the grid from --diameters,
// --diameter-table (diameter_table.h), --step or the defaults, the one limit, the units typed,
// and the messages of every question that cannot be asked. The commands --solve, --table and
// --batch use it.
//
// A command line it cannot use throws DesignError, a field text that is not a number FieldError.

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
#include "cli/format.h"
#include "cli/table_reader.h"
#include "design/catalogue.h"
#include "design/solve.h"
#include "design/units.h"

namespace cli {

using design::LimitKind;
using design::Unknown;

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
    // --catalogue, the pipes of --solve D, --table and a batch's pipe column, and the catalogue
    // it names, opened once per run (catalogue_command.h); opened by the question when absent.
    std::optional<std::string> catalogue;
    std::shared_ptr<const design::Catalogue> catalogueData;
    TableEncoding encoding = TableEncoding::automatic;  // of the diameter table
    std::vector<std::string> diameters, slopes;
    Format format = Format::text;
    char delimiter = ',';
    double viscosity = 0;
    calc::TFormatSettings settings;
};

// Whether the text is a diameter the window reads, above 0 mm and within the double range; the
// reason where it is not.
std::optional<std::string> notADiameter(const std::string& text, const calc::TFormatSettings& settings);

// The text with its separator moved `places` to the left (units.h). A text that is not a number
// throws FieldError when it is a field's (the calculation's failure), else DesignError; both
// name `option`.
std::string shifted(const std::string& text, int places, const std::string& option,
                    const calc::TFormatSettings& settings, bool field = false);

// The field texts a question keeps fixed (every field but `solved`), read once before any
// search, so that a text which is no number is named as the plain calculation names it.
// Throws FieldError.
void checkFields(const DesignOptions& options, std::size_t solved);

// The flow rate and slope texts moved into the window's units; a note for each text that moved
// ("Q 25 l/s = 0,025 m³/s"). Throws DesignError for a text that is not a number.
std::vector<std::string> toWindowUnits(DesignOptions& options);

// The catalogue of --catalogue, as opened for the run or else now. Throws DesignError.
std::shared_ptr<const design::Catalogue> catalogueOf(const DesignOptions& options);

// The blank-separated items of the arguments: {"80 100", "125"} -> {"80", "100", "125"}.
std::vector<std::string> items(const std::vector<std::string>& arguments);

// The parts of a question that the command line of a batch gives, checked once before any row
// is read, since the rows' cells may give only the rest (a limit, the pipe length): two grids or
// two limits, a limit of another question, a grid value or limit that is no number, a diameter
// table that cannot be read. Throws DesignError.
void checkQuestion(Unknown unknown, const DesignOptions& options);

// A question answered: the search and, when it found an answer, the calculation of the answer's
// texts. Throws DesignError or FieldError.
struct Answered {
    const char* letter = "D";
    std::string search;  // "smallest D [mm] of … with hv,ges ≤ 5 m"
    LimitKind limit = LimitKind::headLoss;
    std::string limitText, windowLimit;
    std::shared_ptr<const Candidates> candidates;
    design::Solution solution;
    std::string unknownName;  // "D [mm]", "I [‰]", "Q [l/s]": the solved quantity in the user's unit
    std::string limitUnit;    // the limit's, in the user's unit: "m", "m/km", "m/s", "l/s"
    std::optional<std::string> failure;  // no answer, and why
    Outcome outcome;                     // the answer's calculation
    calc::CalculationState state;
};
Answered answerQuestion(Unknown unknown, const DesignOptions& options);

}  // namespace cli
