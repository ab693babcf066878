// velarix-cli with the pipe catalogues: the lists, --solve D and --table over a catalogue's pipes
// (built in, or a user's file), a batch's pipe column, and the command lines and files refused,
// each with the standard output, standard error and exit status it must give. The answers and
// cells are checked against the plain calculation of the pipes' inner diameters.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using cli::testing::kComma;
using cli::testing::kPoint;
using cli::testing::runProgram;

// A user's catalogue as a German spreadsheet saves it, and one with a unit in a diameter.
std::string userFile(const std::string& name)
{
    // The file is written at the scratch path for its name. std::ofstream truncates it, so each
    // call writes it anew. Binary mode keeps each "\n" a single byte on Windows as well, so the
    // line numbers in messages stay as the tests expect.
    const std::string path = cli::testing::scratchPath(name);
    std::ofstream out(path, std::ios::binary);
    if (name == "mine.csv")
        out << "Bezeichnung;di;da;e;ks;Quelle\nRohr klein;90,0;110;10,0;0,01;Werk A\n"
               "Rohr groß;130,8;160;14,6;;\"Werk \"\"A\"\", Blatt 2\"\n";
    else
        out << "name;di\nA;90\nB;12 mm\n";
    // The stream closes when out goes out of scope on return, so the whole file is on disk before
    // the caller hands the path to the program.
    return path;
}

// Replaces every @mine.csv@ and @broken.csv@ mark with the path of that file, writing the file at
// each replacement. It is applied to the arguments and to the expected outputs alike, so a message
// that names the file compares equal whatever the scratch path is.
std::string withFiles(std::string s)
{
    for (const char* name : {"mine.csv", "broken.csv"}) {
        // The mark is the file name between two @ signs, e.g. @broken.csv@ for broken.csv.
        const std::string mark = std::string("@") + name + "@";
        // Each pass finds the first mark left in s and replaces it, until none remains; a text
        // with no mark comes back unchanged.
        for (std::size_t at; (at = s.find(mark)) != std::string::npos;)
            s.replace(at, mark.size(), userFile(name));
    }
    return s;
}

// One command line: its environment and arguments, and the exact standard output, standard error
// and exit status it must give.
struct Row {
    const char* name;
    // Locale variables for the run; kComma and kPoint pick a decimal comma or a full stop, which
    // decides how numbers are read from the command line and written out.
    std::vector<std::string> env;
    std::vector<std::string> args;  // @mine.csv@ and @broken.csv@ stand for the user's files
    // Expected standard output, matched in full including the final newline; it is empty for every
    // refused command line.
    std::string out;
    std::string err;
    // 0 for success, 2 for every refused command line or file in this table.
    int status;
};

