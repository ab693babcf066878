// The report of "Kopieren" and "Als PDF speichern": its text and its tab-separated table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "calc/utf.h"
#include "design/design_report.h"

namespace {

// Compares in UTF-8 so the expected reports can be written as narrow literals, with umlauts, Greek
// letters and superscripts as they stand.
std::string u8(const std::u16string& s)
{
    return calc::toUtf8(s);
}

// A pressure main DN 250 with its fittings, as the window would hand it over.
design::DesignReport pressureMain()
{
    design::DesignReport r;
    r.question = u"Vorwärtsrechnung, Durchfluss Q gegeben";
    // Each entry reads {label, text, unit, stored value, stored unit}. ks has no stored value, so
    // its text line has no "(gespeichert …)" and its table row leaves both stored cells empty.
    r.ks = {u"ks [mm]", u"0,1", u"mm", {}, {}};
    r.viscosity = {u"ν [m²/s]", u"1,31·10⁻⁶", u"m²/s", 1.31e-06, u"m²/s"};
    r.inputs = {{u"D [mm]", u"250", u"mm", {}, {}},
                {u"Q [l/s]", u"42", u"l/s", {}, {}},
                {u"L [m]", u"1200", u"m", {}, {}},
                {u"ζ", u"3", u"", {}, {}}};
    const design::Fitting bend{u"Krümmer", u"rk = d, glattes Rohr, δ = 90°", u"0,21", u""};
    const design::Fitting inlet{u"Einlauf", u"a) Trompetenförmiger Einlauf", u"", u"0,03 … 0,1"};
    // The inlet's ζ was typed with a point, "0.05". Both reports print it with the report's
    // separator, as "0,05".
    r.fittings = {{bend, 6, u"0,21"}, {inlet, 1, u"0.05"}};
    r.zetaSum = u"1,31";
    // Stored values come out in shortest round-trip form, e.g. 0.85561697499347733 as
    // 0,8556169749934773. A stored unit of "1" is dropped from the text line but kept in the
    // table's last column.
    r.results = {{u"v [m/s]", u"0,86", u"m/s", 0.85561697499347733, u"m/s"},
                 {u"λ", u"0,018", u"", 0.017683949927357612, u"1"},
                 {u"hv,ges [m]", u"-2,5", u"m", -2.5, u"m"}};
    // A note starting with "=" is printed as it is in the text, but the table gives it a leading
    // apostrophe.
    r.messages = {u"=Strömung turbulent"};
    return r;
}

TEST(DesignReport, TextHoldsLawKsViscosityInputsFittingsAndStoredValues)
{
    EXPECT_EQ(u8(design::reportText(pressureMain(), u',')),
              "Velarix Bemessung\n"
              "Frage: Vorwärtsrechnung, Durchfluss Q gegeben\n"
              "Gesetz: Prandtl-Colebrook, 3,71 / 2,51\n"
              "ks [mm] = 0,1\n"
              "ν [m²/s] = 1,31·10⁻⁶ (gespeichert 1,31e-06 m²/s)\n"
              "\n"
              "Eingaben\n"
              "D [mm] = 250\n"
              "Q [l/s] = 42\n"
              "L [m] = 1200\n"
              "ζ = 3\n"
              "\n"
              "Formstücke (Σζ = 1,31)\n"
              "6 × Krümmer, rk = d, glattes Rohr, δ = 90°: ζ = 0,21\n"
              "1 × Einlauf, a) Trompetenförmiger Einlauf: ζ = 0,05\n"
              "\n"
              "Ergebnisse\n"
              "v [m/s] = 0,86 (gespeichert 0,8556169749934773 m/s)\n"
              "λ = 0,018 (gespeichert 0,01768394992735761)\n"
              "hv,ges [m] = -2,5 (gespeichert -2,5 m)\n"
              "\n"
              "Hinweise\n"
              "=Strömung turbulent\n");
}

TEST(DesignReport, TableForASpreadsheet)
{
    design::DesignReport r = pressureMain();
    // A tab and a newline inside a text become spaces in the table, so the row keeps its six cells
    // on one line.
    r.inputs.push_back({u"Rohr", u"PE 100\tSDR 11\nda 160", u"", {}, {}});
    EXPECT_EQ(u8(design::reportTable(r, u',')),
              "Abschnitt\tGröße\tText\tEinheit\tgespeichert\tEinheit gespeichert\n"
              "Frage\t\tVorwärtsrechnung, Durchfluss Q gegeben\t\t\t\n"
              "Gesetz\t\tPrandtl-Colebrook, 3,71 / 2,51\t\t\t\n"
              "Wasser und Wand\tks [mm]\t0,1\tmm\t\t\n"
              "Wasser und Wand\tν [m²/s]\t1,31·10⁻⁶\tm²/s\t1,31e-06\tm²/s\n"
              "Eingaben\tD [mm]\t250\tmm\t\t\n"
              "Eingaben\tQ [l/s]\t42\tl/s\t\t\n"
              "Eingaben\tL [m]\t1200\tm\t\t\n"
              "Eingaben\tζ\t3\t\t\t\n"
              "Eingaben\tRohr\tPE 100 SDR 11 da 160\t\t\t\n"
              "Formstücke\tKrümmer, rk = d, glattes Rohr, δ = 90°\t0,21\t6 ×\t\t\n"
              "Formstücke\tEinlauf, a) Trompetenförmiger Einlauf\t0,05\t1 ×\t\t\n"
              "Formstücke\tΣζ\t1,31\t\t\t\n"
              "Ergebnisse\tv [m/s]\t0,86\tm/s\t0,8556169749934773\tm/s\n"
              "Ergebnisse\tλ\t0,018\t\t0,01768394992735761\t1\n"
              "Ergebnisse\thv,ges [m]\t-2,5\tm\t-2,5\tm\n"
              "Hinweise\t\t'=Strömung turbulent\t\t\t\n");
}

// storedText writes the shortest digits that read back to the same double, and uses exponent form
// for very small or very large values. The cases include the largest finite double and the
// smallest subnormal double.
TEST(DesignReport, StoredTextIsShortestAndReadsBack)
{
    struct Case {
        double x;
        char16_t separator;
        const char* text;
    };
    const Case cases[]{
        {0.1, u',', "0,1"},
        {150, u',', "150"},
        {1.31e-06, u',', "1,31e-06"},
        {0.85561697499347733, u'.', "0.8556169749934773"},
        {0x1.fffffffffffffp+1023, u',', "1,7976931348623157e+308"},
        {5e-324, u',', "5e-324"},
    };
    for (const Case& c : cases) {
        const std::string text = u8(design::storedText(c.x, c.separator));
        EXPECT_EQ(text, c.text);
        // strtod reads a point in the default C locale, so the comma is swapped before reading
        // back. Exact equality then proves the round trip.
        std::string point = text;
        for (char& ch : point)
            if (ch == ',') ch = '.';
        EXPECT_EQ(std::strtod(point.c_str(), nullptr), c.x) << text;
    }
}

TEST(DesignReport, LawAndNumbersFollowTheSeparator)
{
    const std::string text = u8(design::reportText(pressureMain(), u'.'));
    // With a point separator, the law's constants, the typed ζ and the stored numbers all switch
    // to a point.
    EXPECT_NE(text.find("Gesetz: Prandtl-Colebrook, 3.71 / 2.51\n"), std::string::npos);
    EXPECT_NE(text.find("6 × Krümmer, rk = d, glattes Rohr, δ = 90°: ζ = 0.21\n"), std::string::npos);
    EXPECT_NE(text.find("(gespeichert 0.8556169749934773 m/s)"), std::string::npos);
}

}  // namespace
