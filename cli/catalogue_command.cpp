/*
 * Lists the built-in pipe catalogues, or the pipes of one catalogue. Each list can be an aligned
 * text table for reading or delimited rows for other programs. Both functions build a vector of
 * string rows, header first, and pass it to aligned() or delimited(). The text forms show fewer
 * columns, with the diameters in the user's decimal separator and names and status through
 * shown(). The delimited forms give the catalogue's texts as stored, plus ks and source, and pass
 * pipe names through formulaGuarded().
 */
#include "cli/catalogue_command.h"

#include <algorithm>
#include <array>
#include <vector>

#include "calc/utf.h"
#include "cli/message_text.h"
#include "cli/table_text.h"

namespace cli {

namespace {

std::string u8(const std::u16string& s)
{
    return calc::toUtf8(s);
}

// Widths in characters, not bytes: "×" and "ü" are one each.
std::size_t width(const std::string& s)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For example, "×" is two
    // bytes, but only its lead byte counts, so its width is 1.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padded(const std::string& s, std::size_t w, bool right)
{
    // A cell already as wide as w or wider gets no blanks and is never cut.
    const std::string blanks(w > width(s) ? w - width(s) : 0, ' ');
    return right ? blanks + s : s + blanks;
}

// Rows of cells as aligned text: two blanks between the columns, the right-aligned ones given,
// no blanks at the end of a line.
std::string aligned(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right)
{
    // The widths are sized by right, so no row may have more cells than right has flags.
    std::vector<std::size_t> widths(right.size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], width(row[c]));
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += "  ";
            line += padded(row[c], widths[c], right[c]);
        }
        // Removes the padding of a left-aligned last column. On an all-blank line,
        // find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is cleared.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

std::string delimited(const std::vector<std::vector<std::string>>& rows, char delimiter)
{
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += delimiter;
            appendField(out, row[c], delimiter);
        }
        out += '\n';
    }
    return out;
}

}  // namespace

std::string catalogueList(Format format, char delimiter)
{
    std::vector<std::vector<std::string>> rows;
    const bool text = format == Format::text;
    rows.push_back({text ? "catalogue" : "name", "pipes", "description"});
    for (const design::Catalogue& c : design::builtInCatalogues())
        rows.push_back({u8(c.name), std::to_string(c.pipes.size()), u8(c.description)});
    // The pipe count is the only right-aligned column.
    if (text) return aligned(rows, {false, true, false});
    return delimited(rows, delimiter);
}

std::string pipeList(const design::Catalogue& catalogue, Format format, char delimiter,
                     const calc::TFormatSettings& settings)
{
    std::vector<std::vector<std::string>> rows;
    if (format == Format::text) {
        // Diameters are shown as typed with the settings' decimal separator, and the same
        // conversion is used for da, e and s.
        auto typed = [&](const std::u16string& s) {
            return u8(design::typedDiameter(s, settings.DecimalSeparator));
        };
        rows.push_back({"name", "D [mm]", "da [mm]", "e [mm]", "s [mm]", "status"});
        for (const design::CataloguePipe& p : catalogue.pipes)
            rows.push_back({shown(u8(p.name)), typed(p.innerDiameter), typed(p.outsideDiameter),
                            typed(p.wall), typed(p.lining), shown(u8(p.status))});
        return aligned(rows, {false, true, true, true, true, false});
    }
    rows.push_back({"name", "inner_diameter_mm", "outside_diameter_mm", "wall_mm", "lining_mm", "ks_mm",
                    "status", "source"});
    for (const design::CataloguePipe& p : catalogue.pipes)
        rows.push_back({formulaGuarded(u8(p.name)), u8(p.innerDiameter), u8(p.outsideDiameter), u8(p.wall),
                        u8(p.lining), u8(p.ks), u8(p.status), u8(p.source)});
    return delimited(rows, delimiter);
}

}  // namespace cli
