#include "design/regime.h"

#include "calc/errors.h"
#include "calc/number_text.h"
#include "design/text.h"

namespace design {

Regime regimeOf(double reynolds)
{
    if (reynolds < kLaminarBelow) return Regime::laminar;
    if (reynolds <= kTurbulentAbove) return Regime::transitional;
    return Regime::turbulent;
}

std::u16string_view regimeName(Regime regime)
{
    switch (regime) {
    case Regime::laminar: return N_(u"laminar");
    case Regime::transitional: return N_(u"transitional");
    case Regime::turbulent: break;
    }
    return N_(u"turbulent");
}

std::vector<std::u16string> resultWarnings(const calc::CalculationState& state,
                                           const calc::TFormatSettings& settings)
{
    std::vector<std::u16string> out;
    const Regime regime = regimeOf(state.SI_Re);
    if (regime != Regime::turbulent) {
        const std::u16string re = calc::resultText(state.SI_Re, 1, 1, settings);
        std::u16string line = format(
            regime == Regime::laminar
                ? tr("flow regime laminar (Re %s below 2320): the Prandtl-Colebrook law does not hold there")
                : tr("flow regime transitional (Re %s between 2320 and 4000): the Prandtl-Colebrook law does "
                     "not "
                     "hold there"),
            {re});
        // A Reynolds number of 0 cannot come out of a calculation that succeeded.
        if (state.SI_Re > 0) {
            const double laminar = static_cast<double>(64.0L / state.SI_Re);
            std::u16string text;
            try {
                text = calc::resultText(laminar, 1000, 1000, settings);
            } catch (const calc::Exception&) {
                text = calc::FloatToStr(laminar, settings);  // beyond the rounding's range
            }
            line += format(tr("; the laminar friction factor 64/Re is %s"), {text});
        }
        out.push_back(std::move(line));
    }
    if (state.SI_Q > kPlausibleFlowUpTo)
        out.push_back(format(tr("flow rate %s m³/s above 100 m³/s: is this unit right?"),
                             {calc::FloatToStr(state.SI_Q, settings)}));
    if (state.SI_v > kPlausibleVelocityUpTo)
        out.push_back(format(tr("velocity %s m/s above 20 m/s: is this unit right?"),
                             {calc::FloatToStr(state.SI_v, settings)}));
    return out;
}

std::vector<std::u16string> resultWarningKinds(const calc::CalculationState& state)
{
    std::vector<std::u16string> out;
    const Regime regime = regimeOf(state.SI_Re);
    if (regime != Regime::turbulent)
        out.push_back(
            regime == Regime::laminar
                ? tr("flow regime laminar (Re below 2320): the Prandtl-Colebrook law does not hold there")
                : tr("flow regime transitional (Re between 2320 and 4000): the Prandtl-Colebrook law does "
                     "not hold "
                     "there"));
    if (state.SI_Q > kPlausibleFlowUpTo) out.push_back(tr("flow rate above 100 m³/s: is this unit right?"));
    if (state.SI_v > kPlausibleVelocityUpTo) out.push_back(tr("velocity above 20 m/s: is this unit right?"));
    return out;
}

}  // namespace design