// In the solve rows the answer is the smallest pipe that keeps the limit, and the neighbour is a
// smaller pipe that breaks it. For PE 100 SDR 11, a bore of 130,8 mm loses 4,21 m over 1000 m,
// within 5 m/km, while 114,6 mm gives 7,96 m/km. Refused rows write nothing on standard output and
// exit with 2.
const Row kRows[] = {
    {"list_of_the_catalogues",
     kComma,
     {"--list-catalogues"},
     R"(catalogue           pipes  description
PE 100 SDR 11          21  PE-100-Druckrohre SDR 11 nach EN 12201-2 (ISO 4427), da 20 bis 450 mm; di = da − 2·e mit der Wanddicke e der Normtabelle
PE 100 SDR 17          22  PE-100-Druckrohre SDR 17 nach EN 12201-2 (ISO 4427), da 32 bis 630 mm; di = da − 2·e mit der Wanddicke e der Normtabelle
GGG EN 545 K9 ZM       12  Duktile Gussrohre nach EN 545, Wanddickenklasse K9, mit Zementmörtel-Auskleidung (ISO 4179), DN 80 bis 600; di = da − 2·(e + s) mit der Nennwanddicke e und der Nenndicke s der Auskleidung
Stahl EN 10255 M       11  Stahlrohre nach EN 10255, Reihe M (mittelschwer), DN 15 bis 150; di = da − 2·e
Stahl EN 10220          6  Stahlrohre mit Außendurchmessern nach EN 10220 und einer Wanddicke für Wasserleitungen, DN 100 bis 300, ohne Auskleidung; di = da − 2·e
PVC-U EN 1401 SN 4      8  PVC-U-Kanalrohre (KG) nach EN 1401, SN 4 (SDR 41), da 110 bis 500 mm; di = da − 2·e
PVC-U EN 1401 SN 8      8  PVC-U-Kanalrohre (KG) nach EN 1401, SN 8 (SDR 34), da 110 bis 500 mm; di = da − 2·e
Beton EN 1916          15  Beton- und Stahlbetonrohre nach EN 1916 / DIN V 1201, DN 300 bis 2000; di = DN nach der Konvention für Betonrohre, kein Tabellenwert
Steinzeug EN 295       13  Steinzeugrohre nach EN 295, DN 100 bis 800; di = DN als Platzhalter, kein Tabellenwert
DN EN ISO 6708         40  Nennweiten DN 10 bis 4000 nach EN ISO 6708, die Nennweite als Innendurchmesser genommen
)",
     "",
     0},
    {"pipes_of_a_catalogue_with_the_locales_separator",
     kComma,
     {"--list-catalogues", "--catalogue", "stahl en 10220"},
     R"(name                        D [mm]  da [mm]  e [mm]  s [mm]  status
Stahl DN 100 (114,3 × 3,2)   107,9    114,3     3,2          CONFIRMED
Stahl DN 125 (139,7 × 3,6)   132,5    139,7     3,6          CONFIRMED
Stahl DN 150 (168,3 × 4,0)   160,3    168,3     4,0          CONFIRMED
Stahl DN 200 (219,1 × 4,5)   210,1    219,1     4,5          CONFIRMED
Stahl DN 250 (273 × 5,0)     263,0      273     5,0          CONFIRMED
Stahl DN 300 (323,9 × 5,6)   312,7    323,9     5,6          CONFIRMED
)",
     "",
     0},
    // In the catalogue format, quoted where a comma is in a field, so it reads back.
    {"users_file_written_as_a_catalogue",
     kPoint,
     {"--list-catalogues", "--catalogue", "@mine.csv@", "--format", "csv"},
     R"(name,inner_diameter_mm,outside_diameter_mm,wall_mm,lining_mm,ks_mm,status,source
Rohr klein,"90,0",110,"10,0",,"0,01",,Werk A
Rohr groß,"130,8",160,"14,6",,,,"Werk ""A"", Blatt 2"
)",
     "",
     0},
    {"solve_d_names_the_pipe_and_its_bore",
     kComma,
     {"--solve", "D", "--catalogue", "PE 100 SDR 11", "--ks", "0,01", "-Q", "10", "--flow-unit", "l/s", "-L",
      "1000", "--max-gradient", "5"},
     R"(Q 10 l/s = 0,010 m³/s
solve D: smallest D [mm] of the catalogue PE 100 SDR 11 with hv,r / L ≤ 5 m/km
answer: PE 100 SDR 11 da 160 × 14,6, D [mm] = 130,8
v [m/s] = 0,74
hv,r [m] = 4,21
hv,ö [m] = 0
hv,ges [m] = 4,21
Re = 74307
λ = 0,019
v²/2g [m] = 0,03
regime: turbulent
neighbour: PE 100 SDR 11 da 140 × 12,7, D [mm] = 114,6: hv,r / L [m/km] = 7,95969867480906 > 5
calculations: 4
)",
     "",
     0},
    // The file's decimal comma becomes the locale's full stop.
    {"solve_d_over_a_users_file",
     kPoint,
     {"--solve", "D", "--catalogue", "@mine.csv@", "--ks", "0.01", "-Q", "0.01", "-L", "1000",
      "--max-velocity", "1", "--format", "csv"},
     R"(solve,name,text,window_text,v,Q_result,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,regime,error,neighbour_name,neighbour_text,neighbour_quantity,calculations
D,Rohr groß,130.8,130.8,0.74,,,4.21,0,4.21,74307,0.019,0.03,turbulent,,Rohr klein,90.0,1.57190067251255,2
)",
     "",
     0},
    {"capacity_table_of_a_catalogue",
     kComma,
     {"--table", "--catalogue", "Stahl EN 10220", "--ks", "0,1", "--slopes", "0,5 1"},
     R"(                                          I = 0,5 %          I = 1 %
pipe                        D [mm]  Q [l/s] v [m/s]  Q [l/s] v [m/s]
Stahl DN 100 (114,3 × 3,2)   107,9     6,14   0,671     8,88   0,971
Stahl DN 125 (139,7 × 3,6)   132,5    10,61    0,77    15,33   1,112
Stahl DN 150 (168,3 × 4,0)   160,3    17,61   0,873    25,39   1,258
Stahl DN 200 (219,1 × 4,5)   210,1    36,08   1,041    51,91   1,497
Stahl DN 250 (273 × 5,0)     263,0    65,34   1,203    93,85   1,728
Stahl DN 300 (323,9 × 5,6)   312,7   103,17   1,343   148,01   1,927
)",
     "",
     0},
    {"capacity_table_of_a_catalogue_as_csv",
     kComma,
     {"--table", "--catalogue", "Stahl EN 10220", "--ks", "0,1", "--slopes", "1", "--format", "csv",
      "--csv-delimiter", ";"},
     R"(pipe;D [mm];Q [l/s] at I = 1 %;v [m/s] at I = 1 %
Stahl DN 100 (114,3 × 3,2);107,9;8,88;0,971
Stahl DN 125 (139,7 × 3,6);132,5;15,33;1,112
Stahl DN 150 (168,3 × 4,0);160,3;25,39;1,258
Stahl DN 200 (219,1 × 4,5);210,1;51,91;1,497
Stahl DN 250 (273 × 5,0);263,0;93,85;1,728
Stahl DN 300 (323,9 × 5,6);312,7;148,01;1,927
)",
     "",
     0},

    // Refused.
    {"unknown_catalogue",
     kComma,
     {"--solve", "D", "--catalogue", "PE 100 SDR 12", "--ks", "0,01", "-Q", "0,01", "--max-velocity", "1"},
     "",
     "velarix-cli: --catalogue: no catalogue is named 'PE 100 SDR 12', and no file (velarix-cli "
     "--list-catalogues names the catalogues)\n",
     2},
    {"broken_users_file_names_its_line",
     kComma,
     {"--solve", "D", "--catalogue", "@broken.csv@", "--ks", "0,01", "-Q", "0,01", "--max-velocity", "1"},
     "",
     "velarix-cli: --catalogue: @broken.csv@, line 3: inner_diameter_mm: '12 mm' is not a decimal number of "
     "mm\n",
     2},
    {"catalogue_and_a_step",
     kComma,
     {"--solve", "D", "--catalogue", "PE 100 SDR 11", "--step", "10", "--ks", "0,01", "-Q", "0,01",
      "--max-velocity", "1"},
     "",
     "velarix-cli: --catalogue takes the place of --diameters, --diameter-table and --step\n",
     2},
    {"catalogue_and_diameters",
     kComma,
     {"--table", "--catalogue", "PE 100 SDR 11", "--diameters", "100", "--slopes", "1"},
     "",
     "velarix-cli: options '--catalogue' and '--diameters' cannot be used together\n"
     "Try 'velarix-cli --help' for more information.\n",
     2},
    {"catalogue_for_a_slope",
     kComma,
     {"--solve", "I", "--catalogue", "PE 100 SDR 11", "-D", "100", "--target-flow", "0,01"},
     "",
     "velarix-cli: option '--catalogue' is for --solve D, --table, --batch and --list-catalogues\n"
     "Try 'velarix-cli --help' for more information.\n",
     2},
    {"table_with_a_diameter_typed",
     kComma,
     {"--table", "--catalogue", "Stahl EN 10220", "--ks", "0,1", "-D", "100", "--slopes", "1"},
     "",
     "velarix-cli: option '-D' cannot be used here: --table takes its diameters from --catalogue\n",
     2},
    {"table_without_slopes",
     kComma,
     {"--table", "--catalogue", "Stahl EN 10220"},
     "",
     "velarix-cli: --table needs --slopes\n",
     2},
    {"list_as_json",
     kComma,
     {"--list-catalogues", "--format", "json"},
     "",
     "velarix-cli: --list-catalogues writes text, csv or tsv, not 'json'\n"
     "Try 'velarix-cli --help' for more information.\n",
     2},
};

