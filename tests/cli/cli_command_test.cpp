// velarix-cli from the shell: one table of command lines with the standard output, standard
// error and exit status each must give.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "run_program.h"

namespace {

using cli::testing::kComma;
using cli::testing::kPoint;
using cli::testing::runProgram;

using cli::testing::Stdout;

// One command line with its expected results. target and input default to a plain file for
// standard output and an empty standard input, so most rows give only the first six fields.
struct Row {
    const char* name;
    std::vector<std::string> env;
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
    // Where standard output goes: a file, a full device, a closed descriptor, or a pipe whose
    // reader has gone.
    Stdout target = Stdout::file;
    // Text fed to standard input; only the batch rows use it.
    std::string input = {};
};

// Ends the messages of the errors that point at --help; value errors and range errors are written
// without it.
const std::string kTryHelp = "Try 'velarix-cli --help' for more information.\n";
// What --version and -V both write, compared in full.
const std::string kVersion = R"(velarix-cli 1.0.2.1
Copyright (c) 2026 The Velarix authors
License MIT: <https://opensource.org/licenses/MIT>
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";
// The message and short usage for a command line that names no pipe, such as no options at all, or
// only --slope and --format json; exit status 2.
const std::string kNoPipe = R"(velarix-cli: no pipe given
Usage: velarix-cli [--flow|--slope] [--circular|--compact] [--ks MM]
                   [--zeta ZETA] -D MM [-Q M3S|-I PERCENT] [-L M] [OPTION]...
  or:  velarix-cli --batch [FILE] [OPTION]...
  or:  velarix-cli --solve D|I|Q [OPTION]...
  or:  velarix-cli --table --diameters MM... --slopes I... [OPTION]...
)" + kTryHelp;
// A csv of 20000 good rows and then one whose Q is x. It is enough output that a reader closing
// early stops the program long before the last row, whose error would otherwise show on standard
// error.
const std::string kManyRowsThenABadOne = [] {
    // Header D,Q with the comma as delimiter, so the numbers use the full stop.
    std::string t = "D,Q\n";
    for (int i = 0; i < 20000; ++i) t += "100,0.01\n";
    return t + "100,x\n";
}();

// v = Q / A = 0,01 / (π·0,05²) ≈ 1,27 m/s, and v²/2g ≈ 0,083 m, so ζ = 2 gives hv,ö ≈ 0,17 m. Re
// 97194 = 1,2732·0,1 / ν with ν ≈ 1,31E-6 m²/s, the viscosity the viscosity_of_the_window row
// states.
const std::string kFlowComma = R"(v [m/s] = 1,27
hv,r [m] = 1,84
hv,ö [m] = 0,17
hv,ges [m] = 2
Re = 97194
λ = 0,022
v²/2g [m] = 0,08
regime: turbulent
)";
const std::string kFlowPoint = R"(v [m/s] = 1.27
hv,r [m] = 1.84
hv,ö [m] = 0.17
hv,ges [m] = 2
Re = 97194
λ = 0.022
v²/2g [m] = 0.08
regime: turbulent
)";
// ks 0,1 mm, ζ 2, D 100 mm, Q 0,01 m³/s and L 100 m, written with the comma; kFlowArgsPoint has
// the same values written with the full stop.
const std::vector<std::string> kFlowArgsComma{"--ks", "0,1", "--zeta", "2",  "-D",
                                              "100",  "-Q",  "0,01",   "-L", "100"};
const std::vector<std::string> kFlowArgsPoint{"--ks", "0.1", "--zeta", "2",  "-D",
                                              "100",  "-Q",  "0.01",   "-L", "100"};
// Re of 1,27·10¹⁹ does not fit the window's rounding: v and the head losses are written first.
const std::vector<std::string> kRoundingFails{"-D", "1000000", "-Q", "1E16"};

