// velarix-cli --batch: one table of inputs with the table, the message and the exit status each
// must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using cli::testing::runProgram;

struct Row {
    const char* name;
    std::vector<std::string> args;  // after --batch -
    std::string input;
    std::string out;
    std::string err;
    int status;
};

const std::string kAppended = "v,Q,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,error\n";
const std::string kAppendedSemicolon = "v;Q;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;error\n";
const std::string kFlowResults = "1.27,,,1.84,0.17,2,97194,0.022,0.08,\n";

const Row kRows[] = {
    {"worked_examples_in_any_column_order",
     {},
     "L,Q,D,zeta,ks,mode,I\n100,0.01,100,2,0.1,flow,\n,,100,,0.1,slope,1\n",
     "L,Q,D,zeta,ks,mode,I," + kAppended + "100,0.01,100,2,0.1,flow,," + kFlowResults +
         ",,100,,0.1,slope,1,0.924,7.25,l/s,,,,,,,\n",
     "",
     0},
    {"names_in_any_case_with_blanks",
     {},
     "KS, Zeta ,d,q,l\n0.1,2,100,0.01,100\n",
     "KS, Zeta ,d,q,l," + kAppended + "0.1,2,100,0.01,100," + kFlowResults,
     "",
     0},
    {"window_numbers_for_mode_and_profile",
     {},
     "mode,profile,ks,A,U,D,Q,I\n2,1,0.1,,,100,,1\n1,2,0.1,0.05,0.9,,0.1,\n",
     "mode,profile,ks,A,U,D,Q,I," + kAppended + "2,1,0.1,,,100,,1,0.924,7.25,l/s,,,,,,,\n" +
         "1,2,0.1,0.05,0.9,,0.1,,2,,,0,0,0,339271,0.018,0.2,\n",
     "",
     0},
    {"semicolons_detected_comma_decimals",
     {"--decimal-separator", ","},
     "ks;zeta;D;Q;L\n0,1;2;100;0,01;100\n",
     "ks;zeta;D;Q;L;" + kAppendedSemicolon + "0,1;2;100;0,01;100;1,27;;;1,84;0,17;2;97194;0,022;0,08;\n",
     "",
     0},
    {"commas_with_comma_decimals_are_quoted",
     {"--decimal-separator", ","},
     "ks,zeta,D,Q,L\n\"0,1\",2,100,\"0,01\",100\n",
     "ks,zeta,D,Q,L," + kAppended +
         "\"0,1\",2,100,\"0,01\",100,\"1,27\",,,\"1,84\",\"0,17\",2,97194,\"0,022\",\"0,08\",\n",
     "",
     0},
    {"delimiter_given",
     {"--csv-delimiter", ";"},
     "ks,D;Q\n1;100;0.01\n",
     "",
     "velarix-cli: line 1: unknown column 'ks,D'; the columns are mode, profile, ks, zeta, D, A, U, Q, I, "
     "L\n",
     2},
    {"quoted_fields_with_quotes_delimiters_and_line_breaks",
     {},
     "\"D\",\"Q\",\"ks\"\n\"100\",\"0.01\",\"a\"\"b,\nc\"\n",
     "D,Q,ks," + kAppended +
         "100,0.01,\"a\"\"b,\nc\",,,,,,,,,,\"'a\"\"b,\nc' is not a valid floating point value.\"\n",
     "",
     1},
    {"crlf_line_ends_and_a_bom",
     {},
     "\xEF\xBB\xBF"
     "D,Q,ks\r\n100,0.01,0.1\r\n",
     "\xEF\xBB\xBF"
     "D,Q,ks," +
         kAppended + "100,0.01,0.1,1.27,,,0,0,0,97194,0.022,0.08,\n",
     "",
     0},
    {"no_line_end_after_the_last_row",
     {},
     "D,Q\n100,0.01",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,\n",
     "",
     0},
    {"blanks_belong_to_the_field",
     {},
     "D,Q,ks\n 100 ,0.01,   \n",
     "D,Q,ks," + kAppended + " 100 ,0.01,   ,,,,,,,,,,'   ' is not a valid floating point value.\n",
     "",
     1},
    {"short_rows_are_padded_blank_lines_skipped",
     {},
     "D,Q,L\n100,0.01\n\n100\n",
     "D,Q,L," + kAppended +
         "100,0.01,,1.27,,,0,0,0,97194,0.018,0.08,\n100,,,,,,,,,,,,Floating point division by zero.\n",
     "",
     1},
    {"a_bad_row_among_good_ones",
     {},
     "D,Q\n100,0.01\n100,x\n,\n100,0.01\n",
     "D,Q," + kAppended +
         "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,\n100,x,,,,,,,,,,'x' is not a valid floating point value.\n"
         ",,,,,,,,,,,Invalid floating point operation.\n100,0.01,1.27,,,0,0,0,97194,0.018,0.08,\n",
     "",
     1},
    {"unknown_mode",
     {},
     "mode,D,Q\nuphill,100,0.01\n",
     "mode,D,Q," + kAppended + "uphill,100,0.01,,,,,,,,,,\"'uphill' is not a mode: flow, slope, 1 or 2.\"\n",
     "",
     1},
    {"defaults_for_empty_mode_and_profile",
     {"--slope"},
     "mode,ks,D,I\n,0.1,100,1\nflow,0.1,100,1\n",
     "mode,ks,D,I," + kAppended +
         ",0.1,100,1,0.924,7.25,l/s,,,,,,,\nflow,0.1,100,1,,,,,,,,,,Floating point division by zero.\n",
     "",
     1},
    {"header_only", {}, "D,Q\n", "D,Q," + kAppended, "", 0},
    {"empty_input", {}, "", "", "velarix-cli: line 1: the input is empty, a header row is needed\n", 2},
    {"only_blank_lines", {}, "\n\r\n", "", "velarix-cli: line 1: no header row\n", 2},
    {"unknown_column",
     {},
     "D,Q,colour\n100,0.01,red\n",
     "",
     "velarix-cli: line 1: unknown column 'colour'; the columns are mode, profile, ks, zeta, D, A, U, Q, I, "
     "L\n",
     2},
    {"repeated_column", {}, "D,d\n1,2\n", "", "velarix-cli: line 1: column 'd' appears twice\n", 2},
    {"too_many_fields_names_its_line",
     {},
     "D,Q\n100,0.01\n\"1\n2\",2,3\n",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,\n",
     "velarix-cli: line 3: 3 fields, but the header names 2 columns\n",
     2},
    {"unbalanced_quote",
     {},
     "D,Q\n100,\"0.01\n",
     "D,Q," + kAppended,
     "velarix-cli: line 2: a quoted field is not closed\n",
     2},
    {"misplaced_quote",
     {},
     "D,Q\n100,0.01\n1\"00,1\n",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,\n",
     "velarix-cli: line 3: error parsing data while strict checking enabled (unbalanced or misplaced "
     "quote)\n",
     2},
};

class Batch : public ::testing::TestWithParam<Row> {};

TEST_P(Batch, WritesTheTable)
{
    const Row& row = GetParam();
    std::vector<std::string> args{"--batch", "-"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const cli::testing::Run run = runProgram(args, cli::testing::kPoint, row.input);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Table, Batch, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

TEST(BatchFile, ReadsAFileAndNamesOneItCannotRead)
{
    const std::string path = ::testing::TempDir() + "velarix-cli-batch.csv";
    std::ofstream(path) << "D;Q\n100;0,01\n";
    cli::testing::Run run = runProgram({"--batch", path}, cli::testing::kComma);
    EXPECT_EQ(run.out, "D;Q;" + kAppendedSemicolon + "100;0,01;1,27;;;0;0;0;97194;0,018;0,08;\n");
    EXPECT_EQ(run.status, 0);
    std::remove(path.c_str());

    run = runProgram({"--batch", path}, cli::testing::kComma);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "velarix-cli: cannot open '" + path + "': No such file or directory\n");
    EXPECT_EQ(run.status, 2);
}

}  // namespace
