/*
 * Sorts a calculation's Reynolds number into laminar, transitional or turbulent, and turns a
 * finished calculation into warnings. It warns of a regime outside turbulence, where the
 * Prandtl-Colebrook law does not hold, and of a flow rate or velocity above its plausible bound.
 * resultWarnings puts the numbers into its messages, formatted with the given settings.
 * resultWarningKinds runs the same tests but gives fixed texts with no numbers.
 */
#include "cli/regime.h"

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/utf.h"

namespace cli {

Regime regimeOf(double reynolds)
{
    // The laminar bound is exclusive and the turbulent bound inclusive. A NaN Reynolds number
    // fails both tests and counts as turbulent.
    if (reynolds < kLaminarBelow) return Regime::laminar;
    if (reynolds <= kTurbulentAbove) return Regime::transitional;
    return Regime::turbulent;
}

std::string_view regimeName(Regime regime)
{
    switch (regime) {
    case Regime::laminar: return "laminar";
    case Regime::transitional: return "transitional";
    case Regime::turbulent: break;
    }
    return "turbulent";
}

std::vector<std::string> resultWarnings(const calc::CalculationState& state,
                                        const calc::TFormatSettings& settings)
{
    std::vector<std::string> out;
    const Regime regime = regimeOf(state.SI_Re);
    if (regime != Regime::turbulent) {
        const std::string re = calc::toUtf8(calc::resultText(state.SI_Re, 1, 1, settings));
        std::string line = "flow regime " + std::string(regimeName(regime)) + " (Re " + re +
            (regime == Regime::laminar ? " below 2320" : " between 2320 and 4000") +
            "): the Prandtl-Colebrook law does not hold there";
        // A Reynolds number of 0 cannot come out of a calculation that succeeded.
        if (state.SI_Re > 0) {
            // 64/Re is divided in long double and only then narrowed to double; Re 1600, for
            // example, gives 0.04.
            const double laminar = static_cast<double>(64.0L / state.SI_Re);
            std::u16string text;
            try {
                text = calc::resultText(laminar, 1000, 1000, settings);
            } catch (const calc::Exception&) {
                text = calc::FloatToStr(laminar, settings);  // beyond the rounding's range
            }
            line += "; the laminar friction factor 64/Re is " + calc::toUtf8(text);
        }
        out.push_back(std::move(line));
    }
    if (state.SI_Q > kPlausibleFlowUpTo)
        out.push_back("flow rate " + calc::toUtf8(calc::FloatToStr(state.SI_Q, settings)) +
                      " m³/s above 100 m³/s: is this unit right?");
    if (state.SI_v > kPlausibleVelocityUpTo)
        out.push_back("velocity " + calc::toUtf8(calc::FloatToStr(state.SI_v, settings)) +
                      " m/s above 20 m/s: is this unit right?");
    return out;
}

// Runs the same three tests as resultWarnings with texts that hold no values, so two states with
// the same kinds give equal strings whatever their numbers.
std::vector<std::string> resultWarningKinds(const calc::CalculationState& state)
{
    std::vector<std::string> out;
    const Regime regime = regimeOf(state.SI_Re);
    if (regime != Regime::turbulent)
        out.push_back("flow regime " + std::string(regimeName(regime)) +
                      (regime == Regime::laminar ? " (Re below 2320)" : " (Re between 2320 and 4000)") +
                      ": the Prandtl-Colebrook law does not hold there");
    if (state.SI_Q > kPlausibleFlowUpTo) out.push_back("flow rate above 100 m³/s: is this unit right?");
    if (state.SI_v > kPlausibleVelocityUpTo) out.push_back("velocity above 20 m/s: is this unit right?");
    return out;
}

}  // namespace cli
