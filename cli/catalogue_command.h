#pragma once
// The pipe catalogues in velarix-cli (design/catalogue.h has the format):
//
// --catalogue NAME|FILE names a built-in catalogue (its name in any case), or else a user's
// catalogue file, read once per run: openCatalogue(). The name wins over a file of the same name;
// "./NAME" names the file.
//
// --list-catalogues writes the built-in catalogues, one a line, or with --catalogue the pipes of
// that one:
//   text:  "PE 100 SDR 11  21  PE-100-Druckrohre …" under the heading "catalogue  pipes  description",
//          the names padded to the longest;
//          a catalogue's pipes as aligned columns name, D [mm], da [mm], e [mm], s [mm], status,
//          the numbers with the user's decimal separator;
//   csv/tsv: the columns name, pipes, description; a catalogue's pipes in the catalogue format
//          itself (name, inner_diameter_mm, …, source), the numbers as the file writes them, so
//          that the output reads back with --catalogue.

#include <memory>
#include <stdexcept>
#include <string>

#include "calc/format_settings.h"
#include "cli/format.h"
#include "design/catalogue.h"

namespace cli {

// A --catalogue that names neither a built-in catalogue nor a file that reads as one; the message
// begins "--catalogue: ".
struct CatalogueOptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::shared_ptr<const design::Catalogue> openCatalogue(const std::string& nameOrFile);

// format: text, csv or tsv; delimiter: the one to write (a tab for tsv).
std::string catalogueList(Format format, char delimiter);
std::string pipeList(const design::Catalogue& catalogue, Format format, char delimiter,
                     const calc::TFormatSettings& settings);

}  // namespace cli
