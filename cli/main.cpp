// velarix-cli: the calculation of the Velarix window from the shell, for one pipe given by
// options or for a whole table (--batch). The manual page is velarix-cli.1.
//
// Exit status: 0 success; 1 the calculation (or a row of the table) failed, with the error
// box's message on standard error; 2 the command line or the input table is unusable.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "calc/errors.h"
#include "calc/floating_point_environment.h"
#include "calc/format_settings.h"
#include "calc/number_text.h"
#include "cli/batch.h"
#include "cli/calculation.h"
#include "cli/report.h"
#include "cli/water.h"
#include "platform/system_format.h"

#ifdef _WIN32
#include <vector>

#include "cli/windows_console.h"
#endif

#ifndef VELARIX_VERSION
#error "VELARIX_VERSION must be defined by the build"
#endif

namespace {

constexpr int kUsageError = 2;

struct UsageError {
    std::string message;
};

// One UTF-16 unit given as UTF-8 text: "," or "." or "٫".
char16_t oneCharacter(const std::string& text, const char* option)
{
    const std::u16string unit = calc::fromUtf8(text);
    if (unit.size() != 1 || unit[0] == u'\uFFFD')
        throw UsageError{std::string(option) + " takes exactly one character, not '" + text + "'"};
    return unit[0];
}

// A number of the command line, read by the same rule as a field of the window.
double number(const std::string& text, const char* option, const calc::TFormatSettings& settings)
{
    try {
        return calc::readQuantity(calc::fromUtf8(text), settings);
    } catch (const calc::Exception& e) {
        throw UsageError{std::string(option) + ": " + e.what()};
    }
}

}  // namespace

