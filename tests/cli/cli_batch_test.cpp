// velarix-cli --batch: one table of inputs with the table, the message and the exit status each
// must give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using namespace std::string_literals;
using cli::testing::runProgram;

// One run of velarix-cli on standard input, with everything it must write and return.
struct Row {
    const char* name;
    // Appended after "--batch -", so a row's options come after the operand.
    std::vector<std::string> args;  // after --batch -
    // Fed to the program's standard input as raw bytes; rows that hold NUL bytes build it with an
    // explicit length or the s suffix so nothing is cut at the first NUL.
    std::string input;
    // Expected standard output, compared whole; it is empty where the program refuses the table
    // before writing its header.
    std::string out;
    // Expected standard error: one line per failing row, or the notice or refusal that marks or
    // stops the run.
    std::string err;
    // 0 when every row calculated, 1 when the table was written but some row failed, and 2 when
    // the program stopped on the input itself.
    int status;
    // The environment; rows whose numbers use comma decimals without --decimal-separator pass
    // kComma instead.
    std::vector<std::string> env = cli::testing::kPoint;
};

// Every output header ends with these result names, the error column last; a failing row keeps its
// input cells and leaves every result empty but the error.
const std::string kAppended = "v,Q_result,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,regime,error\n";
// The same names for tables whose delimiter is a semicolon, since the output keeps the input's
// delimiter.
const std::string kAppendedSemicolon = "v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;error\n";
// Tail of every unknown-column refusal, after the rejected name.
const std::string kColumns =
    "the columns are mode, profile, ks, zeta, D, A, U, Q, I, L, solve, max_head_loss, max_gradient, "
    "max_velocity, target_flow, step, diameters, pipe, and those named with --keep";
// Results of the flow case with ks 0.1, ζ 2 and L 100: friction and local losses are non-zero, the
// Q_result and Q_unit cells stay empty as slope mode fills them, and the last empty cell is the
// error.
const std::string kFlowResults = "1.27,,,1.84,0.17,2,97194,0.022,0.08,turbulent,\n";
// D 100 mm and Q 0,01 m³/s alone.
const std::string kFlowResultsPoint = "1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n";
// kFlowResultsPoint as semicolon tables with comma decimals get it: the delimiter and the decimal
// separator both change.
const std::string kFlowResultsComma = "1,27;;;0;0;0;97194;0,018;0,08;turbulent;\n";
// Follows "velarix-cli: line N: " and names the line where the first field not in UTF-8 was met;
// from there on UTF-8 bytes are read as Windows-1252 as well, so a later UTF-8 ü comes out as the
// two characters its bytes make in that code page.
const std::string kReadAs1252 =
    "the table is not UTF-8, so it is read as Windows-1252 (--encoding utf-8 or windows-1252 decides)\n";

