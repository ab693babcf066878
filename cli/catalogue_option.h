#pragma once
// --catalogue NAME|FILE, as the solve, the capacity table, the batch and the lists take it: a
// built-in catalogue (its name in any case), or else a user's catalogue file, read once per run.
// The name wins over a file of the same name; "./NAME" names the file.

#include <memory>
#include <stdexcept>
#include <string>

#include "design/catalogue.h"

namespace cli {

// A --catalogue that names neither a built-in catalogue nor a file that reads as one; the message
// begins "--catalogue: ".
struct CatalogueOptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::shared_ptr<const design::Catalogue> openCatalogue(const std::string& nameOrFile);

}  // namespace cli