// Parameterised fixture: each Row of kRows runs as a test of its own.
class Catalogue : public ::testing::TestWithParam<Row> {};

TEST_P(Catalogue, PrintsAndExits)
{
    const Row& row = GetParam();
    std::vector<std::string> args;
    // Marks are replaced in each argument before the run, which also writes the user's files the
    // run reads.
    for (const std::string& a : row.args) args.push_back(withFiles(a));
    const cli::testing::Run run = runProgram(args, row.env);
    // The expected texts go through withFiles too, since the broken file's error message names the
    // file by its path.
    EXPECT_EQ(run.out, withFiles(row.out));
    EXPECT_EQ(run.err, withFiles(row.err));
    EXPECT_EQ(run.status, row.status);
}

// Test names come from the rows' name fields, which gtest needs to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Catalogue, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

// The pipe's bore typed into the window gives the answer's texts, and the capacity table of a
// catalogue is that of its bores.
TEST(CatalogueAnswer, IsThePlainCalculationOfThePipesBore)
{
    // Solves D over the ductile iron catalogue, with local losses from ζ = 3, Q 0,05 m³/s and a
    // head loss limit of 10 m over 2000 m.
    const cli::testing::Run solved =
        runProgram({"--solve", "D", "--catalogue", "GGG EN 545 K9 ZM", "--ks", "0,1", "--zeta", "3", "-Q",
                    "0,05", "-L", "2000", "--max-head-loss", "10"},
                   kComma);
    // The same question with D typed as the bore the solve picks, 252,4 mm, and no limit, so it is
    // a single calculation.
    const cli::testing::Run plain =
        runProgram({"--ks", "0,1", "--zeta", "3", "-Q", "0,05", "-L", "2000", "-D", "252,4"}, kComma);
    // ASSERT stops the test here if solving failed and prints its standard error; otherwise the
    // search below would only report that the text was not found.
    ASSERT_EQ(solved.status, 0) << solved.err;
    // The answer line followed at once by the plain run's whole output shows that the solved
    // results are exactly those of typing the chosen bore.
    EXPECT_NE(solved.out.find("answer: GGG DN 250 K9 mit ZM-Auskleidung, D [mm] = 252,4\n" + plain.out),
              std::string::npos)
        << solved.out << "---\n"
        << plain.out;

    // Capacity table of PE 100 SDR 17 in csv at slopes 0,3 % and 2 %; that catalogue lists 22
    // pipes.
    const cli::testing::Run table = runProgram(
        {"--table", "--catalogue", "PE 100 SDR 17", "--ks", "0.01", "--slopes", "0.3 2", "--format", "csv"},
        kPoint);
    // The same table with the catalogue's 22 bores typed in order in mm, written with kPoint's
    // full stop.
    const cli::testing::Run bores = runProgram(
        {"--table", "--ks", "0.01", "--slopes", "0.3 2", "--format", "csv", "--diameters",
         "28.0 35.2 44.0 55.4 66.0 79.2 96.8 110.2 123.4 141.0 158.6 176.2 198.2 220.4 246.8 277.6 "
         "312.8 352.6 396.6 440.6 493.6 555.2"},
        kPoint);
    // Both runs must succeed before their rows are compared.
    ASSERT_EQ(table.status, 0) << table.err;
    ASSERT_EQ(bores.status, 0) << bores.err;
    // Each row is the pipe's name before the row of its bore.
    std::size_t at = 0, from = 0;
    // Counts the rows of bores that are checked; it must come to the catalogue's 22 pipes.
    int rows = 0;
    // at is the start of the current line, and from is the newline that ends it, so the first pass
    // skips the header. The loop stops when that newline is the last character of the output.
    while ((from = bores.out.find('\n', at)) != std::string::npos && from + 1 < bores.out.size()) {
        // Takes the line after from together with its own newline: the length runs from from + 1
        // up to and including the next newline.
        const std::string row = bores.out.substr(from + 1, bores.out.find('\n', from + 1) - from);
        // The leading comma lets a row match only right after the name column, so a row for 28.0
        // cannot match inside one for 128.0. The trailing newline makes the row end a table line.
        EXPECT_NE(table.out.find(',' + row), std::string::npos) << row;
        at = from + 1;
        ++rows;
    }
    // A header and 22 rows of bores give 22 passes.
    EXPECT_EQ(rows, 22);
}

