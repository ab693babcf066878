// velarix-cli answering the designer's questions: one table of command lines (the solves with their
// grids and limits, the units, the regime's and the units' warnings, the capacity table, the
// command line's refusals) with the standard output, standard error and exit status each must
// give. That each answer meets its target and its neighbour does not is checked against the
// window's calculation in solve_test.cpp; here the answer's printed result must be the plain
// calculation of the answer's text.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using cli::testing::kComma;
using cli::testing::kPoint;
using cli::testing::runProgram;

// One command line of velarix-cli with everything it must print and return. PrintsAndExits
// compares standard output and standard error as whole strings, byte for byte. A row's texts must
// therefore hold every line and line break the program writes, including the "\n" after the last
// line.
struct Row {
    // Becomes the suffix of the test's name in the gtest report through the generator of
    // INSTANTIATE_TEST_SUITE_P below. It must be unique among the rows and made only of letters,
    // digits and underscores.
    const char* name;
    // The environment handed to runProgram with the arguments. Rows under kComma expect decimal
    // commas in their texts and rows under kPoint decimal points, so the same number is typed
    // "0,1" or "0.1" by the row's choice. field_not_a_number_before_the_search types a point under
    // kComma to get a refusal.
    std::vector<std::string> env;
    // Each string is one argument, blanks included: "80 100" is a single argument that holds two
    // diameters.
    std::vector<std::string> args;  // @TABLE@ stands for the diameter table's path
    // The expected standard output in full, or empty where nothing may be written there. Every row
    // exiting with 1 or 2 expects it empty, except the two capacity-table rows, which still print
    // their table with "error" cells.
    std::string out;
    // The expected standard error in full. Warnings also go here while the status stays 0, as in
    // laminar_warns_with_64_over_re, so a non-empty err does not by itself mean failure.
    std::string err;
    // The expected exit status. It is 0 for every answered row, warnings included, and 1 for
    // failed searches, failing cells and field texts that are no number. It is 2 for most refusals
    // of the options themselves, such as a missing or doubled limit.
    int status;
};

