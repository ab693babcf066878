/*
 * Searches a sorted grid of candidate values for the one that just meets a design limit, running
 * the calculation at chosen grid points. ListGrid holds explicit points sorted by their window
 * value. StepGrid makes the multiples of a step on demand from exact decimal digits, so a point's
 * text is never rounded through a double. solve fixes the other seven field texts and lets
 * design::searchBoundary choose indices. Each probe sets the unknown's field to the grid's text,
 * reads the limited quantity and reports which side of the boundary it lies on. The last probe on
 * each side becomes the answer and its neighbour, or else a failure message.
 */
#include "cli/solve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "cli/message_text.h"
#include "design/boundary_search.h"

namespace cli {

namespace {

using calc::Uint128;

// The digits of a text as one integer and a power of ten, trailing zeros moved into the power.
struct Decimal {
    // The value is digits · 10^exponent; readDecimal leaves digits without trailing zeros.
    Uint128 digits = 0;
    long exponent = 0;
};

constexpr Uint128 kDigitLimit = static_cast<Uint128>(1'000'000'000'000'000'000ull);  // 10^18

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A positive decimal the window reads from the text; nullopt for anything else, and for more
// than 18 significant digits (which no grid step needs).
std::optional<Decimal> readDecimal(std::u16string_view text, const calc::TFormatSettings& settings)
{
    calc::extended value = 0;
    // The window's own reader decides whether the text is a positive number; the hand parse below
    // only collects its digits and its exponent.
    if (!calc::tryStrToFloat(text, settings, value) || !(value > 0)) return std::nullopt;
    Decimal d;
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    if (i < text.size() && text[i] == u'+') ++i;
    bool overflow = false;
    auto take = [&](char16_t c) {
        // Leading zeros are not taken, but a fraction's zeros still lower the exponent: "0,05"
        // gives 5 · 10^-2.
        if (d.digits == 0 && c == u'0') return;
        d.digits = d.digits * 10 + static_cast<unsigned>(c - u'0');
        // Once digits reach 10^21 the text is marked too long, far below what Uint128 holds. The
        // flag is checked only after the exponent has been read.
        if (d.digits >= kDigitLimit * 1000) overflow = true;
    };
    for (; i < text.size() && isDigit(text[i]); ++i) take(text[i]);
    if (i < text.size() && text[i] == settings.DecimalSeparator)
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            take(text[i]);
            --d.exponent;
        }
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
        long exponent = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) exponent = exponent * 10 + (text[i] - u'0');
        d.exponent += negative ? -exponent : exponent;
    }
    if (overflow) return std::nullopt;
    // Trailing zeros move into the exponent before the 18-digit test, so "1250000" counts as 125 ·
    // 10^4.
    while (d.digits % 10 == 0) {
        d.digits /= 10;
        ++d.exponent;
    }
    if (d.digits >= kDigitLimit) return std::nullopt;
    return d;
}

// digits · 10^exponent in plain decimal notation: "0,0378", "1200", "12,5".
std::u16string decimalText(Uint128 digits, long exponent, char16_t separator)
{
    // Zeros are rebuilt from the exponent alone; digits of 0 print as "0".
    while (digits != 0 && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    std::u16string s;
    do {
        s.insert(s.begin(), static_cast<char16_t>(u'0' + static_cast<int>(digits % 10)));
        digits /= 10;
    } while (digits != 0);
    if (exponent >= 0) return s.append(static_cast<std::size_t>(exponent), u'0');
    const std::size_t fraction = static_cast<std::size_t>(-exponent);
    // Leading zeros keep one digit before the separator: digits 378 with exponent −4 become
    // "00378", then "0,0378".
    if (s.size() <= fraction) s.insert(0, fraction - s.size() + 1, u'0');
    s.insert(s.size() - fraction, 1, separator);
    return s;
}

// ⌊a / b⌋ for decimals, capped just above kMaxGridValues.
std::uint64_t quotientFloor(const Decimal& a, const Decimal& b)
{
    // The result is capped at one above kMaxGridValues, which the caller reads as too many values.
    constexpr Uint128 kCap = static_cast<Uint128>(kMaxGridValues) + 1;
    Uint128 num = a.digits, den = b.digits;
    for (long e = a.exponent - b.exponent; e > 0; --e) {
        num *= 10;
        // Scaling stops as soon as the quotient reaches the cap, so num never grows far past cap ·
        // den.
        if (num / den >= kCap) return static_cast<std::uint64_t>(kCap);
    }
    for (long e = b.exponent - a.exponent; e > 0; --e) {
        den *= 10;
        // Only den grows here, so once it exceeds num the floor is 0 for good.
        if (den > num) return 0;
    }
    // For a top of 2000 (2 · 10^3) and a step of 2,5 (25 · 10^-1), num becomes 20000 and the
    // quotient is 800.
    const Uint128 q = num / den;
    return static_cast<std::uint64_t>(q >= kCap ? kCap : q);
}

// How the limited quantity's logarithm rises with the grid value's, by the law of pipe friction
// at full turbulence (λ nearly constant): hv ~ L/D · v² ~ D⁻⁵ at a given flow and ~ Q² in a
// given pipe, v ~ D⁻² and ~ Q, Q ~ √I. Only a first step is taken by it.
long double expectedSlope(const Problem& problem)
{
    switch (problem.unknown) {
    case Unknown::diameter: return problem.limit.kind == LimitKind::velocity ? -2 : -5;
    case Unknown::slope: return 0.5L;
    case Unknown::flow: break;
    }
    return problem.limit.kind == LimitKind::velocity ? 1 : 2;
}

// ln(x), or NaN where it is not finite.
long double logarithm(long double x)
{
    return x > 0 && std::isfinite(x) ? std::log(x) : std::numeric_limits<long double>::quiet_NaN();
}

}  // namespace

