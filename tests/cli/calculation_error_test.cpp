// Which field a calculation error comes from, for the German message that names it, over the
// causes met in use (the window's calculation run for real), and the lines standard error gets
// in either language.
#include "cli/calculation_error.h"

#include <gtest/gtest.h>

#include "cli/translation.h"

namespace {

// Positions in a Row's eight texts; ζ at 1 and L at 7 have no constant because no row expects them
// as the cause.
constexpr std::size_t kKs = 0, kD = 2, kA = 3, kU = 4, kQ = 5, kI = 6;

// One case for FieldOfError: profile and mode go to cli::Case as they stand, and the row must fail
// to calculate.
struct Row {
    const char* name;
    std::int32_t profile, mode;
    // An empty array leaves every field blank; the texts use comma decimals, which comma() makes
    // readable.
    std::array<std::string, 8> texts;  // ks, ζ, D, A, U, Q, I, L
    // The index fieldOfError must give; ks_at_3_71_d expects ks because its 371 is 3.71 times the
    // 100 of D, and nullopt marks an error that arises after the fields.
    std::optional<std::size_t> field;
};

// clang-format off
const Row kRows[] = {
    {"all_empty_circular_flow",  1, 1, {}, kD},
    {"all_empty_circular_slope", 1, 2, {}, kD},
    {"all_empty_compact",        2, 1, {}, kU},
    {"diameter_zero_flow",       1, 1, {"0,1", "", "0", "", "", "0,01", "", "100"}, kD},
    {"diameter_negative_flow",   1, 1, {"0,1", "", "-100", "", "", "0,01", "", "100"}, kD},
    {"diameter_zero_slope",      1, 2, {"0,1", "", "0", "", "", "", "1", ""}, kD},
    {"perimeter_zero",           2, 1, {"0,1", "", "", "0,05", "0", "0,01", "", ""}, kU},
    {"area_zero",                2, 1, {"0,1", "", "", "0", "0,9", "0,01", "", ""}, kA},
    {"area_zero_slope",          2, 2, {"0,1", "", "", "0", "0,9", "", "1", ""}, kA},
    // The diameter the compact profile gives is not typed: ks against 4A/U.
    {"compact_ks_at_3_71_d",     2, 1, {"3710", "", "100", "0,25", "1", "1", "", ""}, kKs},
    {"flow_zero",                1, 1, {"0,1", "", "100", "", "", "0", "", "100"}, kQ},
    // Against the smooth pipe's friction law: the logarithm of a negative number.
    {"flow_negative",            1, 1, {"0", "", "100", "", "", "-0,01", "", "100"}, kQ},
    {"slope_zero",               1, 2, {"0,1", "", "100", "", "", "", "0", ""}, kI},
    {"slope_negative",           1, 2, {"0,1", "", "100", "", "", "", "-1", ""}, kI},
    {"ks_at_3_71_d",             1, 1, {"371", "", "100", "", "", "0,01", "", "100"}, kKs},
    {"ks_negative",              1, 1, {"-1000", "", "100", "", "", "0,01", "", "100"}, kKs},
    {"diameter_beyond_double",   1, 1, {"0,1", "", "1E400", "", "", "0,01", "", "100"}, kD},
    {"not_a_number",             1, 1, {"0,1", "", "100", "", "", "0,01", "x", "100"}, kI},
    // After the fields: a Reynolds number beyond the rounding, once v has been written.
    {"result_beyond_rounding",   1, 1, {"0,1", "", "100", "", "", "1E15", "", "100"}, std::nullopt},
};
// clang-format on

calc::TFormatSettings comma()
{
    // The same comma settings go to calculate and to fieldOfError, so both read "0,01" as one
    // hundredth.
    calc::TFormatSettings s;
    s.DecimalSeparator = u',';
    return s;
}

// Found by googletest through argument lookup, so a failing row prints as its name.
void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.name;
}

class FieldOfError : public testing::TestWithParam<Row> {};

TEST_P(FieldOfError, NamesTheCause)
{
    const Row& r = GetParam();
    const cli::Case input{r.profile, r.mode, r.texts};
    const cli::Outcome outcome = cli::calculate(input, calc::kViscosityOfWater, comma());
    // Stops before fieldOfError is asked about a row that calculated.
    ASSERT_TRUE(outcome.error) << "the row calculates";
    EXPECT_EQ(cli::fieldOfError(input, outcome, comma()), r.field) << *outcome.error;
}

INSTANTIATE_TEST_SUITE_P(Causes, FieldOfError, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldOfError, NoneWithoutAnError)
{
    const cli::Case input{1, 1, {"0,1", "2", "100", "", "", "0,01", "", "100"}};
    const cli::Outcome outcome = cli::calculate(input, calc::kViscosityOfWater, comma());
    ASSERT_FALSE(outcome.error);
    EXPECT_EQ(cli::fieldOfError(input, outcome, comma()), std::nullopt);
    EXPECT_EQ(cli::errorMessage(input, outcome), "");
}

TEST(ErrorLine, EnglishIsTheWindowsMessageGermanNamesTheField)
{
    struct Restore {
        // Switches back to English when the test's scope ends, however it ends, so tests that run
        // later do not see German.
        ~Restore() { cli::useLanguage(cli::Language::english); }
    } restore;
    // The option spelling for each text index; errorLine puts it before the German field name, as
    // "-D/" and "--ks/" show below.
    const std::array<std::string, 8> spelling{"--ks",        "--zeta", "-D", "--area",
                                              "--perimeter", "-Q",     "-I", "-L"};
    struct Line {
        cli::Case input;
        const char* english;
        const char* german;
    };
    // In the first four lines English is the bare message and German prefixes the field; the last
    // fails after the fields, so neither language names one.
    const Line kLines[] = {
        {{1, 1, {"0,1", "", "0", "", "", "0,01", "", ""}},
         "Floating point division by zero.",
         "-D/Durchmesser D: Division durch Null."},
        {{1, 1, {"0,1", "", "", "", "", "", "", ""}},
         "Invalid floating point operation.",
         "-D/Durchmesser D: Ungültige Gleitkommaoperation."},
        {{1, 1, {"0,1", "", "1E400", "", "", "", "", ""}},
         "Floating point overflow.",
         "-D/Durchmesser D: Gleitkommaüberlauf."},
        // The text as shown, its unshowable byte escaped.
        {{1, 1, {"a\x01", "", "100", "", "", "0,01", "", ""}},
         "--ks: 'a\\x01' is not a valid floating point value.",
         "--ks/Rauheit ks: »a\\x01« ist keine gültige Gleitkommazahl."},
        {{1, 1, {"0,1", "", "100", "", "", "1E15", "", ""}},
         "Invalid floating point operation.",
         "Ungültige Gleitkommaoperation."},
    };
    // Each outcome is computed once and rendered twice; errorLine follows the language set just
    // before it.
    for (const Line& l : kLines) {
        const cli::Outcome outcome = cli::calculate(l.input, calc::kViscosityOfWater, comma());
        cli::useLanguage(cli::Language::english);
        EXPECT_EQ(cli::errorLine(l.input, outcome, spelling, comma()), l.english);
        cli::useLanguage(cli::Language::german);
        EXPECT_EQ(cli::errorLine(l.input, outcome, spelling, comma()), l.german);
    }
}

}  // namespace
