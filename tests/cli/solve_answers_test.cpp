// The solves give the answers the bisection gave. solve_answers.csv is velarix-cli --batch's
// output of 445 questions as the program printed it while its search was a bisection of the grid
// index: the benchmark's five, the solve cases of solve_test.cpp and cli_design_test.cpp, and
// slopes, diameters (DN series, 0,1 mm steps, lists) and capacities across sizes, roughnesses,
// limits and targets, down to the window where the friction iteration does not settle. Read back
// (the result columns are computed again), every cell but calculations must come out the same:
// the answer and its neighbour with their texts, the answer's results, and each row's message.
// The calculations may differ, but by no more than the search's slack over the bisection's count.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "design/boundary_search.h"
#include "run_program.h"

namespace {

using cli::testing::kComma;
using cli::testing::runProgram;
using cli::testing::slurp;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A line with its calculations cell taken out. The cells before it hold no delimiter, only the
// error cell after it may.
struct Row {
    std::string rest;
    long calculations = -1;  // -1 for a row without an answer
};

Row split(const std::string& line, std::size_t column)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < column; ++i) start = line.find(';', start) + 1;
    const std::size_t end = line.find(';', start);
    Row row;
    row.rest = line.substr(0, start) + line.substr(end);
    if (end > start) row.calculations = std::stol(line.substr(start, end - start));
    return row;
}

TEST(SolveAnswers, AsTheBisectionGaveThem)
{
    const std::string table = VELARIX_SOLVE_ANSWERS;
    const cli::testing::Run run = runProgram({"--batch", table}, kComma);
    EXPECT_EQ(run.status, 1);  // some rows have no answer
    const std::vector<std::string> expected = linesOf(slurp(table)), got = linesOf(run.out);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(got[0], expected[0]);
    const std::string& header = expected[0];
    const auto column = static_cast<std::size_t>(std::count(
        header.begin(), header.begin() + static_cast<std::ptrdiff_t>(header.find("calculations")), ';'));
    for (std::size_t i = 1; i < expected.size(); ++i) {
        const Row before = split(expected[i], column), now = split(got[i], column);
        EXPECT_EQ(now.rest, before.rest) << "line " << i + 1;
        EXPECT_EQ(now.calculations < 0, before.calculations < 0) << "line " << i + 1;
        EXPECT_LE(now.calculations, before.calculations + design::kSearchSlack) << "line " << i + 1;
    }
}

}  // namespace