// Returns a with b appended; a is taken by value, so the constants passed in are left unchanged. A
// later option wins: with(kFlowArgsPoint, {"-L", "-100"}) ends with L = -100, and hv,r comes out
// as -1.84.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Exit statuses: 0 for success; 1 for a field value that is not a number or a calculation that
// fails; 2 for a refused command line, which includes --temperature and --viscosity values that
// are out of range or not numbers; 3 for a write that fails. On Windows a reader that has gone
// gives 141, the status a shell reports for a process ended by SIGPIPE (128 + 13).
const Row kRows[] = {
    // The worked examples, in both separators.
    {"flow_comma", kComma, kFlowArgsComma, kFlowComma, "", 0},
    {"flow_point", kPoint, kFlowArgsPoint, kFlowPoint, "", 0},
    {"flow_long_options_and_explicit_mode",
     kPoint,
     {"--flow", "--circular", "--ks", "0.1", "--zeta", "2", "--diameter", "100", "--flow-rate", "0.01",
      "--length", "100"},
     kFlowPoint,
     "",
     0},
    {"slope_comma",
     kComma,
     {"--slope", "--ks", "0,1", "-D", "100", "-I", "1"},
     R"(v [m/s] = 0,924
Q  = 7,25 l/s
regime: turbulent
)",
     "",
     0},
    {"slope_point",
     kPoint,
     {"--slope", "--ks", "0.1", "-D", "100", "--slope-percent", "1"},
     R"(v [m/s] = 0.924
Q  = 7.25 l/s
regime: turbulent
)",
     "",
     0},
    {"slope_above_one_cubic_metre_in_m3_per_s",
     kPoint,
     {"--slope", "--ks", "0.1", "-D", "1000", "-I", "1"},
     R"(v [m/s] = 3.954
Q  = 3.106 m³/s
regime: turbulent
)",
     "",
     0},
    {"compact_profile_still_reads_the_diameter",
     kPoint,
     {"--compact", "--area", "0.05", "--perimeter", "0.9", "-D", "x", "-Q", "0.1", "--ks", "0.1"},
     "",
     "velarix-cli: -D: 'x' is not a valid floating point value.\n",
     1},
    {"compact_profile",
     kPoint,
     {"--compact", "--area", "0.05", "--perimeter", "0.9", "-Q", "0.1", "--ks", "0.1", "-L", "10"},
     R"(v [m/s] = 2
hv,r [m] = 0.16
hv,ö [m] = 0
hv,ges [m] = 0.16
Re = 339271
λ = 0.018
v²/2g [m] = 0.2
regime: turbulent
)",
     "",
     0},
// Where the separator comes from.
#ifdef _WIN32
    {"regional_settings_not_the_environment",
     {"LANG=en_US.UTF-8", "sDecimal=,"},
     kFlowArgsComma,
     kFlowComma,
     "",
     0},
    {"a_symbol_of_two_units_is_point",
     {"LANG=de_DE.UTF-8", "LC_MESSAGES=C.UTF-8", "sDecimal=,,"},
     kFlowArgsPoint,
     kFlowPoint,
     "",
     0},
#else
    {"lc_all_before_lang", {"LC_ALL=en_US.UTF-8", "LANG=de_DE.UTF-8"}, kFlowArgsPoint, kFlowPoint, "", 0},
    {"lc_numeric_before_lang",
     {"LC_NUMERIC=de_DE.UTF-8", "LANG=en_US.UTF-8"},
     kFlowArgsComma,
     kFlowComma,
     "",
     0},
    {"no_locale_is_point", {}, kFlowArgsPoint, kFlowPoint, "", 0},
