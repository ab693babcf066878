/*
 * Parses arguments against an OptionSpec table in the getopt_long manner, and writes the options
 * part of --help. parseCommandLine walks argv once. Operands are collected as they come, and each
 * option is resolved (long names by findLong, short ones by scanning the table) and then handed to
 * takeNext, which may consume the following arguments. Faults throw UsageError in the GNU wording.
 */
#include "cli/command_line.h"

#include "cli/message_text.h"
#include "cli/translation.h"

namespace cli {

namespace {

// An exact name wins even when it is also a prefix of other names. "--slope" returns slope
// although slope-percent starts with it, while "--s" with both in the table is ambiguous. `arg` is
// the user's text up to '=', used only in messages.
const OptionSpec* findLong(std::span<const OptionSpec> table, std::string_view name, std::string_view arg)
{
    std::vector<const OptionSpec*> prefixed;
    for (const OptionSpec& row : table) {
        if (row.longName == name) return &row;
        if (row.longName.starts_with(name)) prefixed.push_back(&row);
    }
    if (prefixed.size() == 1) return prefixed.front();
    if (prefixed.empty()) throw UsageError{format(tr("unrecognized option '%s'"), {shown(arg)})};
    std::string possibilities;
    for (const OptionSpec* row : prefixed) possibilities += " '--" + std::string(row->longName) + "'";
    throw UsageError{format(tr("option '%s' is ambiguous; possibilities:%s"), {shown(arg), possibilities})};
}

// "-" counts as an operand so that it can stand for standard input; anything else beginning with
// '-' is an option.
bool isOperand(std::string_view arg)
{
    return arg == "-" || !arg.starts_with('-');
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const OptionSpec> table, int argc, const char* const* argv)
{
    ParsedCommandLine out;
    bool optionsEnded = false;
    // Index 0 is the program name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Once "--" has been seen, every later argument is an operand, including a second "--".
        if (optionsEnded || isOperand(arg)) {
            out.operands.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The value of an option that needs one: what follows it, or the next argument.
        auto takeNext = [&](const OptionSpec& row, std::string_view attached, bool hasAttached,
                            const std::string& spelling) {
            GivenOption given{&row, spelling, std::nullopt};
            if (hasAttached) {
                if (row.argument == Argument::none)
                    throw UsageError{format(tr("option '%s' doesn't allow an argument"), {spelling})};
                given.value = std::string(attached);
            } else if (row.argument == Argument::required || row.argument == Argument::list) {
                if (i + 1 >= argc)
                    throw UsageError{spelling.size() == 2
                                         ? format(tr("option requires an argument -- '%s'"),
                                                  {std::string(1, row.shortName)})
                                         : format(tr("option '%s' requires an argument"), {spelling})};
                given.value = std::string(argv[++i]);
            } else if (row.argument == Argument::optional && i + 1 < argc && isOperand(argv[i + 1])) {
                given.value = std::string(argv[++i]);
            }
            // A list also gathers the operands after its value, whether the value was attached or
            // not, and stops at any option or at "-": "--diameters 80 100 -x" gives "80 100".
            if (row.argument == Argument::list)
                while (i + 1 < argc && isOperand(argv[i + 1]) && std::string_view(argv[i + 1]) != "-")
                    *given.value += ' ' + std::string(argv[++i]);
            out.options.push_back(std::move(given));
        };

        if (arg.starts_with("--")) {
            const std::size_t equals = arg.find('=');
            // The name lies between "--" and '='. For "--ks=0.1", equals is 4 and the name is
            // "ks". The spelling recorded is always the full long name, even when the user wrote a
            // prefix.
            const std::string_view name =
                arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
            const OptionSpec* row = findLong(table, name, arg.substr(0, equals));
            takeNext(*row, equals == std::string_view::npos ? std::string_view() : arg.substr(equals + 1),
                     equals != std::string_view::npos, "--" + std::string(row->longName));
            continue;
        }
        // Short options; a cluster of those without a value, the last may take one.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const char c = arg[k];
            const OptionSpec* row = nullptr;
            // The loop has no break, so the last row with that short name wins; rows with
            // shortName 0 are never matched.
            for (const OptionSpec& s : table)
                if (s.shortName != 0 && s.shortName == c) row = &s;
            if (!row)
                throw UsageError{format(tr("invalid option -- '%s'"), {shown(std::string_view(&c, 1))})};
            const std::string spelling = std::string("-") + c;
            if (row->argument != Argument::none && k + 1 < arg.size()) {
                takeNext(*row, arg.substr(k + 1), true, spelling);
                break;
            }
            takeNext(*row, {}, false, spelling);
        }
    }
    return out;
}

std::string optionHelp(std::span<const OptionSpec> table, std::size_t column)
{
    std::string out;
    for (const OptionSpec& row : table) {
        std::string line = "  ";
        // Four blanks stand in for "-x, " so that the long names line up.
        line += row.shortName ? std::string{'-', row.shortName, ','} + " " : std::string("    ");
        line += "--";
        line += row.longName;
        if (row.argument == Argument::required || row.argument == Argument::list) {
            line += '=';
            line += row.valueName;
        } else if (row.argument == Argument::optional) {
            line += "[=";
            line += row.valueName;
            line += ']';
        }
        // Columns counted in characters, not bytes.
        std::size_t width = 0;
        // Bytes of the form 10xxxxxx are UTF-8 continuation bytes and are not counted, so each
        // character counts once.
        for (const char c : line) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // At least two blanks must separate the option from its help. Otherwise the help starts on
        // a new line, padded from column 0. With column 30 and a width of 29, the help goes below,
        // after 30 blanks.
        if (width + 2 > column) {
            line += '\n';
            width = 0;
        }
        line.append(column - width, ' ');
        line += tr(row.help);
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace cli
