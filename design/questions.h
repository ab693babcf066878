#pragma once
// The designer's questions as tables, in the manner of calc/result_table.h: one row per unknown
// (which field the search fills) and one row per limit (what the answer must meet). Both front
// ends read their names from here: velarix-cli its options and batch columns, the window
// "Bemessung" its German captions and its list of questions. A new limit is one row of
// kLimitTable (and its LimitKind).
//
// A limit is computed from the stored (unrounded) result of a calculation in the limit's mode:
//   hv,ges ≤ H [m]     hv,r / L · 1000 ≤ J [m/km, the same as ‰]     v ≤ V [m/s]    (flow mode)
//   Q ≥ target [m³/s]                                                               (slope mode)
// An unknown can be asked with a limit when its field is an input of the limit's mode (fits()):
// D with every limit (with the target flow it is the sewer's question, "which DN carries 85 l/s
// at 4 ‰"), I only with the target flow, Q only with the limits of the flow mode.
//
// Texts are UTF-8, as in calc/result_table.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/flow_solver.h"

namespace design {

enum class Unknown { diameter, slope, flow };
enum class LimitKind { headLoss, gradient, velocity, targetFlow };
enum class Relation { atMost, atLeast };

struct UnknownInfo {
    Unknown unknown;
    calc::InputField field;    // the field the search fills
    std::string_view letter;   // "D": the value of --solve and of a batch's solve column
    std::string_view option;   // "--diameter": the field's option
    std::string_view column;   // "D": the field's batch column
    std::string_view symbol;   // "D"
    std::string_view caption;  // the window's German caption: "Durchmesser D"
    std::string_view unit;     // of the field's text in the window: "mm", "%", "m³/s"
    bool largest;              // the answer is the largest grid value that meets the limit
};

inline constexpr std::size_t kUnknownCount = 3;

inline constexpr std::array<UnknownInfo, kUnknownCount> kUnknownTable{{
    {Unknown::diameter, calc::InputField::LabeledEdit3, "D", "--diameter", "D", "D", "Durchmesser D", "mm",
     false},
    {Unknown::slope, calc::InputField::LabeledEdit7, "I", "--slope-percent", "I", "I", "Sohlgefälle I", "%",
     false},
    {Unknown::flow, calc::InputField::LabeledEdit6, "Q", "--flow-rate", "Q", "Q", "Durchfluss Q", "m³/s",
     true},
}};

struct LimitInfo {
    LimitKind kind;
    std::string_view option;   // "--max-head-loss"
    std::string_view column;   // "max_head_loss": the batch column
    std::string_view symbol;   // "hv,ges"
    std::string_view name;     // "hv,ges [m]": the quantity with its unit, as reports name it
    std::string_view caption;  // the window's German caption: "Verlusthöhe hv,ges"
    std::string_view unit;     // of the limit's value: "m"
    Relation relation;         // what the answer's quantity is to the limit's value
    std::int32_t mode;         // the window's mode of the calculations: 1 flow rate given, 2 slope given
    long double (*quantity)(const calc::CalculationState&);
    bool needsLength;  // the quantity is per length: the pipe length must be above 0
};

inline constexpr std::size_t kLimitCount = 4;

inline constexpr std::array<LimitInfo, kLimitCount> kLimitTable{{
    {LimitKind::headLoss, "--max-head-loss", "max_head_loss", "hv,ges", "hv,ges [m]", "Verlusthöhe hv,ges",
     "m", Relation::atMost, 1, [](const calc::CalculationState& s) -> long double { return s.SI_hvges; },
     false},
    {LimitKind::gradient, "--max-gradient", "max_gradient", "hv,r / L", "hv,r / L [m/km]",
     "Reibungsgefälle hv,r / L", "m/km", Relation::atMost, 1,
     [](const calc::CalculationState& s) { return static_cast<long double>(s.SI_hvr) / s.SI_L * 1000; },
     true},
    {LimitKind::velocity, "--max-velocity", "max_velocity", "v", "v [m/s]", "Fließgeschwindigkeit v", "m/s",
     Relation::atMost, 1, [](const calc::CalculationState& s) -> long double { return s.SI_v; }, false},
    {LimitKind::targetFlow, "--target-flow", "target_flow", "Q", "Q [m³/s]", "Durchfluss Q", "m³/s",
     Relation::atLeast, 2, [](const calc::CalculationState& s) -> long double { return s.SI_Q; }, false},
}};

constexpr const UnknownInfo& unknownInfo(Unknown unknown)
{
    return kUnknownTable[static_cast<std::size_t>(unknown)];
}
constexpr const LimitInfo& limitInfo(LimitKind kind)
{
    return kLimitTable[static_cast<std::size_t>(kind)];
}

// Each table is indexed by its enum.
static_assert([] {
    for (std::size_t i = 0; i < kUnknownCount; ++i)
        if (static_cast<std::size_t>(kUnknownTable[i].unknown) != i) return false;
    for (std::size_t i = 0; i < kLimitCount; ++i)
        if (static_cast<std::size_t>(kLimitTable[i].kind) != i) return false;
    return true;
}());

// Whether the unknown's field is an input of the limit's mode.
constexpr bool fits(Unknown unknown, LimitKind kind)
{
    switch (unknown) {
    case Unknown::diameter: return true;
    case Unknown::slope: return limitInfo(kind).mode == 2;
    case Unknown::flow: break;
    }
    return limitInfo(kind).mode == 1;
}

// Whether a quantity meets the limit's value.
constexpr bool meets(LimitKind kind, long double quantity, double value)
{
    return limitInfo(kind).relation == Relation::atLeast ? quantity >= value : quantity <= value;
}

}  // namespace design