#endif
    {"option_overrides_the_locale", kComma, with({"--decimal-separator", "."}, kFlowArgsPoint), kFlowPoint,
     "", 0},
    {"a_made_up_separator",
     kPoint,
     {"--decimal-separator", "?", "-D", "100", "-Q", "0?01", "--ks", "0?1"},
     R"(v [m/s] = 1?27
hv,r [m] = 0
hv,ö [m] = 0
hv,ges [m] = 0
Re = 97194
λ = 0?022
v²/2g [m] = 0?08
regime: turbulent
)",
     "",
     0},
    // Every error class, with the error box's full stop; a text that is no number names its option.
    {"point_in_a_comma_locale",
     kComma,
     {"-D", "1.5"},
     "",
     "velarix-cli: -D: '1.5' is not a valid floating point value.\n",
     1},
    {"blanks_only",
     kPoint,
     {"--ks", "   ", "-D", "1"},
     "",
     "velarix-cli: --ks: '   ' is not a valid floating point value.\n",
     1},
    {"long_name_as_given",
     kPoint,
     {"--diameter=1x"},
     "",
     "velarix-cli: --diameter: '1x' is not a valid floating point value.\n",
     1},
    // The text comes back unchanged in the message; bytes that cannot be shown escaped.
    {"message_keeps_the_text",
     kPoint,
     {"-D", "1 €𝄞"},
     "",
     "velarix-cli: -D: '1 €𝄞' is not a valid floating point value.\n",
     1},
    {"bytes_that_are_not_utf8",
     kPoint,
     {"-D", "7\xff\xe2\x82"},
     "",
     "velarix-cli: -D: '7\\xFF\\xE2\\x82' is not a valid floating point value.\n",
     1},
    {"control_characters_escaped",
     kPoint,
     {"-L", "1\t2\x1b[31m\xc2\x85"},
     "",
     "velarix-cli: -L: '1\\x092\\x1B[31m\\xC2\\x85' is not a valid floating point value.\n",
     1},
    {"read_in_field_order",
     kPoint,
     {"-L", "b", "--ks", "a"},
     "",
     "velarix-cli: --ks: 'a' is not a valid floating point value.\n",
     1},
    {"omitted_option_is_an_empty_field",
     kPoint,
     {"-D", "100", "-Q", "0.01"},
     R"(v [m/s] = 1.27
hv,r [m] = 0
hv,ö [m] = 0
hv,ges [m] = 0
Re = 97194
λ = 0.018
v²/2g [m] = 0.08
regime: turbulent
)",
     "",
     0},
    {"zero_pipe_flow", kPoint, {"--ks", "0"}, "", "velarix-cli: Invalid floating point operation.\n", 1},
    {"zero_pipe_slope",
     kPoint,
     {"--slope", "--ks", "0"},
     "",
     "velarix-cli: Floating point division by zero.\n",
     1},
    {"overflow_on_storing",
     kPoint,
     {"-D", "100", "-Q", "1E400"},
     "",
     "velarix-cli: Floating point overflow.\n",
     1},
    {"does_not_settle",
     kPoint,
     {"--ks", "0", "-D", "100", "-Q", "3E-7"},
     "",
     "velarix-cli: Die Iteration für den Reibungsbeiwert λ konvergiert nicht.\n",
     1},
    {"rounding_fails_partial_text", kPoint, kRoundingFails,
     R"(v [m/s] = 12732395447.35
hv,r [m] = 0
hv,ö [m] = 0
hv,ges [m] = 0
(partial)
)",
     "velarix-cli: Invalid floating point operation.\n", 1},
    // JSON: the window's text, the stored double, its unit; partial only when a field was written.
    {"rounding_fails_partial_json", kPoint, with({"--format", "json"}, kRoundingFails),
     R"({
  "profile": "circular",
  "mode": "flow",
  "results": {
    "v": {"text": "12732395447.35", "value": 12732395447.351627, "unit": "m/s"},
    "hv_r": {"text": "0", "value": 0, "unit": "m"},
    "hv_oe": {"text": "0", "value": 0, "unit": "m"},
    "hv_ges": {"text": "0", "value": 0, "unit": "m"}
  },
  "regime": null,
  "error": "Invalid floating point operation.",
  "partial": true
}
)",
     "velarix-cli: Invalid floating point operation.\n", 1},
    {"error_before_any_field_json",
     kPoint,
     {"--format", "json", "-D", "x"},
     R"({
  "profile": "circular",
  "mode": "flow",
  "results": {},
  "regime": null,
  "error": "'x' is not a valid floating point value.",
  "partial": false
}
)",
     "velarix-cli: -D: 'x' is not a valid floating point value.\n",
     1},
    {"json", kComma, with({"--format", "json", "--slope"}, {"--ks", "0,1", "-D", "100", "-I", "1"}),
     R"({
  "profile": "circular",
  "mode": "slope",
  "results": {
    "v": {"text": "0,924", "value": 0.9237213025262683, "unit": "m/s"},
    "Q_result": {"text": "7,25", "value": 0.007254890144952298, "unit": "m³/s"},
    "Q_unit": {"text": "l/s"}
  },
  "regime": "turbulent",
  "error": null,
  "partial": false
}
)",
     "", 0},
    // Other formats.
    {"csv_quotes_comma_decimals", kComma, with({"--format", "csv"}, kFlowArgsComma),
     R"(v,Q_result,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,regime,error
"1,27",,,"1,84","0,17",2,97194,"0,022","0,08",turbulent,
)",
     "", 0},
    {"csv_with_semicolons", kComma, with({"--format", "csv", "--csv-delimiter", ";"}, kFlowArgsComma),
     R"(v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;error
1,27;;;1,84;0,17;2;97194;0,022;0,08;turbulent;
)",
     "", 0},
    {"csv_error_column",
     kPoint,
     {"--format", "csv", "-D", "1,5"},
     R"(v,Q_result,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,regime,error
,,,,,,,,,,"'1,5' is not a valid floating point value."
)",
     "velarix-cli: -D: '1,5' is not a valid floating point value.\n",
     1},
    {"tsv", kPoint, with({"--format", "tsv"}, kFlowArgsPoint),
     "v\tQ_result\tQ_unit\thv_r\thv_oe\thv_ges\tRe\tlambda\tv2_2g\tregime\terror\n1.27\t\t\t1.84\t0."
     "17\t2\t97194\t0."
     "022\t0."
     "08\tturbulent\t\n",
     "", 0},
    // Water at another temperature; the window's own viscosity stated gives the window's result.
    {"temperature_10", kPoint, with({"--temperature", "10"}, kFlowArgsPoint),
     R"(v [m/s] = 1.27
hv,r [m] = 1.84
hv,ö [m] = 0.17
hv,ges [m] = 2
Re = 97470
λ = 0.022
v²/2g [m] = 0.08
regime: turbulent
)",
     "", 0},
    {"temperature_80", kComma, with({"--temperature", "80"}, kFlowArgsComma),
     R"(v [m/s] = 1,27
hv,r [m] = 1,69
hv,ö [m] = 0,17
hv,ges [m] = 1,86
Re = 349473
λ = 0,02
v²/2g [m] = 0,08
regime: turbulent
)",
     "", 0},
    {"viscosity_of_the_window", kComma, with({"--viscosity", "1,31E-6"}, kFlowArgsComma), kFlowComma, "", 0},
    {"viscosity_at_the_upper_end",
     kPoint,
     {"--viscosity", "1E-3", "-D", "100", "-Q", "0.01"},
     R"(v [m/s] = 1.27
hv,r [m] = 0
hv,ö [m] = 0
hv,ges [m] = 0
Re = 127
λ = 0.15
v²/2g [m] = 0.08
regime: laminar
)",
     "velarix-cli: warning: flow regime laminar (Re 127 below 2320): the Prandtl-Colebrook law does not hold "
     "there; the laminar friction factor 64/Re is 0.503\n",
     0},
    // The command line itself, in the GNU forms.
    {"version", kPoint, {"--version"}, kVersion, "", 0},
    {"version_short", kPoint, {"-V"}, kVersion, "", 0},
    {"no_calculation_options", kPoint, {"--slope", "--format", "json"}, "", kNoPipe, 2},
    {"nothing_at_all", kPoint, {}, "", kNoPipe, 2},
    {"flow_and_slope",
     kPoint,
     {"--flow", "--slope"},
     "",
     "velarix-cli: options '--flow' and '--slope' cannot be used together\n" + kTryHelp,
     2},
    {"unknown_option",
     kPoint,
     {"--colour"},
     "",
     "velarix-cli: unrecognized option '--colour'\n" + kTryHelp,
     2},
    {"unknown_short_option", kPoint, {"-x"}, "", "velarix-cli: invalid option -- 'x'\n" + kTryHelp, 2},
    {"missing_value",
     kPoint,
     {"-D", "100", "--ks"},
     "",
     "velarix-cli: option '--ks' requires an argument\n" + kTryHelp,
     2},
    {"missing_value_short",
     kPoint,
     {"-D"},
     "",
     "velarix-cli: option requires an argument -- 'D'\n" + kTryHelp,
     2},
    {"a_value_for_a_flag",
     kPoint,
     {"--flow=yes"},
     "",
     "velarix-cli: option '--flow' doesn't allow an argument\n" + kTryHelp,
     2},
    {"ambiguous_prefix",
     kPoint,
     {"--s", "-D", "1"},
     "",
     "velarix-cli: option '--s' is ambiguous; possibilities: '--slope' '--slope-percent' '--solve' '--step' "
     "'--slopes' '--slope-unit'\n" +
         kTryHelp,
     2},
    {"unique_prefix_and_attached_values",
     kPoint,
     {"--ks=0.1", "--zet", "2", "-D100", "--flow-r=0.01", "-L", "100"},
     kFlowPoint,
     "",
     0},
    {"a_negative_value_after_its_option", kPoint, with(kFlowArgsPoint, {"-L", "-100"}),
     R"(v [m/s] = 1.27
hv,r [m] = -1.84
hv,ö [m] = 0.17
hv,ges [m] = -1.67
Re = 97194
λ = 0.022
v²/2g [m] = 0.08
regime: turbulent
)",
     "", 0},
    {"double_dash_ends_the_options",
     kPoint,
     {"-D", "100", "--", "-Q", "0.01"},
     "",
     "velarix-cli: extra operand '-Q'\n" + kTryHelp,
     2},
    {"separator_of_two_characters",
     kPoint,
     {"-D", "1", "--decimal-separator", ",,"},
     "",
     "velarix-cli: --decimal-separator takes exactly one character, not ',,'\n",
     2},
    {"separator_is_the_delimiter",
     kPoint,
     {"--batch", "--decimal-separator", ";", "--csv-delimiter", ";"},
     "",
     "velarix-cli: --decimal-separator and --csv-delimiter cannot both be ';'\n",
     2},
    {"temperature_out_of_range",
     kPoint,
     {"-D", "1", "--temperature", "100.5"},
     "",
     "velarix-cli: --temperature must lie between 0 and 100 °C, not '100.5'\n",
     2},
    {"temperature_not_a_number",
     kComma,
     {"-D", "1", "--temperature", "1.5"},
     "",
     "velarix-cli: --temperature: '1.5' is not a valid floating point value.\n",
     2},
    {"viscosity_zero",
     kPoint,
     {"-D", "1", "--viscosity", "0"},
     "",
     "velarix-cli: --viscosity must lie between 1E-7 and 1E-3 m²/s, not '0'\n",
     2},
    {"viscosity_huge",
     kPoint,
     {"-D", "1", "--viscosity", "1e308"},
     "",
     "velarix-cli: --viscosity must lie between 1E-7 and 1E-3 m²/s, not '1e308'\n",
     2},
    {"viscosity_below_water_at_its_boiling_point",
     kPoint,
     {"-D", "1", "--viscosity", "9E-8"},
     "",
     "velarix-cli: --viscosity must lie between 1E-7 and 1E-3 m²/s, not '9E-8'\n",
     2},
    {"values_with_batch",
     kPoint,
     {"--batch", "-", "-D", "100"},
     "",
     "velarix-cli: options '-D' and '--batch' cannot be used together\n" + kTryHelp,
     2},
    {"json_is_for_one_calculation",
     kPoint,
     {"--batch", "--format", "json"},
     "",
     "velarix-cli: --batch writes csv or jsonl, not 'json'\n" + kTryHelp,
     2},
    {"keep_is_for_batch",
     kPoint,
     {"-D", "1", "--keep", "id"},
     "",
     "velarix-cli: option '--keep' is for --batch\n" + kTryHelp,
     2},
    {"encoding_is_for_batch",
     kPoint,
     {"-D", "1", "--encoding", "utf-8"},
     "",
     "velarix-cli: option '--encoding' is for --batch and --diameter-table\n" + kTryHelp,
     2},
    {"encoding_unknown",
     kPoint,
     {"--batch", "-", "--encoding", "latin1"},
     "",
     "velarix-cli: --encoding takes utf-8 or windows-1252, not 'latin1'\n" + kTryHelp,
     2},
    // A write that fails ends the program with a message and status 3, whatever was written.
    {"full_disk_text", kPoint, kFlowArgsPoint, "", "velarix-cli: write error: No space left on device\n", 3,
     Stdout::full},
    {"full_disk_json", kPoint, with({"--format", "json"}, kFlowArgsPoint), "",
     "velarix-cli: write error: No space left on device\n", 3, Stdout::full},
    {"full_disk_help",
     kPoint,
     {"--help"},
     "",
     "velarix-cli: write error: No space left on device\n",
     3,
     Stdout::full},
    {"full_disk_batch",
     kPoint,
     {"--batch"},
     "",
     "velarix-cli: write error: No space left on device\n",
     3,
     Stdout::full,
     R"(D,Q
100,0.01
)"},
    {"closed_stdout",
     kPoint,
     {"--version"},
     "",
     "velarix-cli: write error: Bad file descriptor\n",
     3,
     Stdout::closed},
    {"closed_stdout_batch",
     kPoint,
     {"--batch"},
     "",
     "velarix-cli: write error: Bad file descriptor\n",
     3,
     Stdout::closed,
     R"(D,Q
100,0.01
)"},
#ifdef _WIN32
    // Windows has no SIGPIPE: the program ends quietly, as the signal ends it on Linux. Either
    // way the rows after the first block are never computed (the failing last row would say so
    // on standard error).
    {"reader_gone_batch", kPoint, {"--batch"}, "", "", 141, Stdout::brokenPipe, kManyRowsThenABadOne},
    {"reader_gone_text", kPoint, kFlowArgsPoint, "", "", 141, Stdout::brokenPipe},
