#pragma once
// velarix-cli's command line: the table of options (one row per option, kOptions in options.cpp)
// and what it is read into. parseInvocation() checks every value it can check alone and throws
// UsageError (command_line.h) for the rest of the command line's faults; a new option is a row
// of kOptions, a member of Invocation and its reading in parseInvocation. The system's decimal
// separator is given, so that this layer needs no Qt.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/flow_solver.h"
#include "calc/format_settings.h"
#include "cli/calculation.h"
#include "cli/format.h"
#include "cli/question.h"
#include "cli/table_reader.h"

namespace cli {

struct Invocation {
    enum class Command {
        calculate,
        batch,
        solve,
        table,
        listCatalogues,
        help,
        version,
        usage
    } command = Command::calculate;
    Case input;  // profile and mode as given, 1 by default
    calc::TFormatSettings settings;
    char separatorGiven = 0;  // the ASCII --decimal-separator, for the check against a delimiter
    double viscosity = calc::kViscosityOfWater;
    Format format = Format::text;          // with --batch, text is csv
    std::optional<std::string> batchFile;  // empty: standard input
    std::optional<char> delimiter;
    std::vector<std::string> keep;
    TableEncoding encoding = TableEncoding::automatic;
    std::array<std::string, 8> fieldSpelling;  // each field's option as the user wrote it
    std::optional<Unknown> question;           // --solve D, I or Q
    DesignOptions design;                      // the questions' options (question.h)
};

Invocation parseInvocation(int argc, const char* const* argv, char16_t systemSeparator);

inline constexpr std::string_view kShortUsage =
    "Usage: velarix-cli [--flow|--slope] [--circular|--compact] [--ks MM]\n"
    "                   [--zeta ZETA] -D MM [-Q M3S|-I PERCENT] [-L M] [OPTION]...\n"
    "  or:  velarix-cli --batch [FILE] [OPTION]...\n"
    "  or:  velarix-cli --solve D|I|Q [OPTION]...\n"
    "  or:  velarix-cli --table --diameters MM... --slopes I... [OPTION]...\n";
std::string helpText();

}  // namespace cli
