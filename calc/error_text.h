#pragma once
// The text the error box shows for an error's message: a "." is appended when the message is
// not empty and the code of its last UTF-16 unit is greater than that of "." (U+002E).
//   "Floating point division by zero" -> "Floating point division by zero."
//   "Fertig." -> "Fertig."   "Gut!" -> "Gut!"   "Warum?" -> "Warum?."   "" -> ""

#include <string>

namespace calc {

std::u16string errorBoxText(std::u16string message);

}  // namespace calc