#else
    // SIGPIPE ignored: the pipe's end is reported.
    {"reader_gone_batch",
     kPoint,
     {"--batch"},
     "",
     "velarix-cli: write error: Broken pipe\n",
     3,
     Stdout::brokenPipe,
     kManyRowsThenABadOne},
    {"reader_gone_text", kPoint, kFlowArgsPoint, "", "velarix-cli: write error: Broken pipe\n", 3,
     Stdout::brokenPipe},
#endif
};

// Parameterised fixture: each Row of kRows runs as a test of its own.
class Command : public ::testing::TestWithParam<Row> {};

TEST_P(Command, PrintsAndExits)
{
    const Row& row = GetParam();
#ifdef _WIN32
    if (row.target == Stdout::full) GTEST_SKIP() << "a full device is POSIX's";
    if (std::string_view(row.name) == "bytes_that_are_not_utf8")
        GTEST_SKIP() << "Windows hands the arguments over in UTF-16, which holds no invalid UTF-8";
#endif
    // Runs with the row's environment and standard input, with standard output sent to the row's
    // target.
    const cli::testing::Run run = runProgram(row.args, row.env, row.input, row.target);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, row.status);
    // Success with nothing written would hide a fault from a script.
    if (run.status == 0) {
        EXPECT_FALSE(run.out.empty()) << "exit status 0 and nothing written";
    }
}

