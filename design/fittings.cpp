/*
 * Turns the texts read from a fittings picture into Fitting entries and sums chosen loss
 * coefficients exactly. fittingsOf takes one of two paths. A picture with tables goes through
 * addTable, which names each value cell from the table, row and column labels and attaches the
 * picture's "ζ bezogen auf" note. A picture without tables goes through addLines, which reads
 * "label: ζ = value" lines under a heading and section lines. zetaSum checks counts and ζ texts,
 * then adds count × ζ in decimal digit vectors at a common scale, so Σζ carries no binary
 * rounding.
 */
#include "design/fittings.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "calc/utf.h"
#include "design/picture_cells.h"

namespace design {

namespace {

constexpr char16_t kZeta = u'ζ';

std::u16string quoted(std::u16string_view text)
{
    return u"„" + std::u16string(text) + u"“";
}

std::u16string fittingName(const Fitting& f)
{
    // A fitting whose name is empty or equals its page is shown by the page alone.
    return f.name.empty() || f.name == f.page ? f.page : f.page + u", " + f.name;
}

std::u16string joined(const std::vector<std::u16string>& parts, std::u16string_view between)
{
    // Empty parts are skipped so no separator doubles: joined({"", "rk = d", "δ = 90°"}, ", ")
    // gives "rk = d, δ = 90°".
    std::u16string out;
    for (const std::u16string& p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out += between;
        out += p;
    }
    return out;
}

bool startsWithDigit(std::u16string_view s)
{
    // Both the ASCII hyphen and the minus sign U+2212 count, so a heading such as "−10" is joined
    // like a number, with " = ".
    return !s.empty() && ((s[0] >= u'0' && s[0] <= u'9') || s[0] == u'−' || s[0] == u'-');
}

void addTable(const std::u16string& page, const PictureTableText& table, const std::u16string& note,
              std::vector<Fitting>& out)
{
    // Works in two passes over the rows: first the non-value cells of each row are gathered as its
    // labels, then each value cell that parses as a decimal becomes one fitting named from the
    // table, row and column.
    const std::size_t columns = table.columnHeadings.size();
    const std::vector<bool> values = valueColumns(table);
    std::vector<std::vector<std::u16string>> labels(table.rows.size());
    bool zetaRows = false;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        for (std::size_t c = 0; c < columns && c < table.rows[r].size(); ++c) {
            if (values[c]) continue;
            std::u16string label = withoutMarks(table.rows[r][c]).text;
            // An empty first cell falls back to the row heading, so rows labelled only in the
            // margin still get a name.
            if (label.empty() && c == 0 && r < table.rowHeadings.size())
                label = withoutMarks(table.rowHeadings[r]).text;
            if (label.empty()) continue;
            // Any label beginning with ζ marks the table as having coefficient rows, which the
            // second pass uses to drop all other rows.
            if (label[0] == kZeta) zetaRows = true;
            labels[r].push_back(label);
        }
    }
    // The corner heading names either the columns' values (δ, D2/D1, Öffnung) or, where the
    // column headings name themselves ("glattes Rohr, δ = 90°"), the rows' labels (rk).
    bool columnsNamed = false;
    for (std::size_t c = 0; c < columns; ++c)
        if (values[c] && table.columnHeadings[c].find(u'=') != std::u16string::npos) columnsNamed = true;
    // Column 0's heading is the corner; a table without headings has an empty corner and gets no
    // corner prefix.
    const std::u16string corner = columns ? withoutMarks(table.columnHeadings[0]).text : std::u16string();
    // A table named like its page would repeat the page in every fitting's name, so its name is
    // dropped.
    const std::u16string tableName = table.name == page ? std::u16string() : table.name;

    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // Where some rows are named ζ, the others hold no coefficients (a count of welds).
        const bool isZetaRow = std::any_of(labels[r].begin(), labels[r].end(),
                                           [](const std::u16string& l) { return l[0] == kZeta; });
        if (zetaRows && !isZetaRow) continue;
        std::vector<std::u16string> rowParts;
        for (const std::u16string& l : labels[r])
            if (l != u"ζ") rowParts.push_back(l);
        std::u16string rowName = joined(rowParts, u", ");
        // Example: corner "rk", row label "d" and column "glattes Rohr, δ = 90°" give the name "rk
        // = d, glattes Rohr, δ = 90°".
        if (columnsNamed && !corner.empty() && !rowName.empty()) rowName = corner + u" = " + rowName;
        for (std::size_t c = 0; c < columns && c < table.rows[r].size(); ++c) {
            if (!values[c]) continue;
            const std::u16string value = withoutMarks(table.rows[r][c]).text;
            // Cells that are not a plain decimal, such as a dash or a blank, produce no fitting.
            if (!parseDecimal(value)) continue;
            std::u16string column = withoutMarks(table.columnHeadings[c]).text;
            if (!columnsNamed && !corner.empty() && column != corner)
                column = corner + (startsWithDigit(column) ? u" = " : u" ") + column;
            // The cell's text is kept as written for ζ, the hint stays empty and the table's note
            // goes into the last field.
            out.push_back({page, joined({tableName, rowName, column}, u", "), value, {}, note});
        }
    }
}

