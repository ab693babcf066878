#include "cli/invocation.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/format_settings.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "cli/batch.h"
#include "cli/calculation.h"
#include "cli/command_line.h"
#include "cli/message_text.h"
#include "cli/open_file.h"
#include "cli/output.h"
#include "cli/report.h"
#include "cli/solve_command.h"
#include "design/regime.h"
#include "design/water.h"

#ifndef VELARIX_VERSION
#error "VELARIX_VERSION must be defined by the build"
#endif

namespace {

using cli::Argument;
using cli::UsageError;

using cli::kInternalError;
using cli::kUsageError;
using cli::kWriteError;

// The range of --viscosity, m²/s: from water near its boiling point (2,9E-7) up to the viscous
// oils and sludges that pipes of this law still carry.
constexpr double kLowestViscosity = 1e-7;
constexpr double kHighestViscosity = 1e-3;

// The options, in the order of kOptions (each row's id is its index); kKs … kLength are the
// eight fields in reading order.
enum Id {
    kFlow,
    kSlope,
    kCircular,
    kCompact,
    kKs,
    kZeta,
    kDiameter,
    kArea,
    kPerimeter,
    kFlowRate,
    kSlopePercent,
    kLength,  // the eight fields
    kDecimalSeparator,
    kViscosity,
    kTemperature,
    kFormat,
    kBatch,
    kCsvDelimiter,
    kKeep,
    kEncoding,
    kSolve,
    kMaxHeadLoss,
    kMaxGradient,
    kMaxVelocity,
    kTargetFlow,
    kDiameters,
    kDiameterTable,
    kStep,
    kTable,
    kSlopes,
    kFlowUnit,
    kSlopeUnit,
    kHelp,
    kVersion,
};

constexpr cli::OptionSpec kOptions[] = {
    {kFlow, 0, "flow", Argument::none, "", "flow rate Q given (\"Durchfluss Q\"), the default"},
    {kSlope, 0, "slope", Argument::none, "", "bottom slope I given (\"Sohlgefälle I\")"},
    {kCircular, 0, "circular", Argument::none, "", "circular profile, diameter D (the default)"},
    {kCompact, 0, "compact", Argument::none, "", "any compact profile, area A and perimeter U"},
    {kKs, 0, "ks", Argument::required, "MM", "roughness ks [mm]"},
    {kZeta, 0, "zeta", Argument::required, "ZETA", "sum of the local loss coefficients ζ [1]"},
    {kDiameter, 'D', "diameter", Argument::required, "MM", "diameter D [mm]"},
    {kArea, 0, "area", Argument::required, "M2", "cross-section area A [m²]"},
    {kPerimeter, 0, "perimeter", Argument::required, "M", "perimeter U [m]"},
    {kFlowRate, 'Q', "flow-rate", Argument::required, "M3S", "flow rate Q [m³/s]"},
    {kSlopePercent, 'I', "slope-percent", Argument::required, "PERCENT", "bottom slope I [%]"},
    {kLength, 'L', "length", Argument::required, "M", "pipe length L [m]"},
    {kDecimalSeparator, 0, "decimal-separator", Argument::required, "C",
     "decimal separator, in place of the locale's"},
    {kViscosity, 0, "viscosity", Argument::required, "NU", "kinematic viscosity ν [m²/s], 1E-7 to 1E-3"},
    {kTemperature, 0, "temperature", Argument::required, "T", "water temperature [°C], 0 to 100, for ν"},
    {kFormat, 0, "format", Argument::required, "FORMAT", "text, csv, tsv, json; with --batch csv, jsonl"},
    {kBatch, 0, "batch", Argument::optional, "FILE", "calculate each row of a table (none, -: stdin)"},
    {kCsvDelimiter, 0, "csv-delimiter", Argument::required, "C",
     "delimiter of the table (default , or ; found)"},
    {kKeep, 0, "keep", Argument::required, "NAME", "carry the table's column NAME through"},
    {kEncoding, 0, "encoding", Argument::required, "utf-8|windows-1252",
     "encoding of the tables (default UTF-8, else 1252)"},
    {kSolve, 0, "solve", Argument::required, "D|I|Q", "smallest diameter, smallest slope or largest flow"},
    {kMaxHeadLoss, 0, "max-head-loss", Argument::required, "M", "limit of --solve D and Q: hv,ges [m]"},
    {kMaxGradient, 0, "max-gradient", Argument::required, "M/KM",
     "limit of --solve D and Q: hv,r / L [m/km]"},
    {kMaxVelocity, 0, "max-velocity", Argument::required, "M/S", "limit of --solve D and Q: v [m/s]"},
    {kTargetFlow, 0, "target-flow", Argument::required, "Q", "target of --solve I: full-flow Q at least"},
    {kDiameters, 0, "diameters", Argument::list, "MM...", "candidates of --solve D, rows of --table"},
    {kDiameterTable, 0, "diameter-table", Argument::required, "FILE",
     "candidates: name and inner diameter [mm]"},
    {kStep, 0, "step", Argument::required, "S", "grid step of the solved quantity, in its unit"},
    {kTable, 0, "table", Argument::none, "", "full-flow capacity by --diameters and --slopes"},
    {kSlopes, 0, "slopes", Argument::list, "I...", "columns of --table"},
    {kFlowUnit, 0, "flow-unit", Argument::required, "m3/s|l/s", "unit of flows typed and solved"},
    {kSlopeUnit, 0, "slope-unit", Argument::required, "percent|permille", "unit of slopes typed and solved"},
    {kHelp, 'h', "help", Argument::none, "", "show this help and exit"},
    {kVersion, 'V', "version", Argument::none, "", "show the version and licence and exit"},
};
static_assert([] {
    for (std::size_t i = 0; i < std::size(kOptions); ++i)
        if (kOptions[i].id != static_cast<int>(i)) return false;
    return std::size(kOptions) == kVersion + 1;
}());

constexpr std::string_view kShortUsage =
    "Usage: velarix-cli [--flow|--slope] [--circular|--compact] [--ks MM]\n"
    "                   [--zeta ZETA] -D MM [-Q M3S|-I PERCENT] [-L M] [OPTION]...\n"
    "  or:  velarix-cli --batch [FILE] [OPTION]...\n"
    "  or:  velarix-cli --solve D|I|Q [OPTION]...\n"
    "  or:  velarix-cli --table --diameters MM... --slopes I... [OPTION]...\n";

struct Invocation {
    enum class Action { calculate, batch, solve, table, help, version, usage } action = Action::calculate;
    cli::Case input;  // profile and mode as given, 1 by default
    calc::TFormatSettings settings;
    char separatorGiven = 0;  // the ASCII --decimal-separator, for the check against a delimiter
    double viscosity = calc::kViscosityOfWater;
    std::string format = "text";
    std::optional<std::string> batchFile;  // empty: standard input
    std::optional<char> delimiter;
    std::vector<std::string> keep;
    cli::TableEncoding encoding = cli::TableEncoding::automatic;
    std::array<std::string, 8> fieldSpelling;  // each field's option as the user wrote it
    std::string solve;                         // "D", "I", "Q" or empty
    cli::DesignOptions design;                 // the questions' options (solve_command.h)
};

// A number of the command line, read by the same rule as a field of the window.
double number(const cli::GivenOption& given, const calc::TFormatSettings& settings)
{
    try {
        return calc::readQuantity(calc::fromUtf8(*given.value), settings);
    } catch (const calc::EConvertError&) {
        const std::u16string message =
            calc::EConvertError::invalidFloat(calc::fromUtf8(cli::shown(*given.value))).message();
        throw UsageError{given.spelling + ": " + calc::toUtf8(calc::errorBoxText(message)), false};
    } catch (const calc::Exception& e) {  // beyond the double range
        throw UsageError{given.spelling + ": '" + cli::shown(*given.value) +
                             "': " + calc::toUtf8(calc::errorBoxText(e.message())),
                         false};
    }
}

// A decimal separator no number and no table can mistake: one character, none of the digits,
// signs, exponent letters, blanks, quotes or line ends.
char16_t decimalSeparator(const std::string& text, const std::string& spelling)
{
    const std::u16string unit = calc::fromUtf8(text);
    if (unit.size() != 1 || unit[0] == u'\uFFFD' || (unit[0] >= 0xD800 && unit[0] <= 0xDFFF))
        throw UsageError{spelling + " takes exactly one character, not '" + cli::shown(text) + "'", false};
    const char16_t c = unit[0];
    const bool blank = c == u' ' || c == u'\t' || c == u'\u00A0' || (c >= u'\u2000' && c <= u'\u200B') ||
        c == u'\u202F' || c == u'\u205F' || c == u'\u3000' || c == u'\uFEFF';
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'E' || c == u'e' || blank || c == u'"' ||
        c == u'\'' || c < 0x20 || c == 0x7F)
        throw UsageError{spelling + ": '" + cli::shown(text) +
                             "' can be part of a number or of a table; give a character such as . or ,",
                         false};
    return c;
}

