#pragma once
// What a result should make the user check: the flow regime, where the Prandtl-Colebrook law does
// not hold, and magnitudes that suggest a wrong unit.
//
// The regime comes from the stored Reynolds number: laminar below 2320, transitional from 2320
// to 4000 (both included), turbulent above 4000. For the first two the warning gives the laminar
// friction factor 64/Re for comparison, with λ's three decimals:
//   Re 97  -> "flow regime laminar (Re 97 below 2320): the Prandtl-Colebrook law does not hold
//              there; the laminar friction factor 64/Re is 0,66"
// A flow rate above 100 m³/s or a velocity above 20 m/s gets "is this unit right?".
// Every warning is one line without the program's prefix and without a line end.

#include <string>
#include <string_view>
#include <vector>

#include "calc/flow_solver.h"
#include "calc/format_settings.h"

namespace design {

enum class Regime { laminar, transitional, turbulent };

inline constexpr double kLaminarBelow = 2320;
inline constexpr double kTurbulentAbove = 4000;
inline constexpr double kPlausibleFlowUpTo = 100;     // m³/s
inline constexpr double kPlausibleVelocityUpTo = 20;  // m/s

Regime regimeOf(double reynolds);
std::u16string_view regimeName(Regime regime);  // u"laminar", u"transitional", u"turbulent"

// The warnings for a calculation that succeeded, from its state: the regime's (when not
// turbulent), then the flow's and the velocity's.
std::vector<std::u16string> resultWarnings(const calc::CalculationState& state,
                                           const calc::TFormatSettings& settings);
// The same warnings, one for one, without what is particular to the calculation, so that the
// cells of a table that get the same warning can be told of it once:
//   "flow regime laminar (Re below 2320): the Prandtl-Colebrook law does not hold there"
//   "flow rate above 100 m³/s: is this unit right?"   "velocity above 20 m/s: is this unit right?"
std::vector<std::u16string> resultWarningKinds(const calc::CalculationState& state);

}  // namespace design