int main(int argc, char** argv)
{
    calc::setFloatingPointEnvironment();
#ifdef _WIN32
    std::vector<std::string> arguments = cli::windowsArguments();
    std::vector<char*> argumentPointers;
    for (std::string& a : arguments) argumentPointers.push_back(a.data());
    argumentPointers.push_back(nullptr);
    if (!arguments.empty()) {
        argc = int(arguments.size());
        argv = argumentPointers.data();
    }
#endif

    CLI::App app{"Water in completely filled pipes after Prandtl-Colebrook: the calculation of the "
                 "Velarix window, for one pipe or a whole table.",
                 "velarix-cli"};
    app.set_version_flag("--version", "velarix-cli " VELARIX_VERSION);
    app.get_formatter()->column_width(34);

    bool slope = false, flow = false, compact = false, circular = false;
    auto* flowFlag = app.add_flag("--flow", flow, "Flow rate Q given (\"Durchfluss Q\"), the default");
    auto* slopeFlag = app.add_flag("--slope", slope, "Bottom slope I given (\"Sohlgefälle I\")");
    flowFlag->excludes(slopeFlag);
    auto* circularFlag = app.add_flag("--circular", circular, "Circular profile, diameter D (the default)");
    auto* compactFlag = app.add_flag("--compact", compact, "Any compact profile, area A and perimeter U");
    circularFlag->excludes(compactFlag);

    cli::Case input;
    std::array<CLI::Option*, 8> fieldOptions{
        app.add_option("--ks", input.texts[0], "Roughness ks [mm]"),
        app.add_option("--zeta", input.texts[1], "Sum of the local loss coefficients ζ [1]"),
        app.add_option("-D,--diameter", input.texts[2], "Diameter D [mm]"),
        app.add_option("--area", input.texts[3], "Cross-section area A [m²]"),
        app.add_option("--perimeter", input.texts[4], "Perimeter U [m]"),
        app.add_option("-Q,--flow-rate", input.texts[5], "Flow rate Q [m³/s]"),
        app.add_option("-I,--slope-percent", input.texts[6], "Bottom slope I [%]"),
        app.add_option("-L,--length", input.texts[7], "Pipe length L [m]"),
    };
    for (CLI::Option* option : fieldOptions) option->option_text("TEXT");

    std::string separator, viscosityText, temperatureText, format = "text", csvDelimiter;
    app.add_option("--decimal-separator", separator,
                   "Decimal separator of all numbers, in place of the locale's (LC_ALL, LC_NUMERIC, LANG)")
        ->option_text("C");
    auto* viscosityOption = app.add_option("--viscosity", viscosityText,
                                           "Kinematic viscosity ν [m²/s] (default 1,31E-6, as the window)")
                                ->option_text("NU");
    auto* temperatureOption =
        app.add_option("--temperature", temperatureText, "Water temperature [°C], 0 to 100: ν after IAPWS")
            ->option_text("T");
    viscosityOption->excludes(temperatureOption);
    app.add_option("--format", format, "Output of one calculation: text, csv, tsv or json")
        ->check(CLI::IsMember({"text", "csv", "tsv", "json"}))
        ->option_text("text|csv|tsv|json");

    std::string batchFile;
    auto* batchOption =
        app.add_option("--batch", batchFile, "Calculate every row of a CSV table (- for standard input)")
            ->expected(0, 1)
            ->option_text("[FILE|-]");
    app.add_option("--csv-delimiter", csvDelimiter, "Field delimiter of the table (default: , or ; as found)")
        ->option_text("C");
    for (CLI::Option* option : fieldOptions) option->excludes(batchOption);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : kUsageError;
    }

    try {
        calc::TFormatSettings settings;
        settings.DecimalSeparator = separator.empty() && app.count("--decimal-separator") == 0
            ? platform::systemDecimalSeparator()
            : oneCharacter(separator, "--decimal-separator");

        double viscosity = calc::kViscosityOfWater;
        if (*viscosityOption) {
            viscosity = number(viscosityText, "--viscosity", settings);
            if (!(viscosity > 0))
                throw UsageError{"--viscosity must be greater than 0, not '" + viscosityText + "'"};
        }
        if (*temperatureOption) {
            const double t = number(temperatureText, "--temperature", settings);
            if (!(t >= cli::kLowestTemperatureCelsius && t <= cli::kHighestTemperatureCelsius))
                throw UsageError{"--temperature must lie between 0 and 100 °C, not '" + temperatureText +
                                 "'"};
            viscosity = cli::kinematicViscosityOfWater(t);
        }
        const std::int32_t profile = compact ? 2 : 1;
        const std::int32_t mode = slope ? 2 : 1;

        std::optional<char> delimiter;
        if (app.count("--csv-delimiter")) {
            if (csvDelimiter.size() != 1 || csvDelimiter == "\"" || csvDelimiter == "\r" ||
                csvDelimiter == "\n")
                throw UsageError{
                    "--csv-delimiter takes one character other than a quote or a line break, not '" +
                    csvDelimiter + "'"};
            delimiter = csvDelimiter[0];
        }

        if (*batchOption) {
            if (format != "text" && format != "csv")
                throw UsageError{"--batch writes CSV; --format " + format + " is for one calculation"};
            cli::BatchOptions options;
            options.delimiter = delimiter;
            options.defaultProfile = profile;
            options.defaultMode = mode;
            options.viscosity = viscosity;
            options.settings = settings;
            if (batchFile.empty() || batchFile == "-") return cli::runBatch(stdin, stdout, stderr, options);
            std::FILE* file = std::fopen(batchFile.c_str(), "rb");
            if (!file) {
                std::fprintf(stderr, "velarix-cli: cannot open '%s': %s\n", batchFile.c_str(),
                             std::strerror(errno));
                return kUsageError;
            }
            const int status = cli::runBatch(file, stdout, stderr, options);
            std::fclose(file);
            return status;
        }

        input.profile = profile;
        input.mode = mode;
        const cli::Outcome outcome = cli::calculate(input, viscosity, settings);
        std::string report;
        if (format == "json") {
            report = cli::jsonReport(input, outcome);
        } else if (format == "csv" || format == "tsv") {
            const char d = format == "tsv" ? '\t' : delimiter.value_or(',');
            report = cli::tableHeader(d);
            cli::appendTableRow(report, outcome, d);
        } else {
            report = cli::textReport(outcome);
        }
        std::fwrite(report.data(), 1, report.size(), stdout);
        std::fflush(stdout);
        if (outcome.error) {
            std::fprintf(stderr, "%s\n", outcome.error->c_str());
            return 1;
        }
        return 0;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velarix-cli: %s\n", e.message.c_str());
        return kUsageError;
    }
}
