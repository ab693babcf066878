#pragma once
// The result fields of the main window, one row each, indexed by ResultField: the caption the
// window's label shows, the name a table column or a JSON key carries, the unit of the stored
// quantity and where the calculation state keeps it. The window's labels and the command-line
// program's reports both read their captions from here.
//
// Names are distinct from the input columns (mode, profile, ks, zeta, D, A, U, Q, I, L): the
// flow rate a slope calculation finds is Q_result. Label10 is the unit text beside the flow rate,
// with no caption and no quantity of its own.

#include <array>
#include <cstddef>
#include <string_view>

#include "calc/flow_solver.h"

namespace calc {

struct ResultInfo {
    ResultField field;
    std::string_view name;            // "hv_oe"
    std::string_view caption;         // UTF-8, the window's label: "hv,ö [m] ="
    std::string_view unit;            // of the stored quantity, SI: "m", "m³/s", "1"; empty for Label10
    double CalculationState::*value;  // nullptr for Label10
};

inline constexpr std::size_t kResultFieldCount = 9;

inline constexpr std::array<ResultInfo, kResultFieldCount> kResultTable{{
    {ResultField::LabeledEdit9, "v", "v [m/s] =", "m/s", &CalculationState::SI_v},
    {ResultField::LabeledEdit10, "Q_result", "Q  =", "m³/s", &CalculationState::SI_Q},
    {ResultField::Label10, "Q_unit", "", "", nullptr},
    {ResultField::LabeledEdit11, "hv_r", "hv,r [m] =", "m", &CalculationState::SI_hvr},
    {ResultField::LabeledEdit12, "hv_oe", "hv,ö [m] =", "m", &CalculationState::SI_hvoe},
    {ResultField::LabeledEdit13, "hv_ges", "hv,ges [m] =", "m", &CalculationState::SI_hvges},
    {ResultField::LabeledEdit14, "Re", "Re =", "1", &CalculationState::SI_Re},
    {ResultField::LabeledEdit15, "lambda", "λ =", "1", &CalculationState::SI_Lambda},
    {ResultField::LabeledEdit16, "v2_2g", "v²/2g [m] =", "m", &CalculationState::SI_vH},
}};

constexpr const ResultInfo& resultInfo(ResultField field)
{
    return kResultTable[static_cast<std::size_t>(field)];
}

}  // namespace calc