Invocation parseInvocation(int argc, const char* const* argv, char16_t systemSeparator)
{
    const cli::ParsedCommandLine line = cli::parseCommandLine(kOptions, argc, argv);
    Invocation inv;
    // "/?" asks for the help, as it does of every Windows program.
    if (std::find(line.operands.begin(), line.operands.end(), "/?") != line.operands.end()) {
        inv.action = Invocation::Action::help;
        return inv;
    }
    const cli::GivenOption* last[std::size(kOptions)] = {};
    bool anyField = false, batch = false;
    for (const cli::GivenOption& given : line.options) {
        const int id = given.row->id;
        if (given.value && given.value->empty())
            throw UsageError{"option '" + given.spelling + "' needs a value, not an empty text"};
        if (id == kHelp || id == kVersion) {
            inv.action = id == kHelp ? Invocation::Action::help : Invocation::Action::version;
            return inv;
        }
        last[id] = &given;
        if (id >= kKs && id <= kLength) {
            inv.input.texts[static_cast<std::size_t>(id - kKs)] = *given.value;
            inv.fieldSpelling[static_cast<std::size_t>(id - kKs)] = given.spelling;
            anyField = true;
        }
        if (id == kBatch) batch = true;
        if (id == kKeep) inv.keep.push_back(*given.value);
        if (id == kDiameters) inv.design.diameters.push_back(*given.value);
        if (id == kSlopes) inv.design.slopes.push_back(*given.value);
    }
    auto exclusive = [&](int a, int b) {
        if (last[a] && last[b])
            throw UsageError{"options '" + last[a]->spelling + "' and '" + last[b]->spelling +
                             "' cannot be used together"};
    };
    exclusive(kFlow, kSlope);
    exclusive(kCircular, kCompact);
    exclusive(kViscosity, kTemperature);
    for (int field = kKs; field <= kLength; ++field) exclusive(field, kBatch);
    if (last[kKeep] && !batch) throw UsageError{"option '--keep' is for --batch"};
    if (last[kEncoding] && !batch && !last[kDiameterTable])
        throw UsageError{"option '--encoding' is for --batch and --diameter-table"};
    if (const cli::GivenOption* e = last[kEncoding]) {
        if (*e->value == "utf-8")
            inv.encoding = cli::TableEncoding::utf8;
        else if (*e->value == "windows-1252")
            inv.encoding = cli::TableEncoding::windows1252;
        else
            throw UsageError{"--encoding takes utf-8 or windows-1252, not '" + cli::shown(*e->value) + "'"};
    }
    exclusive(kSolve, kTable);
    exclusive(kTable, kBatch);
    exclusive(kFlowUnit, kBatch);
    exclusive(kSlopeUnit, kBatch);
    const bool table = last[kTable] != nullptr;
    if (const cli::GivenOption* g = last[kSolve]) {
        inv.solve = *g->value;
        if (inv.solve != "D" && inv.solve != "I" && inv.solve != "Q")
            throw UsageError{"--solve takes D, I or Q, not '" + cli::shown(inv.solve) + "'"};
        if ((inv.solve == "I" && last[kFlow]) || (inv.solve != "I" && last[kSlope]))
            throw UsageError{"--solve " + inv.solve + " is of the " + (inv.solve == "I" ? "slope" : "flow") +
                                 " mode",
                             false};
    }
    if (table && last[kFlow]) throw UsageError{"--table is of the slope mode", false};
    // A field the question finds, or the table computes or takes from its lists, is not typed too.
    struct Found {
        bool applies;
        int field;
        const char* reason;
    };
    const Found kFound[] = {
        {inv.solve == "D", kDiameter, "--solve D finds the diameter"},
        {inv.solve == "I", kSlopePercent, "--solve I finds the slope"},
        {inv.solve == "I", kFlowRate, "--solve I takes its flow from --target-flow"},
        {inv.solve == "Q", kFlowRate, "--solve Q finds the flow rate"},
        {table, kDiameter, "--table takes its diameters from --diameters"},
        {table, kSlopePercent, "--table takes its slopes from --slopes"},
        {table, kFlowRate, "--table finds the flow rate"},
    };
    for (const Found& f : kFound)
        if (f.applies && last[f.field])
            throw UsageError{"option '" + last[f.field]->spelling + "' cannot be used here: " + f.reason,
                             false};
    for (const int id : {kMaxHeadLoss, kMaxGradient, kMaxVelocity, kTargetFlow, kDiameterTable, kStep})
        if (last[id] && inv.solve.empty())
            throw UsageError{"option '" + last[id]->spelling + "' is for --solve"};
    if (last[kDiameters] && inv.solve.empty() && !table)
        throw UsageError{"option '--diameters' is for --solve D and --table"};
    if (last[kSlopes] && !table) throw UsageError{"option '--slopes' is for --table"};
    auto value = [&](int id) {
        return last[id] ? std::optional<std::string>(*last[id]->value) : std::nullopt;
    };
    inv.design.maxHeadLoss = value(kMaxHeadLoss);
    inv.design.maxGradient = value(kMaxGradient);
    inv.design.maxVelocity = value(kMaxVelocity);
    inv.design.targetFlow = value(kTargetFlow);
    inv.design.diameterTable = value(kDiameterTable);
    inv.design.step = value(kStep);
    if (const cli::GivenOption* u = last[kFlowUnit]) {
        if (*u->value == "l/s")
            inv.design.flowUnit = design::FlowUnit::litresPerSecond;
        else if (*u->value != "m3/s" && *u->value != "m³/s")
            throw UsageError{"--flow-unit takes m3/s or l/s, not '" + cli::shown(*u->value) + "'"};
    }
    if (const cli::GivenOption* u = last[kSlopeUnit]) {
        if (*u->value == "permille" || *u->value == "‰")
            inv.design.slopeUnit = design::SlopeUnit::permille;
        else if (*u->value != "percent" && *u->value != "%")
            throw UsageError{"--slope-unit takes percent or permille, not '" + cli::shown(*u->value) + "'"};
    }

    if (batch) {
        if (line.operands.size() > 1 || (line.operands.size() == 1 && last[kBatch]->value))
            throw UsageError{"extra operand '" + cli::shown(line.operands.back()) + "'"};
        inv.action = Invocation::Action::batch;
        inv.batchFile = last[kBatch]->value ? *last[kBatch]->value
            : line.operands.empty()         ? std::string()
                                            : line.operands.front();
        if (*inv.batchFile == "-") inv.batchFile->clear();
    } else if (!line.operands.empty()) {
        throw UsageError{"extra operand '" + cli::shown(line.operands.front()) + "'"};
    } else if (!inv.solve.empty()) {
        inv.action = Invocation::Action::solve;
    } else if (table) {
        inv.action = Invocation::Action::table;
    } else if (!anyField) {
        inv.action = Invocation::Action::usage;
        return inv;
    }

    inv.input.mode = last[kSlope] ? 2 : 1;
    inv.input.profile = last[kCompact] ? 2 : 1;

    if (const cli::GivenOption* d = last[kCsvDelimiter]) {
        const std::string& text = *d->value;
        if (text.size() != 1 || text == "\"" || text == "\r" || text == "\n")
            throw UsageError{"--csv-delimiter takes one character other than a quote or a line break, not '" +
                                 cli::shown(text) + "'",
                             false};
        inv.delimiter = text[0];
    }
    if (const cli::GivenOption* s = last[kDecimalSeparator]) {
        inv.settings.DecimalSeparator = decimalSeparator(*s->value, s->spelling);
        if (inv.settings.DecimalSeparator < 0x80)
            inv.separatorGiven = static_cast<char>(inv.settings.DecimalSeparator);
        if (inv.delimiter && inv.separatorGiven == *inv.delimiter)
            throw UsageError{"--decimal-separator and --csv-delimiter cannot both be '" +
                                 std::string(1, *inv.delimiter) + "'",
                             false};
    } else {
        inv.settings.DecimalSeparator = systemSeparator;
    }

    if (const cli::GivenOption* v = last[kViscosity]) {
        inv.viscosity = number(*v, inv.settings);
        if (!(inv.viscosity >= kLowestViscosity && inv.viscosity <= kHighestViscosity))
            throw UsageError{v->spelling + " must lie between 1E-7 and 1E-3 m²/s, not '" +
                                 cli::shown(*v->value) + "'",
                             false};
    }
    if (const cli::GivenOption* t = last[kTemperature]) {
        const double celsius = number(*t, inv.settings);
        if (!(celsius >= design::kLowestTemperatureCelsius && celsius <= design::kHighestTemperatureCelsius))
            throw UsageError{
                t->spelling + " must lie between 0 and 100 °C, not '" + cli::shown(*t->value) + "'", false};
        inv.viscosity = design::kinematicViscosityOfWater(celsius);
    }

    if (const cli::GivenOption* f = last[kFormat]) inv.format = *f->value;
    if (table && inv.format == "json") throw UsageError{"--table writes text, csv or tsv, not 'json'"};
    const bool known = batch
        ? inv.format == "text" || inv.format == "csv" || inv.format == "jsonl"
        : inv.format == "text" || inv.format == "csv" || inv.format == "tsv" || inv.format == "json";
    if (!known)
        throw UsageError{batch
                             ? "--batch writes csv or jsonl, not '" + cli::shown(inv.format) + "'"
                             : "--format takes text, csv, tsv or json, not '" + cli::shown(inv.format) + "'"};
    inv.design.profile = inv.input.profile;
    inv.design.texts = inv.input.texts;
    for (std::size_t i = 0; i < inv.fieldSpelling.size(); ++i)
        if (!inv.fieldSpelling[i].empty()) inv.design.spelling[i] = inv.fieldSpelling[i];
    inv.design.format = inv.format;
    inv.design.delimiter = inv.format == "tsv" ? '\t' : inv.delimiter.value_or(',');
    inv.design.viscosity = inv.viscosity;
    inv.design.settings = inv.settings;
    inv.design.encoding = inv.encoding;
    return inv;
}