// Each row runs as its own instance of Design.PrintsAndExits. An argument or expected text may
// hold @TABLE@, which withTable turns into the path of the file diameterTable writes. That lets
// the table row's messages name a path that differs between machines.
const Row kRows[] = {
    // The solves, each with its grid and limit; the issue's sewer, main and culvert first.
    {"sewer_slope_in_one_command",
     kComma,
     {"--solve", "I", "--ks", "1,5", "-D", "300", "--target-flow", "60", "--flow-unit", "l/s", "--slope-unit",
      "permille"},
     R"(solve I: smallest I [‰] of multiples of 0,001 ‰ from 0,001 to 1000 ‰ with Q ≥ 60 l/s (0,060 m³/s)
answer: I [‰] = 3,775 (0,3775 %)
v [m/s] = 0,849
Q  = 60 l/s
regime: turbulent
neighbour: I [‰] = 3,774 (0,3774 %): Q [m³/s] = 0,0599944895284394 < 0,060
calculations: 20
)",
     "",
     0},
    {"main_sized_from_the_dn_series",
     kComma,
     {"--solve", "D", "--ks", "0,1", "--zeta", "5", "-Q", "25", "--flow-unit", "l/s", "-L", "1000",
      "--max-head-loss", "5"},
     R"(Q 25 l/s = 0,025 m³/s
solve D: smallest D [mm] of the DN series 50 … 2000 of EN ISO 6708, inner diameter taken as the nominal size with hv,ges ≤ 5 m
answer: DN 200, D [mm] = 200
v [m/s] = 0,8
hv,r [m] = 3,2
hv,ö [m] = 0,16
hv,ges [m] = 3,36
Re = 121492
λ = 0,02
v²/2g [m] = 0,03
regime: turbulent
neighbour: DN 150, D [mm] = 150: hv,ges [m] = 14,0878318494487 > 5
calculations: 4
)",
     "",
     0},
    {"culvert_capacity_in_litres",
     kComma,
     {"--solve", "Q", "--ks", "1,5", "--zeta", "1,5", "-D", "1000", "-L", "30", "--max-head-loss", "0,5",
      "--flow-unit", "l/s"},
     R"(solve Q: largest Q [l/s] of multiples of 0,01 l/s from 0,01 to 100000 l/s with hv,ges ≤ 0,5 m
answer: Q [l/s] = 1675,47 (1,67547 m³/s)
v [m/s] = 2,13
hv,r [m] = 0,15
hv,ö [m] = 0,35
hv,ges [m] = 0,5
Re = 1628454
λ = 0,022
v²/2g [m] = 0,23
regime: turbulent
neighbour: Q [l/s] = 1675,48 (1,67548 m³/s): hv,ges [m] = 0,500003632166378 > 0,5
calculations: 24
)",
     "",
     0},
    {"capacity_of_a_compact_profile_json",
     kPoint,
     {"--solve", "Q", "--compact", "--ks", "1.5", "--zeta", "1.5", "--area", "1", "--perimeter", "4", "-L",
      "30", "--max-velocity", "2", "--format", "json"},
     R"({
  "solve": "Q",
  "search": "largest Q [m³/s] of multiples of 0.00001 m³/s from 0.00001 to 100 m³/s with v ≤ 2 m/s",
  "limit": {"quantity": "v", "text": "2", "unit": "m/s", "window_text": "2"},
  "answer": {"name": "2", "text": "2", "window_text": "2", "results": {"v": {"text": "2", "value": 2, "unit": "m/s"}, "hv_r": {"text": "0.13", "value": 0.13372213080012166, "unit": "m"}, "hv_oe": {"text": "0.31", "value": 0.3058103975535168, "unit": "m"}, "hv_ges": {"text": "0.44", "value": 0.43953252835363843, "unit": "m"}, "Re": {"text": "1526718", "value": 1526717.5572519084, "unit": "1"}, "lambda": {"text": "0.022", "value": 0.021863568385819893, "unit": "1"}, "v2_2g": {"text": "0.2", "value": 0.2038735983690112, "unit": "m"}}, "regime": "turbulent", "error": null, "partial": false},
  "neighbour": {"name": "2.00001", "text": "2.00001", "window_text": "2.00001", "quantity": "2.00001"},
  "calculations": 24
}
)",
     "",
     0},
    {"diameters_blank_separated_in_one_or_many_arguments",
     kComma,
     {"--solve", "D", "--ks", "0,1", "-Q", "0,025", "-L", "100", "--max-velocity", "1", "--diameters",
      "80 100", "125", "150  200"},
     R"(solve D: smallest D [mm] of the diameters given with v ≤ 1 m/s
answer: D [mm] = 200
v [m/s] = 0,8
hv,r [m] = 0,32
hv,ö [m] = 0
hv,ges [m] = 0,32
Re = 121492
λ = 0,02
v²/2g [m] = 0,03
regime: turbulent
neighbour: D [mm] = 150: v [m/s] = 1,41471060526129 > 1
calculations: 3
)",
     "",
     0},
    {"diameter_table_of_a_manufacturer",
     kComma,
     {"--solve", "D", "--ks", "0,1", "-Q", "0,025", "-L", "1000", "--max-gradient", "5", "--diameter-table",
      "@TABLE@"},
     R"(solve D: smallest D [mm] of the table @TABLE@ with hv,r / L ≤ 5 m/km
answer: DN 200 PE, D [mm] = 187,6
v [m/s] = 0,9
hv,r [m] = 4,41
hv,ö [m] = 0
hv,ges [m] = 4,41
Re = 129523
λ = 0,02
v²/2g [m] = 0,04
regime: turbulent
neighbour: DN 150 PE, D [mm] = 147,6: hv,r / L [m/km] = 14,7320830932372 > 5
calculations: 2
)",
     "",
     0},
    {"any_diameter_in_steps_csv",
     kComma,
     {"--solve", "D", "--ks", "0,1", "-Q", "0,025", "-L", "1000", "--max-velocity", "1", "--step", "5",
      "--format", "csv"},
     R"(solve,name,text,window_text,v,Q_result,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,regime,error,neighbour_name,neighbour_text,neighbour_quantity,calculations
D,180,180,180,"0,98",,,"5,42",0,"5,42",134991,"0,02","0,05",turbulent,,175,175,"1,03937922019197",10
)",
     "",
     0},
    {"first_candidate_meets",
     kPoint,
     {"--solve", "D", "-Q", "0.001", "-L", "10", "--max-velocity", "2"},
     R"(solve D: smallest D [mm] of the DN series 50 … 2000 of EN ISO 6708, inner diameter taken as the nominal size with v ≤ 2 m/s
answer: DN 50, D [mm] = 50
v [m/s] = 0.51
hv,r [m] = 0.07
hv,ö [m] = 0
hv,ges [m] = 0.07
Re = 19439
λ = 0.026
v²/2g [m] = 0.01
regime: turbulent
neighbour: none, the answer is the first value of the search range
calculations: 4
)",
     "",
     0},
    {"no_candidate_meets",
     kPoint,
     {"--solve", "D", "-Q", "100", "-L", "10", "--max-velocity", "2"},
     "",
     "velarix-cli: --solve D: no value of the search range (the DN series 50 … 2000 of EN ISO 6708, inner "
     "diameter taken as the nominal size) meets the limit: the largest, DN 2000, gives v [m/s] = "
     "31.8309886183791\n",
     1},
    {"error_inside_the_search_range",
     kPoint,
     {"--solve", "D", "--ks", "371", "-Q", "0.01", "-L", "10", "--max-velocity", "2", "--diameters", "100",
      "200"},
     "",
     "velarix-cli: --solve D: the calculation fails at 100 mm, inside the search range (the diameters "
     "given): Invalid floating point operation. No answer can be bracketed past it.\n",
     1},
    {"answer_at_the_unsettled_window",
     kPoint,
     {"--solve", "Q", "--ks", "0", "-D", "2000", "-L", "100", "--max-head-loss", "1E-14"},
     "",
     "velarix-cli: --solve Q: the calculation fails at 0.00001 m³/s, inside the search range (multiples of "
     "0.00001 m³/s from 0.00001 to 100 m³/s): Die Iteration für den Reibungsbeiwert λ konvergiert nicht. No "
     "answer can be bracketed past it.\n",
     1},
    {"capacity_above_the_search_range",
     kPoint,
     {"--solve", "Q", "-D", "2000", "-L", "1", "--max-head-loss", "1000"},
     "",
     "velarix-cli: --solve Q: the largest value of the search range (multiples of 0.00001 m³/s from 0.00001 "
     "to 100 m³/s), 100 m³/s, still meets the limit with hv,ges [m] = 0.168258790907206; the answer lies "
     "above the range\n",
     1},
    {"slope_out_of_reach",
     kPoint,
     {"--solve", "I", "-D", "100", "--ks", "0.1", "--target-flow", "10"},
     "",
     "velarix-cli: --solve I: no value of the search range (multiples of 0.0001 % from 0.0001 to 100 %) "
     "meets the target: the largest, 100 %, gives Q [m³/s] = 0.0777367405245162\n",
     1},
    // Units typed, the texts shifted; the warnings of one calculation.
    {"litres_per_second_typed",
     kComma,
     {"--ks", "0,1", "--zeta", "2", "-D", "100", "-Q", "10", "-L", "100", "--flow-unit", "l/s"},
     R"(Q 10 l/s = 0,010 m³/s
v [m/s] = 1,27
hv,r [m] = 1,84
hv,ö [m] = 0,17
hv,ges [m] = 2
Re = 97194
λ = 0,022
v²/2g [m] = 0,08
regime: turbulent
)",
     "",
     0},
    {"permille_typed",
     kComma,
     {"--slope", "--ks", "0,1", "-D", "100", "-I", "10", "--slope-unit", "permille"},
     R"(I 10 ‰ = 1,0 %
v [m/s] = 0,924
Q  = 7,25 l/s
regime: turbulent
)",
     "",
     0},
    {"laminar_warns_with_64_over_re",
     kComma,
     {"--ks", "0,1", "-D", "100", "-Q", "0,01", "-L", "100", "--flow-unit", "l/s"},
     R"(Q 0,01 l/s = 0,00001 m³/s
v [m/s] = 0
hv,r [m] = 0
hv,ö [m] = 0
hv,ges [m] = 0
Re = 97
λ = 0,172
v²/2g [m] = 0
regime: laminar
)",
     "velarix-cli: warning: flow regime laminar (Re 97 below 2320): the Prandtl-Colebrook law does not hold "
     "there; the laminar friction factor 64/Re is 0,658\n",
     0},
    {"transitional_warns",
     kPoint,
     {"-D", "100", "-Q", "0.0003", "-L", "100"},
     R"(v [m/s] = 0.04
hv,r [m] = 0
hv,ö [m] = 0
hv,ges [m] = 0
Re = 2916
λ = 0.044
v²/2g [m] = 0
regime: transitional
)",
     "velarix-cli: warning: flow regime transitional (Re 2916 between 2320 and 4000): the Prandtl-Colebrook "
     "law does not hold there; the laminar friction factor 64/Re is 0.022\n",
     0},
    {"litres_typed_as_cubic_metres_warn",
     kComma,
     {"-D", "100", "-Q", "25"},
     R"(v [m/s] = 3183,1
hv,r [m] = 0
hv,ö [m] = 0
hv,ges [m] = 0
Re = 242984646
λ = 0,005
v²/2g [m] = 516417,86
regime: turbulent
)",
     "velarix-cli: warning: velocity 3183,09886183791 m/s above 20 m/s: is this unit right?\n",
     0},
    {"flow_above_100_cubic_metres_warns",
     kPoint,
     {"--slope", "-D", "10000", "-I", "1"},
     R"(v [m/s] = 18.572
Q  = 1458.626 m³/s
regime: turbulent
)",
     "velarix-cli: warning: flow rate 1458.62550726265 m³/s above 100 m³/s: is this unit right?\n",
     0},
    // The capacity table of the table books.
    {"capacity_table",
     kComma,
     {"--table", "--ks", "1,5", "--diameters", "200", "300", "--slopes", "1 5", "50", "--slope-unit",
      "permille"},
     R"(                I = 1 ‰          I = 5 ‰         I = 50 ‰
D [mm]  Q [l/s] v [m/s]  Q [l/s] v [m/s]  Q [l/s] v [m/s]
   200     10,4   0,331     23,5   0,748    74,77    2,38
   300    30,66   0,434    69,13   0,978   219,65   3,107
)",
     "",
     0},
    {"capacity_table_csv",
     kPoint,
     {"--table", "--ks", "1.5", "--diameters", "200 1000", "--slopes", "1", "--format", "csv"},
     R"(D [mm],Q [l/s] at I = 1 %,v [m/s] at I = 1 %
200,33.32,1.061
1000,2355,2.999
)",
     "",
     0},
    {"capacity_table_cell_fails",
     kPoint,
     {"--table", "--diameters", "0", "100", "--slopes", "1"},
     R"(                I = 1 %
D [mm]  Q [l/s] v [m/s]
     0    error   error
   100     7.99   1.017
)",
     "velarix-cli: D 0 mm, I 1 %: Floating point division by zero.\n",
     1},
    // Cells of one error or one kind of warning are told of once, with their count, first and last.
    {"capacity_table_cells_that_never_settle_told_once",
     kPoint,
     {"--table", "--ks", "0", "--diameters", "1", "2", "5", "--slopes", "0.001", "0.1"},
     R"(            I = 0.001 %        I = 0.1 %
D [mm]  Q [l/s] v [m/s]  Q [l/s] v [m/s]
     1    error   error    error   error
     2    error   error        0   0.007
     5    error   error        0   0.023
)",
     R"(velarix-cli: 4 cells, from D 1 mm, I 0.001 % to D 5 mm, I 0.001 %: Die Iteration für den Reibungsbeiwert λ konvergiert nicht.
