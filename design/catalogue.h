#pragma once
// Pipe catalogues: named series of real pipes with their inner diameters, so that a designer picks
// "PE 100 SDR 11 da 160 × 14,6" and computes with its bore of 130,8 mm, not with the DN.
//
// The built-in catalogues are the files of res/catalogues/, compiled into the program; a user's
// own catalogue is a file of the same format (res/catalogues/README.md):
//   a table in UTF-8 (else read as Windows-1252; UTF-16 and UTF-32 refused), the delimiter a tab,
//   ';' or ',', whichever the first line holds first in that order; the first line names the
//   columns (any order, any case): name, inner_diameter_mm (required), outside_diameter_mm,
//   wall_mm, lining_mm, ks_mm, status, source, or their short names bezeichnung, di, da, e, ks,
//   quelle. Each further line is one pipe; lines of blanks and delimiters alone are skipped.
//   Numbers are decimals in mm with at most one decimal mark, '.' or ',', blanks around them
//   allowed, no sign or exponent: "130.8", "130,8", " 90 ". Only the inner diameter is required,
//   and it must be above 0. Names are unique, ignoring the case of ASCII letters.
// Every text is kept as the file has it (numbers without the blanks around them): the inner
// diameter "90.0" stays "90.0", and typedDiameter() gives it with the user's separator, "90,0".
//
// Errors: CatalogueError, with the line of the fault (0 for the file as a whole):
//   "line 1: the column inner_diameter_mm is missing"
//   "line 4: inner_diameter_mm: '12 mm' is not a decimal number of mm"
//   "line 7: the pipe 'DN 100' is named twice (first on line 3)"
// message() gives the English text as above, germanMessage() the German one for the window.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/format_settings.h"
#include "design/solve.h"

namespace design {

struct CataloguePipe {
    std::u16string name;
    std::u16string innerDiameter;  // mm, as the file writes it: u"130.8"
    // mm, as written; empty where the file gives none.
    std::u16string outsideDiameter, wall, lining, ks;
    std::u16string status;  // u"CONFIRMED", u"SINGLE", …; empty where the file gives none
    std::u16string source;
    std::size_t line = 0;  // the line of the file the pipe is on
};

struct Catalogue {
    std::u16string name;               // u"PE 100 SDR 11", or a user's file's name
    std::u16string description;        // what the series is and how its inner diameters are found
    std::vector<CataloguePipe> pipes;  // in the file's order
};

class CatalogueError : public std::runtime_error {
public:
    enum class Kind {
        unreadable,      // the file cannot be opened or read (detail: the system's reason)
        tooLarge,        // more than kMaxCatalogueBytes
        wideEncoding,    // UTF-16 or UTF-32 (detail: which)
        table,           // the table itself is broken: a quote, a field too long (detail)
        noHeader,        // no line at all
        unknownColumn,   // column: the name as written
        repeatedColumn,  // column
        missingColumn,   // column: the required column's name
        extraField,      // a row with more fields than the first line
        emptyName,
        repeatedName,  // text: the name; firstLine: where it was first
        notANumber,    // column, text
        outOfRange,    // column, text: beyond the range of a double
        notPositive,   // column, text (the inner diameter)
        tooManyPipes,  // more than kMaxCataloguePipes
        noPipes,
    };
    CatalogueError(Kind kind, std::size_t line, std::u16string column = {}, std::u16string text = {},
                   std::size_t firstLine = 0, std::string detail = {});
    Kind kind() const { return kind_; }
    std::size_t line() const { return line_; }
    const std::u16string& column() const { return column_; }
    const std::u16string& text() const { return text_; }
    std::size_t firstLine() const { return firstLine_; }
    // The message without the file's name, as what() has it: "line 4: …".
    std::u16string message() const;
    std::u16string germanMessage() const;  // "Zeile 4: …"

private:
    Kind kind_;
    std::size_t line_;
    std::u16string column_, text_;
    std::size_t firstLine_;
    std::string detail_;
};

inline constexpr std::size_t kMaxCatalogueBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxCataloguePipes = 100'000;

// The catalogues of res/catalogues/, in the order of its catalogues.tsv, as the window and
// velarix-cli --list-catalogues list them; read once, at the first call (safe from any thread).
const std::vector<Catalogue>& builtInCatalogues();

// A built-in catalogue by its name, ignoring the case of ASCII letters; nullptr if none.
const Catalogue* findCatalogue(std::u16string_view name);
// A pipe of a catalogue by its name, ignoring the case of ASCII letters; nullptr if none.
const CataloguePipe* findPipe(const Catalogue& catalogue, std::u16string_view name);
// A pipe of any built-in catalogue (their names are unique over all of them); nullptr if none.
const CataloguePipe* findBuiltInPipe(std::u16string_view name);

// A catalogue read from the bytes of a file. Throws CatalogueError.
Catalogue readCatalogue(std::string_view bytes, std::u16string name, std::u16string description = {});
// A user's catalogue file, named by its file name without the extension; at most
// kMaxCatalogueBytes are read, so a larger file (or an endless stream) is refused. Throws
// CatalogueError.
Catalogue loadCatalogue(const std::filesystem::path& path);
// The same from an open stream (velarix-cli opens the user's file by its own rules), named as given.
Catalogue readCatalogue(std::FILE* in, std::u16string name);

// The decimal text of the file with the user's separator: (u"130.8", ',') -> u"130,8".
std::u16string typedDiameter(std::u16string_view decimal, char16_t separator);

// The grid of --solve D and the window's search: one point per pipe, named by the pipe, its text
// the inner diameter as the user types it in mm; sorted by that value (equal ones in the file's
// order). The point's `source` is the pipe's index in the catalogue.
ListGrid catalogueGrid(const Catalogue& catalogue, const calc::TFormatSettings& settings);

}  // namespace design