std::string helpText()
{
    std::string out(kShortUsage);
    out += "Water in completely filled pipes after Prandtl-Colebrook: the calculation of\n"
           "the Velarix window, for one pipe or a whole table. Numbers are written as in\n"
           "the window's fields, with the locale's decimal separator.\n\n";
    out += cli::optionHelp(kOptions, 32);
    out += "\nExit status: 0 success, 1 a calculation failed, 2 unusable command line or\n"
           "table, 3 the output could not be written, 4 an internal error.\n"
           "Full documentation: man velarix-cli\n";
    return out;
}

cli::Unknown unknownOf(const std::string& solve)
{
    return solve == "D" ? cli::Unknown::diameter : solve == "I" ? cli::Unknown::slope : cli::Unknown::flow;
}

int runBatch(const Invocation& inv, std::FILE* in, cli::Output& out, std::FILE* err)
{
    // What the command line asks of every row is checked once, before any row, and a diameter
    // table read once for all of them.
    cli::DesignOptions design = inv.design;
    if (!inv.solve.empty()) {
        try {
            if (design.diameterTable)
                design.tableGrid =
                    cli::readDiameterTable(*design.diameterTable, inv.settings, inv.encoding, err);
            cli::checkQuestion(unknownOf(inv.solve), design);
        } catch (const cli::DesignError& e) {
            throw UsageError{e.what(), false};
        }
    }
    cli::BatchOptions options;
    options.delimiter = inv.delimiter;
    options.defaultProfile = inv.input.profile;
    options.defaultMode = inv.input.mode;
    options.viscosity = inv.viscosity;
    options.settings = inv.settings;
    options.separatorGiven = inv.separatorGiven != 0;
    options.keep = inv.keep;
    options.encoding = inv.encoding;
    options.format = inv.format == "jsonl" ? cli::BatchFormat::jsonl : cli::BatchFormat::csv;
    options.solve = inv.solve;
    options.design = design;
    std::FILE* file = in;
    if (!inv.batchFile->empty()) {
        file = cli::openFile(*inv.batchFile, "rb");
        if (!file) {
            std::fprintf(err, "velarix-cli: cannot open '%s': %s\n", cli::shown(*inv.batchFile).c_str(),
                         std::strerror(errno));
            return kUsageError;
        }
    }
    cli::TableReader reader(file, options.limits);
    const int status = cli::runBatch(reader, out, err, options);
    if (file != in) std::fclose(file);
    return status;
}

