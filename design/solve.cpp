#include "design/solve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "design/boundary_search.h"
#include "design/text.h"

namespace design {

namespace {

using calc::Uint128;

// The digits of a text as one integer and a power of ten, trailing zeros moved into the power.
struct Decimal {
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
    if (!calc::tryStrToFloat(text, settings, value) || !(value > 0)) return std::nullopt;
    Decimal d;
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    if (i < text.size() && text[i] == u'+') ++i;
    bool overflow = false;
    auto take = [&](char16_t c) {
        if (d.digits == 0 && c == u'0') return;
        d.digits = d.digits * 10 + static_cast<unsigned>(c - u'0');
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
    if (s.size() <= fraction) s.insert(0, fraction - s.size() + 1, u'0');
    s.insert(s.size() - fraction, 1, separator);
    return s;
}

// ⌊a / b⌋ for decimals, capped just above kMaxGridValues.
std::uint64_t quotientFloor(const Decimal& a, const Decimal& b)
{
    constexpr Uint128 kCap = static_cast<Uint128>(kMaxGridValues) + 1;
    Uint128 num = a.digits, den = b.digits;
    for (long e = a.exponent - b.exponent; e > 0; --e) {
        num *= 10;
        if (num / den >= kCap) return static_cast<std::uint64_t>(kCap);
    }
    for (long e = b.exponent - a.exponent; e > 0; --e) {
        den *= 10;
        if (den > num) return 0;
    }
    const Uint128 q = num / den;
    return static_cast<std::uint64_t>(q >= kCap ? kCap : q);
}

// How the limited quantity's logarithm rises with the grid value's, by the law of pipe friction
// at full turbulence (λ nearly constant): hv ~ L/D · v² ~ D⁻⁵ at a given flow and ~ Q² in a
// given pipe, v ~ D⁻² and ~ Q, Q ~ √I and ~ D^(5/2) at a given slope. Only a first step is taken
// by it.
long double expectedSlope(const Problem& problem)
{
    const LimitKind kind = problem.limit.kind;
    switch (problem.unknown) {
    case Unknown::diameter:
        return kind == LimitKind::velocity ? -2 : kind == LimitKind::targetFlow ? 2.5L : -5;
    case Unknown::slope: return 0.5L;
    case Unknown::flow: break;
    }
    return kind == LimitKind::velocity ? 1 : 2;
}

// ln(x), or NaN where it is not finite.
long double logarithm(long double x)
{
    return x > 0 && std::isfinite(x) ? std::log(x) : std::numeric_limits<long double>::quiet_NaN();
}

std::string utf8(std::u16string_view text)
{
    return calc::toUtf8(text);
}

}  // namespace

ListGrid::ListGrid(std::vector<GridPoint> points, std::u16string description,
                   const calc::TFormatSettings& settings, std::u16string unit)
    : points_(std::move(points))
    , description_(std::move(description))
    , unit_(std::move(unit))
{
    // Sorted by value through an order of indices, with the keys read once.
    std::vector<double> keys;
    keys.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        points_[i].source = i;
        keys.push_back(calc::readQuantity(points_[i].windowText, settings));
    }
    std::vector<std::size_t> order(points_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    values_.reserve(points_.size());
    for (const std::size_t i : order) values_.push_back(keys[i]);
    // The points go into that order in place, one cycle of the permutation at a time (point j
    // takes the one at order[j]), so that the table is not held twice over while it is sorted.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        GridPoint first = std::move(points_[start]);
        std::size_t j = start;
        while (order[j] != start) {
            const std::size_t next = order[j];
            points_[j] = std::move(points_[next]);
            order[j] = j;
            j = next;
        }
        points_[j] = std::move(first);
        order[j] = j;
    }
}

StepGrid::StepGrid(std::u16string_view step, std::u16string_view top, int places, std::u16string unit,
                   const calc::TFormatSettings& settings)
    : places_(places)
    , unit_(std::move(unit))
    , settings_(settings)
{
    const std::optional<Decimal> s = readDecimal(step, settings);
    if (!s)
        throw GridError(
            GridError::Kind::notADecimal,
            utf8(format(tr("'%s' is not a decimal number above 0 of at most 18 digits"), {step})));
    const std::optional<Decimal> t = readDecimal(top, settings);
    if (!t) throw std::logic_error("grid top is not a decimal");
    stepDigits_ = s->digits;
    stepExponent_ = static_cast<int>(s->exponent);
    windowStep_ = static_cast<long double>(stepDigits_) * std::pow(10.0L, stepExponent_ - places_);
    count_ = quotientFloor(*t, *s);
    if (count_ == 0)
        throw GridError(
            GridError::Kind::aboveTheTop,
            utf8(format(tr("'%s' is larger than the search range (up to %s %s)"), {step, top, unit_})));
    if (count_ > kMaxGridValues)
        throw GridError(
            GridError::Kind::tooMany,
            utf8(format(tr("'%s' makes more than 10^15 values up to %s %s"), {step, top, unit_})));
}

GridPoint StepGrid::at(std::uint64_t index) const
{
    const Uint128 digits = stepDigits_ * (static_cast<Uint128>(index) + 1);
    GridPoint p;
    p.text = decimalText(digits, stepExponent_, settings_.DecimalSeparator);
    p.windowText = decimalText(digits, stepExponent_ - places_, settings_.DecimalSeparator);
    p.name = p.text;
    p.source = static_cast<std::size_t>(index);
    return p;
}

std::u16string StepGrid::fieldText(std::uint64_t index) const
{
    return decimalText(stepDigits_ * (static_cast<Uint128>(index) + 1), stepExponent_ - places_,
                       settings_.DecimalSeparator);
}

double StepGrid::value(std::uint64_t index) const
{
    return static_cast<double>(windowStep_ * (static_cast<long double>(index) + 1));
}

std::u16string StepGrid::describe() const
{
    const std::u16string step = decimalText(stepDigits_, stepExponent_, settings_.DecimalSeparator);
    return format(tr("multiples of %1$s %2$s from %1$s to %3$s %2$s"), {step, unit_, at(count_ - 1).text});
}

ListGrid dnSeries(const calc::TFormatSettings& settings)
{
    static constexpr int kSeries[] = {50,  65,  80,  100, 125,  150,  200,  250,  300,  350,  400,  450, 500,
                                      600, 700, 800, 900, 1000, 1100, 1200, 1400, 1500, 1600, 1800, 2000};
    std::vector<GridPoint> points;
    for (const int dn : kSeries) {
        const std::u16string text = calc::fromUtf8(std::to_string(dn));
        points.push_back({u"DN " + text, text, text});
    }
    return ListGrid(std::move(points),
                    tr("the DN series 50 … 2000 of EN ISO 6708, inner diameter taken as the nominal size"),
                    settings);
}

std::int32_t modeOf(const Problem& problem)
{
    return limitInfo(problem.limit.kind).mode;
}

Solution solve(const Problem& problem, const Grid& grid)
{
    if (!fits(problem.unknown, problem.limit.kind))
        throw std::invalid_argument("the limit is not calculated in a mode that reads the unknown's field");
    if (problem.unknown == Unknown::diameter && problem.profile != 1)
        throw std::invalid_argument("the diameter is solved for the circular profile");
    const std::size_t field = static_cast<std::size_t>(unknownInfo(problem.unknown).field);
    const LimitInfo& limit = limitInfo(problem.limit.kind);
    const std::int32_t mode = modeOf(problem);
    Solution solution;

    // On or above the boundary: the diameter or slope meets its target, the flow exceeds its limit.
    const bool meetsAbove = !unknownInfo(problem.unknown).largest;
    if (grid.size() == 0) {
        solution.failure = Failure{Failure::Kind::emptyRange, {}, {}};
        return solution;
    }

    // The other seven texts stay as they are; a probe sets the unknown's field alone.
    calc::InputViews inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = problem.texts[i];
    // lo is below the boundary, hi on or above it; −1 and size() without a calculation.
    std::optional<Evaluation> atLo, atHi;
    std::optional<Failure> failed;
    auto probe = [&](std::uint64_t index) -> std::optional<Reading> {
        const std::u16string text = grid.fieldText(index);
        calc::InputViews probeInputs = inputs;
        probeInputs[field] = text;
        Evaluation e;
        e.index = index;
        calc::CalculationState& s = e.state;
        s.SI_nue = problem.viscosity;
        ++solution.calculations;
        try {
            calc::CalculateQuantities(s, probeInputs, problem.profile, mode, problem.settings);
        } catch (const calc::Exception& ex) {
            failed = Failure{Failure::Kind::calculationFails, std::move(e), calc::errorBoxText(ex.message())};
            return std::nullopt;
        }
        e.quantity = limit.quantity(s);
        e.meets = design::meets(problem.limit.kind, e.quantity, problem.limit.value);
        const Reading reading{e.meets == meetsAbove, logarithm(e.quantity) - logarithm(problem.limit.value)};
        (reading.above ? atHi : atLo) = std::move(e);
        return reading;
    };
    Boundary boundary = searchBoundary(
        grid.size(), [&](std::uint64_t i) { return grid.value(i); }, expectedSlope(problem), probe);
    if (boundary.stopped) {
        // A calculation failed inside the range. Where the search meets such a value depends on
        // the path it takes, so it is searched again as the bisection on the index (no position
        // to go by), which names the same failing value, or finds the same answer past it, as
        // the plain bisection always did.
        atLo.reset();
        atHi.reset();
        failed.reset();
        boundary = searchBoundary(
            grid.size(), [](std::uint64_t) { return std::numeric_limits<double>::quiet_NaN(); }, 0, probe);
    }
    if (boundary.stopped) {
        failed->at.point = grid.at(failed->at.index);
        solution.failure = std::move(failed);
        return solution;
    }
    // Only the two values either side of the boundary need their texts and names.
    if (atLo) atLo->point = grid.at(atLo->index);
    if (atHi) atHi->point = grid.at(atHi->index);

    if (meetsAbove) {
        if (!atHi) {
            solution.failure = Failure{Failure::Kind::noneMeets, std::move(*atLo), {}};
            return solution;
        }
        solution.answer = std::move(atHi);
        solution.neighbour = std::move(atLo);
    } else {
        if (!atLo) {
            solution.failure = Failure{Failure::Kind::noneMeets, std::move(*atHi), {}};
            return solution;
        }
        if (!atHi) {
            solution.failure = Failure{Failure::Kind::aboveRange, std::move(*atLo), {}};
            return solution;
        }
        solution.answer = std::move(atLo);
        solution.neighbour = std::move(atHi);
    }
    return solution;
}

}  // namespace design
