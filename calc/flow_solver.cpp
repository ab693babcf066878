/*
 * Evaluates the pipe-flow formulas once per call, with the output as a template parameter so that
 * writing result texts and only rounding results share every formula and fail at the same
 * operation. Calculate passes Texts, which hands each result to the ResultWriter as soon as it is
 * formed; CalculateQuantities passes Roundings. Both fill the caller's CalculationState; SI_nue is
 * read from no field, so it keeps the caller's value.
 */
#include "calc/flow_solver.h"

#include <cmath>
#include <numbers>

#include "calc/checked_math.h"
#include "calc/errors.h"
#include "calc/number_text.h"

namespace calc {

namespace {

constexpr extended kPi = std::numbers::pi_v<long double>;
constexpr extended kTwoG = 19.62L;
constexpr extended kFrictionTolerance = 1e-7L;
constexpr extended kSlopeTolerance = 1e-5L;

}  // namespace

long frictionFactor(CalculationState& s)
{
    // λ starts at 1; LaHi is the previous step's λ. Worked example (Re 97194, ks 0.0001 m, D 0.1
    // m): argument 2.58e-5 + 2.70e-4, λ = 1/(−2·log10 2.95e-4)² ≈ 0.0201.
    s.SI_Lambda = 1;
    s.LaHi = s.SI_Lambda;
    // Left term before right term: with Re = 0 and D = 0 the division by zero comes first. The
    // roughness term is the same at every step, so it is formed once, after the first step's
    // viscous term; from then on it cannot fail.
    extended viscousTerm = divide(2.51L, multiply(Sqrt(s.LaHi), s.SI_Re));
    const extended roughnessTerm = divide(s.SI_ks, multiply(3.71L, s.SI_D));
    for (long step = 1;; ++step) {
        const extended argument = add(viscousTerm, roughnessTerm);
        s.SI_Lambda = storeDouble(Power(multiply(-2.0L, Log10(argument)), -2));
        // Tested before the limit, so convergence at step kFrictionStepLimit is still returned.
        if (std::fabs(static_cast<extended>(s.LaHi) - s.SI_Lambda) < kFrictionTolerance) return step;
        if (step == kFrictionStepLimit) throw ENoConvergence(kFrictionNotConverging);
        s.LaHi = s.SI_Lambda;
        viscousTerm = divide(2.51L, multiply(Sqrt(s.LaHi), s.SI_Re));
    }
}

namespace {

// Calculate with its output as a parameter: Texts writes each result's text, Roundings only
// forms the rounding each text starts with, so that both fail at the same result.
struct Texts {
    ResultWriter& out;
    const TFormatSettings& settings;
    void number(ResultField field, double x, std::int64_t multiplier, std::int64_t divisor)
    {
        out.write(field, resultText(x, multiplier, divisor, settings));
    }
    void unit(ResultField field, const char16_t* text) { out.write(field, text); }
};

struct Roundings {
    void number(ResultField, double x, std::int64_t multiplier, std::int64_t) { resultRound(x, multiplier); }
    void unit(ResultField, const char16_t*) {}
};

template <class Output>
void calculate(CalculationState& s, const InputViews& inputs, std::int32_t iRadGrp1, std::int32_t iRadGrp2,
               const TFormatSettings& settings, Output out)
{
    using F = InputField;
    auto text = [&](F f) { return inputs[static_cast<std::size_t>(f)]; };
    // All eight fields are read in order whatever the mode, so a bad text in an unused field still
    // fails, and the first bad field is the one reported.
    s.SI_ks = readQuantity(text(F::LabeledEdit1), settings);
    s.SI_zeta = readQuantity(text(F::LabeledEdit2), settings);
    s.SI_D = readQuantity(text(F::LabeledEdit3), settings);
    s.SI_A = readQuantity(text(F::LabeledEdit4), settings);
    s.SI_U = readQuantity(text(F::LabeledEdit5), settings);
    s.SI_Q = readQuantity(text(F::LabeledEdit6), settings);
    s.SI_Is = readQuantity(text(F::LabeledEdit7), settings);
    s.SI_L = readQuantity(text(F::LabeledEdit8), settings);

    if (iRadGrp1 == 1) {
        // Circular profile: D in mm becomes m, then A = πD²/4, e.g. 100 mm gives 0.1 m and A ≈
        // 0.00785 m²; the entered A is overwritten.
        s.SI_D = storeDouble(divide(s.SI_D, 1000));
        s.SI_A = storeDouble(divide(multiply(multiply(s.SI_D, s.SI_D), kPi), 4));
    } else {
        // Compact profile: D = 4A/U replaces the entered D, e.g. A 0.02 m² and U 0.6 m give 0.133
        // m.
        s.SI_D = storeDouble(multiply(divide(s.SI_A, s.SI_U), 4));
    }
    s.SI_ks = storeDouble(divide(s.SI_ks, 1000));

    if (iRadGrp2 == 1) {
        s.SI_v = storeDouble(divide(s.SI_Q, s.SI_A));
        // With Q 0.01 m³/s and A 0.00785 m², v ≈ 1.273 m/s and Re = 1.273 · 0.1 / 1.31e-6 ≈ 97194.
        s.SI_Re = storeDouble(divide(multiply(s.SI_v, s.SI_D), s.SI_nue));
        frictionFactor(s);
        s.SI_vH = storeDouble(divide(multiply(s.SI_v, s.SI_v), kTwoG));
        s.SI_hvr = storeDouble(multiply(multiply(divide(s.SI_L, s.SI_D), s.SI_Lambda), s.SI_vH));
        s.SI_hvoe = storeDouble(multiply(s.SI_zeta, s.SI_vH));
        s.SI_hvges = storeDouble(add(s.SI_hvr, s.SI_hvoe));

        // multiplier = divisor = 100 gives two decimals, 1 an integer, 1000 three; a rounding
        // failure leaves the later fields with their old texts.
        out.number(ResultField::LabeledEdit9, s.SI_v, 100, 100);
        out.number(ResultField::LabeledEdit11, s.SI_hvr, 100, 100);
        out.number(ResultField::LabeledEdit12, s.SI_hvoe, 100, 100);
        out.number(ResultField::LabeledEdit13, s.SI_hvges, 100, 100);
        out.number(ResultField::LabeledEdit14, s.SI_Re, 1, 1);
        out.number(ResultField::LabeledEdit15, s.SI_Lambda, 1000, 1000);
        out.number(ResultField::LabeledEdit16, s.SI_vH, 100, 100);
    }

    // A separate test, not else: any other iRadGrp2 stores the inputs and geometry but writes no
    // result.
    if (iRadGrp2 == 2) {
        s.SI_Is = storeDouble(divide(s.SI_Is, 100));
        s.SI_v = 1;
        for (long step = 1;; ++step) {
            // Checked before the step, so the loop throws on entering step kSlopeStepLimit + 1.
            if (step > kSlopeStepLimit) throw ENoConvergence(kSlopeNotConverging);
            s.SI_Re = storeDouble(divide(multiply(s.SI_v, s.SI_D), s.SI_nue));
            frictionFactor(s);
            s.vHi = s.SI_v;
            s.SI_v = storeDouble(Sqrt(divide(multiply(multiply(kTwoG, s.SI_Is), s.SI_D), s.SI_Lambda)));
            if (std::fabs(static_cast<extended>(s.SI_v) - s.vHi) < kSlopeTolerance) break;
        }
        s.SI_Q = storeDouble(multiply(s.SI_v, s.SI_A));

        out.number(ResultField::LabeledEdit9, s.SI_v, 1000, 1000);
        // At most 1 m³/s is shown in l/s with two decimals: Q 0.01234 · 100000 rounds to 1234, and
        // / 100 gives 12.34.
        const bool litres = s.SI_Q <= 1;
        out.unit(ResultField::Label10, litres ? u"l/s" : u"m³/s");
        if (litres)
            out.number(ResultField::LabeledEdit10, s.SI_Q, 100000, 100);
        else
            out.number(ResultField::LabeledEdit10, s.SI_Q, 1000, 1000);
    }
}

}  // namespace

void Calculate(CalculationState& s, InputTexts inputs, std::int32_t iRadGrp1, std::int32_t iRadGrp2,
               ResultWriter& out, const TFormatSettings& settings)
{
    InputViews views;
    for (std::size_t i = 0; i < views.size(); ++i) views[i] = inputs[i];
    calculate(s, views, iRadGrp1, iRadGrp2, settings, Texts{out, settings});
}

void CalculateQuantities(CalculationState& s, const InputViews& inputs, std::int32_t iRadGrp1,
                         std::int32_t iRadGrp2, const TFormatSettings& settings)
{
    calculate(s, inputs, iRadGrp1, iRadGrp2, settings, Roundings{});
}

}  // namespace calc