int run(const Invocation& inv, std::FILE* in, cli::Output& out, std::FILE* err)
{
    switch (inv.action) {
    case Invocation::Action::help: out.write(helpText()); return 0;
    case Invocation::Action::version:
        out.write("velarix-cli " VELARIX_VERSION "\n"
                  "Copyright (c) 2026 The Velarix authors\n"
                  "License MIT: <https://opensource.org/licenses/MIT>\n"
                  "This is free software: you are free to change and redistribute it.\n"
                  "There is NO WARRANTY, to the extent permitted by law.\n");
        return 0;
    case Invocation::Action::usage:
        std::fputs("velarix-cli: no pipe given\n", err);
        std::fwrite(kShortUsage.data(), 1, kShortUsage.size(), err);
        std::fputs("Try 'velarix-cli --help' for more information.\n", err);
        return kUsageError;
    case Invocation::Action::batch: return runBatch(inv, in, out, err);
    case Invocation::Action::solve:
    case Invocation::Action::table:
    case Invocation::Action::calculate: break;
    }

    // Flows in l/s and slopes in per mille become the window's texts; a question or a table is
    // answered by solve_command.h.
    cli::DesignOptions design = inv.design;
    cli::Case input = inv.input;
    std::vector<std::string> notes;
    try {
        notes = cli::toWindowUnits(design);
        input.texts = design.texts;
        if (inv.format == "text")
            for (const std::string& note : notes) out.write(note + "\n");
        if (inv.action == Invocation::Action::solve) {
            if (design.diameterTable)
                design.tableGrid =
                    cli::readDiameterTable(*design.diameterTable, inv.settings, inv.encoding, err);
            return cli::runSolve(unknownOf(inv.solve), design, out, err);
        }
        if (inv.action == Invocation::Action::table) return cli::runTable(design, out, err);
    } catch (const cli::DesignError& e) {
        throw UsageError{e.what(), false};
    } catch (const cli::FieldError& e) {
        out.flush();
        std::fprintf(err, "velarix-cli: %s\n", e.what());
        return 1;
    }

    const cli::Outcome outcome = cli::calculate(input, inv.viscosity, inv.settings);
    if (inv.format == "json") {
        out.write(cli::jsonReport(inv.input, outcome));
    } else if (inv.format == "csv" || inv.format == "tsv") {
        const char d = inv.format == "tsv" ? '\t' : inv.delimiter.value_or(',');
        cli::appendTableHeader(out.buffer(), d);
        cli::appendTableRow(out.buffer(), outcome, d);
    } else {
        out.write(cli::textReport(outcome));
        if (const std::optional<std::string> regime = cli::regimeText(outcome))
            out.write("regime: " + std::string(*regime) + "\n");
    }
    out.flush();
    if (!outcome.error) {
        for (const std::u16string& warning : design::resultWarnings(outcome.state, inv.settings))
            std::fprintf(err, "velarix-cli: warning: %s\n", calc::toUtf8(warning).c_str());
        return 0;
    }
    std::string message = "velarix-cli: ";
    if (outcome.badInput) message += inv.fieldSpelling[*outcome.badInput] + ": ";
    message += outcome.shownError;
    std::fprintf(err, "%s\n", message.c_str());
    return 1;
}

