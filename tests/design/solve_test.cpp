// The solves against the window's calculation: each answer is checked by running calc::Calculate
// on the answer's text and on its neighbour's on the grid (the answer meets the target, the
// neighbour does not); the unit shifts as exact texts; the regime's bounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/flow_solver.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "design/regime.h"
#include "design/solve.h"
#include "design/units.h"

namespace {

using design::Failure;
using design::LimitKind;
using design::Unknown;

// Only the decimal separator is set, since every text in these cases is written with a comma.
calc::TFormatSettings comma()
{
    calc::TFormatSettings s;
    s.DecimalSeparator = u',';
    return s;
}

// Swallows the window's output texts; the checks read the numbers from CalculationState instead.
class Discard : public calc::ResultWriter {
public:
    void write(calc::ResultField, std::u16string) override {}
};

// The window's calculation for the texts with one field replaced; throws what the window shows.
calc::CalculationState window(std::array<std::string, 8> texts, std::size_t field, const std::string& text,
                              std::int32_t profile, std::int32_t mode)
{
    // Only the one field under test changes; the other seven keep the case's texts.
    texts[field] = text;
    std::array<std::u16string, 8> u;
    calc::InputTexts inputs;
    for (std::size_t i = 0; i < 8; ++i) {
        u[i] = calc::fromUtf8(texts[i]);
        inputs[i] = u[i];
    }
    calc::CalculationState s;
    // Each run gets a fresh state holding water's viscosity, so no result of an earlier run
    // carries over. Errors from Calculate, such as calc::ENoConvergence, pass to the caller.
    s.SI_nue = calc::kViscosityOfWater;
    Discard d;
    calc::Calculate(s, inputs, profile, mode, d, comma());
    return s;
}

// Checks whether a calculated state satisfies the limit. Head loss, gradient and velocity are
// upper bounds, and the target flow is a lower bound. The gradient is in per mille: 4 m of SI_hvr
// over SI_L = 1000 m gives 4.
bool meets(const calc::CalculationState& s, design::Limit limit)
{
    switch (limit.kind) {
    case LimitKind::headLoss: return s.SI_hvges <= limit.value;
    case LimitKind::gradient: return s.SI_hvr / s.SI_L * 1000 <= limit.value;
    case LimitKind::velocity: return s.SI_v <= limit.value;
    case LimitKind::targetFlow: return s.SI_Q >= limit.value;
    }
    // Reached only for a kind outside the four named ones.
    return false;
}

enum class GridKind { dn, list, step };

// One question for solve, plus what the window must confirm: the answer meets the limit and its
// grid neighbour does not, or else the failure's kind and grid value.
struct SolveCase {
    const char* name;
    Unknown unknown;
    std::int32_t profile;
    std::array<std::string, 8> texts;  // ks, ζ, D, A, U, Q, I, L
    design::Limit limit;
    GridKind grid;
    std::vector<std::string> list;         // the list, or {step, top, places}
    std::string answer;                    // window text of the answer; empty when there is none
    std::string neighbour;                 // window text of the neighbour; empty when the answer is the first
    std::optional<Failure::Kind> failure;  // when there is no answer
    std::string failedAt;                  // the window text of the failure's grid value
};

// Builds the grid a case searches: the DN series, the case's own list, or a StepGrid from {step,
// top, places}.
std::unique_ptr<design::Grid> makeGrid(const SolveCase& c)
{
    switch (c.grid) {
    case GridKind::dn: return std::make_unique<design::ListGrid>(design::dnSeries(comma()));
    case GridKind::list: {
        std::vector<design::GridPoint> points;
        for (const std::string& d : c.list) {
            const std::u16string text = calc::fromUtf8(d);
            // List entries are already millimetres as the window takes them, so grid text and
            // window text are the same. The name gets a prefix that is checked later.
            points.push_back({u"pipe " + text, text, text});
        }
        return std::make_unique<design::ListGrid>(std::move(points), u"the list", comma());
    }
    case GridKind::step: break;
    }
    // places shifts the separator from the grid's unit to the window's. The per-mille slope grid
    // uses 1, so 3,775 ‰ is written 0,3775.
    return std::make_unique<design::StepGrid>(calc::fromUtf8(c.list[0]), calc::fromUtf8(c.list[1]),
                                              std::stoi(c.list[2]), u"unit", comma());
}

// Diameter and slope answers are the smallest grid value that meets, with the next smaller value
// as neighbour. Flow answers are the largest, with the next larger value as neighbour. noneMeets
// reports the most favourable value that still fails: DN 2000, slope 100 or flow 0,00001.
// aboveRange reports a top flow that still meets. calculationFails reports the value where the
// calculation threw.
const SolveCase kSolveCases[] = {
    // Which pipe: a 25 l/s main, 1 km, three kinds of limit.
    {"diameter_head_loss_dn_series",
     Unknown::diameter,
     1,
     {"0,1", "5", "", "", "", "0,025", "", "1000"},
     {LimitKind::headLoss, 5},
     GridKind::dn,
     {},
     "200",
     "150",
     {},
     ""},
    {"diameter_gradient_dn_series",
     Unknown::diameter,
     1,
     {"0,1", "5", "", "", "", "0,025", "", "1000"},
     {LimitKind::gradient, 10},
     GridKind::dn,
     {},
     "200",
     "150",
     {},
     ""},
    {"diameter_velocity_list_unsorted",
     Unknown::diameter,
     1,
     {"0,1", "", "", "", "", "0,025", "", "100"},
     {LimitKind::velocity, 1.5},
     GridKind::list,
     {"200", "150", "125", "100", "80"},
     "150",
     "125",
     {},
     ""},
    {"diameter_any_millimetre",
     Unknown::diameter,
     1,
     {"0,1", "5", "", "", "", "0,025", "", "1000"},
     {LimitKind::headLoss, 5},
     GridKind::step,
     {"1", "4000", "0"},
     "185",
     "184",
     {},
     ""},
    {"diameter_smallest_candidate_meets",
     Unknown::diameter,
     1,
     {"0,1", "", "", "", "", "0,001", "", "10"},
     {LimitKind::velocity, 2},
     GridKind::dn,
     {},
     "50",
     "",
     {},
     ""},
    {"diameter_no_candidate_meets",
     Unknown::diameter,
     1,
     {"0,1", "", "", "", "", "100", "", "10"},
     {LimitKind::velocity, 2},
     GridKind::dn,
     {},
     "",
     "",
     Failure::Kind::noneMeets,
     "2000"},
    // ks = 3.71 · D: the friction iteration fails at D = 100 mm.
    {"diameter_error_inside_the_range",
     Unknown::diameter,
     1,
     {"371", "", "", "", "", "0,01", "", "10"},
     {LimitKind::velocity, 2},
     GridKind::list,
     {"100", "200"},
     "",
     "",
     Failure::Kind::calculationFails,
     "100"},

    // Which pipe carries 85 l/s at 4 ‰: the sewer's question, in the slope mode.
    {"diameter_sewer_target_flow",
     Unknown::diameter,
     1,
     {"1,5", "", "", "", "", "", "0,4", ""},
     {LimitKind::targetFlow, 0.085},
     GridKind::dn,
     {},
     "350",
     "300",
     {},
     ""},
    {"diameter_sewer_target_flow_beyond_the_series",
     Unknown::diameter,
     1,
     {"1,5", "", "", "", "", "", "0,4", ""},
     {LimitKind::targetFlow, 100},
     GridKind::dn,
     {},
     "",
     "",
     Failure::Kind::noneMeets,
     "2000"},

    // Which slope: the sewer, DN 300 concrete, 60 l/s.
    {"slope_sewer_percent",
     Unknown::slope,
     1,
     {"1,5", "", "300", "", "", "", "", ""},
     {LimitKind::targetFlow, 0.06},
     GridKind::step,
     {"0,0001", "100", "0"},
     "0,3775",
     "0,3774",
     {},
     ""},
    {"slope_sewer_permille",
     Unknown::slope,
     1,
     {"1,5", "", "300", "", "", "", "", ""},
     {LimitKind::targetFlow, 0.06},
     GridKind::step,
     {"0,001", "1000", "1"},
     "0,3775",
     "0,3774",
     {},
     ""},
    {"slope_compact_profile",
     Unknown::slope,
     2,
     {"1,5", "", "", "0,5", "3", "", "", ""},
     {LimitKind::targetFlow, 0.5},
     GridKind::step,
     {"0,0001", "100", "0"},
     "0,1873",
     "0,1872",
     {},
     ""},
    {"slope_first_grid_value_carries",
     Unknown::slope,
     1,
     {"0,1", "", "1000", "", "", "", "", ""},
     {LimitKind::targetFlow, 0.001},
     GridKind::step,
     {"0,0001", "100", "0"},
     "0,0001",
     "",
     {},
     ""},
    {"slope_not_even_at_the_top",
     Unknown::slope,
     1,
     {"0,1", "", "100", "", "", "", "", ""},
     {LimitKind::targetFlow, 10},
     GridKind::step,
     {"0,0001", "100", "0"},
     "",
     "",
     Failure::Kind::noneMeets,
     "100"},

    // How much flow: a culvert DN 1000 with its inlet and outlet, 0,5 m of head.
    {"flow_culvert",
     Unknown::flow,
     1,
     {"1,5", "1,5", "1000", "", "", "", "", "30"},
     {LimitKind::headLoss, 0.5},
     GridKind::step,
     {"0,00001", "100", "0"},
     "1,67547",
     "1,67548",
     {},
     ""},
    {"flow_compact_profile_in_litres",
     Unknown::flow,
     2,
     {"1,5", "1,5", "", "1", "4", "", "", "30"},
     {LimitKind::headLoss, 0.5},
     GridKind::step,
     {"0,01", "100000", "3"},
     "2,13327",
     "2,13328",
     {},
     ""},
    {"flow_smallest_grid_value_exceeds",
     Unknown::flow,
     1,
     {"0,1", "", "10", "", "", "", "", "1000"},
     {LimitKind::headLoss, 0.001},
     GridKind::step,
     {"0,00001", "100", "0"},
     "",
     "",
     Failure::Kind::noneMeets,
     "0,00001"},
    {"flow_top_of_the_range_within",
     Unknown::flow,
     1,
     {"0,1", "", "2000", "", "", "", "", "1"},
     {LimitKind::headLoss, 1000},
     GridKind::step,
     {"0,00001", "100", "0"},
     "",
     "",
     Failure::Kind::aboveRange,
     "100"},
    // In DN 2000 the first flow of the grid, Re 4,9, lies in the window where the friction
    // iteration does not settle: a capacity far above it is found past it...
    {"flow_range_crossing_the_unsettled_window",
     Unknown::flow,
     1,
     {"0", "", "2000", "", "", "", "", "100"},
     {LimitKind::headLoss, 0.01},
     GridKind::step,
     {"0,00001", "100", "0"},
     "1,80301",
     "1,80302",
     {},
     ""},
    // ...and one that lies next to it is not guessed.
    {"flow_answer_at_the_unsettled_window",
     Unknown::flow,
     1,
     {"0", "", "2000", "", "", "", "", "100"},
     {LimitKind::headLoss, 1E-14},
     GridKind::step,
     {"0,00001", "100", "0"},
     "",
     "",
     Failure::Kind::calculationFails,
     "0,00001"},
};

class Solve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(Solve, AnswerMeetsTheTargetAndItsNeighbourDoesNot)
{
    const SolveCase& c = GetParam();
    design::Problem problem;
    problem.unknown = c.unknown;
    problem.profile = c.profile;
    for (std::size_t i = 0; i < 8; ++i) problem.texts[i] = calc::fromUtf8(c.texts[i]);
    problem.limit = c.limit;
    problem.settings = comma();
    const std::unique_ptr<design::Grid> grid = makeGrid(c);
    // solve searches the grid using the window's calculation. The Solution holds either the
    // answer, its neighbour and the count of calculations, or a failure.
    const design::Solution s = design::solve(problem, *grid);

