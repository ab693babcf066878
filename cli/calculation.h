#pragma once
// One calculation of the command-line program: the window's eight field texts and two modes in,
// the texts the window's result fields would show and the error box's message out.
//
// A Case holds what the user would type (UTF-8, unchanged; an empty text is an empty field) and
// the modes as the window numbers them (profile 1 circular, 2 compact; mode 1 flow rate given,
// 2 bottom slope given). calculate() runs calc::Calculate on a fresh calculation state with the
// given viscosity and keeps every result text by its field (calc/result_table.h) and the state
// with the stored quantities. An error ends the calculation as in the window: the texts written
// before it stay, and the message is the error box's text (calc::errorBoxText), so
// "Floating point division by zero." with its full stop. When a field text is not a number,
// badInput names it (0 for ks … 7 for L, the reading order) and shownError has the message with
// the text's unshowable bytes escaped (message_text.h) where error has them as U+FFFD.
//
// Example (separator ','): ks "0,1", ζ "2", D "100", Q "0,01", L "100", profile 1, mode 1
//   -> v "1,27", hv_r "1,84", hv_oe "0,17", hv_ges "2", Re "97194", lambda "0,022", v2_2g "0,08".

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/flow_solver.h"
#include "calc/format_settings.h"
#include "calc/result_table.h"

namespace cli {

struct Case {
    std::int32_t profile = 1;
    std::int32_t mode = 1;
    std::array<std::string, 8> texts;  // LabeledEdit1 … LabeledEdit8
};

struct Outcome {
    // A field the calculation did not reach is absent.
    std::array<std::optional<std::string>, calc::kResultFieldCount> texts;
    calc::CalculationState state;
    std::optional<std::string> error;  // the error box's message, UTF-8
    std::string shownError;
    std::optional<std::size_t> badInput;

    const std::optional<std::string>& text(calc::ResultField f) const
    {
        return texts[static_cast<std::size_t>(f)];
    }
    bool anyWritten() const
    {
        for (const auto& t : texts)
            if (t) return true;
        return false;
    }
};

Outcome calculate(const Case& input, double viscosity, const calc::TFormatSettings& settings);

}  // namespace cli
