#include "cli/calculation_error.h"

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "cli/message_text.h"
#include "cli/translation.h"

namespace cli {

const std::array<std::string_view, 8> kFieldCaptions{
    "Rauheit ks", "Örtliche Verluste ζ", "Durchmesser D", "Querschnittsfläche A",
    "Umfang U",   "Durchfluss Q",        "Sohlgefälle I", "Rohrlänge L",
};

namespace {

enum : std::size_t { kKs, kZeta, kD, kA, kU, kQ, kI, kL };

// The window's messages (calc/errors.h), for the catalogue; the window itself keeps them English.
[[maybe_unused]] constexpr std::string_view kWindowMessages[] = {
    N_("Invalid floating point operation"),
    N_("Floating point division by zero"),
    N_("Floating point overflow"),
};

// A message with the error box's full stop, translated and given its full stop again.
std::string translated(const std::string& boxText)
{
    std::string_view message = boxText;
    if (message.ends_with('.')) message.remove_suffix(1);
    return calc::toUtf8(calc::errorBoxText(calc::fromUtf8(std::string(tr(message)))));
}

}  // namespace

std::string conversionMessage(std::string_view text)
{
    return calc::toUtf8(calc::errorBoxText(
        calc::fromUtf8(format(tr("'%s' is not a valid floating point value"), {shown(text)}))));
}

std::string windowMessage(const std::u16string& message)
{
    return translated(calc::toUtf8(calc::errorBoxText(message)));
}

std::optional<std::size_t> fieldOfError(const Case& input, const Outcome& outcome,
                                        const calc::TFormatSettings& settings)
{
    if (!outcome.error) return std::nullopt;
    if (outcome.badInput) return outcome.badInput;
    std::array<double, 8> value{};
    for (std::size_t i = 0; i < value.size(); ++i) {
        try {
            value[i] = calc::readQuantity(calc::fromUtf8(input.texts[i]), settings);
        } catch (const calc::EOverflow&) {
            return i;
        } catch (const calc::Exception&) {
            return std::nullopt;  // a text no number: badInput names it
        }
    }
    if (input.profile == 1) {
        if (value[kD] <= 0) return kD;
    } else {
        if (value[kU] <= 0) return kU;
        if (value[kA] <= 0) return kA;
    }
    const std::size_t given = input.mode == 1 ? kQ : kI;
    if (value[given] <= 0) return given;
    // ks / (3.71 · D) near 1 brings the friction law's logarithm to 0 once its other term has
    // shrunk below the rounding.
    const long double diameter = input.profile == 1 ? value[kD] / 1000.0L : value[kA] / value[kU] * 4;
    // There λ also grows until a result no longer fits the rounding.
    if (value[kKs] < 0 || value[kKs] / 1000.0L / (3.71L * diameter) > 0.99L) return kKs;
    return std::nullopt;
}

std::string errorMessage(const Case& input, const Outcome& outcome)
{
    if (!outcome.error) return {};
    if (currentLanguage() == Language::english) return outcome.shownError;
    if (outcome.badInput) return conversionMessage(input.texts[*outcome.badInput]);
    return translated(*outcome.error);
}

std::string errorLine(const Case& input, const Outcome& outcome, const std::array<std::string, 8>& spelling,
                      const calc::TFormatSettings& settings)
{
    if (currentLanguage() == Language::english)
        return outcome.badInput ? spelling[*outcome.badInput] + ": " + outcome.shownError
                                : outcome.shownError;
    const std::optional<std::size_t> field = fieldOfError(input, outcome, settings);
    std::string line;
    if (field) line = spelling[*field] + "/" + std::string(kFieldCaptions[*field]) + ": ";
    return line + errorMessage(input, outcome);
}

}  // namespace cli
