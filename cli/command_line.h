#pragma once
// The command line read the way GNU getopt_long reads it, over a table of options:
//   --name, --name=VALUE, --name VALUE (a required value), a long name shortened to any prefix
//   that names one option only; -x, -xVALUE, -x VALUE; "--" ends the options, and every argument
//   after it, or one that does not begin with "-" (or is "-" itself), is an operand.
// An option with an optional value takes it from "--name=VALUE", or from the next argument when
// that is an operand ("--batch table.csv", "--batch -").
// Faults throw UsageError with the message in the GNU form, to be shown after "velarix-cli: "
// and followed by the "Try 'velarix-cli --help'" line:
//   unrecognized option '--bogus'          invalid option -- 'x'
//   option '--ks' requires an argument     option requires an argument -- 'D'
//   option '--flow' doesn't allow an argument
//   option '--s' is ambiguous; possibilities: '--slope' '--slope-percent'

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct UsageError {
    std::string message;
    bool tryHelp = true;  // followed by "Try 'velarix-cli --help' for more information."
};

// list: a required value and the operands right after it, joined by blanks ("--diameters 80 100").
enum class Argument { none, required, optional, list };

struct OptionSpec {
    int id;
    char shortName;             // 0 for none
    std::string_view longName;  // without the dashes
    Argument argument;
    std::string_view valueName;  // for the help: "MM"
    std::string_view help;
};

struct GivenOption {
    const OptionSpec* row;
    std::string spelling;  // as the user wrote it, for messages: "-D" or "--diameter"
    std::optional<std::string> value;
};

struct ParsedCommandLine {
    std::vector<GivenOption> options;  // in the order given
    std::vector<std::string> operands;
};

ParsedCommandLine parseCommandLine(std::span<const OptionSpec> table, int argc, const char* const* argv);

// The options part of --help: one line per option (short and long name, value, help text),
// the help text starting in the given column.
std::string optionHelp(std::span<const OptionSpec> table, std::size_t column);

}  // namespace cli
