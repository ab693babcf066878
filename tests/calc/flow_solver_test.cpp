// The flow solver: worked examples, the errors and where they arise, the written fields, and the
// bounded iterations.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "calc/flow_solver.h"
#include "test_support.h"

namespace calc {
namespace {

using testing::errorOf;
using testing::kInvalidOp;
using testing::kOverflow;
using testing::kZeroDivide;
using testing::u8;

// Codes passed to Calculate as profile and given: profile 1 is the circular pipe and 2 the compact
// section (area A and perimeter U), given 1 supplies the flow rate Q and 2 the slope I.
constexpr int kCircular = 1, kCompact = 2, kFlow = 1, kSlope = 2;

// What the main window would show: every written field with its text, in writing order.
struct Fields : ResultWriter {
    // Keeps every write in order, duplicates included, so tests can check both which fields a mode
    // touches and the sequence in which it touches them.
    std::vector<std::pair<ResultField, std::string>> written;
    // Texts arrive as UTF-16 and are stored as UTF-8 so they compare directly with the narrow
    // literals in the expectations.
    void write(ResultField field, std::u16string text) override { written.emplace_back(field, u8(text)); }
    std::map<ResultField, std::string> shown() const
    {
        std::map<ResultField, std::string> m;
        // A later write to the same field replaces the earlier text, matching what a window would
        // show at the end.
        for (const auto& [f, t] : written) m[f] = t;
        return m;
    }
};

// One press of "Berechnen" on a state that lives across calculations, as in the program.
class Solver : public ::testing::Test {
protected:
    // Only the viscosity is preset, once per test; the comma separator lets the inputs be written
    // as "0,1".
    Solver()
    {
        state.SI_nue = kViscosityOfWater;
        comma.DecimalSeparator = u',';
    }
    // ks, ζ, D, A, U, Q, I, L
    std::string run(InputTexts inputs, int profile, int given)
    {
        // Only the recorded writes are cleared; the state deliberately carries over from the
        // previous run, as the fresh-state test relies on.
        fields.written.clear();
        // errorOf yields "no error" on success, otherwise the error's class name and message as
        // the expectations below spell them.
        return errorOf([&] { Calculate(state, inputs, profile, given, fields, comma); });
    }
    CalculationState state;
    TFormatSettings comma;
    Fields fields;
};

using RF = ResultField;

const InputTexts kFlowExample{u"0,1", u"2", u"100", u"", u"", u"0,01", u"", u"100"};
const InputTexts kSlopeExample{u"0,1", u"", u"100", u"", u"", u"", u"1", u""};

TEST_F(Solver, FlowModeWorkedExample)
{
    // Traced: v = 0,01 / (π · 0,05²) = 1,273 m/s and v²/2g = 0,0826; friction loss 0,022226 · 1000
    // · 0,0826 = 1,84, local loss 2 · 0,0826 = 0,17, their sum 2,001 is shown as "2".
    ASSERT_EQ(run(kFlowExample, kCircular, kFlow), "no error");
    const std::vector<std::pair<RF, std::string>> expected{
        {RF::LabeledEdit9, "1,27"}, {RF::LabeledEdit11, "1,84"},  {RF::LabeledEdit12, "0,17"},
        {RF::LabeledEdit13, "2"},   {RF::LabeledEdit14, "97194"}, {RF::LabeledEdit15, "0,022"},
        {RF::LabeledEdit16, "0,08"}};
    EXPECT_EQ(fields.written, expected);
    EXPECT_NEAR(state.SI_Lambda, 0.022226, 5e-7);

    // Restarting the iteration from the converged λ takes 6 steps and reproduces it exactly, so
    // the stored value is a point the iteration returns to unchanged.
    CalculationState again = state;
    EXPECT_EQ(frictionFactor(again), 6);
    EXPECT_EQ(again.SI_Lambda, state.SI_Lambda);
}

TEST_F(Solver, SlopeModeWorkedExample)
{
    // Slope mode writes v, then the unit label, then Q: 0,924 m/s · 0,007854 m² = 0,00725 m³/s,
    // below 1 m³/s and therefore shown as 7,25 l/s with two decimals.
    ASSERT_EQ(run(kSlopeExample, kCircular, kSlope), "no error");
    const std::vector<std::pair<RF, std::string>> expected{
        {RF::LabeledEdit9, "0,924"}, {RF::Label10, "l/s"}, {RF::LabeledEdit10, "7,25"}};
    EXPECT_EQ(fields.written, expected);
    EXPECT_NEAR(state.SI_Q, 0.0072549, 5e-8);
}

TEST_F(Solver, FullStopLocale)
{
    // The separator governs both directions: inputs are parsed with a full stop and results are
    // formatted with one.
    comma.DecimalSeparator = u'.';
    ASSERT_EQ(run({u"0.1", u"2", u"100", u"", u"", u"0.01", u"", u"100"}, kCircular, kFlow), "no error");
    EXPECT_EQ(fields.shown()[RF::LabeledEdit9], "1.27");
    EXPECT_EQ(fields.shown()[RF::LabeledEdit15], "0.022");
}

TEST_F(Solver, CompactProfileUsesTheHydraulicDiameter)
{
    // Every input text is parsed, including D, which the compact profile ignores, so an unreadable
    // diameter still aborts the run.
    ASSERT_EQ(run({u"0,1", u"", u"garbage is read too? no: 999", u"0,05", u"0,9", u"0,05", u"", u"10"},
                  kCompact, kFlow),
              "EConvertError: 'garbage is read too? no: 999' is not a valid floating point value");
    ASSERT_EQ(run({u"0,1", u"", u"999", u"0,05", u"0,9", u"0,05", u"", u"10"}, kCompact, kFlow), "no error");
    // The hydraulic diameter 4A/U = 4 · 0,05 / 0,9 = 0,222 m replaces D, while A is taken as given
    // in m², unlike D in mm.
    EXPECT_DOUBLE_EQ(state.SI_D, 4 * 0.05 / 0.9);
    EXPECT_EQ(state.SI_A, 0.05);
    EXPECT_EQ(fields.shown()[RF::LabeledEdit9], "1");  // v = Q / A = 1 m/s
}

TEST_F(Solver, EmptyZetaOrLengthCountsAsZero)
{
    // With ζ empty the local loss is 0 and the total equals the friction loss; the second run
    // empties L, which zeroes the friction loss instead.
    ASSERT_EQ(run({u"0,1", u"", u"100", u"", u"", u"0,01", u"", u"100"}, kCircular, kFlow), "no error");
    EXPECT_EQ(fields.shown()[RF::LabeledEdit12], "0");
    EXPECT_EQ(fields.shown()[RF::LabeledEdit13], fields.shown()[RF::LabeledEdit11]);
    ASSERT_EQ(run({u"0,1", u"2", u"100", u"", u"", u"0,01", u"", u""}, kCircular, kFlow), "no error");
    EXPECT_EQ(fields.shown()[RF::LabeledEdit11], "0");
    EXPECT_EQ(fields.shown()[RF::LabeledEdit13], fields.shown()[RF::LabeledEdit12]);
}

TEST_F(Solver, SmoothPipeConverges)
{
    // ks 0 leaves Re unchanged, since Re depends only on v, D and ν, while the smooth pipe gives a
    // lower λ than the rough one.
    ASSERT_EQ(run({u"0", u"", u"100", u"", u"", u"0,01", u"", u"100"}, kCircular, kFlow), "no error");
    EXPECT_EQ(fields.shown()[RF::LabeledEdit14], "97194");
    EXPECT_LT(state.SI_Lambda, 0.022226);
}

TEST_F(Solver, SlopeModeUnitOfTheFlowRate)
{
    // D 1000 mm, I 1 %: well above 1 m³/s, shown in m³/s with three decimals.
    ASSERT_EQ(run({u"0,1", u"", u"1000", u"", u"", u"", u"1", u""}, kCircular, kSlope), "no error");
    // At D 1000 mm and I 1 % the rate is well above 1 m³/s, so the unit switches to m³/s and three
    // decimals are shown.
    EXPECT_GT(state.SI_Q, 1.0);
    EXPECT_EQ(fields.shown()[RF::Label10], "m³/s");
    const std::string q = fields.shown()[RF::LabeledEdit10];
    EXPECT_EQ(q, "3,106");
}

TEST_F(Solver, FlowModeLeavesTheFlowResultAloneSlopeModeTheHeadLosses)
{
    ASSERT_EQ(run(kFlowExample, kCircular, kFlow), "no error");
    // Flow mode never writes the flow-rate field or its unit label; slope mode writes exactly the
    // three fields v, unit and Q.
    for (const auto& [f, t] : fields.written) EXPECT_TRUE(f != RF::LabeledEdit10 && f != RF::Label10);
    ASSERT_EQ(run(kSlopeExample, kCircular, kSlope), "no error");
    EXPECT_EQ(fields.written.size(), 3u);
}

// One failing case: name becomes the test-name suffix, error is the exact text errorOf is expected
// to return.
struct ErrorRow {
    const char* name;
    InputTexts inputs;
    int profile, given;
    std::string error;
};

class SolverErrors : public Solver, public ::testing::WithParamInterface<ErrorRow> {};

TEST_P(SolverErrors, RaiseTheirErrorAndWriteNothing)
{
    // Each of these errors is raised before any result is formatted, so no field may have been
    // written.
    EXPECT_EQ(run(GetParam().inputs, GetParam().profile, GetParam().given), GetParam().error);
    EXPECT_TRUE(fields.written.empty());
}

// Exactly half the smallest double subnormal in extended precision: stored, it rounds to 0.
const std::u16string kHalfTheSmallestDouble = u"0," + std::u16string(323, u'0') + u"24703282292062327210";

// Where only a divisor is zero the row expects a division by zero, where numerator and divisor are
// both zero an invalid operation, as the diameter_zero and diameter_and_flow_zero pairs show.
INSTANTIATE_TEST_SUITE_P(
    Rows, SolverErrors,
    ::testing::Values(
        ErrorRow{"all_empty_circular_flow", {}, kCircular, kFlow, kInvalidOp},
        ErrorRow{"all_empty_circular_slope", {}, kCircular, kSlope, kZeroDivide},
        ErrorRow{"all_empty_compact_flow", {}, kCompact, kFlow, kInvalidOp},
        ErrorRow{"all_empty_compact_slope", {}, kCompact, kSlope, kInvalidOp},
        ErrorRow{"diameter_zero_flow",
                 {u"0,1", u"", u"0", u"", u"", u"0,01", u"", u"10"},
                 kCircular,
                 kFlow,
                 kZeroDivide},
        ErrorRow{"diameter_and_flow_zero",
                 {u"0,1", u"", u"0", u"", u"", u"0", u"", u"10"},
                 kCircular,
                 kFlow,
                 kInvalidOp},
        ErrorRow{"diameter_zero_slope",
                 {u"0,1", u"", u"0", u"", u"", u"", u"1", u""},
                 kCircular,
                 kSlope,
                 kZeroDivide},
        ErrorRow{"area_zero_flow",
                 {u"0,1", u"", u"", u"0", u"1", u"0,01", u"", u"10"},
                 kCompact,
                 kFlow,
                 kZeroDivide},
        ErrorRow{"area_and_flow_zero",
                 {u"0,1", u"", u"", u"0", u"1", u"0", u"", u"10"},
                 kCompact,
                 kFlow,
                 kInvalidOp},
        ErrorRow{
            "area_zero_slope", {u"0,1", u"", u"", u"0", u"1", u"", u"1", u""}, kCompact, kSlope, kZeroDivide},
        ErrorRow{"perimeter_zero_flow",
                 {u"0,1", u"", u"", u"0,05", u"0", u"0,01", u"", u"10"},
                 kCompact,
                 kFlow,
                 kZeroDivide},
        ErrorRow{"perimeter_zero_slope",
                 {u"0,1", u"", u"", u"0,05", u"0", u"", u"1", u""},
                 kCompact,
                 kSlope,
                 kZeroDivide},
        ErrorRow{"flow_rate_zero",
                 {u"0,1", u"", u"100", u"", u"", u"0", u"", u"10"},
                 kCircular,
                 kFlow,
                 kZeroDivide},
        ErrorRow{
            "slope_zero", {u"0,1", u"", u"100", u"", u"", u"", u"0", u""}, kCircular, kSlope, kZeroDivide},
        ErrorRow{"negative_slope",
                 {u"0,1", u"", u"100", u"", u"", u"", u"-1", u""},
                 kCircular,
                 kSlope,
                 kInvalidOp},
        ErrorRow{"negative_flow_rate_smooth_pipe",
                 {u"0", u"", u"100", u"", u"", u"-0,01", u"", u"10"},
                 kCircular,
                 kFlow,
                 kInvalidOp},
        // ks / (3.71 · D) is exactly 1 in extended precision: the logarithm's argument rounds to 1.
        ErrorRow{"roughness_exactly_3_71_diameters",
                 {u"1420,93", u"", u"383", u"", u"", u"0,01", u"", u"100"},
                 kCircular,
                 kFlow,
                 kZeroDivide},
        ErrorRow{"flow_rate_beyond_double",
                 {u"0,1", u"", u"100", u"", u"", u"1E400", u"", u"10"},
                 kCircular,
                 kFlow,
                 kOverflow},
        ErrorRow{"flow_rate_reads_as_zero",
                 {u"0,1", u"2", u"100", u"", u"", kHalfTheSmallestDouble, u"", u"100"},
                 kCircular,
                 kFlow,
                 kZeroDivide},
        ErrorRow{"text_in_a_field_not_used_by_the_mode",
                 {u"0,1", u"", u"100", u"abc", u"", u"0,01", u"", u"10"},
                 kCircular,
                 kFlow,
                 "EConvertError: 'abc' is not a valid floating point value"},
        ErrorRow{"smooth_pipe_reynolds_two",
                 {u"0", u"", u"100", u"", u"", u"2,0577E-7", u"", u"10"},
                 kCircular,
                 kFlow,
                 "ENoConvergence: Die Iteration für den Reibungsbeiwert λ konvergiert nicht"}),
    [](const ::testing::TestParamInfo<ErrorRow>& info) { return std::string(info.param.name); });

// Preset U to detect whether fields after the failing one are touched.
TEST_F(Solver, FieldsAreReadInOrderAndStoredWhenRead)
{
    state.SI_U = 123;
    // Fields are parsed in the order ks, ζ, D, A, U, Q, I, L and each is stored as soon as it is
    // read, so a failure at D leaves ks and ζ updated and every later quantity at its previous
    // value.
    EXPECT_EQ(run({u"5", u"3", u"x", u"7", u"8", u"", u"", u""}, kCircular, kFlow),
              "EConvertError: 'x' is not a valid floating point value");
    EXPECT_EQ(state.SI_ks, 5.0);  // read, not yet converted to m
    EXPECT_EQ(state.SI_zeta, 3.0);
    EXPECT_EQ(state.SI_U, 123.0);  // after the failing field: untouched
}

TEST_F(Solver, RoughnessJustBelow3_71DiametersEndsWhenWritingResults)
{
    // ks / (3.71 · D) = 1 − 6.6e-17: λ grows to about 3e32, and rounding hv,r · 100 leaves the
    // signed 64-bit range after v has been written.
    EXPECT_EQ(run({u"371", u"", u"100", u"", u"", u"0,01", u"", u"100"}, kCircular, kFlow), kInvalidOp);
    // The iteration itself completes; the failure comes only while the results are formatted,
    // after v has been written.
    EXPECT_GT(state.SI_Lambda, 1e32);
    const std::vector<std::pair<RF, std::string>> expected{{RF::LabeledEdit9, "1,27"}};
    EXPECT_EQ(fields.written, expected);
}

TEST_F(Solver, ReynoldsNumberBeyondInt64WritesTheFieldsBeforeIt)
{
    // Q 1e12 m³/s in D 100 mm: v · 100 ≈ 1.3e16 fits a signed 64-bit integer, Re ≈ 9.7e18 does not.
    EXPECT_EQ(run({u"0,1", u"", u"100", u"", u"", u"1E12", u"", u""}, kCircular, kFlow), kInvalidOp);
    // v = 1e12 / 0,007854 ≈ 1,27e14 m/s; the three head losses are 0 because ζ and L are empty,
    // and the error arises before Re is written.
    const std::vector<std::pair<RF, std::string>> expected{{RF::LabeledEdit9, "127323954473516"},
                                                           {RF::LabeledEdit11, "0"},
                                                           {RF::LabeledEdit12, "0"},
                                                           {RF::LabeledEdit13, "0"}};
    EXPECT_EQ(fields.written, expected);
}

TEST_F(Solver, AfterAnyErrorTheNextCalculationIsAsFresh)
{
    // Reference results from a state that never saw an error, for comparison after each failing
    // run.
    CalculationState freshState;
    freshState.SI_nue = kViscosityOfWater;
    Fields freshFields;
    Calculate(freshState, kFlowExample, kCircular, kFlow, freshFields, comma);
    for (const InputTexts& bad :
         {InputTexts{}, InputTexts{u"371", u"", u"100", u"", u"", u"0,01", u"", u"100"},
          InputTexts{u"0", u"", u"100", u"", u"", u"2,0577E-7", u"", u"10"}, InputTexts{u"1,,5"}}) {
        EXPECT_NE(run(bad, kCircular, kFlow), "no error");
        ASSERT_EQ(run(kFlowExample, kCircular, kFlow), "no error");
        // Despite the shared state, a good run after any of these failures produces the same texts
        // and the same λ as the fresh reference.
        EXPECT_EQ(fields.written, freshFields.written);
        EXPECT_EQ(state.SI_Lambda, freshState.SI_Lambda);
    }
}

// The calculation without texts against Calculate on a fresh state each: every stored quantity
// bit for bit and the same error, including the errors that only rounding a result for its text
// raises.
TEST(CalculateQuantities, SameStateAndErrorsAsCalculate)
{
    // Inputs only; expected results come from running Calculate on the same row.
    struct Row {
        const char* name;
        InputTexts inputs;
        int profile, given;
    };
    const Row rows[] = {
        {"flow_worked_example", kFlowExample, kCircular, kFlow},
        {"slope_worked_example_in_litres", kSlopeExample, kCircular, kSlope},
        {"slope_above_one_cubic_metre", {u"0,1", u"", u"1000", u"", u"", u"", u"1", u""}, kCircular, kSlope},
        {"compact_flow", {u"0,1", u"", u"999", u"0,05", u"0,9", u"0,05", u"", u"10"}, kCompact, kFlow},
        {"compact_slope", {u"1,5", u"", u"", u"0,5", u"3", u"", u"0,2", u""}, kCompact, kSlope},
        {"slope_rounding_cycles_at_huge_velocities",
         {u"0,1", u"", u"100", u"", u"", u"", u"1E28", u""},
         kCircular,
         kSlope},
        {"not_a_number", {u"0,1", u"", u"100", u"abc", u"", u"0,01", u"", u"10"}, kCircular, kFlow},
        {"division_by_zero", {u"0,1", u"", u"100", u"", u"", u"0", u"", u"10"}, kCircular, kFlow},
        {"friction_does_not_settle",
         {u"0", u"", u"100", u"", u"", u"2,0577E-7", u"", u"10"},
         kCircular,
         kFlow},
        // Both fail only when a result is rounded for its text: hv,r · 100, then Re.
        {"head_loss_beyond_int64_when_rounded",
         {u"371", u"", u"100", u"", u"", u"0,01", u"", u"100"},
         kCircular,
         kFlow},
        {"reynolds_number_beyond_int64_when_rounded",
         {u"0,1", u"", u"100", u"", u"", u"1E12", u"", u""},
         kCircular,
         kFlow},
    };
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    for (const Row& row : rows) {
        CalculationState withTexts, without;
        // Both states start identical apart from what each calculation writes into them.
        withTexts.SI_nue = without.SI_nue = kViscosityOfWater;
        Fields fields;
        const std::string error =
            errorOf([&] { Calculate(withTexts, row.inputs, row.profile, row.given, fields, comma); });
        InputViews views;
        // The views refer to the row's strings, which outlive the call below.
        for (std::size_t i = 0; i < views.size(); ++i) views[i] = row.inputs[i];
        // Both entry points must fail with the same text, including the two rows whose failure
        // Calculate meets only when formatting a result.
        EXPECT_EQ(errorOf([&] { CalculateQuantities(without, views, row.profile, row.given, comma); }), error)
            << row.name;
        // The entire state is compared byte for byte, so every stored quantity must match exactly.
        EXPECT_EQ(std::memcmp(&withTexts, &without, sizeof(CalculationState)), 0) << row.name;
    }
}

TEST(FrictionIteration, SettlesNearTheEdgesOfTheUnstableWindowAndGivesUpInside)
{
    struct Row {
        double re;
        // Steps the iteration needs at least to settle at this Re, with D 0,1 m.
        long minSteps;  // 0: does not settle
    };
    // Re 0,802, 5,93 and 5,95 lie near the edges of the window and settle, slowly; Re 2,0 and 0,83
    // lie inside and must hit the step bound.
    for (const Row row : {Row{0.802, 800}, Row{5.93, 40000}, Row{5.95, 8000}, Row{2.0, 0}, Row{0.83, 0}}) {
        CalculationState s;
        s.SI_Re = row.re;
        s.SI_D = 0.1;
        if (row.minSteps > 0) {
            // frictionFactor returns its step count, which must stay below kFrictionStepLimit to
            // count as settled.
            const long steps = frictionFactor(s);
            EXPECT_GE(steps, row.minSteps) << row.re;
            EXPECT_LT(steps, kFrictionStepLimit) << row.re;
        } else {
            // Processor time, which a busy machine does not stretch; reaching the bound takes
            // about 0.1 s (0.2 s with the sanitizers).
            const std::clock_t start = std::clock();
            EXPECT_EQ(errorOf([&] { frictionFactor(s); }),
                      "ENoConvergence: Die Iteration für den Reibungsbeiwert λ konvergiert nicht")
                << row.re;
            // Failing to converge must still end within 2 s of processor time, so the step bound
            // keeps the loop finite.
            EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 2.0) << row.re;
        }
    }
}

TEST(SlopeIteration, BoundedWhenRoundingCyclesAtHugeVelocities)
{
    // At velocities of ~1e14 m/s a step of the double exceeds the 1e-5 m/s tolerance, so only an
    // exact repetition ends the iteration; it does, with these results.
    CalculationState s;
    // Direct Calculate call without the fixture, so the state and fields here start fresh.
    s.SI_nue = kViscosityOfWater;
    Fields fields;
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    const std::string error = errorOf([&] {
        Calculate(s, {u"0,1", u"", u"100", u"", u"", u"", u"1E28", u""}, kCircular, kSlope, fields, comma);
    });
    ASSERT_EQ(error, "no error");
    // Around 1e14 m/s the velocity and Q are shown with one and three decimals, with Q in m³/s.
    EXPECT_EQ(fields.shown()[ResultField::LabeledEdit9], "99993447523782,9");
    EXPECT_EQ(fields.shown()[ResultField::LabeledEdit10], "785346700369,582");
    EXPECT_EQ(fields.shown()[ResultField::Label10], "m³/s");
}

}  // namespace
}  // namespace calc