// Standard error escapes bytes it cannot show as \xNN, such as \x00 or \x0A for a line break in a
// quoted cell, while the table keeps them raw. A header refusal leaves standard output empty; one
// met later keeps the rows already written. In the formula row, =1+1, @x, =1, -x and cells opening
// with a tab or CR gain an apostrophe while -100 and +1 stay numbers, and the negative L gives
// hv_r and hv_ges of -1.5.
const Row kRows[] = {
    {"worked_examples_in_any_column_order",
     {},
     R"(L,Q,D,zeta,ks,mode,I
100,0.01,100,2,0.1,flow,
,,100,,0.1,slope,1
)",
     "L,Q,D,zeta,ks,mode,I," + kAppended + "100,0.01,100,2,0.1,flow,," + kFlowResults +
         ",,100,,0.1,slope,1,0.924,7.25,l/s,,,,,,,turbulent,\n",
     "",
     0},
    {"names_in_any_case_with_blanks",
     {},
     R"(KS, Zeta ,d,q,l
0.1,2,100,0.01,100
)",
     "KS, Zeta ,d,q,l," + kAppended + "0.1,2,100,0.01,100," + kFlowResults,
     "",
     0},
    {"window_numbers_for_mode_and_profile",
     {},
     R"(mode,profile,ks,A,U,D,Q,I
2,1,0.1,,,100,,1
1,2,0.1,0.05,0.9,,0.1,
)",
     "mode,profile,ks,A,U,D,Q,I," + kAppended + "2,1,0.1,,,100,,1,0.924,7.25,l/s,,,,,,,turbulent,\n" +
         "1,2,0.1,0.05,0.9,,0.1,,2,,,0,0,0,339271,0.018,0.2,turbulent,\n",
     "",
     0},
    {"semicolons_detected_comma_decimals",
     {"--decimal-separator", ","},
     R"(ks;zeta;D;Q;L
0,1;2;100;0,01;100
)",
     "ks;zeta;D;Q;L;" + kAppendedSemicolon +
         "0,1;2;100;0,01;100;1,27;;;1,84;0,17;2;97194;0,022;0,08;turbulent;\n",
     "",
     0},
    {"comma_decimals_of_the_locale_are_quoted",
     {},
     R"(ks,zeta,D,Q,L
"0,1",2,100,"0,01",100
)",
     "ks,zeta,D,Q,L," + kAppended +
         "\"0,1\",2,100,\"0,01\",100,\"1,27\",,,\"1,84\",\"0,17\",2,97194,\"0,022\",\"0,08\",turbulent,\n",
     "",
     0,
     cli::testing::kComma},
    {"separator_given_is_the_delimiter_found",
     {"--decimal-separator", ","},
     R"(ks,zeta,D,Q,L
"0,1",2,100,"0,01",100
)",
     "",
     "velarix-cli: line 1: the decimal separator ',' is the table's delimiter; give another with "
     "--decimal-separator or --csv-delimiter\n",
     2},
    {"delimiter_given",
     {"--csv-delimiter", ";"},
     R"(ks,D;Q
1;100;0.01
)",
     "",
     "velarix-cli: line 1: unknown column 'ks,D'; " + kColumns + "\n",
     2},
    {"quoted_fields_with_quotes_delimiters_and_line_breaks",
     {},
     R"("D","Q","ks"
"100","0.01","a""b,
c"
)",
     "D,Q,ks," + kAppended +
         R"(100,0.01,"a""b,
c",,,,,,,,,,,"'a""b,
c' is not a valid floating point value."
)",
     "velarix-cli: line 2, column ks: 'a\"b,\\x0Ac' is not a valid floating point value.\n",
     1},
    {"crlf_line_ends_and_a_bom",
     {},
     "\xEF\xBB\xBF"
     "D,Q,ks\r\n100,0.01,0.1\r\n",
     "\xEF\xBB\xBF"
     "D,Q,ks," +
         kAppended + "100,0.01,0.1,1.27,,,0,0,0,97194,0.022,0.08,turbulent,\n",
     "",
     0},
    // CR alone ends a line as LF and CRLF do, mixed in one file; line numbers count each once.
    {"cr_lf_and_crlf_mixed",
     {},
     "D,Q\r100,0.01\r\n100,0.01\n\r100,x\r",
     "D,Q," + kAppended +
         R"(100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,
100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,
100,x,,,,,,,,,,,'x' is not a valid floating point value.
)",
     "velarix-cli: line 5, column Q: 'x' is not a valid floating point value.\n",
     1},
    {"no_line_end_after_the_last_row",
     {},
     R"(D,Q
100,0.01)",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n",
     "",
     0},
    {"blanks_belong_to_the_field",
     {},
     "D,Q,ks\n 100 ,0.01,   \n",
     "D,Q,ks," + kAppended + " 100 ,0.01,   ,,,,,,,,,,,'   ' is not a valid floating point value.\n",
     "velarix-cli: line 2, column ks: '   ' is not a valid floating point value.\n",
     1},
    {"short_rows_are_padded_blank_lines_skipped",
     {},
     R"(D,Q,L
100,0.01

100
)",
     "D,Q,L," + kAppended +
         R"(100,0.01,,1.27,,,0,0,0,97194,0.018,0.08,turbulent,