// "label: ζe = value", "ζ = value": the label and the value, or nothing for another line.
std::optional<std::pair<std::u16string, std::u16string>> coefficientLine(std::u16string_view line)
{
    // The label must end in ':' or be absent, and the first blank after ζ must begin " = ":
    // "Eintritt: ζe = 0,5" gives ("Eintritt", "0,5"), while "ζ bezogen auf v2" is rejected.
    const std::size_t zeta = line.find(kZeta);
    if (zeta == std::u16string_view::npos) return std::nullopt;
    std::u16string_view label = trimmed(line.substr(0, zeta));
    if (!label.empty()) {
        if (label.back() != u':') return std::nullopt;
        label = trimmed(label.substr(0, label.size() - 1));
    }
    const std::size_t blank = line.find(u' ', zeta);
    if (blank == std::u16string_view::npos || line.substr(blank, 3) != u" = ") return std::nullopt;
    const std::u16string_view value = trimmed(line.substr(blank + 3));
    if (value.empty()) return std::nullopt;
    return std::make_pair(std::u16string(label), std::u16string(value));
}

void addLines(const std::u16string& page, const std::vector<std::u16string>& lines, std::vector<Fitting>& out)
{
    if (lines.empty()) return;
    // The first line is the picture's heading; it names the fittings unless it only names ζ.
    const std::u16string title = lines[0].find(kZeta) == std::u16string::npos ? lines[0] : std::u16string();
    std::u16string section;
    // The fitting just read when it has a range or formula, for the notes under it.
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t hinted = none;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::u16string_view line = trimmed(lines[i]);
        if (const auto coefficient = coefficientLine(line)) {
            // Named from heading, current section and the line's label, empty parts dropped; a
            // value that is not a decimal, such as "0,03 … 0,05", is kept as the hint with ζ left
            // empty.
            Fitting f{page, joined({title, section, coefficient->first}, u", "), {}, {}};
            if (parseDecimal(coefficient->second))
                f.zeta = coefficient->second;
            else
                f.hint = coefficient->second;
            out.push_back(f);
            // Only a fitting without a numeric ζ may collect the note that follows it.
            hinted = f.zeta.empty() ? out.size() - 1 : none;
            continue;
        }
        // Blank lines, lines opening with '(' and lines holding '=' or ζ that are not coefficient
        // lines count as notes; any other line starts a new section.
        const bool note = line.empty() || line[0] == u'(' || line.find(u'=') != std::u16string_view::npos ||
            line.find(kZeta) != std::u16string_view::npos;
        if (note) {
            // A note right under a range or formula belongs to it: "(meist 0,03 … 0,05)".
            if (hinted != none && !line.empty()) out[hinted].hint += u"; " + std::u16string(line);
            // Every note ends the collection, so only a non-empty note directly after the fitting
            // joins its hint; an empty line between them cuts it off.
            hinted = none;
            continue;
        }
        // The section names every coefficient read after it until the next section line.
        section = line;
        hinted = none;
    }
}

