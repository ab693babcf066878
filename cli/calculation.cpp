/*
 * Connects calc::Calculate to the command line. The UTF-8 field texts are converted to UTF-16, and
 * each result text is converted back and stored by its field in an Outcome through the Collector
 * writer. A failure becomes the error box's message. Because Collector writes straight into the
 * Outcome it refers to, texts written before an error stay in it.
 */
#include "cli/calculation.h"

#include <utility>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "cli/message_text.h"

namespace cli {

namespace {

class Collector : public calc::ResultWriter {
public:
    explicit Collector(Outcome& out) : out_(out) {}

    void write(calc::ResultField field, std::u16string text) override
    {
        out_.texts[static_cast<std::size_t>(field)] = calc::toUtf8(text);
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
    // Set on the fresh state before Calculate runs, so the calculation uses the caller's
    // viscosity.
    out.state.SI_nue = viscosity;
    Collector collector(out);
    try {
        calc::Calculate(out.state, std::move(inputs), input.profile, input.mode, collector, settings);
    } catch (const calc::EConvertError& e) {
        out.error = calc::toUtf8(calc::errorBoxText(e.message()));
        out.shownError = *out.error;
        // The eight texts are read in order, so the first that is no number is the one.
        for (std::size_t i = 0; i < input.texts.size(); ++i) {
            const std::u16string text = calc::fromUtf8(input.texts[i]);
            calc::extended value;
            // An empty text is an allowed empty field, and a text that parses is not at fault. The
            // first one that does neither replaces shownError with a message whose text is escaped
            // by shown().
            if (text.empty() || calc::tryStrToFloat(text, settings, value)) continue;
            out.badInput = i;
            out.shownError = calc::toUtf8(calc::errorBoxText(
                calc::EConvertError::invalidFloat(calc::fromUtf8(shown(input.texts[i]))).message()));
            break;
        }
    } catch (const calc::Exception& e) {
        out.error = calc::toUtf8(calc::errorBoxText(e.message()));
        out.shownError = *out.error;
    }
    return out;
}

}  // namespace cli
