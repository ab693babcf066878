/*
 * Renders a DesignReport in two forms. reportText builds readable text section by section and
 * leaves out empty sections. reportTable uses rows() to flatten the same entries into six-column
 * tab-separated rows and passes each cell through field(). Every decimal goes through
 * withSeparator, storedText or decimalText, so the caller's separator appears throughout.
 * std::to_chars gives each stored double in its shortest round-trip form.
 */
#include "design/design_report.h"

#include <charconv>

#include "calc/utf.h"

namespace design {

namespace {

// Replaces both '.' and ',' so text written with either mark comes out with the one separator;
// applied to to_chars output it turns "1.31e-06" into "1,31e-06".
std::u16string withSeparator(std::u16string_view text, char16_t separator)
{
    std::u16string out(text);
    for (char16_t& c : out)
        if (c == u'.' || c == u',') c = separator;
    return out;
}

std::u16string law(char16_t separator)
{
    // The constants are written with ',' and pass through withSeparator, so with '.' they read
    // "3.71 / 2.51".
    return std::u16string(kLawName) + u", " + withSeparator(u"3,71 / 2,51", separator);
}

// "D [mm] = 150", "ζ = 3", with " (gespeichert 1,41… m/s)" for a result.
std::u16string line(const ReportEntry& e, char16_t separator)
{
    std::u16string out = e.caption + u" = " + e.text;
    // The unit is appended only when the caption does not already carry it in brackets: caption "D
    // [mm]" with unit "mm" gives "D [mm] = 150", not "D [mm] = 150 mm".
    if (!e.unit.empty() && e.caption.find(u"[" + e.unit + u"]") == std::u16string::npos) out += u" " + e.unit;
    if (e.stored) {
        out += u" (gespeichert " + storedText(*e.stored, separator);
        // A storedUnit of "1" marks a dimensionless value and is not printed in the text.
        if (!e.storedUnit.empty() && e.storedUnit != u"1") out += u" " + e.storedUnit;
        out += u")";
    }
    return out;
}

std::u16string fittingLine(const FittingCount& f, char16_t separator)
{
    std::u16string name = f.fitting.page;
    // The fitting's name is added only when it differs from the page, so a fitting named like its
    // page is shown once.
    if (!f.fitting.name.empty() && f.fitting.name != f.fitting.page) name += u", " + f.fitting.name;
    return calc::fromUtf8(std::to_string(f.count)) + u" × " + name + u": ζ = " +
        decimalText(f.zeta, separator);
}

// One field of the table: no tab or line end inside, and no text a spreadsheet takes for a formula.
std::u16string field(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out)
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    const bool formula =
        !out.empty() && (out[0] == u'=' || out[0] == u'+' || out[0] == u'-' || out[0] == u'@');
    // A signed number stays a number: "-0,5", "-1,2e-06".
    const bool number =
        out.size() > 1 && (out[0] == u'-' || out[0] == u'+') && out[1] >= u'0' && out[1] <= u'9';
    // Example: "=SUM" becomes "'=SUM" and "-x" becomes "'-x", while "-0,5" and "+3" stay as they
    // are.
    if (formula && !number) out.insert(out.begin(), u'\'');
    return out;
}

struct Row {
    std::u16string section, caption, text, unit, stored, storedUnit;
};

// Builds the table's rows in the same section order as reportText; here the question row is pushed
// even when the question is empty, and a fitting's count goes into the unit column as "6 ×".
std::vector<Row> rows(const DesignReport& r, char16_t separator)
{
    std::vector<Row> out;
    auto entry = [&](const std::u16string& section, const ReportEntry& e) {
        out.push_back({section, e.caption, e.text, e.unit, e.stored ? storedText(*e.stored, separator) : u"",
                       e.stored ? e.storedUnit : u""});
    };
    out.push_back({u"Frage", u"", r.question, u"", u"", u""});
    out.push_back({u"Gesetz", u"", law(separator), u"", u"", u""});
    entry(u"Wasser und Wand", r.ks);
    entry(u"Wasser und Wand", r.viscosity);
    for (const ReportEntry& e : r.inputs) entry(u"Eingaben", e);
    for (const FittingCount& f : r.fittings) {
        std::u16string name = f.fitting.page;
        if (!f.fitting.name.empty() && f.fitting.name != f.fitting.page) name += u", " + f.fitting.name;
        out.push_back({u"Formstücke", name, decimalText(f.zeta, separator),
                       calc::fromUtf8(std::to_string(f.count)) + u" ×", u"", u""});
    }
    // The Σζ row follows its fittings only when there are any.
    if (!r.fittings.empty()) out.push_back({u"Formstücke", u"Σζ", r.zetaSum, u"", u"", u""});
    for (const ReportEntry& e : r.results) entry(u"Ergebnisse", e);
    for (const std::u16string& m : r.messages) out.push_back({u"Hinweise", u"", m, u"", u"", u""});
    return out;
}

}  // namespace

std::u16string storedText(double x, char16_t decimalSeparator)
{
    char buffer[64];
    // std::to_chars without a format argument writes the shortest text that parses back to x.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return withSeparator(calc::fromUtf8(std::string_view(buffer, end - buffer)), decimalSeparator);
}

std::u16string reportText(const DesignReport& r, char16_t separator)
{
    std::u16string out = r.title + u"\n";
    if (!r.question.empty()) out += u"Frage: " + r.question + u"\n";
    out += u"Gesetz: " + law(separator) + u"\n";
    out += line(r.ks, separator) + u"\n";
    out += line(r.viscosity, separator) + u"\n";
    if (!r.inputs.empty()) {
        out += u"\nEingaben\n";
        for (const ReportEntry& e : r.inputs) out += line(e, separator) + u"\n";
    }
    if (!r.fittings.empty()) {
        out += u"\nFormstücke (Σζ = " + r.zetaSum + u")\n";
        for (const FittingCount& f : r.fittings) out += fittingLine(f, separator) + u"\n";
    }
    if (!r.results.empty()) {
        out += u"\nErgebnisse\n";
        for (const ReportEntry& e : r.results) out += line(e, separator) + u"\n";
    }
    if (!r.messages.empty()) {
        out += u"\nHinweise\n";
        for (const std::u16string& m : r.messages) out += m + u"\n";
    }
    return out;
}

std::u16string reportTable(const DesignReport& r, char16_t separator)
{
    // Header row; every later row has exactly these six fields, each passed through field(), so a
    // tab or line end inside a value cannot shift the columns.
    std::u16string out = u"Abschnitt\tGröße\tText\tEinheit\tgespeichert\tEinheit gespeichert\n";
    for (const Row& row : rows(r, separator)) {
        out += field(row.section) + u'\t' + field(row.caption) + u'\t' + field(row.text) + u'\t' +
            field(row.unit) + u'\t' + field(row.stored) + u'\t' + field(row.storedUnit) + u'\n';
    }
    return out;
}

}  // namespace design