velarix-cli: warning: 2 cells, from D 2 mm, I 0.1 % to D 5 mm, I 0.1 %: flow regime laminar (Re below 2320): the Prandtl-Colebrook law does not hold there
)",
     1},
    // A field text that is no number is named before any search, as in one calculation.
    {"field_not_a_number_before_the_search",
     kComma,
     {"--solve", "D", "--ks", "0.1", "-Q", "0,025", "--max-velocity", "1"},
     "",
     "velarix-cli: --ks: '0.1' is not a valid floating point value.\n",
     1},
    {"field_not_a_number_before_the_table",
     kComma,
     {"--table", "--ks", "x", "--diameters", "100", "--slopes", "1"},
     "",
     "velarix-cli: --ks: 'x' is not a valid floating point value.\n",
     1},
    // The sewer's question: which DN carries 85 l/s at 4 ‰, in the slope mode.
    {"sewer_diameter_for_a_target_flow",
     kComma,
     {"--solve", "D", "--ks", "1,5", "--slope-unit", "permille", "-I", "4", "--flow-unit", "l/s",
      "--target-flow", "85"},
     R"(I 4 ‰ = 0,4 %
solve D: smallest D [mm] of the DN series 50 … 2000 of EN ISO 6708, inner diameter taken as the nominal size with Q ≥ 85 l/s (0,085 m³/s)
answer: DN 350, D [mm] = 350
v [m/s] = 0,967
Q  = 93,01 l/s
regime: turbulent
neighbour: DN 300, D [mm] = 300: Q [m³/s] = 0,0617786905046182 < 0,085
calculations: 5
)",
     "",
     0},
    {"sewer_diameter_among_the_candidates_in_csv",
     kPoint,
     {"--solve", "D", "--slope", "--ks", "1.5", "-I", "0.4", "--target-flow", "0.085", "--diameters",
      "300 350 400", "--format", "csv"},
     R"(solve,name,text,window_text,v,Q_result,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,regime,error,neighbour_name,neighbour_text,neighbour_quantity,calculations
D,350,350,350,0.967,93.01,l/s,,,,,,,turbulent,,300,300,0.0617786905046182,2
)",
     "",
     0},
    {"sewer_beyond_the_dn_series",
     kPoint,
     {"--solve", "D", "--ks", "1.5", "-I", "0.4", "--target-flow", "100"},
     "",
     "velarix-cli: --solve D: no value of the search range (the DN series 50 … 2000 of EN ISO 6708, inner "
     "diameter taken as the nominal size) meets the target: the largest, DN 2000, gives Q [m³/s] = "
     "9.17422450977595\n",
     1},
    {"sewer_needs_the_slope",
     kPoint,
     {"--solve", "D", "--ks", "1.5", "--target-flow", "0.085"},
     "",
     "velarix-cli: --solve D with --target-flow needs the bottom slope --slope-percent\n",
     2},
    {"sewer_is_of_the_slope_mode",
     kPoint,
     {"--solve", "D", "--flow", "-I", "0.4", "--target-flow", "0.085"},
     "",
     "velarix-cli: --solve D with --target-flow is of the slope mode\n",
     2},
    {"sewer_takes_its_flow_from_the_target",
     kPoint,
     {"--solve", "D", "-I", "0.4", "-Q", "0.1", "--target-flow", "0.085"},
     "",
     "velarix-cli: option '-Q' cannot be used here: --solve D takes its flow from --target-flow\n",
     2},
    {"sewer_target_and_a_limit",
     kPoint,
     {"--solve", "D", "-I", "0.4", "--max-velocity", "1", "--target-flow", "0.085"},
     "",
     "velarix-cli: --solve D takes --target-flow or one of --max-head-loss, --max-gradient and "
     "--max-velocity, "
     "not both\n",
     2},
    // Command lines that cannot be answered.
    {"solve_d_needs_a_limit",
     kPoint,
     {"--solve", "D", "-Q", "0.01"},
     "",
     "velarix-cli: --solve D needs exactly one of --max-head-loss, --max-gradient and --max-velocity\n",
     2},
    {"solve_d_takes_one_limit",
     kPoint,
     {"--solve", "D", "-Q", "0.01", "--max-velocity", "1", "--max-head-loss", "1"},
     "",
     "velarix-cli: --solve D needs exactly one of --max-head-loss, --max-gradient and --max-velocity\n",
     2},
    {"solve_d_is_circular",
     kPoint,
     {"--solve", "D", "--compact", "-Q", "0.01", "--max-velocity", "1"},
     "",
     "velarix-cli: --solve D is for the circular profile\n",
     2},
    {"solve_d_is_of_the_flow_mode",
     kPoint,
     {"--solve", "D", "--slope", "-Q", "0.01", "--max-velocity", "1"},
     "",
     "velarix-cli: --solve D is of the flow mode\n",
     2},
    {"gradient_needs_a_length",
     kPoint,
     {"--solve", "D", "-Q", "0.01", "--max-gradient", "5"},
     "",
     "velarix-cli: --max-gradient needs a pipe length -L above 0\n",
     2},
    {"solve_i_needs_a_target",
     kPoint,
     {"--solve", "I", "-D", "100"},
     "",
     "velarix-cli: --solve I needs --target-flow Q\n",
     2},
    {"target_belongs_to_solve_i",
     kPoint,
     {"--solve", "Q", "-D", "100", "--target-flow", "1", "--max-velocity", "1"},
     "",
     "velarix-cli: --target-flow belongs to --solve I\n",
     2},
    {"diameter_not_above_zero",
     kPoint,
     {"--solve", "D", "-Q", "0.01", "--max-velocity", "1", "--diameters", "100", "0"},
     "",
     "velarix-cli: --diameters: '0' is not a diameter above 0 mm\n",
     2},
    {"step_not_a_number",
     kPoint,
     {"--solve", "Q", "-D", "100", "--max-velocity", "1", "--step", "x"},
     "",
     "velarix-cli: --step: 'x' is not a decimal number above 0 of at most 18 digits\n",
     2},
    {"step_too_fine",
     kPoint,
     {"--solve", "Q", "-D", "100", "--max-velocity", "1", "--step", "1E-20"},
     "",
     "velarix-cli: --step: '1E-20' makes more than 10^15 values up to 100 m³/s\n",
     2},
    {"limit_not_a_number",
     kComma,
     {"--solve", "Q", "-D", "100", "--max-velocity", "1.5"},
     "",
     "velarix-cli: --max-velocity: '1.5' is not a valid floating point value.\n",
     2},
    {"flow_in_litres_not_a_number",
     kPoint,
     {"-D", "100", "-Q", "1,5", "--flow-unit", "l/s"},
     "",
     "velarix-cli: -Q: '1,5' is not a valid floating point value.\n",
     1},
    {"limit_without_solve",
     kPoint,
     {"-D", "100", "-Q", "0.01", "--max-velocity", "1"},
     "",
     R"(velarix-cli: option '--max-velocity' is for --solve
Try 'velarix-cli --help' for more information.
)",
     2},
    {"units_with_batch",
     kPoint,
     {"--batch", "-", "--flow-unit", "l/s"},
     "",
     R"(velarix-cli: options '--flow-unit' and '--batch' cannot be used together
Try 'velarix-cli --help' for more information.
)",
     2},
    {"two_lists_for_solve_d",
     kPoint,
     {"--solve", "D", "-Q", "0.01", "--max-velocity", "1", "--diameters", "100", "--step", "5"},
     "",
     "velarix-cli: --solve D takes one of --diameters, --diameter-table and --step\n",
     2},
    // A quantity the question finds or the table computes is refused when typed too.
    {"solved_diameter_typed_too",
     kPoint,
     {"--solve", "D", "-D", "abc", "-Q", "0.025", "--max-velocity", "1"},
     "",
     "velarix-cli: option '-D' cannot be used here: --solve D finds the diameter\n",
     2},
    {"flow_typed_for_solve_i",
     kPoint,
     {"--solve", "I", "-D", "300", "--flow-rate", "1", "--target-flow", "0.06"},
     "",
     "velarix-cli: option '--flow-rate' cannot be used here: --solve I takes its flow from --target-flow\n",
     2},
    {"table_with_a_diameter_and_a_flow_typed",
     kPoint,
     {"--table", "-D", "500", "-Q", "5", "--diameters", "100", "--slopes", "1"},
     "",
     "velarix-cli: option '-D' cannot be used here: --table takes its diameters from --diameters\n",
     2},
    {"table_needs_both_lists",
     kPoint,
     {"--table", "--diameters", "100"},
     "",
     "velarix-cli: --table needs --diameters and --slopes\n",
     2},
};

