// The fittings read from the pictures' texts, the exact sum Σ count · ζ, the roughness presets.
// The fixtures are small tables and lines shaped as the real pictures give them (the widget tests
// read the real pictures).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/utf.h"
#include "design/fittings.h"
#include "design/roughness_presets.h"

namespace {

using design::Fitting;
using design::FittingCount;

// Same UTF-8 bridge as in the report tests, so expected texts stay narrow literals.
std::string u8(const std::u16string& s)
{
    return calc::toUtf8(s);
}

// Page and name are placeholders. zetaSum adds the ζ typed in each FittingCount, so a bend stored
// as 0,21 but typed as 0,1 three times sums to 0,3.
Fitting fitting(std::u16string zeta, std::u16string hint = {})
{
    return {u"Seite", u"Formstück", std::move(zeta), std::move(hint)};
}

// One sum: a trace name, the chosen fittings with their count and typed ζ, the separator of the
// result and its exact text.
struct SumCase {
    const char* name;
    std::vector<FittingCount> chosen;
    char16_t separator;
    std::u16string expected;
};

TEST(ZetaSum, IsExactDecimal)
{
    const Fitting bend = fitting(u"0,21"), valve = fitting(u"0,12"), inlet = fitting(u"0,5");
    // Worked sums: 0,10 + 0,035 aligns to three places and gives 0,135. 6 · 0,21 + 2 · 0,12 is
    // 1,50, written 1.5 with a point. A typed point and the minus sign U+2212 are both accepted.
    // Count 0 skips its ζ unread, so "" and "x" pass and 2 · 17 gives 34. 9999 ·
    // 99999999999999999999,99999999 is 999900000000000000000000 − 0,00009999.
    const std::vector<SumCase> cases{
        // The pressure main: 6 bends, 2 gate valves, an inlet, the outlet. 1,26 + 0,24 + 0,5 + 1;
        // in doubles 6 · 0.21 + 2 · 0.12 + 0.5 + 1 is 3.0000000000000004.
        {"pressure main",
         {{bend, 6, u"0,21"}, {valve, 2, u"0,12"}, {inlet, 1, u"0,5"}, {design::outlet(), 1, u"1"}},
         u',',
         u"3"},
        {"tenths that binary cannot hold", {{bend, 3, u"0,1"}}, u',', u"0,3"},
        {"scales aligned, trailing zeros dropped",
         {{bend, 1, u"0,10"}, {valve, 1, u"0,035"}},
         u',',
         u"0,135"},
        {"point separator of the window", {{bend, 6, u"0,21"}, {valve, 2, u"0,12"}}, u'.', u"1.5"},
        {"typed with the other separator", {{bend, 1, u"0.07"}}, u',', u"0,07"},
        {"a through-flow lowers the sum", {{bend, 1, u"0,35"}, {valve, 1, u"−0,08"}}, u',', u"0,27"},
        {"to exactly zero", {{bend, 1, u"0,08"}, {valve, 1, u"-0,08"}}, u',', u"0"},
        {"nothing chosen", {}, u',', u"0"},
        {"count 0 leaves out an unusable zeta",
         {{bend, 0, u""}, {valve, 0, u"x"}, {inlet, 2, u"17"}},
         u',',
         u"34"},
        {"the largest count", {{bend, design::kMaxFittingCount, u"0,01"}}, u',', u"99,99"},
        {"carries through every digit",
         {{bend, 9999, u"99999999999999999999,99999999"}},
         u',',
         u"999899999999999999999999,99990001"},
        {"blanks around a typed zeta", {{bend, 2, u" 1,5 "}}, u',', u"3"},
    };
    // An exact zero and an empty choice both give "0". Blanks around a typed ζ are trimmed, so 2 ·
    // 1,5 gives 3.
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(u8(design::zetaSum(c.chosen, c.separator)), u8(c.expected));
    }
}

