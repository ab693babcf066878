/*
 * Resolves --catalogue to a catalogue for the run. A name that findCatalogue knows gives a pointer
 * to that built-in catalogue, and the file is never opened. Anything else is opened as a file and
 * parsed by readCatalogue into a catalogue that the returned pointer owns. Any failure becomes a
 * CatalogueOptionError.
 */
#include "cli/catalogue_option.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "calc/utf.h"
#include "cli/message_text.h"
#include "cli/open_file.h"

namespace cli {

std::shared_ptr<const design::Catalogue> openCatalogue(const std::string& nameOrFile)
{
    if (const design::Catalogue* c = design::findCatalogue(calc::fromUtf8(nameOrFile)))
        return std::shared_ptr<const design::Catalogue>(std::shared_ptr<const design::Catalogue>(), c);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openFile(nameOrFile, "rb"), &std::fclose);
    if (!file) {
        // ENOENT means the argument was neither a known name nor an existing file, so the message
        // says both and points to --list-catalogues.
        if (errno == ENOENT)
            throw CatalogueOptionError("--catalogue: no catalogue is named '" + shown(nameOrFile) +
                                       "', and no file (velarix-cli --list-catalogues names the catalogues)");
        throw CatalogueOptionError("--catalogue: cannot open '" + shown(nameOrFile) +
                                   "': " + std::strerror(errno));
    }
    // The file's stem, its name without directory or extension, goes to readCatalogue as its
    // second argument ("pipes/my.csv" gives "my").
    const std::u8string stem =
        std::filesystem::path(std::u8string(nameOrFile.begin(), nameOrFile.end())).stem().u8string();
    try {
        return std::make_shared<const design::Catalogue>(
            design::readCatalogue(file.get(), calc::fromUtf8(std::string(stem.begin(), stem.end()))));
    } catch (const design::CatalogueError& e) {
        throw CatalogueOptionError("--catalogue: " + shown(nameOrFile) + ", " + calc::toUtf8(e.message()));
    }
}

}  // namespace cli
