#pragma once
// The two options the program answers without a window, as GNU programs do: "--help" and
// "--version" as the first argument print their text on standard output and end the program
// with status 0 (1 when the text cannot be written: "velarix: write error: …" on standard
// error). Any other command line starts the window, which leaves Qt's own options (-platform,
// -style, …) to the application object.
//
//   velarix --help       -> "Usage: velarix [--help | --version]\n…", status 0
//   velarix --version    -> "velarix 1.0.2.1\nCopyright (c) 2026 The Velarix authors\n…", status 0
//   velarix --help-me    -> no answer: the window starts

#include <cstdio>
#include <optional>

namespace app {

// The exit status of the answer to argv's first argument, or nothing when the window is to start.
std::optional<int> answerWithoutWindow(int argc, char** argv, std::FILE* out = stdout);

}  // namespace app
