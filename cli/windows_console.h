#pragma once
// The Windows side of the command line. windowsArguments(): the program's arguments as typed,
// from the UTF-16 command line, each in UTF-8 (main's argv holds them in the ANSI code page,
// which loses what it cannot show); it also switches the standard streams to untranslated
// bytes (no "\n" -> "\r\n", no end at Ctrl+Z) and the console's output to UTF-8, so the program
// writes the same bytes as on Linux.

#include <string>
#include <vector>

namespace cli {

std::vector<std::string> windowsArguments();

}  // namespace cli
