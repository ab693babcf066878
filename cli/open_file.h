#pragma once
// A file the user names, opened by that name: openFile(name, mode) is std::fopen for a name in
// UTF-8, as the command line gives it. On Windows it opens through the wide-character API, so a
// folder such as "Müller Straße" opens whatever the ANSI code page, and a name past MAX_PATH is
// opened in its \\?\ form, which every Windows takes whether or not long paths are enabled.
// Returns nullptr with errno set, as std::fopen does.

#include <cstdio>
#include <string>

namespace cli {

std::FILE* openFile(const std::string& name, const char* mode);

}  // namespace cli
