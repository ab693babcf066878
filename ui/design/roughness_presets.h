#pragma once
// The presets of the field ks: the roughness values of the info window "Rauheiten ks", read from
// its picture's table (design::roughnessPresets), in the table's order.
//   presetLabel({"Gusseisen", "Rohr, neu (von)", "0,2"}, '.') -> "Gusseisen – Rohr, neu (von): 0.2 mm"
//   presetKs(the same, '.') -> "0.2", the text for the field ks

#include <QString>

#include <vector>

#include "design/roughness_presets.h"

namespace ui {

std::vector<design::RoughnessPreset> roughnessPresetsFromPicture();

QString presetLabel(const design::RoughnessPreset& preset, QChar decimalSeparator);
QString presetKs(const design::RoughnessPreset& preset, QChar decimalSeparator);

}  // namespace ui