// A manufacturer's table of PE pipes: name and inner diameter, semicolons, a header line.
std::string diameterTable()
{
    // The file is written only on the first call, since a function-local static is initialized
    // once; later calls return the same path without writing again. The ofstream is a temporary,
    // so it is flushed and closed at the end of its statement, before the path is returned and
    // before the program can read the file. Its decimal commas match
    // diameter_table_of_a_manufacturer, which runs under kComma and expects "D [mm] = 187,6" back.
    static const std::string path = [] {
        const std::string p = cli::testing::scratchPath("pe.csv");
        std::ofstream(p) << R"(Nennweite;Innendurchmesser
DN 100 PE;96,8
DN 150 PE;147,6
DN 200 PE;187,6
DN 250 PE;234,4
)";
        return p;
    }();
    return path;
}

// Takes its text by value and edits the copy, so the row's stored text keeps its marker for its
// next use. For example, "of the table @TABLE@ with" comes back with the path in place of the
// marker. A text without the marker comes back unchanged and never calls diameterTable, so the
// file is written only when some row needs it.
std::string withTable(std::string s)
{
    // Each pass searches again from the start and replaces the 7 characters of "@TABLE@" with the
    // path, until find returns npos, so two markers in one text are both replaced. at is assigned
    // in the condition before the body uses it.
    for (std::size_t at; (at = s.find("@TABLE@")) != std::string::npos;) s.replace(at, 7, diameterTable());
    return s;
}

