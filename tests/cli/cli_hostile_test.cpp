// velarix-cli against tables and command lines made to break it: each must end with its message
// and exit status while the program's peak memory stays that of one row, far below the size of
// the input (the bound holds with the sanitizers too; it is no timing). The command lines run on
// Windows too, where no starter measures the memory; the tables made for the memory bound and
// the FIFO are Linux's.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "run_program.h"

namespace {

using cli::testing::runProgram;

// Above what one row with the largest field takes (about 47 MB under AddressSanitizer), below
// any of the inputs held whole.
constexpr long kPeakKilobytes = 64 * 1024;

struct Hostile {
    const char* name;
    std::function<void(std::ofstream&)> write;  // empty: read path as it is
    std::string path;
    int status;
    std::string errStart;  // the start of standard error
    std::string outStart;  // the start of standard output
    long lines = -1;       // of standard output, where all must be written
};

void repeat(std::ofstream& f, const std::string& piece, long times)
{
    std::string block;
    for (int i = 0; i < 1000; ++i) block += piece;
    for (long i = 0; i < times / 1000; ++i) f << block;
}

const std::string kAppended = "v,Q_result,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,regime,error\n";

#ifndef _WIN32
const Hostile kTables[] = {
    // 10⁶ rows ended by CR alone stream like any other.
    {"cr_only_million_rows",
     [](std::ofstream& f) {
         f << "D,Q\r";
         repeat(f, "100,0.01\r", 1'000'000);
     },
     "", 0, "", "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n", 1'000'001},
    // A stray quote on line 3 of 72 MB: reported where it opens, at the field limit.
    {"stray_quote_early_in_a_large_file",
     [](std::ofstream& f) {
         f << R"(D,Q
100,0.01
100,"0.01
)";
         repeat(f, "100,0.01\n", 8'000'000);
     },
     "", 2,
     "velarix-cli: line 3: the quoted field that opens on this line makes a field of more than 1048576 "
     "bytes, "
     "the limit for a field; is its closing quote missing?\n",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n"},
    {"field_of_100_mb",
     [](std::ofstream& f) {
         f << R"(D,Q
100,)";
         repeat(f, "1", 100'000'000);
         f << "\n";
     },
     "", 2, "velarix-cli: line 2: a field of more than 1048576 bytes, the limit for a field\n",
     "D,Q," + kAppended},
    {"dev_zero",
     {},
     "/dev/zero",
     2,
     "velarix-cli: line 1: a field of more than 1048576 bytes, the limit for a field\n",
     ""},
    // 1 MB in one field is within the limit: read (in linear time) and refused as a number.
    {"field_of_1_mb",
     [](std::ofstream& f) {
         f << "D,Q\n";
         repeat(f, "7", 1'000'000);
         f << ",0.01\n";
     },
     "", 1, "velarix-cli: line 2, column D: '7777777", "D,Q," + kAppended + "7777777"},
    {"record_of_too_many_fields",
     [](std::ofstream& f) {
         f << "D\n";
         repeat(f, ",", 100'000);
     },
     "", 2, "velarix-cli: line 2: a record of more than 10000 fields, the limit for a record\n",
     "D," + kAppended},
    {"record_of_too_many_bytes",
     [](std::ofstream& f) {
         f << "D,Q\n";
         for (int i = 0; i < 5; ++i) {
             repeat(f, "1", 1'000'000);
             f << ',';
         }
     },
     "", 2, "velarix-cli: line 2: a record of more than 4194304 bytes, the limit for a record\n",
     "D,Q," + kAppended},
    {"nul_bytes",
     [](std::ofstream& f) {
         f << std::string("D,Q\n\0\0\0,0.01\n", 13);
         repeat(f, std::string(1, '\0'), 3'000'000);
     },
     "", 2,
     std::string("velarix-cli: line 2, column D: '\\x00\\x00\\x00' is not a valid floating point value.\n"
                 "velarix-cli: line 3: a field of more than 1048576 bytes"),
     "D,Q," + kAppended},
    {"utf16_large",
     [](std::ofstream& f) {
         f << std::string("\xFF\xFE"
                          "D\0,\0Q\0\n\0",
                          10);
         repeat(f, std::string("1\0,\0\x32\0\n\0", 8), 10'000'000);
     },
     "", 2, "velarix-cli: line 1: the table is in UTF-16 (little-endian); save it as UTF-8\n", ""},
};

class HostileTable : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileTable, EndsWithItsMessageInTheMemoryOfOneRow)
{
    const Hostile& t = GetParam();
    std::string path = t.path;
    if (t.write) {
        path = cli::testing::scratchPath(std::string(t.name) + ".csv");
        std::ofstream f(path, std::ios::binary);
        t.write(f);
    }
    const cli::testing::Run run = runProgram({"--batch", path}, {"LANG=en_US.UTF-8"});
    if (t.write) std::remove(path.c_str());
    EXPECT_EQ(run.status, t.status);
    EXPECT_EQ(run.err.substr(0, t.errStart.size()), t.errStart);
    if (t.errStart.empty()) {
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(run.out.substr(0, t.outStart.size()), t.outStart);
    EXPECT_GT(run.peakKilobytes, 0);
    EXPECT_LT(run.peakKilobytes, kPeakKilobytes);
    if (t.lines >= 0) {
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), t.lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileTable, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<Hostile>& info) {
                             return std::string(info.param.name);
                         });
