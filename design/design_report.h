#pragma once
// The report of one calculation of the window "Bemessung", for "Kopieren" and "Als PDF
// speichern": the question, the law, ks and ν, every input with its unit, the fittings behind Σζ,
// every result as the window shows it and as the value the calculation stored, and the messages
// of the answer. As plain text (one line per entry) and as a tab-separated table for a
// spreadsheet; both write numbers with the decimal separator given, so a spreadsheet of that
// region reads the stored values as numbers.
//
// A stored value is written as the shortest text that reads back to the same double, in its SI
// unit: 1.4147106052612865 with ',' -> "1,4147106052612865", 1.31e-06 -> "1,31e-06".
//
// The text, for example:
//   Velarix Bemessung
//   Frage: kleinster Durchmesser D mit hv,ges [m] ≤ 5
//   Gesetz: Prandtl-Colebrook, 3,71 / 2,51
//   ks [mm] = 0,1
//   ν [m²/s] = 1,31·10⁻⁶ (gespeichert 1,31e-06 m²/s)
//
//   Eingaben
//   ζ = 3,24
//   …
//   Formstücke (Σζ = 3,24)
//   6 × Krümmer, rk = d, glattes Rohr, δ = 90°: ζ = 0,21
//   …
//   Ergebnisse
//   v [m/s] = 1,41 (gespeichert 1,4147106052612865 m/s)
//   …
//   Hinweise
//   Strömung turbulent
// Sections without entries are left out. The table has the columns "Abschnitt", "Größe", "Text",
// "Einheit", "gespeichert", "Einheit gespeichert", one row per line of the text; a tab or line
// end inside a text becomes a blank, and a text that a spreadsheet would take for a formula
// (= + - @ first, other than a number) is guarded with a leading apostrophe.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/fittings.h"

namespace design {

// The law of friction every calculation uses, as the report names it (its separator is the
// report's).
inline constexpr std::u16string_view kLawName = u"Prandtl-Colebrook";

struct ReportEntry {
    std::u16string caption;        // the window's label: "D [mm]", "hv,ges [m]", "ζ"
    std::u16string text;           // the window's text: "150", "4,73"
    std::u16string unit;           // the unit of the text, empty for a number of its own: "mm"
    std::optional<double> stored;  // a result: the value the calculation stored, in storedUnit
    std::u16string storedUnit;     // SI: "m", "m³/s", "1"
};

struct DesignReport {
    std::u16string title = u"Velarix Bemessung";
    std::u16string question;  // as the window names it
    ReportEntry ks;           // caption "ks [mm]"
    ReportEntry viscosity;    // caption "ν [m²/s]", its stored value the ν used
    std::vector<ReportEntry> inputs;
    std::vector<FittingCount> fittings;  // those with a count above 0
    std::u16string zetaSum;              // their Σζ as the field got it; empty without fittings
    std::vector<ReportEntry> results;
    std::vector<std::u16string> messages;  // answer, neighbour, regime, warnings
};

// The shortest text that reads back to x, with the separator given: 0.1 -> "0,1", 1e-06 ->
// "1e-06", 150 -> "150".
std::u16string storedText(double x, char16_t decimalSeparator);

std::u16string reportText(const DesignReport& report, char16_t decimalSeparator);
std::u16string reportTable(const DesignReport& report, char16_t decimalSeparator);

}  // namespace design
