#include "cli/options.h"

#include <algorithm>
#include <iterator>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "cli/command_line.h"
#include "cli/message_text.h"
#include "design/water.h"

namespace cli {

namespace {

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
    kCatalogue,
    kListCatalogues,
    kTable,
    kSlopes,
    kFlowUnit,
    kSlopeUnit,
    kHelp,
    kVersion,
};

constexpr OptionSpec kOptions[] = {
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
    {kTargetFlow, 0, "target-flow", Argument::required, "Q",
     "target of --solve I and D: full-flow Q at least"},
    {kDiameters, 0, "diameters", Argument::list, "MM...", "candidates of --solve D, rows of --table"},
    {kDiameterTable, 0, "diameter-table", Argument::required, "FILE",
     "candidates: name and inner diameter [mm]"},
    {kStep, 0, "step", Argument::required, "S", "grid step of the solved quantity, in its unit"},
    {kCatalogue, 0, "catalogue", Argument::required, "NAME|FILE",
     "pipes of --solve D, --table, a batch's pipe column"},
    {kListCatalogues, 0, "list-catalogues", Argument::none, "",
     "list the catalogues, or the --catalogue's pipes"},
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

// A number of the command line, read by the same rule as a field of the window.
double number(const GivenOption& given, const calc::TFormatSettings& settings)
{
    try {
        return calc::readQuantity(calc::fromUtf8(*given.value), settings);
    } catch (const calc::EConvertError&) {
        const std::u16string message =
            calc::EConvertError::invalidFloat(calc::fromUtf8(shown(*given.value))).message();
        throw UsageError{given.spelling + ": " + calc::toUtf8(calc::errorBoxText(message)), false};
    } catch (const calc::Exception& e) {  // beyond the double range
        throw UsageError{given.spelling + ": '" + shown(*given.value) +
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
        throw UsageError{spelling + " takes exactly one character, not '" + shown(text) + "'", false};
    const char16_t c = unit[0];
    const bool blank = c == u' ' || c == u'\t' || c == u'\u00A0' || (c >= u'\u2000' && c <= u'\u200B') ||
        c == u'\u202F' || c == u'\u205F' || c == u'\u3000' || c == u'\uFEFF';
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'E' || c == u'e' || blank || c == u'"' ||
        c == u'\'' || c < 0x20 || c == 0x7F)
        throw UsageError{spelling + ": '" + shown(text) +
                             "' can be part of a number or of a table; give a character such as . or ,",
                         false};
    return c;
}

}  // namespace

Invocation parseInvocation(int argc, const char* const* argv, char16_t systemSeparator)
{
    const ParsedCommandLine line = parseCommandLine(kOptions, argc, argv);
    Invocation inv;
    // "/?" asks for the help, as it does of every Windows program.
    if (std::find(line.operands.begin(), line.operands.end(), "/?") != line.operands.end()) {
        inv.command = Invocation::Command::help;
        return inv;
    }
    const GivenOption* last[std::size(kOptions)] = {};
    bool anyField = false, batch = false;
    for (const GivenOption& given : line.options) {
        const int id = given.row->id;
        if (given.value && given.value->empty())
            throw UsageError{"option '" + given.spelling + "' needs a value, not an empty text"};
        if (id == kHelp || id == kVersion) {
            inv.command = id == kHelp ? Invocation::Command::help : Invocation::Command::version;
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
    if (const GivenOption* e = last[kEncoding]) {
        if (*e->value == "utf-8")
            inv.encoding = TableEncoding::utf8;
        else if (*e->value == "windows-1252")
            inv.encoding = TableEncoding::windows1252;
        else
            throw UsageError{"--encoding takes utf-8 or windows-1252, not '" + shown(*e->value) + "'"};
    }
    exclusive(kSolve, kTable);
    exclusive(kTable, kBatch);
    for (const int id : {kSolve, kTable, kBatch}) exclusive(kListCatalogues, id);
    exclusive(kCatalogue, kDiameters);
    exclusive(kCatalogue, kDiameterTable);
    exclusive(kFlowUnit, kBatch);
    exclusive(kSlopeUnit, kBatch);
    const bool table = last[kTable] != nullptr;
    std::string solve;  // "D", "I", "Q" or empty
    if (const GivenOption* g = last[kSolve]) {
        solve = *g->value;
        for (const design::UnknownInfo& u : design::kUnknownTable)
            if (solve == u.letter) inv.question = u.unknown;
        if (!inv.question) throw UsageError{"--solve takes D, I or Q, not '" + shown(solve) + "'"};
        // The diameter for a target flow is the sewer's question, of the slope mode.
        const bool slopeMode = solve == "I" || (solve == "D" && last[kTargetFlow]);
        if (slopeMode && solve == "D" && last[kFlow])
            throw UsageError{"--solve D with --target-flow is of the slope mode", false};
        if ((slopeMode && last[kFlow]) || (!slopeMode && last[kSlope]))
            throw UsageError{"--solve " + solve + " is of the " + (slopeMode ? "slope" : "flow") + " mode",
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
        {solve == "D", kDiameter, "--solve D finds the diameter"},
        {solve == "I", kSlopePercent, "--solve I finds the slope"},
        {solve == "I", kFlowRate, "--solve I takes its flow from --target-flow"},
        {solve == "D" && last[kTargetFlow], kFlowRate, "--solve D takes its flow from --target-flow"},
        {solve == "Q", kFlowRate, "--solve Q finds the flow rate"},
        {table, kDiameter,
         last[kCatalogue] ? "--table takes its diameters from --catalogue"
                          : "--table takes its diameters from --diameters"},
        {table, kSlopePercent, "--table takes its slopes from --slopes"},
        {table, kFlowRate, "--table finds the flow rate"},
    };
    for (const Found& f : kFound)
        if (f.applies && last[f.field])
            throw UsageError{"option '" + last[f.field]->spelling + "' cannot be used here: " + f.reason,
                             false};
    for (const int id : {kMaxHeadLoss, kMaxGradient, kMaxVelocity, kTargetFlow, kDiameterTable, kStep})
        if (last[id] && solve.empty()) throw UsageError{"option '" + last[id]->spelling + "' is for --solve"};
    if (last[kDiameters] && solve.empty() && !table)
        throw UsageError{"option '--diameters' is for --solve D and --table"};
    if (last[kSlopes] && !table) throw UsageError{"option '--slopes' is for --table"};
    if (last[kCatalogue] && solve != "D" && !table && !batch && !last[kListCatalogues])
        throw UsageError{"option '--catalogue' is for --solve D, --table, --batch and --list-catalogues"};
    auto value = [&](int id) {
        return last[id] ? std::optional<std::string>(*last[id]->value) : std::nullopt;
    };
    inv.design.maxHeadLoss = value(kMaxHeadLoss);
    inv.design.maxGradient = value(kMaxGradient);
    inv.design.maxVelocity = value(kMaxVelocity);
    inv.design.targetFlow = value(kTargetFlow);
    inv.design.diameterTable = value(kDiameterTable);
    inv.design.step = value(kStep);
    inv.design.catalogue = value(kCatalogue);
    if (const GivenOption* u = last[kFlowUnit]) {
        if (*u->value == "l/s")
            inv.design.flowUnit = design::FlowUnit::litresPerSecond;
        else if (*u->value != "m3/s" && *u->value != "m³/s")
            throw UsageError{"--flow-unit takes m3/s or l/s, not '" + shown(*u->value) + "'"};
    }
    if (const GivenOption* u = last[kSlopeUnit]) {
        if (*u->value == "permille" || *u->value == "‰")
            inv.design.slopeUnit = design::SlopeUnit::permille;
        else if (*u->value != "percent" && *u->value != "%")
            throw UsageError{"--slope-unit takes percent or permille, not '" + shown(*u->value) + "'"};
    }

    if (batch) {
        if (line.operands.size() > 1 || (line.operands.size() == 1 && last[kBatch]->value))
            throw UsageError{"extra operand '" + shown(line.operands.back()) + "'"};
        inv.command = Invocation::Command::batch;
        inv.batchFile = last[kBatch]->value ? *last[kBatch]->value
            : line.operands.empty()         ? std::string()
                                            : line.operands.front();
        if (*inv.batchFile == "-") inv.batchFile->clear();
    } else if (!line.operands.empty()) {
        throw UsageError{"extra operand '" + shown(line.operands.front()) + "'"};
    } else if (last[kListCatalogues]) {
        inv.command = Invocation::Command::listCatalogues;
    } else if (inv.question) {
        inv.command = Invocation::Command::solve;
    } else if (table) {
        inv.command = Invocation::Command::table;
    } else if (!anyField) {
        inv.command = Invocation::Command::usage;
        return inv;
    }

    inv.input.mode = last[kSlope] ? 2 : 1;
    inv.input.profile = last[kCompact] ? 2 : 1;

    if (const GivenOption* d = last[kCsvDelimiter]) {
        const std::string& text = *d->value;
        if (text.size() != 1 || text == "\"" || text == "\r" || text == "\n")
            throw UsageError{"--csv-delimiter takes one character other than a quote or a line break, not '" +
                                 shown(text) + "'",
                             false};
        inv.delimiter = text[0];
    }
    if (const GivenOption* s = last[kDecimalSeparator]) {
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

    if (const GivenOption* v = last[kViscosity]) {
        inv.viscosity = number(*v, inv.settings);
        if (!(inv.viscosity >= kLowestViscosity && inv.viscosity <= kHighestViscosity))
            throw UsageError{
                v->spelling + " must lie between 1E-7 and 1E-3 m²/s, not '" + shown(*v->value) + "'", false};
    }
    if (const GivenOption* t = last[kTemperature]) {
        const double celsius = number(*t, inv.settings);
        if (!(celsius >= design::kLowestTemperatureCelsius && celsius <= design::kHighestTemperatureCelsius))
            throw UsageError{t->spelling + " must lie between 0 and 100 °C, not '" + shown(*t->value) + "'",
                             false};
        inv.viscosity = design::kinematicViscosityOfWater(celsius);
    }

    const std::string format = last[kFormat] ? *last[kFormat]->value : "text";
    if (table && format == "json") throw UsageError{"--table writes text, csv or tsv, not 'json'"};
    if (last[kListCatalogues] && format == "json")
        throw UsageError{"--list-catalogues writes text, csv or tsv, not 'json'"};
    const std::optional<Format> named = formatNamed(format);
    const bool known = named &&
        (batch ? *named == Format::text || *named == Format::csv || *named == Format::jsonl
               : *named != Format::jsonl);
    if (!known)
        throw UsageError{batch ? "--batch writes csv or jsonl, not '" + shown(format) + "'"
                               : "--format takes text, csv, tsv or json, not '" + shown(format) + "'"};
    inv.format = *named;
    inv.design.profile = inv.input.profile;
    inv.design.texts = inv.input.texts;
    for (std::size_t i = 0; i < inv.fieldSpelling.size(); ++i)
        if (!inv.fieldSpelling[i].empty()) inv.design.spelling[i] = inv.fieldSpelling[i];
    inv.design.format = inv.format;
    inv.design.delimiter = inv.format == Format::tsv ? '\t' : inv.delimiter.value_or(',');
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
    out += optionHelp(kOptions, 32);
    out += "\nExit status: 0 success, 1 a calculation failed, 2 unusable command line or\n"
           "table, 3 the output could not be written, 4 an internal error.\n"
           "Full documentation: man velarix-cli\n";
    return out;
}

}  // namespace cli
