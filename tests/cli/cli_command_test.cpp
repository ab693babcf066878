// velarix-cli from the shell: one table of command lines with the standard output, standard
// error and exit status each must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using cli::testing::kComma;
using cli::testing::kPoint;
using cli::testing::runProgram;

struct Row {
    const char* name;
    std::vector<std::string> env;
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
};

const std::string kFlowComma = "v [m/s] = 1,27\nhv,r [m] = 1,84\nhv,ö [m] = 0,17\nhv,ges [m] = 2\n"
                               "Re = 97194\nλ = 0,022\nv²/2g [m] = 0,08\n";
const std::string kFlowPoint = "v [m/s] = 1.27\nhv,r [m] = 1.84\nhv,ö [m] = 0.17\nhv,ges [m] = 2\n"
                               "Re = 97194\nλ = 0.022\nv²/2g [m] = 0.08\n";
const std::vector<std::string> kFlowArgsComma{"--ks", "0,1", "--zeta", "2",  "-D",
                                              "100",  "-Q",  "0,01",   "-L", "100"};
const std::vector<std::string> kFlowArgsPoint{"--ks", "0.1", "--zeta", "2",  "-D",
                                              "100",  "-Q",  "0.01",   "-L", "100"};
// Re of 1,27·10¹⁹ does not fit the window's rounding: v and the head losses are written first.
const std::vector<std::string> kRoundingFails{"-D", "1000000", "-Q", "1E16"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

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
     "v [m/s] = 0,924\nQ  = 7,25 l/s\n",
     "",
     0},
    {"slope_point",
     kPoint,
     {"--slope", "--ks", "0.1", "-D", "100", "--slope-percent", "1"},
     "v [m/s] = 0.924\nQ  = 7.25 l/s\n",
     "",
     0},
    {"slope_above_one_cubic_metre_in_m3_per_s",
     kPoint,
     {"--slope", "--ks", "0.1", "-D", "1000", "-I", "1"},
     "v [m/s] = 3.954\nQ  = 3.106 m³/s\n",
     "",
     0},
    {"compact_profile_ignores_the_diameter",
     kPoint,
     {"--compact", "--area", "0.05", "--perimeter", "0.9", "-D", "x", "-Q", "0.1", "--ks", "0.1"},
     "",
     "'x' is not a valid floating point value.\n",
     1},
    {"compact_profile",
     kPoint,
     {"--compact", "--area", "0.05", "--perimeter", "0.9", "-Q", "0.1", "--ks", "0.1", "-L", "10"},
     "v [m/s] = 2\nhv,r [m] = 0.16\nhv,ö [m] = 0\nhv,ges [m] = 0.16\nRe = 339271\nλ = 0.018\nv²/2g [m] = "
     "0.2\n",
     "",
     0},
    // Where the separator comes from.
