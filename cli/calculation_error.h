#pragma once
// A calculation's error as velarix-cli tells it on standard error. In English it is the window's
// error box message itself, as calculate() keeps it in Outcome::shownError. In German the
// message is translated, and it names the field it comes from by the option as the user wrote
// it (or its long name where the field was left empty) and the window's caption of the field:
//   -D 0 -Q 0,01        "Floating point division by zero."  /  "-D/Durchmesser D: Division durch Null."
//   --ks abc            "--ks: 'abc' is not a valid floating point value."
//                       /  "--ks/Rauheit ks: »abc« ist keine gültige Gleitkommazahl."
// The error cells of csv, tsv and json keep the window's message (Outcome::error) in every
// language, as the formats do their names.
//
// fieldOfError() finds the field: the text that is not a number; else the one whose value
// overflows as it is stored; else, for an arithmetic error, the input the calculation divides
// by, or takes the root or the logarithm of, where it is 0 or negative, in this order: the
// diameter D (circular profile), or the perimeter U and the area A (compact profile); the flow
// rate Q (flow mode) or the slope I (slope mode); then ks where it is negative or near 3.71 · D
// or above (more than 0.99 times), where the logarithm of the friction law reaches 0 or λ grows
// until a result does not fit the window's rounding. Other errors (a result beyond the
// window's rounding, an iteration that does not settle) come from no single field: nullopt.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/format_settings.h"
#include "cli/calculation.h"

namespace cli {

// The window's captions of the eight input fields without their units, in reading order:
// "Rauheit ks" … "Rohrlänge L".
extern const std::array<std::string_view, 8> kFieldCaptions;

std::optional<std::size_t> fieldOfError(const Case& input, const Outcome& outcome,
                                        const calc::TFormatSettings& settings);

// The message in the current language (translation.h), without the field; shown text as in
// Outcome::shownError. Empty where the outcome has no error.
std::string errorMessage(const Case& input, const Outcome& outcome);

// The window's message for a text that is not a number, with the text shown, and the error
// box's text of any other message, in the current language:
//   conversionMessage("1,,5") -> "'1,,5' is not a valid floating point value."
//   windowMessage(u"Floating point overflow") -> "Floating point overflow." / "Gleitkommaüberlauf."
std::string conversionMessage(std::string_view text);
std::string windowMessage(const std::u16string& message);

// What standard error gets after "velarix-cli: ": in English Outcome::shownError after the
// spelling of a field that is not a number; in German errorMessage() after "option/caption: "
// of fieldOfError().
std::string errorLine(const Case& input, const Outcome& outcome, const std::array<std::string, 8>& spelling,
                      const calc::TFormatSettings& settings);

}  // namespace cli
