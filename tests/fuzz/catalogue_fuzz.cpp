// Fuzz target: a user's pipe catalogue (design/catalogue.h) from any bytes.
//
// Checked: the reader either gives a catalogue or throws CatalogueError, nothing else; a line of
// an error lies within the input; every pipe has a name, no two names are the same ignoring the
// case of ASCII letters, the inner diameter is a decimal above 0, and the pipes make a grid for
// the window with either separator, each point's text the pipe's bore, each named by its pipe.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "calc/format_settings.h"
#include "calc/number_text.h"
#include "design/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    design::Catalogue catalogue;
    try {
        catalogue = design::readCatalogue(bytes, u"fuzz");
    } catch (const design::CatalogueError& e) {
        std::size_t lines = 1;
        for (const char c : bytes) lines += c == '\n' || c == '\r';
        if (e.line() > lines) std::abort();
        return 0;
    }
    std::set<std::u16string> names;
    for (const design::CataloguePipe& p : catalogue.pipes) {
        std::u16string key = p.name;
        for (char16_t& c : key)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (p.name.empty() || !names.insert(key).second) std::abort();
        calc::TFormatSettings point;
        if (!(calc::readQuantity(design::typedDiameter(p.innerDiameter, u'.'), point) > 0)) std::abort();
    }
    for (const char16_t separator : {u',', u'.'}) {
        calc::TFormatSettings settings;
        settings.DecimalSeparator = separator;
        const design::ListGrid grid = design::catalogueGrid(catalogue, settings);
        if (grid.size() != catalogue.pipes.size()) std::abort();
        for (std::uint64_t i = 0; i < grid.size(); ++i) {
            const design::GridPoint g = grid.at(i);
            const design::CataloguePipe& p = catalogue.pipes[g.source];
            if (g.name != p.name || g.text != design::typedDiameter(p.innerDiameter, separator)) std::abort();
        }
    }
    return 0;
}