100,,,,,,,,,,,,,Floating point division by zero.
)",
     "velarix-cli: line 4: Floating point division by zero.\n",
     1},
    {"a_bad_row_among_good_ones",
     {},
     R"(D,Q
100,0.01
100,x
,
100,0.01
)",
     "D,Q," + kAppended +
         R"(100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,
100,x,,,,,,,,,,,'x' is not a valid floating point value.
,,,,,,,,,,,,Invalid floating point operation.
100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,
)",
     R"(velarix-cli: line 3, column Q: 'x' is not a valid floating point value.
velarix-cli: line 4: Invalid floating point operation.
)",
     1},
    {"unknown_mode",
     {},
     R"(mode,D,Q
uphill,100,0.01
)",
     "mode,D,Q," + kAppended + "uphill,100,0.01,,,,,,,,,,,\"'uphill' is not a mode: flow, slope, 1 or 2.\"\n",
     "velarix-cli: line 2, column mode: 'uphill' is not a mode: flow, slope, 1 or 2.\n",
     1},
    {"defaults_for_empty_mode_and_profile",
     {"--slope"},
     R"(mode,ks,D,I
,0.1,100,1
flow,0.1,100,1
)",
     "mode,ks,D,I," + kAppended +
         R"(,0.1,100,1,0.924,7.25,l/s,,,,,,,turbulent,