#endif

// Command lines of the designer's questions and the capacity table, with their files: @F in an
// argument stands for the file that `file` writes (or names).
struct HostileCommand {
    const char* name;
    std::function<std::string(const std::string& path)> file;  // writes path, or returns another
    std::vector<std::string> args;
    std::function<std::string()> input;  // standard input
    int status;
    std::string errStart;
    std::string outStart;
    long lines = -1;
    cli::testing::Stdout target = cli::testing::Stdout::file;
};

std::string written(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string numbers(long count, const std::string& prefix = "")
{
    std::string s;
    for (long i = 1; i <= count; ++i) s += prefix + std::to_string(i) + (i < count ? " " : "");
    return s;
}

// Every candidate but the last is too small: a list cut short has no answer.
std::string smallOnesThen200(long count)
{
    std::string s;
    for (long i = 0; i < count; ++i) s += "50 ";
    return s + "200";
}

std::string manyRows()
{
    std::string t = "D,Q\n";
    for (int i = 0; i < 100000; ++i) t += "100,0.01\n";
    return t;
}

#ifdef _WIN32
const std::string kCommandLineAtLimit = "velarix-cli: the command line has 32766 characters, the most "
                                        "Windows passes on, so its end may be missing; "
                                        "give long lists of diameters in a file with --diameter-table\n";
#endif

const std::vector<std::string> kSolveD{"--solve", "D", "-Q", "0.01", "-L", "100", "--max-velocity", "1"};

std::vector<std::string> solveD(std::vector<std::string> more)
{
    std::vector<std::string> a = kSolveD;
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

const std::string kQuestionColumns = "v,Q_result,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,regime,answer,"
                                     "answer_name,neighbour,neighbour_quantity,"
                                     "calculations,error\n";

// clang-format off
const HostileCommand kCommands[] = {
    {"diameter_beyond_double", {}, solveD({"--diameters", "1e309"}), {}, 2,
     "velarix-cli: --diameters: '1e309': Floating point overflow.\n", ""},
    // The 500 answers before the bad row are written, the bad row is that row's error.
    {"batch_of_500_rows_then_a_diameter_beyond_double", {}, {"--batch", "--solve", "D"},
     [] {
         std::string t = "Q,L,max_velocity,diameters\n";
         for (int i = 0; i < 500; ++i) t += "0.01,100,1,100 200\n";
         return t + "0.01,100,1,1e309\n";
     },
     1, "velarix-cli: line 502: --diameters: '1e309': Floating point overflow.\n",
     "Q,L,max_velocity,diameters," + kQuestionColumns, 502},
#ifdef _WIN32
    // Past the most characters Windows passes on: refused, since Wine cuts such a command line.
    {"diameters_in_one_argument_of_36000_characters", {}, solveD({"--diameters", numbers(7500)}), {}, 2,
     kCommandLineAtLimit, ""},
    {"diameters_in_two_arguments_of_67000_characters", {}, solveD({"--diameters", numbers(13000), numbers(13000)}),
     {}, 2, kCommandLineAtLimit, ""},
    {"diameters_in_one_argument_of_100000_characters", {}, solveD({"--diameters", smallOnesThen200(33333)}), {}, 2,
     kCommandLineAtLimit, ""},
    {"batch_into_a_pipe_closed_by_its_reader", {}, {"--batch"}, manyRows, 141, "", "", -1,
     cli::testing::Stdout::brokenPipe},
#else
    {"diameters_in_one_argument_of_36000_characters", {}, solveD({"--diameters", numbers(7500)}), {}, 0, "",
     R"(solve D: smallest D [mm] of the diameters given with v ≤ 1 m/s
answer: D [mm] = 113
)"},
    {"diameters_in_two_arguments_of_67000_characters", {}, solveD({"--diameters", numbers(13000), numbers(13000)}),
     {}, 0, "", R"(solve D: smallest D [mm] of the diameters given with v ≤ 1 m/s
answer: D [mm] = 113
)"},
    {"diameters_in_one_argument_of_100000_characters", {}, solveD({"--diameters", smallOnesThen200(33333)}), {}, 0,
     "", R"(solve D: smallest D [mm] of the diameters given with v ≤ 1 m/s
answer: D [mm] = 200
)"},
    {"batch_into_a_pipe_closed_by_its_reader", {}, {"--batch"}, manyRows, 3,
     "velarix-cli: write error: Broken pipe\n", "", -1, cli::testing::Stdout::brokenPipe},
    {"diameter_table_dev_zero", [](const std::string&) { return std::string("/dev/zero"); },
     solveD({"--diameter-table", "@F"}), {}, 2,
     "velarix-cli: --diameter-table: /dev/zero, line 1: a field of more than 1048576 bytes, the limit for a field\n",
     ""},
#endif
    // The way around the limit of the command line, on both systems.
    {"diameter_table_of_the_list_of_100000_characters",
     [](const std::string& p) {
         std::ofstream f(p, std::ios::binary);
         for (int i = 1; i <= 33333; ++i) f << "P" << i << ",50\n";
         f << "last,200\n";
         return p;
     },
     solveD({"--diameter-table", "@F"}), {}, 0, "",
     R"(solve D: smallest D [mm] of the table @F with v ≤ 1 m/s
answer: last, D [mm] = 200
)"},
    {"diameter_table_of_more_candidates_than_the_bound",
     [](const std::string& p) {
         std::ofstream f(p, std::ios::binary);
         for (int i = 1; i <= 200000; ++i) f << "DN " << i << "," << i << "\n";
         return p;
     },
     solveD({"--diameter-table", "@F"}), {}, 2,
     "velarix-cli: --diameter-table: @F, line 100001: more than 100000 candidates, the limit for a diameter table\n",
     ""},
    // Read once for all the rows: read again for each, this takes hours.
    {"batch_of_1000_questions_on_a_table_of_100000_diameters",
     [](const std::string& p) {
         std::ofstream f(p, std::ios::binary);
         f << "name,D\n";
         for (int i = 1; i <= 100000; ++i) f << "P" << i << "," << i << "\n";
         return p;
     },
     {"--batch", "--solve", "D", "--diameter-table", "@F"},
     [] {
         std::string t = "Q,L,max_velocity\n";
         for (int i = 0; i < 1000; ++i) t += "0.01,100,1\n";
         return t;
     },
     0, "", "Q,L,max_velocity," + kQuestionColumns +
     "0.01,100,1,1,,,0.83,0,0.83,86012,0.019,0.05,turbulent,113,P113,112,1.01501876971872,3,\n", 1001},
    {"diameter_table_a_directory", [](const std::string&) { return std::string("/"); },
     solveD({"--diameter-table", "@F"}), {}, 2,
#ifdef _WIN32
     "velarix-cli: --diameter-table: cannot open '/': Is a directory\n", ""},
#else
     "velarix-cli: --diameter-table: /, line 1: read error: Is a directory\n", ""},
#endif
    {"diameter_table_in_utf16",
     [](const std::string& p) { return written(p, std::string("\xFF\xFE" "D\0,\0" "1\0" "0\0" "0\0\n\0", 14)); },
     solveD({"--diameter-table", "@F"}), {}, 2,
     "velarix-cli: --diameter-table: @F, line 1: the table is in UTF-16 (little-endian); save it as UTF-8\n", ""},
    // Names as a German Excel saves them, read as a batch's cells are.
    {"diameter_table_in_windows_1252",
     [](const std::string& p) { return written(p, "Stra\xDF" "e,200\nA,50\n"); },
     solveD({"--diameter-table", "@F"}), {}, 0,
     "velarix-cli: --diameter-table: @F, line 1: the table is not UTF-8, so it is read as Windows-1252 "
     "(--encoding utf-8 or windows-1252 decides)\n",
     R"(solve D: smallest D [mm] of the table @F with v ≤ 1 m/s
answer: Straße, D [mm] = 200
)"},
    {"diameter_table_in_windows_1252_taken_as_utf8",
     [](const std::string& p) { return written(p, "Stra\xDF" "e,200\nA,50\n"); },
     solveD({"--diameter-table", "@F", "--encoding", "utf-8"}), {}, 0, "",
     R"(solve D: smallest D [mm] of the table @F with v ≤ 1 m/s
answer: Stra\xDFe, D [mm] = 200
)"},
    {"diameter_table_with_cr_line_ends",
     [](const std::string& p) { return written(p, "name,D\rA,100\rB,200\r"); },
     solveD({"--diameter-table", "@F"}), {}, 0, "",
     R"(solve D: smallest D [mm] of the table @F with v ≤ 1 m/s
answer: B, D [mm] = 200
)"},
    {"diameter_table_names_that_are_formulas_in_csv",
     [](const std::string& p) { return written(p, "\"=HYPERLINK(\"\"http://x\"\")\",100\n@SUM(1),200\n"); },
     solveD({"--diameter-table", "@F", "--format", "csv"}), {}, 0, "",
     "solve,name,text,window_text,v,Q_result,Q_unit,hv_r,hv_oe,hv_ges,Re,lambda,v2_2g,regime,error,neighbour_name,"
     "neighbour_text,neighbour_quantity,calculations\n"
     "D,'@SUM(1),200,200,0.32,,,0.05,0,0.05,48597,0.021,0.01,turbulent,,\"'=HYPERLINK(\"\"http://x\"\")\",100,"
     "1.27323954473516,2\n"},
    {"diameter_table_names_with_control_bytes_in_text",
     [](const std::string& p) { return written(p, "\x1B[2Jgone,100\nbell\x07,200\n"); },
     solveD({"--diameter-table", "@F"}), {}, 0, "",
     R"(solve D: smallest D [mm] of the table @F with v ≤ 1 m/s
answer: bell\x07, D [mm] = 200
)"},
    {"diameter_table_path_with_an_escape_in_a_message",
     [](const std::string& p) { return p + "\x1B[2J"; },
     solveD({"--diameter-table", "@F"}), {}, 2,
#ifdef _WIN32
     "velarix-cli: --diameter-table: cannot open '@E\\x1B[2J': Invalid argument\n", ""},  // no name holds it
#else
     "velarix-cli: --diameter-table: cannot open '@E\\x1B[2J': No such file or directory\n", ""},
#endif
    // Refused before any cell is calculated; on Windows a grid of this size is past the command
    // line's limit, and one within it shows the refusal.
    {"capacity_table_of_10000_by_10000", {},
     {"--table", "--diameters", numbers(10000), "--slopes", numbers(10000, "0.")}, {}, 2,
#ifdef _WIN32
     kCommandLineAtLimit, ""},
#else
     "velarix-cli: --table: 10000 diameters and 10000 slopes make more than 100000 cells\n", ""},
