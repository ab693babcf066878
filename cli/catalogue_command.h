#pragma once
// The pipe catalogues in velarix-cli (design/catalogue.h has the format):
//
// (--catalogue itself is read by cli/catalogue_option.h.)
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

#include <string>

#include "calc/format_settings.h"
#include "cli/format.h"
#include "design/catalogue.h"

namespace cli {

// format: text, csv or tsv; delimiter: the one to write (a tab for tsv).
std::string catalogueList(Format format, char delimiter);
std::string pipeList(const design::Catalogue& catalogue, Format format, char delimiter,
                     const calc::TFormatSettings& settings);

}  // namespace cli