// A parameterized fixture whose parameter is one Row of kRows; it adds no setup of its own.
class Design : public ::testing::TestWithParam<Row> {};

// All three comparisons are EXPECTs, so one failing row reports every mismatch of output, error
// text and status rather than stopping at the first.
TEST_P(Design, PrintsAndExits)
{
    const Row& row = GetParam();
    std::vector<std::string> args;
    // The marker is replaced within each argument separately, so @TABLE@ must stand inside a
    // single argument to be found.
    for (const std::string& a : row.args) args.push_back(withTable(a));
    // runProgram gets the row's arguments and environment and returns the program's standard
    // output, standard error and exit status together in one Run.
    const cli::testing::Run run = runProgram(args, row.env);
    // The expected texts get the same replacement as the arguments, so the path the program echoes
    // in "of the table ..." matches the one typed.
    EXPECT_EQ(run.out, withTable(row.out));
    EXPECT_EQ(run.err, withTable(row.err));
    EXPECT_EQ(run.status, row.status);
    // Success with nothing written would hide a fault from a script.
    if (run.status == 0) {
        // Every status-0 row of kRows expects output, so for them this fires only together with
        // the out comparison above. It matters for a row with empty out and status 0, which the
        // exact comparison alone would accept.
        EXPECT_FALSE(run.out.empty()) << "exit status 0 and nothing written";
    }
}