// A batch's pipe column names a pipe in place of D: of any built-in catalogue, or of the one given.
TEST(CatalogueBatch, PipeColumnGivesTheBore)
{
    // One batch run: the options after --batch, the csv given on standard input, and the outputs
    // expected.
    struct BatchRow {
        const char* name;
        std::vector<std::string> args;  // after --batch
        std::string input, out, err;
        // 1 when any row fails, 0 when all succeed.
        int status;
    };
    // A lower-case pipe name is accepted, as ggg dn 150 shows. With --catalogue, a pipe must
    // belong to that catalogue, and a row may not give both D and a pipe. With --solve D, each row
    // gets the answer and neighbour columns.
    const BatchRow kBatches[] = {
        {"pipes_of_any_catalogue",
         {},
         "pipe;ks;Q;L\nPE 100 SDR 11 da 160 × 14,6;0,01;0,01;1000\nggg dn 150 k9 mit "
         "zm-auskleidung;0,1;0,01;1000\n"
         "nix;0,1;0,01;100\n",
         "pipe;ks;Q;L;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;error\n"
         "PE 100 SDR 11 da 160 × 14,6;0,01;0,01;1000;0,74;;;4,21;0;4,21;74307;0,019;0,03;turbulent;\n"
         "ggg dn 150 k9 mit zm-auskleidung;0,1;0,01;1000;0,57;;;2,41;0;2,41;64796;0,022;0,02;turbulent;\n"
         "nix;0,1;0,01;100;;;;;;;;;;;'nix' is no pipe of the catalogues.\n",
         "velarix-cli: line 4, column pipe: 'nix' is no pipe of the catalogues.\n",
         1},
        {"pipes_of_the_catalogue_given",
         {"--catalogue", "PE 100 SDR 11"},
         "pipe;D;ks;Q;L;solve;max_velocity\nPE 100 SDR 11 da 160 × 14,6;100;0,1;0,01;1000;;\nDN "
         "100;;0,1;0,01;1000;;\n"
         "PE 100 SDR 11 da 110 × 10,0;;0,1;0,01;1000;D;1\n",
         "pipe;D;ks;Q;L;solve;max_velocity;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;answer;"
         "answer_name;neighbour;neighbour_quantity;calculations;error\n"
         "PE 100 SDR 11 da 160 × 14,6;100;0,1;0,01;1000;;;;;;;;;;;;;;;;;;a row gives D or a pipe, not both.\n"
         "DN 100;;0,1;0,01;1000;;;;;;;;;;;;;;;;;;'DN 100' is no pipe of the catalogue PE 100 SDR 11.\n"
         "PE 100 SDR 11 da 110 × 10,0;;0,1;0,01;1000;D;1;;;;;;;;;;;;;;;;a row that asks for D names no "
         "pipe.\n",
         "velarix-cli: line 2, column pipe: a row gives D or a pipe, not both.\n"
         "velarix-cli: line 3, column pipe: 'DN 100' is no pipe of the catalogue PE 100 SDR 11.\n"
         "velarix-cli: line 4: a row that asks for D names no pipe.\n",
         1},
        {"every_rows_question_over_the_catalogue",
         {"--solve", "D", "--catalogue", "GGG EN 545 K9 ZM"},
         "ks;Q;L;max_velocity\n0,01;0,01;1000;1\n0,01;0,05;1000;1,5\n",
         "ks;Q;L;max_velocity;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;answer;answer_name;"
         "neighbour;neighbour_quantity;calculations;error\n"
         "0,01;0,01;1000;1;0,83;;;5,44;0;5,44;78382;0,019;0,03;turbulent;124,0;GGG DN 125 K9 mit "
         "ZM-Auskleidung;"
         "98,0;1,32573880126527;4;\n"
         "0,01;0,05;1000;1,5;1;;;3,24;0;3,24;192539;0,016;0,05;turbulent;252,4;GGG DN 250 K9 mit "
         "ZM-Auskleidung;"
         "201,4;1,56949953199397;4;\n",
         "",
         0},
    };
    // A loop rather than a parameterised test; EXPECT_EQ only records a failure, so every case
    // still runs.
    for (const BatchRow& b : kBatches) {
        // Labels each failure with the name of its case.
        SCOPED_TRACE(b.name);
        std::vector<std::string> args{"--batch"};
        args.insert(args.end(), b.args.begin(), b.args.end());
        // The input goes to standard input. Every case runs in the comma locale, which the decimal
        // commas of the inputs need.
        const cli::testing::Run run = runProgram(args, kComma, b.input);
        EXPECT_EQ(run.out, b.out);
        EXPECT_EQ(run.err, b.err);
        EXPECT_EQ(run.status, b.status);
    }
}

}  // namespace