// Test names come from the rows' name fields. They must be unique among the rows compiled, so the
// rows in the two #ifdef branches may share names such as reader_gone_batch.
INSTANTIATE_TEST_SUITE_P(Table, Command, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

TEST(CommandHelp, NamesEveryOptionAndExitsZero)
{
    // The reference help text; the "/?" runs below must write exactly this.
    const cli::testing::Run run = runProgram({"--help"}, kPoint);
    EXPECT_EQ(run.status, 0);
    // --help writes nothing on standard error.
    EXPECT_EQ(run.err, "");
    // Each listed option must appear somewhere in the help text; the check is a substring search
    // and does not look at order or placement.
    for (const char* option : {"--flow",
                               "--slope",
                               "--circular",
                               "--compact",
                               "--ks",
                               "--zeta",
                               "--diameter",
                               "--area",
                               "--perimeter",
                               "--flow-rate",
                               "--slope-percent",
                               "--length",
                               "--decimal-separator",
                               "--viscosity",
                               "--temperature",
                               "--format",
                               "--batch",
                               "--csv-delimiter",
                               "--encoding",
                               "--version"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    // "/?", as Windows programs take it, wherever it stands among the options.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"/?"}, {"-D", "100", "/?"}}) {
        // "/?" alone, and "/?" after -D 100, must both give the help and exit with 0 rather than
        // calculate.
        const cli::testing::Run asked = runProgram(args, kPoint);
        // The argument count tells the two cases apart in a failure message.
        EXPECT_EQ(asked.out, run.out) << args.size();
        EXPECT_EQ(asked.status, 0);
    }
}

// A separator that could be read as part of a number or of the table is refused, so
// "--decimal-separator 5 -Q 0501" can never read 501.
TEST(CommandValues, SeparatorsThatBelongToNumbersOrTablesAreRefused)
{
    // Digits, exponent letters, signs, quotes, whitespace and a two-byte text, each tried as the
    // separator.
    for (const std::string bad :
         {"5", "0", "E", "e", "+", "-", "\"", "'", " ", "\t", "\n", "\r", "\xc2\xa0"}) {
        const cli::testing::Run run =
            runProgram({"--decimal-separator", bad, "-D", "100", "-Q", "0501"}, kPoint);
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_EQ(run.out, "") << bad;
        // The message begins with the option's name and then quotes the value refused.
        EXPECT_TRUE(run.err.starts_with("velarix-cli: --decimal-separator: '")) << run.err;
        EXPECT_NE(run.err.find("can be part of a number or of a table"), std::string::npos) << run.err;
    }
}

// Every option that takes a value refuses an empty one, in both spellings.
TEST(CommandValues, EmptyValuesAreRefusedEverywhere)
{
    // Each option here takes a value. --batch is listed too: its FILE may be left out, but an
    // empty text given for it is refused.
    for (const std::string option : {"--ks", "--zeta", "--diameter", "--area", "--perimeter", "--flow-rate",
                                     "--slope-percent", "--length", "--decimal-separator", "--viscosity",
                                     "--temperature", "--format", "--batch", "--csv-delimiter", "--keep"}) {
        // The exact message, ending with kTryHelp, with exit status 2.
        const std::string expected =
            "velarix-cli: option '" + option + "' needs a value, not an empty text\n" + kTryHelp;
        // Two spellings: the attached --option= after --batch, and the option followed by an empty
        // argument before -D 1. For the option --batch itself, the first form is --batch --batch=.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--batch", option + "="},
                                                     std::vector<std::string>{option, "", "-D", "1"}}) {
            const cli::testing::Run run = runProgram(args, kPoint);
            // args[0] and args[1] show which option and spelling failed.
            EXPECT_EQ(run.err, expected) << args[0] << " " << args[1];
            EXPECT_EQ(run.status, 2);
        }
    }
}

}  // namespace