flow,0.1,100,1,,,,,,,,,,,Floating point division by zero.
)",
     "velarix-cli: line 3: Floating point division by zero.\n",
     1},
    {"header_only", {}, "D,Q\n", "D,Q," + kAppended, "", 0},
    {"empty_input", {}, "", "", "velarix-cli: line 1: the input is empty, a header row is needed\n", 2},
    {"only_blank_lines", {}, "\n\r\n", "", "velarix-cli: line 1: no header row\n", 2},
    {"unknown_column",
     {},
     R"(D,Q,colour
100,0.01,red
)",
     "",
     "velarix-cli: line 1: unknown column 'colour'; " + kColumns + "\n",
     2},
    {"repeated_column",
     {},
     R"(D,d
1,2
)",
     "",
     "velarix-cli: line 1: column 'd' appears twice\n",
     2},
    {"too_many_fields_names_its_line",
     {},
     R"(D,Q
100,0.01
"1
2",2,3
)",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n",
     "velarix-cli: line 3: 3 fields, but the header names 2 columns\n",
     2},
    // A quote that never closes is reported where it opened, not where a record began.
    {"unbalanced_quote_names_the_line_it_opens",
     {},
     R"(D,Q
100,0.01


100,"0.01
)",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n",
     "velarix-cli: line 5: a quoted field opened on this line is not closed\n",
     2},
    {"unbalanced_quote_cr_only",
     {},
     "D,Q\r100,0.01\r\r100,\"0.01\r\r",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n",
     "velarix-cli: line 4: a quoted field opened on this line is not closed\n",
     2},
    {"misplaced_quote",
     {},
     R"(D,Q
100,0.01
1"00,1
)",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n",
     "velarix-cli: line 3: a quote inside a field that does not begin with one (such a field is written in "
     "quotes, its quotes twice)\n",
     2},
    {"text_after_the_closing_quote",
     {},
     R"(D,Q
"100"0,1
)",
     "D,Q," + kAppended,
     "velarix-cli: line 2: a quoted field goes on after its closing quote (a quote inside quotes is written "
     "twice)\n",
     2},
    // Bytes that cannot be shown, and tables in the wrong encoding.
    {"nul_in_a_name",
     {},
     std::string("D\0x,Q\n", 6),
     "",
     "velarix-cli: line 1: unknown column 'D\\x00x'; " + kColumns + "\n",
     2},
    {"nul_in_a_cell",
     {},
     "D,Q\n100,0.0\0"
     "1\n"s,
     "D,Q," + kAppended +
         "100,0.0\0"
         "1,,,,,,,,,,,'0.0\0"
         "1' is not a valid floating point value.\n"s,
     "velarix-cli: line 2, column Q: '0.0\\x001' is not a valid floating point value.\n",
     1},
    {"utf16_little_endian_with_mark",
     {},
     std::string("\xFF\xFE"
                 "D\0,\0Q\0\n\0",
                 10),
     "",
     "velarix-cli: line 1: the table is in UTF-16 (little-endian); save it as UTF-8\n",
     2},
    {"utf16_big_endian_without_mark",
     {},
     std::string("\0D\0,\0Q\0\n", 8),
     "",
     "velarix-cli: line 1: the table is in UTF-16 (big-endian); save it as UTF-8\n",
     2},
    {"utf32_little_endian_with_mark",
     {},
     std::string("\xFF\xFE\0\0D\0\0\0\n\0\0\0", 12),
     "",
     "velarix-cli: line 1: the table is in UTF-32 (little-endian); save it as UTF-8\n",
     2},
    // Tables as a German Excel saves them: "CSV (Trennzeichen-getrennt)" in Windows-1252 with
    // semicolons and CRLF, "CSV UTF-8" with a byte-order mark, and "Unicode-Text" in UTF-16.
    // Whatever comes in, what goes out is UTF-8.
    {"windows_1252_as_excel_saves_it",
     {"--keep", "Haltung", "--keep", "Straße"},
     "Haltung;Stra\xDF"
     "e;D;Q\r\nH\x96"
     "1 \x80;M\xFCller;100;0,01\r\n",
     "Haltung;Straße;D;Q;" + kAppendedSemicolon + "H–1 €;Müller;100;0,01;" + kFlowResultsComma,
     "velarix-cli: line 1: " + kReadAs1252,
     0,
     cli::testing::kComma},
    // ASCII and UTF-8 until a field is not: from there on the table is Windows-1252, which the
    // error stream names once, with the line.
    {"windows_1252_from_the_first_field_not_utf8",
     {"--keep", "Haltung"},
     "Haltung,D,Q\nM\xC3\xBCller,100,0.01\nStra\xDF"
     "e,100,0.01\nM\xC3\xBCller,100,0.01\nGr\xFC"
     "n,100,0.01\n",
     "Haltung,D,Q," + kAppended + "Müller,100,0.01," + kFlowResultsPoint + "Straße,100,0.01," +
         kFlowResultsPoint + "M\xC3\x83\xC2\xBCller,100,0.01," + kFlowResultsPoint + "Grün,100,0.01," +
         kFlowResultsPoint,
     "velarix-cli: line 3: " + kReadAs1252,
     0},
    {"windows_1252_given",
     {"--keep", "Haltung", "--encoding", "windows-1252"},
     "Haltung,D,Q\nM\xC3\xBCller,100,0.01\n",
     "Haltung,D,Q," + kAppended + "M\xC3\x83\xC2\xBCller,100,0.01," + kFlowResultsPoint,
     "",
     0},
    {"utf8_given_keeps_the_bytes",
     {"--keep", "Straße", "--encoding", "utf-8"},
     "Stra\xDF"
     "e;D;Q\r\n",
     "",
     "velarix-cli: line 1: unknown column 'Stra\\xDFe'; " + kColumns + "\n",
     2,
     cli::testing::kComma},
    {"csv_utf8_as_excel_saves_it",
     {"--keep", "Haltung"},
     "\xEF\xBB\xBFHaltung;D;Q\r\nM\xC3\xBCller;100;0,01\r\n",
     "\xEF\xBB\xBFHaltung;D;Q;" + kAppendedSemicolon + "Müller;100;0,01;" + kFlowResultsComma,
     "",
     0,
     cli::testing::kComma},
    {"unicode_text_as_excel_saves_it",
     {"--keep", "Haltung"},
     std::string("\xFF\xFEH\0a\0l\0t\0u\0n\0g\0\t\0D\0\t\0Q\0\r\0\n\0M\0\xFC\0l\0l\0e\0r\0\t\0"
                 "1\0"
                 "0\0"
                 "0\0\t\0"
                 "0\0,\0"
                 "0\0"
                 "1\0\r\0\n\0",
                 62),
     "",
     "velarix-cli: line 1: the table is in UTF-16 (little-endian); save it as UTF-8\n",
     2,
     cli::testing::kComma},
    // A table that travels: the results of an earlier run are computed again, named columns are
    // carried through in their place, cells a spreadsheet would run as formulas are defused.
    {"own_result_columns_are_replaced",
     {},
     R"(D,v,Q,Q_result,error,LAMBDA
100,9,0.01,9,old,9
)",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n",
     "",
     0},
    {"kept_columns_in_their_place",
     {"--keep", "Haltung", "--keep", "id"},
     R"(Haltung,D,ID,Q
H 1,100,7,0.01
)",
     "Haltung,D,ID,Q," + kAppended + "H 1,100,7,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n",
     "",
     0},
    {"unkept_column_still_refused",
     {"--keep", "id"},
     R"(Haltung,D,Q
H 1,100,0.01
)",
     "",
     "velarix-cli: line 1: unknown column 'Haltung'; " + kColumns + "\n",
     2},
    {"formula_cells_get_an_apostrophe",
     {"--keep", "note"},
     "note,D,Q,L,mode\n=1+1,100,0.01,-100,flow\n@x,=1,0.01,+1,\t1\n-x,100,0.01,,\"\rslope\"\n",
     "note,D,Q,L,mode," + kAppended +
         "'=1+1,100,0.01,-100,flow,1.27,,,-1.5,0,-1.5,97194,0.018,0.08,turbulent,\n"
         "'@x,'=1,0.01,+1,'\t1,,,,,,,,,,,\"'\t1' is not a mode: flow, slope, 1 or 2.\"\n"
         "'-x,100,0.01,,\"'\rslope\",,,,,,,,,,,\"'\rslope' is not a mode: flow, slope, 1 or 2.\"\n",
     R"(velarix-cli: line 3, column mode: '\x091' is not a mode: flow, slope, 1 or 2.
velarix-cli: line 4, column mode: '\x0Dslope' is not a mode: flow, slope, 1 or 2.
)",
     1},
    // JSON lines: one object a row, the input by its column names.
    {"json_lines",
     {"--format", "jsonl", "--keep", "id"},
     R"(id,D,Q
H1,100,0.01
H2,100,x
)",
     R"({"line": 2, "input": {"id": "H1", "D": "100", "Q": "0.01"}, "results": {"v": {"text": "1.27", "value": 1.2732395447351625, "unit": "m/s"}, "hv_r": {"text": "0", "value": 0, "unit": "m"}, "hv_oe": {"text": "0", "value": 0, "unit": "m"}, "hv_ges": {"text": "0", "value": 0, "unit": "m"}, "Re": {"text": "97194", "value": 97193.85837672997, "unit": "1"}, "lambda": {"text": "0.018", "value": 0.018097092707302382, "unit": "1"}, "v2_2g": {"text": "0.08", "value": 0.08262685720068318, "unit": "m"}}, "regime": "turbulent", "error": null, "partial": false}
{"line": 3, "input": {"id": "H2", "D": "100", "Q": "x"}, "results": {}, "regime": null, "error": "'x' is not a valid floating point value.", "partial": false}
)",
     "velarix-cli: line 3, column Q: 'x' is not a valid floating point value.\n",
     1},
};

