// One calculation of the command-line program: the window's eight field texts and two modes in,
// the texts the window's result fields would show and the error box's message out.
//
// A Case holds what the user would type (UTF-8, unchanged; an empty text is an empty field) and
// the modes as the window numbers them (profile 1 circular, 2 compact; mode 1 flow rate given,
// 2 bottom slope given). calculate() runs calc::Calculate on a fresh calculation state with the
// given viscosity and keeps every result text in the order the solver writes it. An error
// ends the calculation as in the window: the texts written before it stay, and the message is
// the error box's text (calc::errorBoxText), so "Floating point division by zero." with its
// full stop.
//
// Example (separator ','): ks "0,1", ζ "2", D "100", Q "0,01", L "100", profile 1, mode 1
//   -> v "1,27", hv_r "1,84", hv_oe "0,17", hv_ges "2", Re "97194", lambda "0,022", v2_2g "0,08".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/flow_solver.h"
#include "calc/format_settings.h"

namespace cli {

// The result fields in the order of the batch table's appended columns.
enum class Result { v, Q, Q_unit, hv_r, hv_oe, hv_ges, Re, lambda, v2_2g };
inline constexpr std::size_t kResultCount = 9;

struct ResultInfo {
    Result result;
    calc::ResultField field;
    std::string_view name;     // column and key name: "hv_oe"
    std::string_view caption;  // the window's label: "hv,ö [m] ="
};
// Indexed by Result.
extern const std::array<ResultInfo, kResultCount> kResults;
const ResultInfo& resultInfo(calc::ResultField field);

struct Case {
    std::int32_t profile = 1;
    std::int32_t mode = 1;
    std::array<std::string, 8> texts;  // LabeledEdit1 … LabeledEdit8
};

struct Outcome {
    // Texts in the order they were written; a field the calculation did not reach is absent.
    std::array<std::optional<std::string>, kResultCount> texts;
    std::array<Result, kResultCount> order{};
    std::size_t written = 0;
    std::optional<std::string> error;  // the error box's message, UTF-8

    const std::optional<std::string>& text(Result r) const { return texts[static_cast<std::size_t>(r)]; }
};

Outcome calculate(const Case& input, double viscosity, const calc::TFormatSettings& settings);

}  // namespace cli