// The last resort: what no part of the program expected still ends it with its message and a
// status of its own, after the output written so far.
int internalError(cli::Output& out, std::FILE* err, const std::string& what)
{
    try {
        out.finish();
    } catch (const cli::WriteError&) {
    }
    std::fprintf(err, "velarix-cli: internal error: %s\n", what.c_str());
    return kInternalError;
}

}  // namespace

namespace cli {

int runCommandLine(int argc, const char* const* argv, char16_t systemSeparator, std::FILE* in, std::FILE* out,
                   std::FILE* err)
{
    Output output(out);
    int status = kUsageError;
    try {
        try {
            status = run(parseInvocation(argc, argv, systemSeparator), in, output, err);
        } catch (const UsageError& e) {
            output.flush();
            std::fprintf(err, "velarix-cli: %s\n", e.message.c_str());
            if (e.tryHelp) std::fputs("Try 'velarix-cli --help' for more information.\n", err);
            status = kUsageError;
        }
        output.finish();
        return status;
    } catch (const WriteError& e) {
        if (e.readerGone()) return kReaderGone;
        std::fprintf(err, "velarix-cli: write error: %s\n", e.what());
        return kWriteError;
    } catch (const calc::Exception& e) {
        return internalError(output, err, calc::toUtf8(calc::errorBoxText(e.message())));
    } catch (const std::exception& e) {
        return internalError(output, err, e.what());
    } catch (...) {
        return internalError(output, err, "an unknown exception");
    }
}

}  // namespace cli