#ifdef _WIN32
    {"regional_settings_not_the_environment", {"LANG=en_US.UTF-8", "sDecimal=,"}, kFlowArgsComma, kFlowComma,
     "", 0},
    {"a_symbol_of_two_units_is_point", {"LANG=de_DE.UTF-8", "sDecimal=,,"}, kFlowArgsPoint, kFlowPoint, "", 0},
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
     "v [m/s] = 1?27\nhv,r [m] = 0\nhv,ö [m] = 0\nhv,ges [m] = 0\nRe = 97194\nλ = 0?022\nv²/2g [m] = 0?08\n",
     "",
     0},
    // Every error class, with the error box's full stop.
    {"point_in_a_comma_locale", kComma, {"-D", "1.5"}, "", "'1.5' is not a valid floating point value.\n", 1},
    {"blanks_only", kPoint, {"--ks", "   "}, "", "'   ' is not a valid floating point value.\n", 1},
    // The text comes back unchanged in the message; bytes that are not UTF-8 as U+FFFD.
    {"message_keeps_the_text",
     kPoint,
     {"-D", "1 €𝄞"},
     "",
     "'1 €𝄞' is not a valid floating point value.\n",
     1},
    {"bytes_that_are_not_utf8",
     kPoint,
     {"-D", "7\xff\xe2\x82"},
     "",
     "'7\uFFFD\uFFFD' is not a valid floating point value.\n",
     1},
    {"read_in_field_order",
     kPoint,
     {"--ks", "a", "-L", "b"},
     "",
     "'a' is not a valid floating point value.\n",
     1},
    {"empty_value_is_an_empty_field",
     kPoint,
     {"--ks", "", "-D", "100", "-Q", "0.01", "-L", ""},
     "v [m/s] = 1.27\nhv,r [m] = 0\nhv,ö [m] = 0\nhv,ges [m] = 0\nRe = 97194\nλ = 0.018\nv²/2g [m] = 0.08\n",
     "",
     0},
    {"all_empty_flow", kPoint, {}, "", "Invalid floating point operation.\n", 1},
    {"all_empty_slope", kPoint, {"--slope"}, "", "Floating point division by zero.\n", 1},
    {"overflow_on_storing", kPoint, {"-D", "100", "-Q", "1E400"}, "", "Floating point overflow.\n", 1},
    {"does_not_settle",
     kPoint,
     {"--ks", "0", "-D", "100", "-Q", "3E-7"},
     "",
     "Die Iteration für den Reibungsbeiwert λ konvergiert nicht.\n",
     1},
    {"rounding_fails_partial_text", kPoint, kRoundingFails,
     "v [m/s] = 12732395447.35\nhv,r [m] = 0\nhv,ö [m] = 0\nhv,ges [m] = 0\n(partial)\n",
     "Invalid floating point operation.\n", 1},
    {"rounding_fails_partial_json", kPoint, with({"--format", "json"}, kRoundingFails),
     "{\n  \"profile\": \"circular\",\n  \"mode\": \"flow\",\n  \"results\": {\n    \"v\": "
     "\"12732395447.35\",\n"
     "    \"hv_r\": \"0\",\n    \"hv_oe\": \"0\",\n    \"hv_ges\": \"0\"\n  },\n"
     "  \"error\": \"Invalid floating point operation.\",\n  \"partial\": true\n}\n",
     "Invalid floating point operation.\n", 1},
    // Other formats.
    {"json", kComma, with({"--format", "json", "--slope"}, {"--ks", "0,1", "-D", "100", "-I", "1"}),
     "{\n  \"profile\": \"circular\",\n  \"mode\": \"slope\",\n  \"results\": {\n    \"v\": \"0,924\",\n"
     "    \"Q\": \"7,25\",\n    \"Q_unit\": \"l/s\"\n  },\n  \"error\": null,\n  \"partial\": false\n}\n",
     "", 0},
    {"csv_quotes_comma_decimals", kComma, with({"--format", "csv"}, kFlowArgsComma),
     "v,Q,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,error\n\"1,27\",,,\"1,84\",\"0,17\",2,97194,\"0,022\",\"0,"
     "08\",\n",
     "", 0},
    {"csv_with_semicolons", kComma, with({"--format", "csv", "--csv-delimiter", ";"}, kFlowArgsComma),
     "v;Q;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;error\n1,27;;;1,84;0,17;2;97194;0,022;0,08;\n", "", 0},
    {"csv_error_column",
     kPoint,
     {"--format", "csv", "-D", "1,5"},
     "v,Q,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,error\n,,,,,,,,,\"'1,5' is not a valid floating point "
     "value.\"\n",
     "'1,5' is not a valid floating point value.\n",
     1},
    {"tsv", kPoint, with({"--format", "tsv"}, kFlowArgsPoint),
     "v\tQ\tQ_unit\thv_r\thv_oe\thv_ges\tRe\tlambda\tv2_2g\terror\n1.27\t\t\t1.84\t0.17\t2\t97194\t0.022\t0."
     "08\t\n",
     "", 0},
    // Water at another temperature; the window's own viscosity stated gives the window's result.
    {"temperature_10", kPoint, with({"--temperature", "10"}, kFlowArgsPoint),
     "v [m/s] = 1.27\nhv,r [m] = 1.84\nhv,ö [m] = 0.17\nhv,ges [m] = 2\nRe = 97470\nλ = 0.022\nv²/2g [m] = "
     "0.08\n",
     "", 0},
    {"temperature_80", kComma, with({"--temperature", "80"}, kFlowArgsComma),
     "v [m/s] = 1,27\nhv,r [m] = 1,69\nhv,ö [m] = 0,17\nhv,ges [m] = 1,86\nRe = 349473\nλ = 0,02\nv²/2g [m] "
     "= 0,08\n",
     "", 0},
    {"viscosity_of_the_window", kComma, with({"--viscosity", "1,31E-6"}, kFlowArgsComma), kFlowComma, "", 0},
    // The command line itself.
    {"version", kPoint, {"--version"}, "velarix-cli 1.0.2.1\n", "", 0},
    {"flow_and_slope",
     kPoint,
     {"--flow", "--slope"},
     "",
     "--flow excludes --slope\nRun with --help for more information.\n",
     2},
    {"unknown_option",
     kPoint,
     {"--colour"},
     "",
     "The following argument was not expected: --colour\nRun with --help for more information.\n",
     2},
    {"separator_of_two_characters",
     kPoint,
     {"--decimal-separator", ",,"},
     "",
     "velarix-cli: --decimal-separator takes exactly one character, not ',,'\n",
     2},
    {"temperature_out_of_range",
     kPoint,
     {"--temperature", "100.5"},
     "",
     "velarix-cli: --temperature must lie between 0 and 100 °C, not '100.5'\n",
     2},
    {"temperature_not_a_number",
     kComma,
     {"--temperature", "1.5"},
     "",
     "velarix-cli: --temperature: '1.5' is not a valid floating point value\n",
     2},
    {"viscosity_zero",
     kPoint,
     {"--viscosity", "0"},
     "",
     "velarix-cli: --viscosity must be greater than 0, not '0'\n",
     2},
    {"values_with_batch",
     kPoint,
     {"--batch", "-", "-D", "100"},
     "",
     "--diameter excludes --batch\nRun with --help for more information.\n",
     2},
};

class Command : public ::testing::TestWithParam<Row> {};

TEST_P(Command, PrintsAndExits)
{
    const Row& row = GetParam();
    const cli::testing::Run run = runProgram(row.args, row.env);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Table, Command, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

TEST(CommandHelp, NamesEveryOptionAndExitsZero)
{
    const cli::testing::Run run = runProgram({"--help"}, kPoint);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* option :
         {"--flow", "--slope", "--circular", "--compact", "--ks", "--zeta", "--diameter", "--area",
          "--perimeter", "--flow-rate", "--slope-percent", "--length", "--decimal-separator", "--viscosity",
          "--temperature", "--format", "--batch", "--csv-delimiter", "--version"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