TEST(ZetaSum, RefusesWhatItCannotAdd)
{
    const Fitting range{u"Einlauf", u"a) Trompetenförmiger Einlauf", u"", u"0,03 … 0,1"};
    const Fitting valve{u"Schieber", u"Öffnung ganz offen", u"0,12", u""};
    const Fitting branch{u"Abzweig", u"β = 90°, ζ3, Q2/Q1 = 0,2", u"−0,08", u""};
    struct ErrorCase {
        const char* name;
        std::vector<FittingCount> chosen;
        const char* message;
    };
    // The untyped range puts its hint in the message, and malformed texts are quoted as typed.
    // Counts outside 0 … 9999 are refused. 2 · (−0,08) + 0,12 = −0,04 is refused, with the sum
    // written using the comma.
    const std::vector<ErrorCase> cases{
        {"a range left untyped",
         {{range, 1, u""}},
         "Für „Einlauf, a) Trompetenförmiger Einlauf“ fehlt ζ (0,03 … 0,1)"},
        {"two separators",
         {{range, 1, u"0,1,2"}},
         "ζ für „Einlauf, a) Trompetenförmiger Einlauf“ ist keine Zahl: „0,1,2“"},
        {"an exponent",
         {{range, 1, u"1E-2"}},
         "ζ für „Einlauf, a) Trompetenförmiger Einlauf“ ist keine Zahl: „1E-2“"},
        {"a separator alone",
         {{range, 1, u","}},
         "ζ für „Einlauf, a) Trompetenförmiger Einlauf“ ist keine Zahl: „,“"},
        {"more than 30 digits",
         {{range, 1, u"0,1234567890123456789012345678901"}},
         "ζ für „Einlauf, a) Trompetenförmiger Einlauf“ ist keine Zahl: „0,1234567890123456789012345678901“"},
        {"a count below 0",
         {{valve, -1, u"0,12"}},
         "Anzahl für „Schieber, Öffnung ganz offen“ muss zwischen 0 und 9999 liegen"},
        {"a count above the largest",
         {{valve, 10000, u"0,12"}},
         "Anzahl für „Schieber, Öffnung ganz offen“ muss zwischen 0 und 9999 liegen"},
        {"a sum below zero",
         {{branch, 2, u"−0,08"}, {valve, 1, u"0,12"}},
         "Σζ wäre negativ (-0,04); das Feld ζ nimmt keine negative Zahl"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A call that returns is reported as a failure. An exception of any other type escapes and
        // fails the test.
        try {
            design::zetaSum(c.chosen, u',');
            ADD_FAILURE() << "no error";
        } catch (const design::FittingError& e) {
            // The whole message is compared, including the German quotes around name and
            // description.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Flattens each fitting to "page | name | zeta | hint", so a whole picture is checked in one
// comparison. The note is checked on its own.
std::vector<std::string> described(const std::vector<Fitting>& fittings)
{
    std::vector<std::string> out;
    for (const Fitting& f : fittings)
        out.push_back(u8(f.page + u" | " + f.name + u" | " + f.zeta + u" | " + f.hint));
    return out;
}

using Rows = std::vector<std::vector<std::u16string>>;

TEST(FittingsOf, TableWhoseHeadingsNameThemselves)
{
    // The bends: the corner heading names the rows (rk), the column headings carry "δ =".
    design::PictureTexts bends{u"Krümmer", {u"Krümmer: Verlustbeiwerte ζ"}, {}};
    // A table reads {name, headings, rows, row labels}. The corner heading and a row label join as
    // "rk = d", and a heading that already holds "=" stands as it is. Fittings come row by row,
    // then column by column.
    bends.tables.push_back({u"",
                            {u"rk", u"glattes Rohr, δ = 90°", u"rau 90°"},
                            Rows{{u"d", u"0,21", u"0,51"}, {u"2d", u"0,10", u"0,29"}},
                            {u"d", u"2d"}});
    EXPECT_EQ(described(design::fittingsOf(bends)),
              (std::vector<std::string>{"Krümmer | rk = d, glattes Rohr, δ = 90° | 0,21 | ",
                                        "Krümmer | rk = d, rau 90° | 0,51 | ",
                                        "Krümmer | rk = 2d, glattes Rohr, δ = 90° | 0,10 | ",
                                        "Krümmer | rk = 2d, rau 90° | 0,29 | "}));
}

TEST(FittingsOf, TableWithCoefficientRowsAmongOthers)
{
    // Mitre bends: a row of weld counts is no coefficient; "–" is no value; marks go.
    design::PictureTexts mitres{u"Segmentkrümmer", {}, {}};
    // A bare heading such as "15°" gets the corner heading, giving "δ = 15°". The marks "¹)" and
    // "²)" are stripped. The dash cell and the weld-count row give no fitting.
    mitres.tables.push_back({u"",
                             {u"δ", u"15°", u"22,5°"},
                             Rows{{u"Rundnähte", u"1", u"1"},
                                  {u"ζ Rennels ¹)", u"0,06", u"0,10"},
                                  {u"ζ Crane ²)", u"0,07", u"–"}},
                             {u"Rundnähte", u"ζ Rennels ¹)", u"ζ Crane ²)"}});
    EXPECT_EQ(described(design::fittingsOf(mitres)),
              (std::vector<std::string>{"Segmentkrümmer | ζ Rennels, δ = 15° | 0,06 | ",
                                        "Segmentkrümmer | ζ Rennels, δ = 22,5° | 0,10 | ",
                                        "Segmentkrümmer | ζ Crane, δ = 15° | 0,07 | "}));
}

TEST(FittingsOf, TableWithRowLabelsBesideTwoRowsAndNamedTables)
{
    // Branches: "β = 90°" stands beside two rows (the second row's first cell is empty), the
    // table's name is the page's, a value can be negative and carry a mark.
    design::PictureTexts branches{u"Abzweig", {}, {}};
    // The repeated row label reaches the second row, and a table name equal to the page is not
    // repeated. The mark "1)" is stripped from heading and cell alike, while the minus sign U+2212
    // stays.
    branches.tables.push_back(
        {u"Abzweig",
         {u"Q2/Q1", u"Q2/Q1", u"0,0 1)", u"0,2"},
         Rows{{u"β = 90°", u"ζ2", u"1,00", u"0,88"}, {u"", u"ζ3", u"0,00 1)", u"−0,08"}},
         {u"β = 90°", u"β = 90°"}});
    // Contractions: a table named apart from its page; the gate valve: a row named ζ alone.
    design::PictureTexts valve{u"Schieber", {}, {}};
    // With a row labelled ζ alone, the name is the corner heading and the column heading joined by
    // a space: "Öffnung ganz offen", with no "=".
    valve.tables.push_back(
        {u"", {u"Öffnung", u"ganz offen", u"¼ offen"}, Rows{{u"ζ", u"0,12", u"17"}}, {u"ζ"}});
    design::PictureTexts reducers{u"Verengung/Erweiterung", {}, {}};
    // A table name that differs from its page leads the name, before the row label and the column
    // part.
    reducers.tables.push_back({u"Verengung", {u"D2/D1", u"0,2"}, Rows{{u"θ = 60°", u"0,34"}}, {u"θ = 60°"}});
    EXPECT_EQ(described(design::fittingsOf(branches)),
              (std::vector<std::string>{"Abzweig | β = 90°, ζ2, Q2/Q1 = 0,0 | 1,00 | ",
                                        "Abzweig | β = 90°, ζ2, Q2/Q1 = 0,2 | 0,88 | ",
                                        "Abzweig | β = 90°, ζ3, Q2/Q1 = 0,0 | 0,00 | ",
                                        "Abzweig | β = 90°, ζ3, Q2/Q1 = 0,2 | −0,08 | "}));
    EXPECT_EQ(described(design::fittingsOf(valve)),
              (std::vector<std::string>{"Schieber | Öffnung ganz offen | 0,12 | ",
                                        "Schieber | Öffnung ¼ offen | 17 | "}));
    EXPECT_EQ(
        described(design::fittingsOf(reducers)),
        (std::vector<std::string>{"Verengung/Erweiterung | Verengung, θ = 60°, D2/D1 = 0,2 | 0,34 | "}));
}

TEST(FittingsOf, LinesOfValuesRangesAndFormulas)
{
    // A lettered heading starts a fitting. A range or formula after "ζe =" becomes the hint, and
    // the next bracketed or validity line is appended after "; ". "label: ζe = value" adds a
    // fitting named heading plus label. The opening line that names ζ and the source line give
    // none.
    const design::PictureTexts inlets{
        u"Einlauf",
        {u"Einlaufverluste ζe", u"a) Trompetenförmiger Einlauf", u"ζe = 0,03 … 0,1", u"(meist 0,03 … 0,05)",
         u"b) Scharfkantiger Einlauf", u"scharfkantig: ζe = 0,5", u"Kante gebrochen: ζe = 0,25",
         u"c) Schräger Einlauf, Winkel β", u"ζe = 0,57 + 0,30·cos β + 0,20·cos² β",
         u"gültig für β ≥ 20° (β = 90°: senkrecht)", u"Quelle: a) what-when-how.com, Tab. 9.2; pe-calc.com."},
        {}};
    EXPECT_EQ(described(design::fittingsOf(inlets)),
              (std::vector<std::string>{
                  "Einlauf | a) Trompetenförmiger Einlauf |  | 0,03 … 0,1; (meist 0,03 … 0,05)",
                  "Einlauf | b) Scharfkantiger Einlauf, scharfkantig | 0,5 | ",
                  "Einlauf | b) Scharfkantiger Einlauf, Kante gebrochen | 0,25 | ",
                  "Einlauf | c) Schräger Einlauf, Winkel β |  | 0,57 + 0,30·cos β + 0,20·cos² β; gültig für "
                  "β ≥ 20° "
                  "(β = 90°: senkrecht)"}));
    // A heading that names no ζ names the fittings; a line with no value and a footnote that
    // gives a value for another use give none.
    const design::PictureTexts turns{
        u"Krümmer",
        {u"Scharfkantige Umlenkung um 90°", u"ohne Umlenkschaufeln", u"ζ = 1,1 … 1,3",
         u"Knie 90° glatt: ζ = 1,13", u"mit Umlenkschaufeln", u"ζ: kein belegter Wert",
         u"¹) Nur für Luftkanäle: kurzer Radiuskrümmer mit einer Leitschaufel ζ = 0,43 "
         u"(ASHRAE, Rozell 1974)."},
        {}};
    // The unlabelled "ζ = 1,1 … 1,3" under the subheading gives a fitting of heading plus
    // subheading, with the range as its hint. "ζ: kein belegter Wert" and the footnote give none.
    EXPECT_EQ(
        described(design::fittingsOf(turns)),
        (std::vector<std::string>{
            "Krümmer | Scharfkantige Umlenkung um 90°, ohne Umlenkschaufeln |  | 1,1 … 1,3",
            "Krümmer | Scharfkantige Umlenkung um 90°, ohne Umlenkschaufeln, Knie 90° glatt | 1,13 | "}));
}

TEST(FittingsOf, NotesOnTheVelocityGoToTheirTable)
{
    // Two tables, each under a heading of its name with its own note; and a picture whose one
    // note is every table's.
    design::PictureTexts reducers{u"Verengung/Erweiterung",
                                  {u"Verengung", u"ζ bezogen auf v2, die Geschwindigkeit im engen Rohr D2.",
                                   u"Erweiterung",
                                   u"ζ bezogen auf v1, die Geschwindigkeit im engen Rohr D1."},
                                  {}};
    // Each table takes the note that follows the line heading of its own name.
    reducers.tables.push_back(
        {u"Verengung", {u"D2/D1", u"0,2"}, Rows{{u"plötzlich", u"0,48"}}, {u"plötzlich"}});
    reducers.tables.push_back(
        {u"Erweiterung", {u"D1/D2", u"0,2"}, Rows{{u"plötzlich", u"0,92"}}, {u"plötzlich"}});
    const std::vector<Fitting> f = design::fittingsOf(reducers);
    // Asserted first, so the indexing below cannot read past the end.
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(u8(f[0].note), "ζ bezogen auf v2, die Geschwindigkeit im engen Rohr D2.");
    EXPECT_EQ(u8(f[1].note), "ζ bezogen auf v1, die Geschwindigkeit im engen Rohr D1.");

    design::PictureTexts branches{
        u"Abzweig", {u"Abzweig", u"ζ bezogen auf v1 (Geschwindigkeit im Hauptrohr)."}, {}};
    // A single note under the page's heading reaches the unnamed table.
    branches.tables.push_back({u"", {u"Q2/Q1", u"0,2"}, Rows{{u"ζ2", u"0,88"}}, {u"ζ2"}});
    EXPECT_EQ(u8(design::fittingsOf(branches).at(0).note),
              "ζ bezogen auf v1 (Geschwindigkeit im Hauptrohr).");
}

TEST(FittingsOf, PictureWithTablesGivesNoLines)
{
    // Notes under a table may hold "label: ζ = formula"; they are no fittings.
    design::PictureTexts bends{u"Krümmer", {u"15° bis 60° abgeleitet aus 90° glatt: ζ = ζ90° · δ/90°"}, {}};
    bends.tables.push_back({u"", {u"rk", u"glattes Rohr, δ = 90°"}, Rows{{u"d", u"0,21"}}, {u"d"}});
    // The table's one cell gives the only fitting. The note line with its "label: ζ = formula"
    // gives none, because the picture has a table.
    EXPECT_EQ(design::fittingsOf(bends).size(), 1u);
}

TEST(RoughnessPresets, EndsOfRangesSingleValuesAndMarks)
{
    // The row labels carry the material down past empty material cells.
    const design::PictureTableText table{
        u"",
        {u"Werkstoff", u"Art, Form und Beschaffenheit der Oberfläche", u"k in mm von", u"k in mm bis"},
        Rows{{u"Gusseisen", u"Rohr, neu", u"0,2", u"0,6"},
             {u"", u"Kanalisation (Mittelwert)", u"1,2 *", u""},
             {u"Erde", u"Sand oder Kies, eben", u"d90", u""},
             {u"", u"Fließgewässersohle mit Dünen (h = Fließtiefe)", u"h/6", u"h/3"},
             {u"", u"Fließgewässersohle mit erheblichen Unregelmäßigkeitseinflüssen", u"350", u"500 *"}},
        {u"Gusseisen", u"Gusseisen", u"Erde", u"Erde", u"Erde"}};
    std::vector<std::string> got;
    for (const auto& p : design::roughnessPresets(table))
        got.push_back(u8(p.material + u" | " + p.surface + u" | " + p.ks));
    // Two numeric columns give a "(von)" preset and a "(bis)" preset, and a lone value gets no
    // suffix. A "*" moves from the value to the end of the surface. Rows without numbers, such as
    // "d90" or "h/6 … h/3", give none.
    EXPECT_EQ(got,
              (std::vector<std::string>{
                  "Gusseisen | Rohr, neu (von) | 0,2",
                  "Gusseisen | Rohr, neu (bis) | 0,6",
                  "Gusseisen | Kanalisation (Mittelwert) * | 1,2",
                  "Erde | Fließgewässersohle mit erheblichen Unregelmäßigkeitseinflüssen (von) | 350",
                  "Erde | Fließgewässersohle mit erheblichen Unregelmäßigkeitseinflüssen (bis) * | 500",
              }));
}

}  // namespace
