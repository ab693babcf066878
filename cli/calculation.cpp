#include "cli/calculation.h"

#include <exception>
#include <utility>

#include "calc/error_text.h"
#include "calc/errors.h"

namespace cli {

const std::array<ResultInfo, kResultCount> kResults{{
    {Result::v, calc::ResultField::LabeledEdit9, "v", "v [m/s] ="},
    {Result::Q, calc::ResultField::LabeledEdit10, "Q", "Q  ="},
    {Result::Q_unit, calc::ResultField::Label10, "Q_unit", ""},
    {Result::hv_r, calc::ResultField::LabeledEdit11, "hv_r", "hv,r [m] ="},
    {Result::hv_oe, calc::ResultField::LabeledEdit12, "hv_oe", "hv,ö [m] ="},
    {Result::hv_ges, calc::ResultField::LabeledEdit13, "hv_ges", "hv,ges [m] ="},
    {Result::Re, calc::ResultField::LabeledEdit14, "Re", "Re ="},
    {Result::lambda, calc::ResultField::LabeledEdit15, "lambda", "λ ="},
    {Result::v2_2g, calc::ResultField::LabeledEdit16, "v2_2g", "v²/2g [m] ="},
}};

const ResultInfo& resultInfo(calc::ResultField field)
{
    for (const ResultInfo& info : kResults)
        if (info.field == field) return info;
    std::terminate();  // every ResultField has its row above
}

namespace {

class Collector : public calc::ResultWriter {
public:
    explicit Collector(Outcome& out) : out_(out) {}

    void write(calc::ResultField field, std::u16string text) override
    {
        const Result r = resultInfo(field).result;
        out_.texts[static_cast<std::size_t>(r)] = calc::toUtf8(text);
        out_.order[out_.written++] = r;
    }

private:
    Outcome& out_;
};

}  // namespace

Outcome calculate(const Case& input, double viscosity, const calc::TFormatSettings& settings)
{
    Outcome out;
    calc::InputTexts inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = calc::fromUtf8(input.texts[i]);
    calc::CalculationState state;
    state.SI_nue = viscosity;
    Collector collector(out);
    try {
        calc::Calculate(state, std::move(inputs), input.profile, input.mode, collector, settings);
    } catch (const calc::Exception& e) {
        out.error = calc::toUtf8(calc::errorBoxText(e.message()));
    }
    return out;
}

}  // namespace cli