// The generator returns Row::name, so a failure shows as
// Table/Design.PrintsAndExits/sewer_slope_in_one_command instead of a bare index. gtest refuses
// duplicate names and names with characters other than letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Design, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

// The answer comes with the forward result of its text: the same lines as the plain calculation.
TEST(DesignAnswer, IsThePlainCalculationOfItsText)
{
    // solve puts a question to the program; plain is the ordinary calculation with the printed
    // answer typed in place of the unknown.
    struct Check {
        std::vector<std::string> solve, plain;
    };
    // Each answer is taken from a row of kRows. The first pair's I 0,3775 % is
    // sewer_slope_in_one_command's 3,775 ‰, and the second's Q 1,67547 m³/s is
    // culvert_capacity_in_litres's 1675,47 l/s. The last two are DN 200 of
    // main_sized_from_the_dn_series and DN 350 of sewer_diameter_for_a_target_flow. These solves
    // leave out the unit options, so their answers are typed in percent and cubic metres per
    // second.
    const Check kChecks[] = {
        {{"--solve", "I", "--ks", "1,5", "-D", "300", "--target-flow", "0,06"},
         {"--slope", "--ks", "1,5", "-D", "300", "-I", "0,3775"}},
        {{"--solve", "Q", "--ks", "1,5", "--zeta", "1,5", "-D", "1000", "-L", "30", "--max-head-loss", "0,5"},
         {"--ks", "1,5", "--zeta", "1,5", "-D", "1000", "-L", "30", "-Q", "1,67547"}},
        {{"--solve", "D", "--ks", "0,1", "--zeta", "5", "-Q", "0,025", "-L", "1000", "--max-head-loss", "5"},
         {"--ks", "0,1", "--zeta", "5", "-Q", "0,025", "-L", "1000", "-D", "200"}},
        {{"--solve", "D", "--ks", "1,5", "-I", "0,4", "--target-flow", "0,085"},
         {"--slope", "--ks", "1,5", "-I", "0,4", "-D", "350"}},
    };
    // Both command lines of every pair run under kComma, since all their texts use the decimal
    // comma.
    for (const Check& c : kChecks) {
        const cli::testing::Run solved = runProgram(c.solve, kComma);
        const cli::testing::Run plain = runProgram(c.plain, kComma);
        // ASSERT ends the test at the first pair whose run fails, printing its standard error,
        // because comparing the output of a failed run would prove nothing.
        ASSERT_EQ(solved.status, 0) << solved.err;
        ASSERT_EQ(plain.status, 0) << plain.err;
        // plain.out must appear as one unbroken block inside solved.out. The solve therefore has
        // to print the same lines, in the same order and rounding, as the calculation of its
        // answer text, as the lines between "answer:" and "neighbour:" do in
        // culvert_capacity_in_litres. On failure both outputs are printed, split by "---".
        EXPECT_NE(solved.out.find(plain.out), std::string::npos) << solved.out << "---\n" << plain.out;
    }
}