// Magnitudes as decimal digits, least significant first, at one scale for all.
using Digits = std::vector<std::uint8_t>;

void addTo(Digits& sum, const Digits& x)
{
    // Grows sum to x's length first so every digit of x is added; a final carry adds one more
    // digit.
    if (sum.size() < x.size()) sum.resize(x.size(), 0);
    int carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const int d = sum[i] + (i < x.size() ? x[i] : 0) + carry;
        sum[i] = static_cast<std::uint8_t>(d % 10);
        carry = d / 10;
    }
    if (carry) sum.push_back(static_cast<std::uint8_t>(carry));
}

Digits times(const Digits& x, std::int32_t factor)
{
    Digits out;
    std::int64_t carry = 0;
    for (const std::uint8_t d : x) {
        // A digit times any int32 factor plus the carry fits in 64 bits.
        const std::int64_t p = std::int64_t{d} * factor + carry;
        out.push_back(static_cast<std::uint8_t>(p % 10));
        carry = p / 10;
    }
    // The remaining carry is spilled digit by digit; a zero factor leaves x's length of zeros.
    for (; carry; carry /= 10) out.push_back(static_cast<std::uint8_t>(carry % 10));
    return out;
}

void trim(Digits& x)
{
    while (!x.empty() && x.back() == 0) x.pop_back();
}

int compare(Digits a, Digits b)
{
    // Works on copies, so the callers' vectors keep their length; after trimming, the longer
    // number is the larger, and equal lengths compare from the top digit down.
    trim(a);
    trim(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// a − b for b <= a.
Digits minus(Digits a, const Digits& b)
{
    // The result keeps a's length, possibly with high zeros that text() drops; b's digits beyond
    // a's length are not read, and under b <= a they are zeros.
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = a[i] - (i < b.size() ? b[i] : 0) - borrow;
        borrow = d < 0;
        a[i] = static_cast<std::uint8_t>(d < 0 ? d + 10 : d);
    }
    return a;
}

std::u16string text(Digits x, int scale, bool negative, char16_t separator)
{
    // Digits below index scale are the fraction. Example: [0,4,2,3] at scale 3 gives "3,24"; [5]
    // at scale 2 is padded to [5,0,0] and gives "0,05".
    if (x.size() < static_cast<std::size_t>(scale) + 1) x.resize(scale + 1, 0);
    std::size_t lowest = 0;  // trailing zeros of the fraction
    while (lowest < static_cast<std::size_t>(scale) && x[lowest] == 0) ++lowest;
    std::size_t top = x.size();
    while (top > static_cast<std::size_t>(scale) + 1 && x[top - 1] == 0) --top;
    std::u16string out;
    for (std::size_t i = top; i-- > static_cast<std::size_t>(scale);)
        out += static_cast<char16_t>(u'0' + x[i]);
    if (lowest < static_cast<std::size_t>(scale)) {
        out += separator;
        for (std::size_t i = scale; i-- > lowest;) out += static_cast<char16_t>(u'0' + x[i]);
    }
    // A zero result gets no sign, so "-0" cannot appear.
    if (negative && out != u"0") out.insert(out.begin(), u'-');
    return out;
}

}  // namespace

std::vector<Fitting> fittingsOf(const PictureTexts& picture)
{
    std::vector<Fitting> out;
    if (picture.tables.empty()) {
        addLines(picture.page, picture.lines, out);
        return out;
    }
    // "ζ bezogen auf …" under a heading that names a table is that table's; one under no such
    // heading is every table's that has none of its own.
    std::vector<std::u16string> notes(picture.tables.size());
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t current = none;
    std::u16string common;
    // current is the table whose name line was seen last; a note before any table name becomes the
    // common note, and a later note of either kind replaces an earlier one.
    for (const std::u16string& line : picture.lines) {
        for (std::size_t t = 0; t < picture.tables.size(); ++t)
            if (!picture.tables[t].name.empty() && line == picture.tables[t].name) current = t;
        if (!line.starts_with(u"ζ bezogen auf")) continue;
        if (current != none)
            notes[current] = line;
        else
            common = line;
    }
    for (std::size_t t = 0; t < picture.tables.size(); ++t)
        addTable(picture.page, picture.tables[t], notes[t].empty() ? common : notes[t], out);
    return out;
}

