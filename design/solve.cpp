#include "design/solve.h"

#include <algorithm>
#include <stdexcept>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/utf.h"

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

class NoWriter : public calc::ResultWriter {
public:
    void write(calc::ResultField, std::u16string) override {}
};

struct Probe {
    bool ok = false;
    Evaluation evaluation;
    std::u16string error;
};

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
    // Sorted by index, so that a table of many candidates is not held twice over with its keys.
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
    std::vector<GridPoint> sorted;
    sorted.reserve(points_.size());
    for (const std::size_t i : order) sorted.push_back(std::move(points_[i]));
    points_ = std::move(sorted);
}

StepGrid::StepGrid(std::u16string_view step, std::u16string_view top, int places, std::u16string unit,
                   const calc::TFormatSettings& settings)
    : places_(places)
    , unit_(std::move(unit))
    , settings_(settings)
{
    const std::optional<Decimal> s = readDecimal(step, settings);
    if (!s)
        throw GridError(GridError::Kind::notADecimal,
                        "'" + utf8(step) + "' is not a decimal number above 0 of at most 18 digits");
    const std::optional<Decimal> t = readDecimal(top, settings);
    if (!t) throw std::logic_error("grid top is not a decimal");
    stepDigits_ = s->digits;
    stepExponent_ = static_cast<int>(s->exponent);
    count_ = quotientFloor(*t, *s);
    if (count_ == 0)
        throw GridError(GridError::Kind::aboveTheTop,
                        "'" + utf8(step) + "' is larger than the search range (up to " + utf8(top) + " " +
                            utf8(unit_) + ")");
    if (count_ > kMaxGridValues)
        throw GridError(GridError::Kind::tooMany,
                        "'" + utf8(step) + "' makes more than 10^15 values up to " + utf8(top) + " " +
                            utf8(unit_));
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

std::u16string StepGrid::describe() const
{
    const std::u16string step = decimalText(stepDigits_, stepExponent_, settings_.DecimalSeparator);
    return u"multiples of " + step + u" " + unit_ + u" from " + step + u" to " + at(count_ - 1).text + u" " +
        unit_;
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
                    u"the DN series 50 … 2000 of EN ISO 6708, inner diameter taken as the nominal size",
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
    auto probe = [&](std::uint64_t index) {
        Probe p;
        p.evaluation.index = index;
        p.evaluation.point = grid.at(index);
        calc::InputTexts inputs = problem.texts;
        inputs[field] = p.evaluation.point.windowText;
        calc::CalculationState& s = p.evaluation.state;
        s.SI_nue = problem.viscosity;
        NoWriter discard;
        ++solution.calculations;
        try {
            calc::Calculate(s, std::move(inputs), problem.profile, mode, discard, problem.settings);
        } catch (const calc::Exception& e) {
            p.error = calc::errorBoxText(e.message());
            return p;
        }
        p.evaluation.quantity = limit.quantity(s);
        p.evaluation.meets = design::meets(problem.limit.kind, p.evaluation.quantity, problem.limit.value);
        p.ok = true;
        return p;
    };
    const bool meetsAbove = !unknownInfo(problem.unknown).largest;
    if (grid.size() == 0) {
        solution.failure = Failure{Failure::Kind::emptyRange, {}, {}};
        return solution;
    }

    // lo is below the boundary, hi on or above it; −1 and size() without a calculation.
    std::int64_t lo = -1;
    std::int64_t hi = static_cast<std::int64_t>(grid.size());
    std::optional<Evaluation> atLo, atHi;
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        Probe p = probe(static_cast<std::uint64_t>(mid));
        if (!p.ok) {
            solution.failure =
                Failure{Failure::Kind::calculationFails, std::move(p.evaluation), std::move(p.error)};
            return solution;
        }
        if (p.evaluation.meets == meetsAbove) {
            hi = mid;
            atHi = std::move(p.evaluation);
        } else {
            lo = mid;
            atLo = std::move(p.evaluation);
        }
    }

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