// The help text must name each of the twelve options listed. The check is a plain substring search
// of standard output, so the names may stand anywhere in it.
TEST(DesignHelp, NamesEveryOption)
{
    // Runs under kPoint; only the status and the presence of each name are checked, not the layout
    // of the help.
    const cli::testing::Run run = runProgram({"--help"}, kPoint);
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--solve", "--table", "--max-head-loss", "--max-gradient", "--max-velocity", "--target-flow",
          "--diameters", "--diameter-table", "--step", "--slopes", "--flow-unit", "--slope-unit"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

// A batch asks a question per row, from its columns or from the options for every row.
TEST(DesignBatch, AnswersEachRowsQuestion)
{
    // One batch run: the options after --batch, the batch text handed to runProgram as its third
    // argument, and the expected output, error text and status in full.
    struct BatchRow {
        const char* name;
        std::vector<std::string> args;  // after --batch
        std::string input, out, err;
        // 1 when any row fails while the others are still answered, and 2 when the options for
        // every row are refused before any row is read, with empty output. 0 otherwise.
        int status;
    };
    // The output repeats each input header and row, then appends the result columns, the answer
    // columns only when a question is asked, and a last error column. In
    // question_and_limit_for_every_row_a_cell_replaces_it, the second row's max_velocity 0,5 takes
    // the place of --max-head-loss 5: its answer 160 has neighbour 150 with v 0,566 > 0,5, and no
    // head-loss limit is applied to it. own_output_read_back shows that result columns already in
    // the input are computed again rather than added a second time.
    const BatchRow kBatches[] = {
        {"questions_by_column",
         {},
         R"(solve;ks;zeta;D;Q;L;max_head_loss;max_velocity;target_flow;diameters;step
D;0,1;5;;0,025;1000;5;;;;
I;1,5;;300;;;;;0,06;;
Q;1,5;1,5;1000;;30;0,5;;;;
;0,1;2;100;0,01;100;;;;;
D;0,1;;;0,025;100;;1;;80 100 125 150 200;
X;;;;;;;;;;
D;0,1;;;100;10;;2;;;
D;0,1;;;0,025;100;;;;;
)",
         R"(solve;ks;zeta;D;Q;L;max_head_loss;max_velocity;target_flow;diameters;step;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;answer;answer_name;neighbour;neighbour_quantity;calculations;error
D;0,1;5;;0,025;1000;5;;;;;0,8;;;3,2;0,16;3,36;121492;0,02;0,03;turbulent;200;DN 200;150;14,0878318494487;4;
I;1,5;;300;;;;;0,06;;;0,849;60;l/s;;;;;;;turbulent;0,3775;0,3775;0,3774;0,0599944895284394;20;
Q;1,5;1,5;1000;;30;0,5;;;;;2,13;;;0,15;0,35;0,5;1628454;0,022;0,23;turbulent;1,67547;1,67547;1,67548;0,500003632166378;24;
;0,1;2;100;0,01;100;;;;;;1,27;;;1,84;0,17;2;97194;0,022;0,08;turbulent;;;;;;
D;0,1;;;0,025;100;;1;;80 100 125 150 200;;0,8;;;0,32;0;0,32;121492;0,02;0,03;turbulent;200;200;150;1,41471060526129;3;
X;;;;;;;;;;;;;;;;;;;;;;;;;;'X' is not a question: D, I or Q.
D;0,1;;;100;10;;2;;;;;;;;;;;;;;;;;;;no value of the search range (the DN series 50 … 2000 of EN ISO 6708, inner diameter taken as the nominal size) meets the limit: the largest, DN 2000, gives v [m/s] = 31,8309886183791
D;0,1;;;0,025;100;;;;;;;;;;;;;;;;;;;;;--solve D needs exactly one of --max-head-loss, --max-gradient and --max-velocity
)",
         R"(velarix-cli: line 7: 'X' is not a question: D, I or Q.
velarix-cli: line 8: no value of the search range (the DN series 50 … 2000 of EN ISO 6708, inner diameter taken as the nominal size) meets the limit: the largest, DN 2000, gives v [m/s] = 31,8309886183791
velarix-cli: line 9: --solve D needs exactly one of --max-head-loss, --max-gradient and --max-velocity
)",
         1},
        {"question_and_limit_for_every_row_a_cell_replaces_it",
         {"--solve", "D", "--max-head-loss", "5", "--step", "10"},
         R"(D;Q;L;max_velocity
;0,025;1000;
;0,01;1000;0,5
)",
         R"(D;Q;L;max_velocity;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;answer;answer_name;neighbour;neighbour_quantity;calculations;error
;0,025;1000;;0,98;;;4,62;0;4,62;134991;0,017;0,05;turbulent;180;180;170;6,08047973233309;9;
;0,01;1000;0,5;0,5;;;1,58;0;1,58;60746;0,02;0,01;turbulent;160;160;150;0,565884242104517;8;
)",
         "",
         0},
        {"no_question_no_answer_columns",
         {},
         R"(D;Q
100;0,01
)",
         R"(D;Q;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;error
100;0,01;1,27;;;0;0;0;97194;0,018;0,08;turbulent;
)",
         "",
         0},
        {"own_output_read_back",
         {"--solve", "D", "--max-velocity", "1"},
         R"(D;Q;L;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;answer;answer_name;neighbour;neighbour_quantity;calculations;error
;0,025;1000;0,8;;;3,2;0;3,2;121492;0,02;0,03;turbulent;200;DN 200;150;1,41471060526129;4;
)",
         R"(D;Q;L;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;answer;answer_name;neighbour;neighbour_quantity;calculations;error
