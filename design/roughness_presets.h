#pragma once
// The roughness values of the roughness picture as presets for the field ks: material and
// surface -> ks in mm, as text. They are read from the picture's table (its columns material,
// surface, and k in mm "von" and "bis"), so the picture stays the one place of the values.
//
// Every cell that holds a number is one preset; a range gives two, its ends, each named by its
// column ("von", "bis"); a footnote mark ("*") stays in the name. A cell that is no number ("d90",
// "h/6", "Riffelhöhe") gives none.
//   "Gusseisen | Rohr, neu | 0,2 | 0,6"
//       -> {"Gusseisen", "Rohr, neu (von)", "0,2"}, {"Gusseisen", "Rohr, neu (bis)", "0,6"}
//   "Beton | Rohrleitung mit Stößen (Mittelwert) | 2 * |"
//       -> {"Beton", "Rohrleitung mit Stößen (Mittelwert) *", "2"}

#include <string>
#include <vector>

#include "design/fittings.h"

namespace design {

struct RoughnessPreset {
    std::u16string material;  // "Gusseisen"
    std::u16string surface;   // "Rohr, neu (von)"
    std::u16string ks;        // in mm, as the picture prints it: "0,2"
};

std::vector<RoughnessPreset> roughnessPresets(const PictureTableText& table);

}  // namespace design
