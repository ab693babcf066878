#pragma once
// The fittings of the loss-coefficient pictures and the exact sum of their coefficients.
//
// The pictures are the one place of the values: fittingsOf() reads the fittings from a picture's
// texts as the screen reader gets them (platform::pictureText and pictureTables), so no value is
// typed twice. A picture with tables gives its tables' cells, one fitting per cell that holds a
// number, each with the line of the picture that says what velocity its ζ refers to (the one
// under the heading of the table's name, or else the picture's only one); one without gives its
// lines of the form "label: ζ = value". Where a picture gives a
// range or a formula in place of one value, the fitting has no ζ of its own and carries that
// range or formula as its hint: the user types the ζ for that fitting.
//
//   table "Krümmer": rk | glattes Rohr, δ = 90° ...   row "d | 0,21"
//       -> {"Krümmer", "rk = d, glattes Rohr, δ = 90°", "0,21", ""}
//   table "Schieber": Öffnung | ganz offen ...        row "ζ | 0,12"
//       -> {"Schieber", "Öffnung ganz offen", "0,12", ""}
//   lines "b) Scharfkantiger Einlauf", "scharfkantig: ζe = 0,5", "ζe = 0,03 … 0,1"
//       -> {"Einlauf", "b) Scharfkantiger Einlauf, scharfkantig", "0,5", ""} and a fitting
//          with ζ "" and hint "0,03 … 0,1"
//
// zetaSum() adds count · ζ in decimal, digit for digit, with no binary rounding:
//   6 × 0,21 + 2 × 0,12 + 1 × 0,5 + 1 × 1 -> "3" (never "3,0000000000000004").

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace design {

// A text of the user or of the fittings that cannot be used; what() is the German message, UTF-8,
// naming the fitting.
struct FittingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A table of a picture as assistive technology walks it (platform::PictureTable without Qt).
struct PictureTableText {
    std::u16string name;
    std::vector<std::u16string> columnHeadings;
    std::vector<std::vector<std::u16string>> rows;  // each as many cells as there are columns
    std::vector<std::u16string> rowHeadings;        // one per row
};

// One picture of a page: the page's tab caption, its text lines and its tables.
struct PictureTexts {
    std::u16string page;
    std::vector<std::u16string> lines;
    std::vector<PictureTableText> tables;
};

struct Fitting {
    std::u16string page;  // the tab caption: "Krümmer"
    std::u16string name;  // "rk = d, glattes Rohr, δ = 90°"
    std::u16string zeta;  // as the picture prints it: "0,21", "−0,08"; empty: to be typed
    std::u16string hint;  // where zeta is empty: the picture's range or formula
    // The picture's word on the velocity ζ refers to, where it gives one for the fitting's table:
    // "ζ bezogen auf v2, die Geschwindigkeit im engen Rohr D2." (the velocity head of the pipe
    // calculated is another where the fitting joins two diameters).
    std::u16string note = {};
};

std::vector<Fitting> fittingsOf(const PictureTexts& picture);

// The outlet into a basin or the open, which loses the whole velocity head: ζ = 1. No picture
// gives it.
Fitting outlet();

// A fitting as chosen: how many, and the ζ used (the picture's, or the one typed for it).
struct FittingCount {
    Fitting fitting;
    std::int32_t count = 0;
    std::u16string zeta;
};

// The largest count of one fitting.
inline constexpr std::int32_t kMaxFittingCount = 9999;

// The value of a ζ text, checked: an optional minus sign ("-" or "−"), digits, at most one
// decimal separator ("," or "." whatever the window's), digits; blanks around it are dropped;
// at most 30 digits. Throws FittingError naming the fitting.
void checkZeta(std::u16string_view zeta, const Fitting& fitting);

// Σ count · ζ of the chosen fittings as exact decimal text with the separator given: no
// trailing zeros after the separator, no separator without decimals, "0" for none. Fittings with
// the count 0 are left out (their ζ need not be valid). Throws FittingError for a count below 0
// or above kMaxFittingCount, a ζ that checkZeta refuses, and a sum below zero (the field ζ
// takes no negative value: through-flows of branches alone lower the loss).
//   {6 × "0,21", 2 × "0,12"}, ',' -> "1,5";  {1 × "0,35", 1 × "−0,05"}, '.' -> "0.3"
std::u16string zetaSum(const std::vector<FittingCount>& chosen, char16_t decimalSeparator);

// A decimal text of the pictures, or a typed one, with the separator given ("0,21" -> "0.21"),
// its minus sign as "-", blanks around dropped; the digits as they are ("0,10" stays "0.10").
std::u16string decimalText(std::u16string_view text, char16_t decimalSeparator);

}  // namespace design
