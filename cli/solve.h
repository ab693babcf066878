#pragma once
// The designer's questions, answered with the window's own calculation: which pipe, which slope,
// how much flow.
//
// Every answer is a value of a grid of texts the user can type (a list of diameters, the DN
// series, or the multiples of a step), found with calc::Calculate alone, and comes with the
// calculation for that text. The grid rises in the solved quantity; the search looks for the
// boundary between the grid values below it and those on or above it:
//   diameter  smallest D (circular profile, flow mode) whose result meets the limit
//   slope     smallest I (slope mode, either profile) whose Q reaches the target flow
//   flow      largest Q (flow mode, either profile) whose result meets the limit
// Limits: hv,ges ≤ H [m], hv,r / L · 1000 ≤ J [m/km, the same as ‰], v ≤ V [m/s]; each compared
// with the stored (unrounded) result, as read from the limit's text by the window's rule.
//
// The search is that of boundary_search.h on the grid index, stepping by the limited quantity's
// logarithm against the grid value's: the ends count as below and on-or-above the boundary
// without being calculated, and a grid of n values takes at most ⌈log2(n + 1)⌉ + kSearchSlack
// calculations, usually far fewer (the sewer's slope of 10⁶ values 4, a DN series sizing 3). Its
// calculations form no result texts (calc::CalculateQuantities). The two values either side of
// the boundary have both been calculated, so the answer meets the target and its neighbour on
// the grid does not.
// A physically monotone answer can still be broken by the calculation: the friction iteration
// does not settle near Re 1 to 6, and errors exist (ks = 3.71 · D, a rounding beyond the 64-bit
// range). Any calculation of the search that fails ends it with that value and the window's
// message; no answer is guessed past it. When no grid value meets the target, the result names
// the value at the grid's end that was calculated and its failing quantity.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/big_integer.h"
#include "calc/flow_solver.h"
#include "calc/format_settings.h"
#include "calc/utf.h"

namespace cli {

enum class Unknown { diameter, slope, flow };
enum class LimitKind { headLoss, gradient, velocity, targetFlow };

struct Limit {
    LimitKind kind = LimitKind::headLoss;
    double value = 0;  // m, m/km, m/s or m³/s
};

// One value of a grid: how the user names it ("DN 300", or the text itself), its text in the
// user's unit and the text the window's field gets.
struct GridPoint {
    std::string name;
    std::string text;
    std::string windowText;
};

class Grid {
public:
    virtual ~Grid() = default;
    virtual std::uint64_t size() const = 0;
    virtual GridPoint at(std::uint64_t index) const = 0;
    // The value's window text as the field gets it, without the other texts of at().
    virtual std::u16string fieldText(std::uint64_t index) const { return calc::fromUtf8(at(index).windowText); }
    // The number the window reads from that text, rising with the index; a StepGrid's within
    // rounding (a search steers by it, and calculates with the text).
    virtual double value(std::uint64_t index) const = 0;
    // How the manual and the report describe the grid: "DN 50 … 2000 (EN ISO 6708)".
    virtual std::string describe() const = 0;
    virtual std::string unit() const = 0;  // "mm", "%", "l/s", …
};

// Given values, sorted by the value the window reads (the order given among equal ones).
class ListGrid : public Grid {
public:
    ListGrid(std::vector<GridPoint> points, std::string description, const calc::TFormatSettings& settings,
             std::string unit = "mm");
    std::uint64_t size() const override { return points_.size(); }
    GridPoint at(std::uint64_t index) const override { return points_[index]; }
    std::u16string fieldText(std::uint64_t index) const override
    {
        return calc::fromUtf8(points_[index].windowText);
    }
    double value(std::uint64_t index) const override { return values_[index]; }
    std::string describe() const override { return description_; }
    std::string unit() const override { return unit_; }

private:
    std::vector<GridPoint> points_;
    std::vector<double> values_;
    std::string description_;
    std::string unit_;
};

// step, 2·step, … up to the largest multiple not above `top`; texts written exactly in decimal
// with the settings' separator, trailing zeros dropped. Step and top are decimal texts in the
// user's unit; `places` moves the separator from it to the window's unit (units.h).
class StepGrid : public Grid {
public:
    // Throws std::invalid_argument with a message when the step is not a decimal above 0, is
    // larger than the top, or makes more than kMaxGridValues values.
    StepGrid(std::u16string_view step, std::u16string_view top, int places, std::string unit,
             const calc::TFormatSettings& settings);
    std::uint64_t size() const override { return count_; }
    GridPoint at(std::uint64_t index) const override;
    std::u16string fieldText(std::uint64_t index) const override;
    double value(std::uint64_t index) const override;
    std::string describe() const override;
    std::string unit() const override { return unit_; }

private:
    calc::Uint128 stepDigits_ = 0;
    int stepExponent_ = 0;
    std::uint64_t count_ = 0;
    int places_ = 0;
    std::string unit_;
    calc::TFormatSettings settings_;
};

inline constexpr std::uint64_t kMaxGridValues = 1'000'000'000'000'000;

// The DN series 50 … 2000 of EN ISO 6708, each taken as its inner diameter in mm.
ListGrid dnSeries(const calc::TFormatSettings& settings);

struct Problem {
    Unknown unknown = Unknown::diameter;
    std::int32_t profile = 1;          // 1 circular, 2 compact
    std::array<std::string, 8> texts;  // the window's field texts (the unknown's is replaced)
    Limit limit;
    double viscosity = calc::kViscosityOfWater;
    calc::TFormatSettings settings;
};

struct Evaluation {
    GridPoint point;
    std::uint64_t index = 0;
    calc::CalculationState state;
    long double quantity = 0;  // the limited quantity (hv,ges, gradient, v or Q)
    bool meets = false;
};

struct Solution {
    std::optional<Evaluation> answer;
    std::optional<Evaluation> neighbour;  // the grid value next to the answer, which fails the target
    std::optional<std::string> failure;   // why there is no answer (then answer is absent)
    long calculations = 0;                // runs of calc::Calculate
};

std::int32_t modeOf(Unknown unknown);  // the window's mode number of the solve: 1 flow, 2 slope

Solution solve(const Problem& problem, const Grid& grid);

// Names for reports: "D [mm]", "I [%]"/"I [‰]", "Q [m³/s]"/"Q [l/s]"; the limited quantity of
// a limit: "hv,ges [m]", "hv,r / L [m/km]", "v [m/s]", "Q [m³/s]".
std::string limitName(LimitKind kind);
std::string limitSymbol(LimitKind kind);  // "hv,ges", "hv,r / L", "v", "Q"

}  // namespace cli
