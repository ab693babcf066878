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

long FrictionFactor(CalculationState& s)
{
    s.SI_Lambda = 1;
    for (long step = 1; step <= kFrictionStepLimit; ++step) {
        s.LaHi = s.SI_Lambda;
        // Left term before right term: with Re = 0 and D = 0 the division by zero comes first.
        const extended viscousTerm = Divide(2.51L, Multiply(Sqrt(s.LaHi), s.SI_Re));
        const extended roughnessTerm = Divide(s.SI_ks, Multiply(3.71L, s.SI_D));
        const extended argument = Add(viscousTerm, roughnessTerm);
        s.SI_Lambda = StoreDouble(Power(Multiply(-2.0L, Log10(argument)), -2));
        if (std::fabs(static_cast<extended>(s.LaHi) - s.SI_Lambda) < kFrictionTolerance) return step;
    }
    throw ENoConvergence(kFrictionNotConverging);
}

void Calculate(CalculationState& s, const InputTexts& inputs, std::int32_t iRadGrp1, std::int32_t iRadGrp2,
               ResultWriter& out, const TFormatSettings& settings)
{
    using F = InputField;
    auto text = [&](F f) { return inputs[static_cast<std::size_t>(f)]; };
    s.SI_ks = ReadQuantity(text(F::LabeledEdit1), settings);
    s.SI_zeta = ReadQuantity(text(F::LabeledEdit2), settings);
    s.SI_D = ReadQuantity(text(F::LabeledEdit3), settings);
    s.SI_A = ReadQuantity(text(F::LabeledEdit4), settings);
    s.SI_U = ReadQuantity(text(F::LabeledEdit5), settings);
    s.SI_Q = ReadQuantity(text(F::LabeledEdit6), settings);
    s.SI_Is = ReadQuantity(text(F::LabeledEdit7), settings);
    s.SI_L = ReadQuantity(text(F::LabeledEdit8), settings);

    if (iRadGrp1 == 1) {
        s.SI_D = StoreDouble(Divide(s.SI_D, 1000));
        s.SI_A = StoreDouble(Divide(Multiply(Multiply(s.SI_D, s.SI_D), kPi), 4));
    } else {
        s.SI_D = StoreDouble(Multiply(Divide(s.SI_A, s.SI_U), 4));
    }
    s.SI_ks = StoreDouble(Divide(s.SI_ks, 1000));

    if (iRadGrp2 == 1) {
        s.SI_v = StoreDouble(Divide(s.SI_Q, s.SI_A));
        s.SI_Re = StoreDouble(Divide(Multiply(s.SI_v, s.SI_D), s.SI_nue));
        FrictionFactor(s);
        s.SI_vH = StoreDouble(Divide(Multiply(s.SI_v, s.SI_v), kTwoG));
        s.SI_hvr = StoreDouble(Multiply(Multiply(Divide(s.SI_L, s.SI_D), s.SI_Lambda), s.SI_vH));
        s.SI_hvoe = StoreDouble(Multiply(s.SI_zeta, s.SI_vH));
        s.SI_hvges = StoreDouble(Add(s.SI_hvr, s.SI_hvoe));

        out.Write(ResultField::LabeledEdit9, ResultText(s.SI_v, 100, 100, settings));
        out.Write(ResultField::LabeledEdit11, ResultText(s.SI_hvr, 100, 100, settings));
        out.Write(ResultField::LabeledEdit12, ResultText(s.SI_hvoe, 100, 100, settings));
        out.Write(ResultField::LabeledEdit13, ResultText(s.SI_hvges, 100, 100, settings));
        out.Write(ResultField::LabeledEdit14, ResultText(s.SI_Re, 1, 1, settings));
        out.Write(ResultField::LabeledEdit15, ResultText(s.SI_Lambda, 1000, 1000, settings));
        out.Write(ResultField::LabeledEdit16, ResultText(s.SI_vH, 100, 100, settings));
    }

    if (iRadGrp2 == 2) {
        s.SI_Is = StoreDouble(Divide(s.SI_Is, 100));
        s.SI_v = 1;
        for (long step = 1;; ++step) {
            if (step > kSlopeStepLimit) throw ENoConvergence(kSlopeNotConverging);
            s.SI_Re = StoreDouble(Divide(Multiply(s.SI_v, s.SI_D), s.SI_nue));
            FrictionFactor(s);
            s.vHi = s.SI_v;
            s.SI_v = StoreDouble(Sqrt(Divide(Multiply(Multiply(kTwoG, s.SI_Is), s.SI_D), s.SI_Lambda)));
            if (std::fabs(static_cast<extended>(s.SI_v) - s.vHi) < kSlopeTolerance) break;
        }
        s.SI_Q = StoreDouble(Multiply(s.SI_v, s.SI_A));

        out.Write(ResultField::LabeledEdit9, ResultText(s.SI_v, 1000, 1000, settings));
        const bool litres = s.SI_Q <= 1;
        out.Write(ResultField::Label10, litres ? u"l/s" : u"m³/s");
        out.Write(ResultField::LabeledEdit10,
                  litres ? ResultText(s.SI_Q, 100000, 100, settings)
                         : ResultText(s.SI_Q, 1000, 1000, settings));
    }
}

}  // namespace calc
