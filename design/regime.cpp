/*
 * Classifies the stored Reynolds number and turns a successful calculation's state into warning
 * lines. resultWarnings puts in the particular values, formatted with the window's settings.
 * resultWarningKinds gives the same lines in the same order under the same conditions, only
 * without those values, so that equal warnings can be grouped. The numbers 2320, 4000, 100 and 20
 * are typed into the texts and agree with the constants only while those stay as they are.
 */
#include "design/regime.h"

#include "calc/errors.h"
#include "calc/number_text.h"

namespace design {

Regime regimeOf(double reynolds)
{
    // 2320 itself is not below the limit and 4000 is included by the <=, so both count as
    // transitional; 4000.1 is turbulent.
    if (reynolds < kLaminarBelow) return Regime::laminar;
    if (reynolds <= kTurbulentAbove) return Regime::transitional;
    return Regime::turbulent;
}

std::u16string_view regimeName(Regime regime)
{
    switch (regime) {
    case Regime::laminar: return u"laminar";
    case Regime::transitional: return u"transitional";
    case Regime::turbulent: break;
    }
    return u"turbulent";
}

std::vector<std::u16string> resultWarnings(const calc::CalculationState& state,
                                           const calc::TFormatSettings& settings)
{
    std::vector<std::u16string> out;
    const Regime regime = regimeOf(state.SI_Re);
    if (regime != Regime::turbulent) {
        const std::u16string re = calc::resultText(state.SI_Re, 1, 1, settings);
        std::u16string line = u"flow regime " + std::u16string(regimeName(regime)) + u" (Re " + re +
            (regime == Regime::laminar ? u" below 2320" : u" between 2320 and 4000") +
            u"): the Prandtl-Colebrook law does not hold there";
        // A Reynolds number of 0 cannot come out of a calculation that succeeded.
        if (state.SI_Re > 0) {
            // 64/Re is computed in long double: Re 97 gives about 0.6598.
            const double laminar = static_cast<double>(64.0L / state.SI_Re);
            std::u16string text;
            try {
                // If the rounded text cannot be made, the line still gets the plain number rather
                // than the whole list being lost.
                text = calc::resultText(laminar, 1000, 1000, settings);
            } catch (const calc::Exception&) {
                text = calc::FloatToStr(laminar, settings);  // beyond the rounding's range
            }
            line += u"; the laminar friction factor 64/Re is " + text;
        }
        out.push_back(std::move(line));
    }
    // The comparisons are strict, so exactly 100 m³/s or exactly 20 m/s gets no warning.
    if (state.SI_Q > kPlausibleFlowUpTo)
        out.push_back(u"flow rate " + calc::FloatToStr(state.SI_Q, settings) +
                      u" m³/s above 100 m³/s: is this unit right?");
    if (state.SI_v > kPlausibleVelocityUpTo)
        out.push_back(u"velocity " + calc::FloatToStr(state.SI_v, settings) +
                      u" m/s above 20 m/s: is this unit right?");
    return out;
}

std::vector<std::u16string> resultWarningKinds(const calc::CalculationState& state)
{
    std::vector<std::u16string> out;
    // These conditions must stay the same, one for one, as in resultWarnings, or grouped cells
    // would be told of warnings they lack.
    const Regime regime = regimeOf(state.SI_Re);
    if (regime != Regime::turbulent)
        out.push_back(u"flow regime " + std::u16string(regimeName(regime)) +
                      (regime == Regime::laminar ? u" (Re below 2320)" : u" (Re between 2320 and 4000)") +
                      u": the Prandtl-Colebrook law does not hold there");
    if (state.SI_Q > kPlausibleFlowUpTo) out.push_back(u"flow rate above 100 m³/s: is this unit right?");
    if (state.SI_v > kPlausibleVelocityUpTo) out.push_back(u"velocity above 20 m/s: is this unit right?");
    return out;
}

}  // namespace design