Fitting outlet()
{
    return {u"Auslauf", u"Auslauf", u"1", {}};
}

void checkZeta(std::u16string_view zeta, const Fitting& fitting)
{
    // An empty ζ is reported with the fitting's hint, so the message shows the range or formula
    // that ζ was to come from.
    if (trimmed(zeta).empty()) {
        std::u16string message = u"Für " + quoted(fittingName(fitting)) + u" fehlt ζ";
        if (!fitting.hint.empty()) message += u" (" + fitting.hint + u")";
        throw FittingError(calc::toUtf8(message));
    }
    if (!parseDecimal(zeta))
        throw FittingError(
            calc::toUtf8(u"ζ für " + quoted(fittingName(fitting)) + u" ist keine Zahl: " + quoted(zeta)));
}

std::u16string zetaSum(const std::vector<FittingCount>& chosen, char16_t decimalSeparator)
{
    struct Term {
        Decimal zeta;
        std::int32_t count;
    };
    std::vector<Term> terms;
    int scale = 0;
    for (const FittingCount& c : chosen) {
        // Counts are checked for every entry, zero included, before any ζ; a fitting with count 0
        // is then skipped, so its ζ may be empty or not a number.
        if (c.count < 0 || c.count > kMaxFittingCount)
            throw FittingError(calc::toUtf8(u"Anzahl für " + quoted(fittingName(c.fitting)) +
                                            u" muss zwischen 0 und " +
                                            calc::fromUtf8(std::to_string(kMaxFittingCount)) + u" liegen"));
        if (c.count == 0) continue;
        checkZeta(c.zeta, c.fitting);
        // checkZeta has already thrown unless parseDecimal succeeds on this text.
        terms.push_back({*parseDecimal(c.zeta), c.count});
        // The largest scale over all terms becomes the common one, so no fraction digit is lost.
        scale = std::max(scale, terms.back().zeta.scale);
    }
    Digits positive, negative;
    for (const Term& t : terms) {
        // Each ζ is aligned by placing scale minus its own scale zeros below its digits, which
        // follow least significant first. Example: at scale 2, 6 × "0,21" and 1 × "1,5" become 21
        // × 6 = 126 and 150, whose sum gives "2,76".
        Digits x(scale - t.zeta.scale, 0);
        for (auto d = t.zeta.digits.rbegin(); d != t.zeta.digits.rend(); ++d)
            x.push_back(static_cast<std::uint8_t>(*d - u'0'));
        // Positive and negative terms are summed apart and subtracted once at the end, so minus()
        // always receives the smaller value second.
        addTo(t.zeta.negative ? negative : positive, times(x, t.count));
    }
    // With nothing chosen both sums are empty, compare gives 0 and the result is "0".
    if (compare(positive, negative) < 0)
        throw FittingError(calc::toUtf8(u"Σζ wäre negativ (" +
                                        text(minus(negative, positive), scale, true, decimalSeparator) +
                                        u"); das Feld ζ nimmt keine negative Zahl"));
    return text(minus(positive, negative), scale, false, decimalSeparator);
}

std::u16string decimalText(std::u16string_view text, char16_t decimalSeparator)
{
    // Besides setting the separator, the minus sign U+2212 becomes '-', so "−0,5" with '.' gives
    // "-0.5".
    std::u16string out(trimmed(text));
    for (char16_t& c : out) {
        if (c == u',' || c == u'.') c = decimalSeparator;
        if (c == u'−') c = u'-';
    }
    return out;
}

}  // namespace design
