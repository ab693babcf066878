/*
 * Reads a --diameter-table file into Candidates. It checks the encoding and byte-order mark, picks
 * the delimiter from the first line, and then reads records through TableReader. The diameters
 * become a ListGrid and the names are kept in a parallel vector in the same order. Any fault,
 * TableReader's included, is rethrown as a DesignError prefixed with the file name and line.
 */
#include "cli/diameter_table.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "calc/number_text.h"
#include "calc/utf.h"
#include "cli/message_text.h"
#include "cli/open_file.h"
#include "design/solve.h"

namespace cli {

using design::GridPoint;

std::shared_ptr<const Candidates> readDiameterTable(const std::string& path,
                                                    const calc::TFormatSettings& settings,
                                                    TableEncoding encoding, std::FILE* err)
{
    const std::string name = "--diameter-table: " + shown(path);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openFile(path, "rb"), &std::fclose);
    if (!file)
        throw DesignError("--diameter-table: cannot open '" + shown(path) + "': " + std::strerror(errno));
    std::vector<GridPoint> points;
    std::vector<std::string> names;
    std::size_t line = 1;
    // Reads `line` when it is called, so each message carries the line current at the throw.
    auto where = [&] { return name + ", line " + std::to_string(line) + ": "; };
    try {
        TableReader reader(file.get());
        std::string_view start = reader.startOfInput();
        // UTF-16 and UTF-32 input is refused before the BOM check, which handles only UTF-8.
        if (const std::string_view wide = wideEncoding(start); !wide.empty())
            throw DesignError(where() + "the table is in " + std::string(wide) + "; save it as UTF-8");
        // The BOM is removed from both the reader and the peeked start, so that it does not become
        // part of the first name.
        if (start.starts_with("\xEF\xBB\xBF")) {
            reader.skip(3);
            start.remove_prefix(3);
        }
        const std::string_view first = start.substr(0, start.find_first_of("\r\n"));
        // A tab takes precedence over ';', which takes precedence over ','. A first line
        // "name;80,5" picks ';', so a decimal comma survives inside the field.
        reader.setDelimiter(first.find('\t') != first.npos      ? '\t'
                                : first.find(';') != first.npos ? ';'
                                                                : ',');
        reader.setEncoding(encoding);
        std::vector<std::string> f;
        std::size_t count = 0;
        bool firstRecord = true;
        bool noted = false;
        while (reader.next(f, count)) {
            line = reader.recordLine();
            // Reported once per file, at the first record read after the reader has fallen back to
            // Windows-1252; windows1252Since gives the line where that began.
            if (!noted && reader.windows1252Since() != 0 && err) {
                noted = true;
                std::fprintf(
                    err,
                    "velarix-cli: %s, line %zu: the table is not UTF-8, so it is read as Windows-1252 "
                    "(--encoding utf-8 or windows-1252 decides)\n",
                    name.c_str(), reader.windows1252Since());
            }
            // A blank line reads as one field of blanks and is skipped without counting as the
            // first record.
            if (count == 1 && f[0].find_first_not_of(" \t") == std::string::npos) continue;
            if (count != 2)
                throw DesignError(where() + "two fields are needed, a name and an inner diameter in mm");
            calc::extended d = 0;
            // The first line may name the columns.
            if (firstRecord && !calc::tryStrToFloat(calc::fromUtf8(f[1]), settings, d)) {
                firstRecord = false;
                continue;
            }
            firstRecord = false;
            if (const std::optional<std::string> why = notADiameter(f[1], settings))
                throw DesignError(where() + *why);
            // The check comes before the push, so exactly kMaxDiameterCandidates points are
            // accepted, and the next one throws.
            if (points.size() == kMaxDiameterCandidates)
                throw DesignError(where() + "more than " + std::to_string(kMaxDiameterCandidates) +
                                  " candidates, the limit for a diameter table");
            const std::u16string text = calc::fromUtf8(f[1]);
            points.push_back({calc::fromUtf8(f[0]), text, text});
            names.push_back(std::move(f[0]));
        }
    } catch (const TableError& e) {
        // The reader's own line replaces the last record's line, since the fault may lie in a
        // record not yet returned.
        line = e.line();
        throw DesignError(where() + e.what());
    }
    // A file holding only a header, or only blank lines, ends here.
    if (points.empty()) throw DesignError(name + " names no diameter");
    auto c = std::make_shared<Candidates>();
    c->description = "the table " + shown(path);
    c->grid = std::make_shared<design::ListGrid>(std::move(points), calc::fromUtf8(c->description), settings);
    c->names = std::move(names);
    return c;
}

}  // namespace cli