    // The bisection's bound: ⌈log2(n + 1)⌉ calculations.
    std::uint64_t bound = 0;
    while ((std::uint64_t{1} << bound) < grid->size() + 1) ++bound;
    // Bisection needs at most b runs, the smallest b with 2^b ≥ n + 1. The percent slope grid
    // 0,0001 … 100 has 1 000 000 points, so b = 20, because 2^20 = 1 048 576.
    EXPECT_LE(static_cast<std::uint64_t>(s.calculations), bound);

    if (c.failure) {
        // A failure excludes an answer, and only a failed calculation carries an error text.
        ASSERT_TRUE(s.failure) << "answer " << calc::toUtf8(s.answer->point.windowText);
        EXPECT_EQ(s.failure->kind, *c.failure);
        EXPECT_EQ(calc::toUtf8(s.failure->at.point.windowText), c.failedAt);
        EXPECT_EQ(s.failure->error.empty(), *c.failure != Failure::Kind::calculationFails);
        EXPECT_FALSE(s.answer);
        return;
    }
    ASSERT_FALSE(s.failure) << calc::toUtf8(s.failure->at.point.windowText);
    ASSERT_TRUE(s.answer);
    EXPECT_EQ(calc::toUtf8(s.answer->point.windowText), c.answer);

    const std::size_t field = c.unknown == Unknown::diameter ? 2 : c.unknown == Unknown::slope ? 6 : 5;
    // A target flow is met in the slope mode, every other limit in the flow mode.
    const std::int32_t mode = c.limit.kind == LimitKind::targetFlow ? 2 : 1;
    // The answer's text is run again through the window's calculation, with only the unknown
    // replaced.
    EXPECT_TRUE(meets(window(c.texts, field, c.answer, c.profile, mode), c.limit));
    // Without a neighbour, the answer must lie at the grid's end that has none in its direction:
    // index 0 for diameter and slope, the last index for flow.
    if (c.neighbour.empty()) {
        EXPECT_FALSE(s.neighbour);
        EXPECT_EQ(s.answer->index, c.unknown == Unknown::flow ? grid->size() - 1 : 0);
        return;
    }
    if (c.grid == GridKind::list) {
        // A list is sorted for the search; each point still names its place in the list given.
        EXPECT_EQ(c.list.at(s.answer->point.source), c.answer);
        // source indexes the list as given. In 200, 150, 125, 100, 80 the answer 150 has source 1,
        // whatever its place after sorting.
        EXPECT_EQ(s.answer->point.name, u"pipe " + s.answer->point.text);
    }
    ASSERT_TRUE(s.neighbour);
    EXPECT_EQ(calc::toUtf8(s.neighbour->point.windowText), c.neighbour);
    // The neighbour must fail the same limit, which puts the answer on the boundary between
    // meeting and failing on the grid.
    EXPECT_FALSE(meets(window(c.texts, field, c.neighbour, c.profile, mode), c.limit));
    // Neighbours on the grid.
    const std::uint64_t next = c.unknown == Unknown::flow ? s.answer->index + 1 : s.answer->index - 1;
    // Flow neighbours lie one index up; diameter and slope neighbours lie one index down.
    EXPECT_EQ(s.neighbour->index, next);
    // The grid's own point at that index must give the neighbour's text, tying the neighbour to
    // the grid itself.
    EXPECT_EQ(calc::toUtf8(grid->at(next).windowText), c.neighbour);
}

// Each case runs as its own test, named after its name field.
INSTANTIATE_TEST_SUITE_P(Cases, Solve, ::testing::ValuesIn(kSolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With ks 0, DN 2000 and 100 m, Q = 0,00001 in the flow mode throws calc::ENoConvergence, yet the
// crossing case still finds 1,80301.
TEST(Solve, TheUnsettledWindowLiesInsideTheCrossingRange)
{
    // The fixture of flow_range_crossing_the_unsettled_window does contain a point that fails.
    EXPECT_THROW(window({"0", "", "2000", "", "", "", "", "100"}, 5, "0,00001", 1, 1), calc::ENoConvergence);
}

TEST(StepGrid, WritesExactMultiplesAndRefusesUnusableSteps)
{
    // Size is the count of whole steps up to the top: 100000 / 0,01 = 10 000 000. Point i is (i +
    // 1) · step, so index 2499 is 25 l/s, written 0,025 in the window after shifting three places.
    const design::StepGrid litres(u"0,01", u"100000", 3, u"l/s", comma());
    EXPECT_EQ(litres.size(), 10'000'000u);
    EXPECT_EQ(litres.at(0).text, u"0,01");
    EXPECT_EQ(litres.at(0).windowText, u"0,00001");
    EXPECT_EQ(litres.at(2499).text, u"25");
    EXPECT_EQ(litres.at(2499).windowText, u"0,025");
    EXPECT_EQ(litres.at(9'999'999).text, u"100000");
    EXPECT_EQ(litres.at(9'999'999).windowText, u"100");

    // A step may carry an exponent: 2,5E1 is 25, which gives 160 points up to 4000 and 50 at index
    // 1.
    const design::StepGrid exponent(u"2,5E1", u"4000", 0, u"mm", comma());
    EXPECT_EQ(exponent.size(), 160u);
    EXPECT_EQ(exponent.at(1).text, u"50");
    // When the top is no multiple of the step, the grid stops below it, and describe names the
    // last multiple, 0,9, rather than the top.
    const design::StepGrid uneven(u"0,3", u"1", 0, u"mm", comma());
    EXPECT_EQ(uneven.size(), 3u);  // 0,3 0,6 0,9
    EXPECT_EQ(uneven.at(2).text, u"0,9");
    EXPECT_EQ(uneven.describe(), u"multiples of 0,3 mm from 0,3 to 0,9 mm");

    struct Bad {
        const char16_t* step;
        design::GridError::Kind kind;
    };
    using Kind = design::GridError::Kind;
    // Zero, negative, unreadable, empty, doubly separated or too finely written steps are
    // notADecimal. A step above the top is aboveTheTop. 1E-20 up to 4000 gives tooMany points.
    for (const Bad& bad : {Bad{u"0", Kind::notADecimal}, Bad{u"-1", Kind::notADecimal},
                           Bad{u"abc", Kind::notADecimal}, Bad{u"", Kind::notADecimal},
                           Bad{u"0,5.", Kind::notADecimal}, Bad{u"0,1234567890123456789", Kind::notADecimal},
                           Bad{u"5000", Kind::aboveTheTop}, Bad{u"1E-20", Kind::tooMany}}) {
        try {
            // A constructor that returns is a failure; only GridError is caught.
            design::StepGrid(bad.step, u"4000", 0, u"mm", comma());
            ADD_FAILURE() << calc::toUtf8(bad.step);
        } catch (const design::GridError& e) {
            EXPECT_EQ(e.kind, bad.kind) << calc::toUtf8(bad.step) << ": " << e.what();
        }
    }
}

// solve throws std::invalid_argument for each of these three combinations.
TEST(Solve, RefusesAQuestionThatCannotBeAsked)
{
    struct Question {
        Unknown unknown;
        std::int32_t profile;
        LimitKind limit;
    };
    // A slope read only in the slope mode with a flow-mode limit, a flow read only in the flow
    // mode with the target flow, a diameter of the compact profile (which has none).
    for (const Question& q :
         {Question{Unknown::slope, 1, LimitKind::headLoss}, Question{Unknown::flow, 1, LimitKind::targetFlow},
          Question{Unknown::diameter, 2, LimitKind::velocity}}) {
        design::Problem problem;
        problem.unknown = q.unknown;
        problem.profile = q.profile;
        // Every field holds a number, so the three questions differ only in unknown, profile and
        // limit kind.
        problem.texts = {u"0,1", u"", u"100", u"0,5", u"3", u"0,01", u"0,5", u"100"};
        problem.limit = {q.limit, 1};
        EXPECT_THROW(design::solve(problem, design::dnSeries(comma())), std::invalid_argument)
            << static_cast<int>(q.unknown) << " " << static_cast<int>(q.limit);
    }
}

// One shift: the text, the places to move the separator left (a negative count moves it right),
// and the expected text.
struct Shift {
    const char16_t* text;
    int places;
    const char16_t* shifted;  // nullptr: not a number
};

TEST(Units, ShiftTheSeparatorExactly)
{
    // The separator moves left with zeros padded in front, or right with zeros padded behind.
    // Sign, blanks, trailing zeros and an exponent suffix are kept: "1234,5" by 3 gives "1,2345",
    // ",5" by −3 gives "500", and "60" by 3 gives "0,060". A point with the comma separator, empty
    // text, letters or an inner blank give no result.
    const Shift kShifts[] = {
        {u"25", 3, u"0,025"},       {u"0,5", 1, u"0,05"},      {u"60", 3, u"0,060"},
        {u"1000", 3, u"1,000"},     {u"1234,5", 3, u"1,2345"}, {u"-3", 3, u"-0,003"},
        {u"+7", 1, u"+0,7"},        {u"007", 3, u"0,007"},     {u",5", 3, u"0,0005"},
        {u"5,", 3, u"0,005"},       {u",", 3, u"0,000"},       {u" 25 ", 3, u" 0,025 "},
        {u"2,5E3", 3, u"0,0025E3"}, {u"1e-2", 1, u"0,1e-2"},   {u"1E", 3, u"0,001E"},
        {u"0,025", -3, u"25"},      {u",5", -3, u"500"},       {u"1,2345", -3, u"1234,5"},
        {u"25", 0, u"25"},          {u"1.5", 3, nullptr},      {u"", 3, nullptr},
        {u"abc", 3, nullptr},       {u"1 000", 3, nullptr},
    };
    for (const Shift& s : kShifts) {
        const std::optional<std::u16string> got = design::shiftSeparator(s.text, s.places, u',');
        if (!s.shifted) {
            EXPECT_FALSE(got) << calc::toUtf8(s.text);
            continue;
        }
        ASSERT_TRUE(got) << calc::toUtf8(s.text);
        EXPECT_EQ(calc::toUtf8(*got), calc::toUtf8(s.shifted)) << calc::toUtf8(s.text);
        // The window reads the shifted text as the original's value divided by 10^places, rounded once.
        const calc::extended original = calc::StrToFloat(s.text, comma());
        const calc::extended shifted = calc::StrToFloat(*got, comma());
        EXPECT_EQ(shifted, calc::StrToFloat(calc::fromUtf8(calc::toUtf8(*got)), comma()));
        const std::u16string_view plain(s.text);
        // Without an exponent or blanks, the shifted text must read the same as the original with
        // "E-places" appended. "25" by 3 reads like "25E-3", a single rounding of 0,025.
        if (s.places >= 0 && plain.find_first_of(u"Ee ") == std::u16string_view::npos) {
            EXPECT_EQ(shifted,
                      calc::StrToFloat(calc::fromUtf8(calc::toUtf8(s.text) + "E-" + std::to_string(s.places)),
                                       comma()))
                << calc::toUtf8(s.text) << " " << static_cast<double>(original);
        }
    }
    // With a point separator, the same shift works on "2.5".
    EXPECT_EQ(calc::toUtf8(*design::shiftSeparator(u"2.5", 3, u'.')), "0.0025");
}

TEST(Regime, BoundsAndWarnings)
{
    struct Bound {
        double re;
        design::Regime regime;
    };
    // Laminar below 2320, transitional from 2320 to 4000 inclusive, turbulent above 4000.
    for (const Bound& b :
         {Bound{97, design::Regime::laminar}, Bound{2319.9999999, design::Regime::laminar},
          Bound{2320, design::Regime::transitional}, Bound{4000, design::Regime::transitional},
          Bound{4000.0000001, design::Regime::turbulent}, Bound{1e7, design::Regime::turbulent}})
        EXPECT_EQ(design::regimeOf(b.re), b.regime) << b.re;

    calc::CalculationState s;
    s.SI_Re = 97;
    s.SI_Q = 100;
    s.SI_v = 20;
    // The laminar factor is 64/Re to two significant digits: 64 / 97 ≈ 0,6598 gives 0,66. Q = 100
    // and v = 20 sit exactly on their limits and give no warning.
    EXPECT_EQ(design::resultWarnings(s, comma()),
              std::vector<std::u16string>{
                  u"flow regime laminar (Re 97 below 2320): the Prandtl-Colebrook law does not "
                  u"hold there; the laminar friction factor 64/Re is 0,66"});
    s.SI_Re = 3000;
    s.SI_Q = 100.5;
    s.SI_v = 20.5;
    // At Re 3000 the factor is 64 / 3000 ≈ 0,0213, written 0,021. Both values just above their
    // limits add one warning each, in the order regime, flow, velocity.
    const std::vector<std::u16string> w = design::resultWarnings(s, comma());
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0],
              u"flow regime transitional (Re 3000 between 2320 and 4000): the Prandtl-Colebrook law does not "
              u"hold there; the laminar friction factor 64/Re is 0,021");
    EXPECT_EQ(w[1], u"flow rate 100,5 m³/s above 100 m³/s: is this unit right?");
    EXPECT_EQ(w[2], u"velocity 20,5 m/s above 20 m/s: is this unit right?");
    s.SI_Re = 4001;
    s.SI_Q = 1;
    s.SI_v = 1;
    // A turbulent flow with ordinary values gives no warning.
    EXPECT_TRUE(design::resultWarnings(s, comma()).empty());
}

}  // namespace