#endif
    {"capacity_table_of_400_by_400", {}, {"--table", "--diameters", numbers(400), "--slopes", numbers(400, "0.")},
     {}, 2, "velarix-cli: --table: 400 diameters and 400 slopes make more than 100000 cells\n", ""},
};
// clang-format on

class HostileCommandLine : public ::testing::TestWithParam<HostileCommand> {};

TEST_P(HostileCommandLine, EndsWithItsMessageInBoundedMemory)
{
    const HostileCommand& c = GetParam();
    const std::string own = cli::testing::scratchPath(std::string(c.name) + ".csv");
    const std::string path = c.file ? c.file(own) : own;
    auto withPath = [&](std::string s) {
        for (std::size_t at; (at = s.find("@F")) != std::string::npos;) s.replace(at, 2, path);
        for (std::size_t at; (at = s.find("@E")) != std::string::npos;) s.replace(at, 2, own);
        return s;
    };
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(withPath(a));
    const cli::testing::Run run =
        runProgram(args, {"LANG=en_US.UTF-8"}, c.input ? c.input() : std::string(), c.target);
    std::remove(own.c_str());
#ifdef _WIN32
    // Windows itself starts no program of a longer command line, and says why; Wine starts it
    // with the command line cut.
    if (c.errStart == kCommandLineAtLimit && run.status == cli::testing::kNotStarted) {
        EXPECT_NE(run.err, "");
        EXPECT_EQ(run.out, "");
        return;
    }
#endif
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, withPath(c.errStart).size()), withPath(c.errStart));
    if (c.errStart.empty()) {
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(run.out.substr(0, withPath(c.outStart).size()), withPath(c.outStart));
    if (c.outStart.empty() && c.target == cli::testing::Stdout::file) {
        EXPECT_EQ(run.out, "");
    }
#ifndef _WIN32
    EXPECT_GT(run.peakKilobytes, 0);
    EXPECT_LT(run.peakKilobytes, kPeakKilobytes);
#endif
    if (c.lines >= 0) {
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Command, HostileCommandLine, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<HostileCommand>& info) {
                             return std::string(info.param.name);
                         });

#ifndef _WIN32
// A FIFO as the diameter table of a batch: its writer writes it once, so it is read once.
TEST(HostileFifo, DiameterTableOfABatchIsReadOnce)
{
    const std::string fifo = cli::testing::scratchPath("fifo.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        std::ofstream(fifo, std::ios::binary) << R"(name,D
A,100
B,200
)";
        _exit(0);
    }
    const cli::testing::Run run = runProgram({"--batch", "--solve", "D", "--diameter-table", fifo},
                                             {"LANG=en_US.UTF-8"}, R"(Q,L,max_velocity
0.01,100,1
0.02,100,1
)");
    kill(writer, SIGKILL);  // still waiting for a reader if the program never opened it
    waitpid(writer, nullptr, 0);
    std::remove(fifo.c_str());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Q,L,max_velocity," + kQuestionColumns +
                  R"(0.01,100,1,0.32,,,0.05,0,0.05,48597,0.021,0.01,turbulent,200,B,100,1.27323954473516,2,
0.02,100,1,0.64,,,0.19,0,0.19,97194,0.018,0.02,turbulent,200,B,100,2.54647908947033,2,
)");
}
#endif

}  // namespace
