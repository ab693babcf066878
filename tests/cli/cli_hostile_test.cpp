// velarix-cli --batch against tables made to break it: each must end with its message and exit
// status while the program's peak memory stays that of one row, far below the size of the input
// (the bound holds with the sanitizers too; it is no timing).
#include <gtest/gtest.h>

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
         f << "D,Q\n100,0.01\n100,\"0.01\n";
         repeat(f, "100,0.01\n", 8'000'000);
     },
     "", 2,
     "velarix-cli: line 3: the quoted field that opens on this line makes a field of more than 1048576 "
     "bytes, "
     "the limit for a field; is its closing quote missing?\n",
     "D,Q," + kAppended + "100,0.01,1.27,,,0,0,0,97194,0.018,0.08,turbulent,\n"},
    {"field_of_100_mb",
     [](std::ofstream& f) {
         f << "D,Q\n100,";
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

}  // namespace
