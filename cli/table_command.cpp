/*
 * Fills a table of slope-mode calculations, one row per diameter and one column per slope, each
 * cell holding Q in l/s and v as text. Catalogue pipes add named rows. Cell errors and warnings
 * are gathered while the table fills and are told on the error stream after the table is written.
 * The table is written as CSV rows or as right-aligned text columns. The status is 1 when any cell
 * failed.
 */
#include "cli/table_command.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "calc/result_table.h"
#include "calc/utf.h"
#include "cli/calculation.h"
#include "cli/csv_writer.h"
#include "cli/message_text.h"
#include "cli/table_text.h"
#include "design/regime.h"
#include "design/units.h"

namespace cli {

namespace {

// Indices into the field texts: the diameter's and the slope's. Each cell overwrites these two.
constexpr std::size_t kD = 2, kI = 6;

std::string u8(std::u16string_view s)
{
    return calc::toUtf8(s);
}

}  // namespace

int runTable(const DesignOptions& o, Output& out, std::FILE* err)
{
    if (o.profile != 1) throw DesignError("--table is for the circular profile");
    std::vector<std::string> diameters = items(o.diameters), names;
    const std::vector<std::string> slopes = items(o.slopes);
    // A catalogue's pipes are the rows, named, in the catalogue's order.
    if (o.catalogue) {
        // Catalogue pipes come after the --diameters items, each with its name and its inner
        // diameter typed with the user's separator.
        for (const design::CataloguePipe& p : catalogueOf(o)->pipes) {
            names.push_back(u8(p.name));
            diameters.push_back(u8(design::typedDiameter(p.innerDiameter, o.settings.DecimalSeparator)));
        }
        if (slopes.empty()) throw DesignError("--table needs --slopes");
    }
    if (diameters.empty() || slopes.empty()) throw DesignError("--table needs --diameters and --slopes");
    // The diameter and the slope come from the lists; every other field is read once here.
    DesignOptions fields = o;
    fields.texts[kD].clear();
    checkFields(fields, kI);
    const std::string slopeUnit = u8(design::unitName(o.slopeUnit));
    const bool csv = o.format == Format::csv || o.format == Format::tsv;
    // This and the size check throw before any cell is calculated, so a refused table writes
    // nothing.
    if (o.format == Format::json) throw DesignError("--table writes text or CSV, not --format json");
    const char d = o.delimiter;

    // 400 diameters and 300 slopes make 120 000 cells, more than kMaxTableCells, and are refused.
    if (diameters.size() * slopes.size() > kMaxTableCells)
        throw DesignError("--table: " + std::to_string(diameters.size()) + " diameters and " +
                          std::to_string(slopes.size()) + " slopes make more than " +
                          std::to_string(kMaxTableCells) + " cells");

    // A message many cells share (an error, or a warning of the same kind) is said once, after
    // the table, with the number of those cells and the first and last of them.
    struct Told {
        std::string kind;     // what the cells share
        std::string message;  // as told for the first cell
        bool warning = false;
        std::string first, last;
        std::size_t cells = 0;
    };
    std::vector<Told> told;
    // The first cell of a kind creates the entry, with that cell as both first and last and a
    // count of 0. Every call then sets `last` and counts the cell. Entries stay in first-seen
    // order.
    auto tell = [&](const std::string& kind, const std::string& message, bool warning,
                    const std::string& where) {
        auto t = std::find_if(told.begin(), told.end(),
                              [&](const Told& x) { return x.kind == kind && x.warning == warning; });
        if (t == told.end()) t = told.insert(told.end(), {kind, message, warning, where, where, 0});
        t->last = where;
        ++t->cells;
    };

    // cells[row][column] = {Q in l/s, v}
    std::vector<std::vector<std::array<std::string, 2>>> cells;
    int status = 0;
    for (std::size_t r = 0; r < diameters.size(); ++r) {
        const std::string& diameter = diameters[r];
        auto& row = cells.emplace_back();
        for (const std::string& slope : slopes) {
            Case input;
            input.profile = 1;
            input.mode = 2;
            input.texts = o.texts;
            input.texts[kD] = diameter;
            // The slope moves from the user's unit to the window's unit; "--slopes" names the
            // option in a message about the text.
            input.texts[kI] = shifted(slope, design::placesToWindow(o.slopeUnit), "--slopes", o.settings);
            const Outcome outcome = calculate(input, o.viscosity, o.settings);
            const calc::CalculationState& state = outcome.state;
            const std::string where = (names.empty() ? "" : shown(names[r]) + ", ") + "D " + diameter +
                " mm, I " + slope + " " + slopeUnit;
            // A failed cell shows "error" in both columns and sets the status, but the remaining
            // cells are still calculated.
            if (outcome.error) {
                tell(*outcome.error, *outcome.error, false, where);
                row.push_back({"error", "error"});
                status = 1;
                continue;
            }
            const std::vector<std::u16string> warnings = design::resultWarnings(state, o.settings);
            const std::vector<std::u16string> kinds = design::resultWarningKinds(state);
            // Warnings and their kinds are paired by position, up to the shorter list.
            for (std::size_t k = 0; k < warnings.size() && k < kinds.size(); ++k)
                tell(u8(kinds[k]), u8(warnings[k]), true, where);
            std::string q = *outcome.text(calc::ResultField::LabeledEdit10);
            // Above 1 m³/s the window shows m³/s with three decimals: whole litres.
            if (*outcome.text(calc::ResultField::Label10) != "l/s")
                q = u8(*design::shiftSeparator(calc::fromUtf8(q), -3, o.settings.DecimalSeparator));
            row.push_back({q, *outcome.text(calc::ResultField::LabeledEdit9)});
        }
    }

    std::string report;
    if (csv) {
        // The titles are texts of the user's (the slopes), so they are written as a row.
        CsvRecord titles;
        if (!names.empty()) titles.push_back({"", "pipe"});
        titles.push_back({"", "D [mm]"});
        for (const std::string& slope : slopes) {
            titles.push_back({"", "Q [l/s] at I = " + slope + " " + slopeUnit});
            titles.push_back({"", "v [m/s] at I = " + slope + " " + slopeUnit});
        }
        // Every field has an empty name, so appendCsvRow writes only values and no header comes
        // from these records.
        appendCsvRow(report, titles, d);
        for (std::size_t r = 0; r < diameters.size(); ++r) {
            CsvRecord row;
            if (!names.empty()) row.push_back({"", formulaGuarded(names[r])});
            row.push_back({"", diameters[r]});
            for (const auto& cell : cells[r]) {
                row.push_back({"", cell[0]});
                row.push_back({"", cell[1]});
            }
            appendCsvRow(report, row, d);
        }
    } else {
        // Widths in characters, not bytes: "‰" and "³" are one each.
        auto width = [](const std::string& s) {
            return static_cast<std::size_t>(
                std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        };
        // Right-aligns with leading spaces; a text already at or above the width is left as it is.
        auto pad = [&](const std::string& s, std::size_t w) {
            return std::string(w > width(s) ? w - width(s) : 0, ' ') + s;
        };
        std::size_t first = width(std::string("D [mm]"));
        for (const std::string& dn : diameters) first = std::max(first, width(dn));
        std::vector<std::array<std::size_t, 2>> widths(slopes.size(), {width("Q [l/s]"), width("v [m/s]")});
        for (std::size_t c = 0; c < slopes.size(); ++c) {
            const std::size_t title = width("I = " + slopes[c] + " " + slopeUnit);
            for (const auto& row : cells)
                for (std::size_t k = 0; k < 2; ++k) widths[c][k] = std::max(widths[c][k], width(row[c][k]));
            // The Q column is widened so that Q, a space and v together span the slope's title.
            // With "I = 0,0012345678 %" (18 characters) and v at 7, Q becomes 18 − 1 − 7 = 10.
            if (widths[c][0] + 1 + widths[c][1] < title) widths[c][0] = title - 1 - widths[c][1];
        }
        // The title line leaves the diameter column blank; the unit line labels it "D [mm]".
        std::string titles = std::string(first, ' '), units = pad("D [mm]", first);
        for (std::size_t c = 0; c < slopes.size(); ++c) {
            titles += "  " + pad("I = " + slopes[c] + " " + slopeUnit, widths[c][0] + 1 + widths[c][1]);
            units += "  " + pad("Q [l/s]", widths[c][0]) + " " + pad("v [m/s]", widths[c][1]);
        }
        // A catalogue's pipe names first, aligned on the left.
        std::size_t nameWidth = names.empty() ? 0 : width("pipe");
        for (const std::string& n : names) nameWidth = std::max(nameWidth, width(shown(n)));
        // Pipe names are left-aligned and padded to the widest name. Nothing is added when the
        // table has no names.
        auto named = [&](const std::string& s) {
            return names.empty() ? "" : s + std::string(nameWidth - width(s), ' ') + "  ";
        };
        report += named("") + titles + "\n" + named("pipe") + units + "\n";
        for (std::size_t r = 0; r < diameters.size(); ++r) {
            report += names.empty() ? "" : named(shown(names[r]));
            report += pad(diameters[r], first);
            for (std::size_t c = 0; c < slopes.size(); ++c)
                report += "  " + pad(cells[r][c][0], widths[c][0]) + " " + pad(cells[r][c][1], widths[c][1]);
            report += "\n";
        }
    }
    out.write(report);
    // The table is flushed before the messages, so it comes out ahead of them when both streams go
    // to one terminal.
    out.flush();
    for (const Told& t : told) {
        const char* prefix = t.warning ? "warning: " : "";
        // A kind seen in one cell is told with that cell's own message. A shared kind is told with
        // its count and its first and last cells.
        if (t.cells == 1)
            std::fprintf(err, "velarix-cli: %s%s: %s\n", prefix, t.first.c_str(), t.message.c_str());
        else
            std::fprintf(err, "velarix-cli: %s%zu cells, from %s to %s: %s\n", prefix, t.cells,
                         t.first.c_str(), t.last.c_str(), t.kind.c_str());
    }
    return status;
}

}  // namespace cli
