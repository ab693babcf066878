#include "cli/open_file.h"

namespace cli {

// Windows: windows_console.cpp.
std::FILE* openFile(const std::string& name, const char* mode)
{
    return std::fopen(name.c_str(), mode);
}

}  // namespace cli