// Parameterised over kRows; each row runs the program once.
class Batch : public ::testing::TestWithParam<Row> {};

TEST_P(Batch, WritesTheTable)
{
    // The arguments are "--batch -" and the row's own options, so the table always comes from
    // standard input.
    const Row& row = GetParam();
    std::vector<std::string> args{"--batch", "-"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    // The run's standard output, error and exit status are each compared exactly below, so a
    // failing row shows every difference at once.
    const cli::testing::Run run = runProgram(args, row.env, row.input);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, row.status);
    // Success with nothing written would hide a fault from a script.
    if (run.status == 0) {
        // header_only is the smallest such output: its header line alone.
        EXPECT_FALSE(run.out.empty()) << "exit status 0 and nothing written";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Batch, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // Rows' names become test names, so each must be unique and made only
                             // of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(BatchFile, ReadsAFileAndNamesOneItCannotRead)
{
    // The table uses semicolons and comma decimals, read under kComma.
    const std::string path = cli::testing::scratchPath("table.csv");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the program starts.
    std::ofstream(path) << R"(D;Q
100;0,01
)";
    // Semicolons are found from the header, and the comma decimals are kept in the output.
    cli::testing::Run run = runProgram({"--batch", path}, cli::testing::kComma);
    EXPECT_EQ(run.out, "D;Q;" + kAppendedSemicolon + "100;0,01;1,27;;;0;0;0;97194;0,018;0,08;turbulent;\n");
    EXPECT_EQ(run.status, 0);
    // The same file as an operand after "--", where a name may begin with a dash.
    EXPECT_EQ(runProgram({"--batch", "--", path}, cli::testing::kComma).out, run.out);
    // Removing the file makes the same path name a missing file for the second run.
    std::remove(path.c_str());

    // A file that cannot be opened gives no output, the path in quotes with the system's reason,
    // and status 2 as for a refused table.
    run = runProgram({"--batch", path}, cli::testing::kComma);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "velarix-cli: cannot open '" + path + "': No such file or directory\n");
    EXPECT_EQ(run.status, 2);
}