ListGrid::ListGrid(std::vector<GridPoint> points, std::string description,
                   const calc::TFormatSettings& settings, std::string unit)
    : points_(std::move(points))
    , description_(std::move(description))
    , unit_(std::move(unit))
{
    // Sorted by index, so that a table of many candidates is not held twice over with its keys.
    std::vector<double> keys;
    keys.reserve(points_.size());
    for (const GridPoint& p : points_)
        keys.push_back(calc::readQuantity(calc::fromUtf8(p.windowText), settings));
    std::vector<std::size_t> order(points_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The stable sort keeps points of equal value in the order they were given; values_ ends up
    // holding the keys in the order of points_.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<GridPoint> sorted;
    sorted.reserve(points_.size());
    values_.reserve(points_.size());
    for (const std::size_t i : order) {
        sorted.push_back(std::move(points_[i]));
        values_.push_back(keys[i]);
    }
    points_ = std::move(sorted);
}

StepGrid::StepGrid(std::u16string_view step, std::u16string_view top, int places, std::string unit,
                   const calc::TFormatSettings& settings)
    : places_(places)
    , unit_(std::move(unit))
    , settings_(settings)
{
    const std::optional<Decimal> s = readDecimal(step, settings);
    // A step the window cannot read, one not above 0, or one with more than 18 significant digits
    // is reported against --step.
    if (!s)
        throw std::invalid_argument("--step: '" + calc::toUtf8(step) +
                                    "' is not a decimal number above 0 of at most 18 digits");
    const std::optional<Decimal> t = readDecimal(top, settings);
    if (!t) throw std::logic_error("grid top is not a decimal");
    stepDigits_ = s->digits;
    stepExponent_ = static_cast<int>(s->exponent);
    // The grid holds step, 2 · step … count · step: for a step of 2,5 and a top of 2000, that is
    // 800 values, from 2,5 to 2000.
    count_ = quotientFloor(*t, *s);
    if (count_ == 0)
        throw std::invalid_argument("--step: '" + calc::toUtf8(step) +
                                    "' is larger than the search range (up to " + calc::toUtf8(top) + " " +
                                    unit_ + ")");
    // Because quotientFloor caps its result at kMaxGridValues + 1, this test catches any larger
    // count without overflow.
    if (count_ > kMaxGridValues)
        throw std::invalid_argument("--step: '" + calc::toUtf8(step) +
                                    "' makes more than 10^15 values up to " + calc::toUtf8(top) + " " +
                                    unit_);
}

GridPoint StepGrid::at(std::uint64_t index) const
{
    // Index 0 is the step itself. Each point is built from integer digits, so its text is an exact
    // decimal.
    const Uint128 digits = stepDigits_ * (static_cast<Uint128>(index) + 1);
    GridPoint p;
    p.text = calc::toUtf8(decimalText(digits, stepExponent_, settings_.DecimalSeparator));
    // windowText has the separator moved places_ to the left: with places_ 3, index 0 of step 25
    // gives the text "25" and the windowText "0,025".
    p.windowText = calc::toUtf8(decimalText(digits, stepExponent_ - places_, settings_.DecimalSeparator));
    p.name = p.text;
    return p;
}

std::u16string StepGrid::fieldText(std::uint64_t index) const
{
    // Gives the same digits as windowText, in the UTF-16 the calculation reads, without building a
    // whole GridPoint for each probe.
    return decimalText(stepDigits_ * (static_cast<Uint128>(index) + 1), stepExponent_ - places_,
                       settings_.DecimalSeparator);
}

double StepGrid::value(std::uint64_t index) const
{
    // An approximation in long double. In solve, its logarithm is what searchBoundary gets for an
    // index, while the probe sets the exact fieldText.
    return static_cast<double>(static_cast<long double>(stepDigits_) * (static_cast<long double>(index) + 1) *
                               std::pow(10.0L, stepExponent_ - places_));
}

std::string StepGrid::describe() const
{
    const std::string step =
        calc::toUtf8(decimalText(stepDigits_, stepExponent_, settings_.DecimalSeparator));
    // The top shown is the last multiple, at count_ − 1, which can lie below the range's top.
    return "multiples of " + step + " " + unit_ + " from " + step + " to " + at(count_ - 1).text + " " +
        unit_;
}

ListGrid dnSeries(const calc::TFormatSettings& settings)
{
    static constexpr int kSeries[] = {50,  65,  80,  100, 125,  150,  200,  250,  300,  350,  400,  450, 500,
                                      600, 700, 800, 900, 1000, 1100, 1200, 1400, 1500, 1600, 1800, 2000};
    std::vector<GridPoint> points;
    for (const int dn : kSeries) {
        const std::string text = std::to_string(dn);
        // The name is "DN 80" and the text and window text are "80", so the nominal size goes into
        // the field unchanged.
        points.push_back({"DN " + text, text, text});
    }
    return ListGrid(std::move(points),
                    "the DN series 50 … 2000 of EN ISO 6708, inner diameter taken as the nominal size",
                    settings);
}

std::int32_t modeOf(Unknown unknown)
{
    // Slope questions run the calculation in mode 2; diameter and flow questions run it in mode 1.
    return unknown == Unknown::slope ? 2 : 1;
}

std::string limitSymbol(LimitKind kind)
{
    switch (kind) {
    case LimitKind::headLoss: return "hv,ges";
    case LimitKind::gradient: return "hv,r / L";
    case LimitKind::velocity: return "v";
    // targetFlow breaks out to the return after the switch, so any value not listed also gets Q.
    case LimitKind::targetFlow: break;
    }
    return "Q";
}

std::string limitName(LimitKind kind)
{
    switch (kind) {
    case LimitKind::headLoss: return "hv,ges [m]";
    case LimitKind::gradient: return "hv,r / L [m/km]";
    case LimitKind::velocity: return "v [m/s]";
    case LimitKind::targetFlow: break;
    }
    return "Q [m³/s]";
}

Solution solve(const Problem& problem, const Grid& grid)
{
    // The unknown's index among the eight field texts, in the order of DesignOptions::spelling: 2
    // for the diameter, 6 for the slope, 5 for the flow rate.
    const std::size_t field = problem.unknown == Unknown::diameter ? 2
        : problem.unknown == Unknown::slope                        ? 6
                                                                   : 5;
    Solution solution;
    if (grid.size() == 0) {
        solution.failure = "the search range holds no value";
        return solution;
    }
    // On or above the boundary: the diameter or slope meets its target, the flow exceeds its limit.
    const bool meetsAbove = problem.unknown != Unknown::flow;

    // The other seven texts once; a probe sets the unknown's field alone.
    std::array<std::u16string, 8> texts;
    // texts owns the UTF-16 strings that inputs views, so it must outlive every probe.
    calc::InputViews inputs;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = calc::fromUtf8(problem.texts[i]);
        inputs[i] = texts[i];
    }
    // lo is below the boundary, hi on or above it; −1 and size() without a calculation.
    std::optional<Evaluation> atLo, atHi;
    std::uint64_t failedAt = 0;
    std::string error;
    auto probe = [&](std::uint64_t index) -> std::optional<design::Reading> {
        const std::u16string text = grid.fieldText(index);
        // Each probe copies the views and points the unknown's field at text, which lives until
        // the calculation returns.
        calc::InputViews probeInputs = inputs;
        probeInputs[field] = text;
        Evaluation e;
        e.index = index;
        calc::CalculationState& s = e.state;
        s.SI_nue = problem.viscosity;
        // The count rises before the calculation, so failed probes are counted too.
        ++solution.calculations;
        try {
            calc::CalculateQuantities(s, probeInputs, problem.profile, modeOf(problem.unknown), problem.settings);
        } catch (const calc::Exception& ex) {
            // A failing calculation returns no reading; failedAt and error keep it for the message
            // built when the boundary comes back stopped.
            failedAt = index;
            error = calc::toUtf8(calc::errorBoxText(ex.message()));
            return std::nullopt;
        }
        long double q = 0;
        switch (problem.limit.kind) {
        case LimitKind::headLoss: q = s.SI_hvges; break;
        // The gradient is hv,r per metre of pipe length, scaled by 1000 to m/km.
        case LimitKind::gradient: q = static_cast<long double>(s.SI_hvr) / s.SI_L * 1000; break;
        case LimitKind::velocity: q = s.SI_v; break;
        case LimitKind::targetFlow: q = s.SI_Q; break;
        }
        e.quantity = q;
        // A target flow is met from below (q ≥ value); every other limit is met from above (q ≤
        // value).
        e.meets = problem.limit.kind == LimitKind::targetFlow ? q >= problem.limit.value : q <= problem.limit.value;
        // above holds where meeting matches meetsAbove: a diameter or slope that meets lies above,
        // a flow that meets lies below. The second member is ln q − ln limit, NaN where either is
        // not positive and finite.
        const design::Reading reading{e.meets == meetsAbove, logarithm(q) - logarithm(problem.limit.value)};
        (reading.above ? atHi : atLo) = std::move(e);
        return reading;
    };
    // The grid values enter the search as logarithms, matching the log-log slope that
    // expectedSlope gives.
    const design::Boundary boundary = design::searchBoundary(
        grid.size(), [&](std::uint64_t i) { return logarithm(grid.value(i)); }, expectedSlope(problem), probe);

    // Names and texts may come from a file: shown with their control bytes escaped.
    auto named = [&](const GridPoint& p) {
        // A name equal to its text gets the grid's unit appended; a distinct name such as "DN 80"
        // is shown alone.
        return shown(p.name == p.text ? p.text + " " + grid.unit() : p.name);
    };
    if (boundary.stopped) {
        solution.failure = "the calculation fails at " + named(grid.at(failedAt)) + ", inside the search range (" +
            grid.describe() + "): " + error + " No answer can be bracketed past it.";
        return solution;
    }
    // GridPoints are built only for the two kept evaluations, not for every probe.
    if (atLo) atLo->point = grid.at(atLo->index);
    if (atHi) atHi->point = grid.at(atHi->index);

    auto quantityText = [&](const Evaluation& e) {
        return limitName(problem.limit.kind) + " = " +
            calc::toUtf8(calc::FloatToStr(e.quantity, problem.settings));
    };
    if (meetsAbove) {
        // No probe lay on the meeting side, so the only value to report is the last one that fell
        // short.
        if (!atHi) {
            solution.failure = "no value of the search range (" + grid.describe() + ") meets the " +
                (problem.unknown == Unknown::slope ? "target" : "limit") + ": the largest, " +
                named(atLo->point) + ", gives " + quantityText(*atLo);
            return solution;
        }
        // The answer is the value that meets; its neighbour is the last value that fell short.
        solution.answer = std::move(atHi);
        solution.neighbour = std::move(atLo);
    } else {
        // For a flow, the lower side is the answer; with no probe below it, even the smallest
        // value exceeds the limit.
        if (!atLo) {
            solution.failure = "no value of the search range (" + grid.describe() +
                ") meets the limit: the smallest, " + named(atHi->point) + ", gives " + quantityText(*atHi);
            return solution;
        }
        // Every probe met the limit, so the largest flow the limit allows lies past the range.
        if (!atHi) {
            solution.failure = "the largest value of the search range (" + grid.describe() + "), " +
                named(atLo->point) + ", still meets the limit with " + quantityText(*atLo) +
                "; the answer lies above the range";
            return solution;
        }
        solution.answer = std::move(atLo);
        solution.neighbour = std::move(atHi);
    }
    return solution;
}

}  // namespace cli
