/*
 * Turns the roughness picture's table into ks presets. valueColumns marks the columns with any
 * number. The word-aligned prefix that the headings of those columns share is cut off, so each
 * range end is named by the rest of its heading. Each row then gives one preset per numeric cell.
 * The material comes from the row heading, or from a non-empty first non-value column. The surface
 * joins the other non-value cells with ", ".
 */
#include "design/roughness_presets.h"

#include "design/picture_cells.h"

namespace design {

std::vector<RoughnessPreset> roughnessPresets(const PictureTableText& table)
{
    const std::vector<bool> values = valueColumns(table);
    // Each value column is named by what its heading adds to the headings all value columns
    // share: "k in mm von", "k in mm bis" -> "von", "bis".
    std::vector<std::u16string> headings;
    for (std::size_t c = 0; c < values.size(); ++c)
        if (values[c]) headings.push_back(table.columnHeadings[c]);
    std::size_t common = headings.empty() ? 0 : headings[0].size();
    for (const std::u16string& h : headings) {
        std::size_t n = 0;
        while (n < common && n < h.size() && h[n] == headings[0][n]) ++n;
        common = n;
    }
    // With a single value column nothing is cut; otherwise its whole heading would be the prefix
    // and its name empty.
    if (headings.size() < 2) common = 0;
    while (common > 0 && headings[0][common - 1] != u' ') --common;

    std::vector<RoughnessPreset> out;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        std::u16string material = r < table.rowHeadings.size() ? table.rowHeadings[r] : std::u16string();
        std::u16string surface;
        struct Value {
            std::u16string ks, column;
            bool marked;
        };
        std::vector<Value> found;
        for (std::size_t c = 0; c < row.size() && c < values.size(); ++c) {
            if (!values[c]) {
                if (c == 0) {
                    if (!row[c].empty()) material = row[c];
                } else if (!row[c].empty()) {
                    surface += (surface.empty() ? u"" : u", ") + row[c];
                }
                continue;
            }
            const Marked cell = withoutMarks(row[c]);
            // A value column can still hold non-numbers in some rows ("d90", "h/6"); these give no
            // preset.
            if (!parseDecimal(cell.text)) continue;
            found.push_back(
                {cell.text,
                 std::u16string(trimmed(std::u16string_view(table.columnHeadings[c]).substr(common))),
                 cell.marked});
        }
        for (const Value& v : found) {
            std::u16string name = surface;
            // The column goes into the name only when the row has several values, so "2 *" alone
            // becomes just the surface plus " *".
            if (found.size() > 1 && !v.column.empty()) name += u" (" + v.column + u")";
            if (v.marked) name += u" *";
            out.push_back({material, name, v.ks});
        }
    }
    return out;
}

}  // namespace design