// Files by their own names: a table and a diameter table in a folder named as folders are named
// in German offices, and the same under a path of more than 260 characters (where Windows
// stops a name that is not given in its long form).
TEST(BatchFile, OpensFilesInFoldersOfAnyName)
{
    // A folder path with non-ASCII letters and a space; deep repeats a long segment until its
    // UTF-8 bytes pass 300, where each Ü counts as two.
    const std::string office = cli::testing::scratchPath("Projekte/Müller Straße");
    std::string deep = office;
    while (deep.size() <= 300) deep += "/Übersicht der Haltungen zwischen Schacht 1 und Schacht 99";
    // Both folders go through the same batch run and diameter-table run.
    for (const std::string& folder : {office, deep}) {
        // The names in UTF-8, as the program gets them on both systems.
        const auto path = [](const std::string& name) {
            // Reading the bytes as char8_t makes the path take them as UTF-8 on every system;
            // make_preferred turns the slashes into the native separator.
            return std::filesystem::path(reinterpret_cast<const char8_t*>(name.c_str())).make_preferred();
        };
        const std::string table = folder + "/rohre.csv", diameters = folder + "/pe.csv";
        // Each prefix is created in turn; the error_code keeps parts that already exist, the root
        // among them, from throwing, and is_directory checks the result afterwards.
        std::filesystem::path made;
        for (const std::filesystem::path& part : path(folder)) {
            std::error_code exists;
            std::filesystem::create_directory(made /= part, exists);
        }
        ASSERT_TRUE(std::filesystem::is_directory(path(folder))) << folder;
        // Binary mode keeps the line ends as LF on every system.
        std::ofstream(path(table), std::ios::binary) << "D;Q\n100;0,01\n";
        // Entries of a name and an inner diameter in mm, with comma decimals as kComma reads them.
        std::ofstream(path(diameters), std::ios::binary) << "DN 100 PE;96,8\nDN 150 PE;147,6\n";

        cli::testing::Run run = runProgram({"--batch", table}, cli::testing::kComma);
        // folder.size() tells which of the two folders a failure comes from.
        EXPECT_EQ(run.out, "D;Q;" + kAppendedSemicolon + "100;0,01;" + kFlowResultsComma) << folder.size();
        // A file reached through either folder adds nothing to standard error.
        EXPECT_EQ(run.err, "") << folder.size();
        EXPECT_EQ(run.status, 0);

        // D is solved from Q 0,01 m³/s at no more than 1 m/s: 96,8 mm gives about 1.36 m/s, too
        // fast, while 147,6 mm gives about 0.58 m/s, so DN 150 PE is the answer.
        run = runProgram({"--solve", "D", "-Q", "0,01", "--max-velocity", "1", "--diameter-table", diameters},
                         cli::testing::kComma);
        // Only the answer line is looked for, not the whole output.
        EXPECT_NE(run.out.find("answer: DN 150 PE, D [mm] = 147,6\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "") << folder.size();
        EXPECT_EQ(run.status, 0);
    }
}

}  // namespace