;0,025;1000;0,8;;;2,79;0;2,79;121492;0,017;0,03;turbulent;200;DN 200;150;1,41471060526129;4;
)",
         "",
         0},
        // What the command line asks of every row is refused once, before any row is read.
        {"two_grids_for_every_row",
         {"--solve", "D", "--diameters", "100", "--step", "10"},
         R"(Q;L;max_velocity
0,01;100;1
0,02;100;1
)",
         "",
         "velarix-cli: --solve D takes one of --diameters, --diameter-table and --step\n",
         2},
        {"two_limits_for_every_row",
         {"--solve", "D", "--max-head-loss", "5", "--max-velocity", "2"},
         R"(Q;L
0,01;100
0,02;100
)",
         "",
         "velarix-cli: --solve D needs exactly one of --max-head-loss, --max-gradient and --max-velocity\n",
         2},
        {"limit_of_another_question_for_every_row",
         {"--solve", "I", "--max-head-loss", "5"},
         R"(D;target_flow
100;0,01
)",
         "",
         "velarix-cli: --solve I takes --target-flow, not a head loss, gradient or velocity limit\n",
         2},
        {"diameter_table_missing_for_every_row",
         {"--solve", "D", "--diameter-table", "/nonexistent/pe.csv"},
         R"(Q;L;max_velocity
0,01;100;1
)",
         "",
         "velarix-cli: --diameter-table: cannot open '/nonexistent/pe.csv': No such file or directory\n",
         2},
        // A row may give the limit the command line leaves open, and the length a gradient needs.
        {"limit_and_length_from_the_rows",
         {"--solve", "D", "--diameters", "100 200"},
         R"(Q;L;max_gradient
0,01;1000;5
0,01;;5
)",
         R"(Q;L;max_gradient;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;answer;answer_name;neighbour;neighbour_quantity;calculations;error
0,01;1000;5;0,32;;;0,54;0;0,54;48597;0,021;0,01;turbulent;200;200;100;14,953058948738;2;
0,01;;5;;;;;;;;;;;;;;;;--max-gradient needs a pipe length -L above 0
)",
         "velarix-cli: line 3: --max-gradient needs a pipe length -L above 0\n",
         1},
        // The sewer's question per row: the diameter for the row's target flow at the row's slope.
        {"sewer_diameter_per_row",
         {},
         R"(solve;mode;ks;I;target_flow
D;;1,5;0,4;0,085
D;slope;1,5;0,25;0,085
D;flow;1,5;0,4;0,085
D;slope;1,5;;0,085
)",
         R"(solve;mode;ks;I;target_flow;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;answer;answer_name;neighbour;neighbour_quantity;calculations;error
D;;1,5;0,4;0,085;0,967;93,01;l/s;;;;;;;turbulent;350;DN 350;300;0,0617786905046182;5;
D;slope;1,5;0,25;0,085;0,832;104,58;l/s;;;;;;;turbulent;400;DN 400;350;0,0733974946701837;5;
D;flow;1,5;0,4;0,085;;;;;;;;;;;;;;;;--solve D with a target flow is of the slope mode.
D;slope;1,5;;0,085;;;;;;;;;;;;;;;;--solve D with --target-flow needs the bottom slope column I
)",
         R"(velarix-cli: line 4: --solve D with a target flow is of the slope mode.
velarix-cli: line 5: --solve D with --target-flow needs the bottom slope column I
)",
         1},
        {"json_lines_carry_the_answer",
         {"--solve", "I", "--format", "jsonl"},
         R"(ks;D;target_flow
1,5;300;0,06
)",
         "{\"line\": 2, \"input\": {\"ks\": \"1,5\", \"D\": \"300\", \"target_flow\": \"0,06\"}, "
         "\"results\": {\"v\": {\"text\": \"0,849\", \"value\": 0.8488617325890222, \"unit\": \"m/s\"}, "
         "\"Q_result\": {\"text\": \"60\", \"value\": 0.06000250011784145, \"unit\": \"m³/s\"}, \"Q_unit\": "
         "{\"text\": \"l/s\"}}, \"regime\": \"turbulent\", \"error\": null, \"partial\": false, \"answer\": "
         "{\"answer\": \"0,3775\", \"answer_name\": \"0,3775\", \"neighbour\": \"0,3774\", "
         "\"neighbour_quantity\": \"0,0599944895284394\", \"calculations\": \"20\"}}\n",
         "",
         0},
    };
    // A plain loop rather than a parameterized suite, so each EXPECT carries b.name to tell which
    // batch failed. A failing batch does not stop the later ones.
    for (const BatchRow& b : kBatches) {
        std::vector<std::string> args{"--batch"};
        args.insert(args.end(), b.args.begin(), b.args.end());
        // Every batch runs under kComma, which its cells and answers use. In
        // json_lines_carry_the_answer, the "value" fields still carry a decimal point and only the
        // "text" fields carry a comma.
        const cli::testing::Run run = runProgram(args, kComma, b.input);
        EXPECT_EQ(run.out, b.out) << b.name;
        EXPECT_EQ(run.err, b.err) << b.name;
        EXPECT_EQ(run.status, b.status) << b.name;
        // The same rule as in PrintsAndExits: a zero status with empty output fails even if a
        // batch's expected out were empty.
        if (run.status == 0) {
            EXPECT_FALSE(run.out.empty()) << b.name << ": exit status 0 and nothing written";
        }
    }
}

}  // namespace
