#pragma once
// The designer's questions, answered with the window's own calculation: which pipe, which slope,
// how much flow.
//
// Every answer is a value of a grid of texts the user can type (a list of diameters, the DN
// series, or the multiples of a step), found with calc::Calculate alone, and comes with the
// calculation for that text. The grid rises in the solved quantity; the search looks for the
// boundary between the grid values below it and those on or above it:
//   diameter  smallest D (circular profile) whose result meets the limit: in the flow mode a
//             head loss, gradient or velocity limit, in the slope mode the target flow
//   slope     smallest I (slope mode, either profile) whose Q reaches the target flow
//   flow      largest Q (flow mode, either profile) whose result meets the limit
// The limits and the modes they are calculated in are the rows of questions.h; each is compared
// with the stored (unrounded) result, as read from the limit's text by the window's rule.
//
// The search is a bisection on the grid index: the ends count as below and on-or-above the
// boundary without being calculated, so a grid of n values takes ⌈log2(n + 1)⌉ calculations
// (DN series 5, 10⁶ slopes 20, 10⁷ flows 24). The two values either side of the boundary have
// both been calculated, so the answer meets the target and its neighbour on the grid does not.
// A physically monotone answer can still be broken by the calculation: the friction iteration
// does not settle near Re 1 to 6, and errors exist (ks = 3.71 · D, a rounding beyond the 64-bit
// range). Any calculation of the search that fails ends it with that value and the window's
// message; no answer is guessed past it. When no grid value meets the target, the failure names
// the value at the grid's end that was calculated, with its failing quantity.
//
// Texts are UTF-16, as calc reads and writes them; the messages (describe(), the calculation's
// error) are the program's English ones, for the front end to put into its own words.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/big_integer.h"
#include "calc/flow_solver.h"
#include "calc/format_settings.h"
#include "design/questions.h"

namespace design {

struct Limit {
    LimitKind kind = LimitKind::headLoss;
    double value = 0;  // in the unit of the limit's row (questions.h)
};

// One value of a grid: how the user names it (u"DN 300", or the text itself), its text in the
// user's unit, the text the window's field gets, and its index in the list it was given in (a
// ListGrid sorts them), so that a front end finds what it keeps about it.
struct GridPoint {
    std::u16string name;
    std::u16string text;
    std::u16string windowText;
    std::size_t source = 0;
};

class Grid {
public:
    virtual ~Grid() = default;
    virtual std::uint64_t size() const = 0;
    virtual GridPoint at(std::uint64_t index) const = 0;
    // How the manual and the report describe the grid: u"the DN series 50 … 2000 of EN ISO 6708, …".
    virtual std::u16string describe() const = 0;
    virtual std::u16string unit() const = 0;  // u"mm", u"%", u"l/s", …
};

// Given values, sorted by the value the window reads from the window text (the order given among
// equal ones); each point's source is its index in the given list.
class ListGrid : public Grid {
public:
    // Throws calc::Exception where a window text is not a number the window reads.
    ListGrid(std::vector<GridPoint> points, std::u16string description, const calc::TFormatSettings& settings,
             std::u16string unit = u"mm");
    std::uint64_t size() const override { return points_.size(); }
    GridPoint at(std::uint64_t index) const override { return points_[index]; }
    std::u16string describe() const override { return description_; }
    std::u16string unit() const override { return unit_; }

private:
    std::vector<GridPoint> points_;
    std::u16string description_;
    std::u16string unit_;
};

// Why a step cannot make a grid.
struct GridError : std::invalid_argument {
    enum class Kind {
        notADecimal,  // not a decimal above 0 of at most 18 significant digits
        aboveTheTop,  // larger than the top: no value
        tooMany,      // more than kMaxGridValues values
    };
    GridError(Kind kind, const std::string& what) : std::invalid_argument(what), kind(kind) {}
    Kind kind;
};

inline constexpr std::uint64_t kMaxGridValues = 1'000'000'000'000'000;

// step, 2·step, … up to the largest multiple not above `top`; texts written exactly in decimal
// with the settings' separator, trailing zeros dropped. Step and top are decimal texts in the
// user's unit; `places` moves the separator from it to the window's unit (units.h). The point's
// source is its index.
class StepGrid : public Grid {
public:
    // Throws GridError for a step that makes no grid; what() is the reason in English, after
    // the step: "'0,5.' is not a decimal number above 0 of at most 18 digits".
    StepGrid(std::u16string_view step, std::u16string_view top, int places, std::u16string unit,
             const calc::TFormatSettings& settings);
    std::uint64_t size() const override { return count_; }
    GridPoint at(std::uint64_t index) const override;
    std::u16string describe() const override;
    std::u16string unit() const override { return unit_; }

private:
    calc::Uint128 stepDigits_ = 0;
    int stepExponent_ = 0;
    std::uint64_t count_ = 0;
    int places_ = 0;
    std::u16string unit_;
    calc::TFormatSettings settings_;
};

// The DN series 50 … 2000 of EN ISO 6708, each taken as its inner diameter in mm: named u"DN 50".
ListGrid dnSeries(const calc::TFormatSettings& settings);

struct Problem {
    Unknown unknown = Unknown::diameter;
    std::int32_t profile = 1;  // 1 circular, 2 compact
    calc::InputTexts texts;    // the window's field texts (the unknown's is replaced)
    Limit limit;
    double viscosity = calc::kViscosityOfWater;
    calc::TFormatSettings settings;
};

// The window's mode of the problem's calculations: its limit's (1 flow rate given, 2 slope given).
std::int32_t modeOf(const Problem& problem);

struct Evaluation {
    GridPoint point;
    std::uint64_t index = 0;
    calc::CalculationState state;
    long double quantity = 0;  // the limited quantity (hv,ges, gradient, v or Q)
    bool meets = false;
};

// Why there is no answer.
struct Failure {
    enum class Kind {
        emptyRange,        // the grid holds no value
        calculationFails,  // at `at`: `error`, the window's message; nothing is bracketed past it
        noneMeets,         // not even `at`, the grid value at the end of the range that is closest
        aboveRange,        // Q: `at`, the largest grid value, still meets the limit
    };
    Kind kind = Kind::emptyRange;
    Evaluation at;
    std::u16string error;
};

struct Solution {
    std::optional<Evaluation> answer;
    std::optional<Evaluation> neighbour;  // the grid value next to the answer, which fails the target
    std::optional<Failure> failure;       // why there is no answer (then answer is absent)
    long calculations = 0;                // runs of calc::Calculate
};

// Throws std::invalid_argument for a question that cannot be asked: a limit that does not fit the
// unknown (questions.h), or the diameter of a profile that is not circular.
Solution solve(const Problem& problem, const Grid& grid);

}  // namespace design
