#pragma once
// The two options the program answers without a window, as GNU programs do: "--help" and
// "--version" as the first argument print their text on standard output and end the program
// with status 0 (1 when the text cannot be written: "velarix: write error: …" on standard
// error). Any other command line starts the window, which leaves Qt's own options (-platform,
// -style, …) to the application object; "--bemessung" anywhere in it also opens the window
// "Bemessung" in front of the main window.
//
//   velarix --help       -> "Usage: velarix [--help | --version | --bemessung]\n…", status 0
//   velarix --version    -> "velarix 1.0.2.1\nCopyright (c) 2026 The Velarix authors\n…", status 0
//   velarix --help-me    -> no answer: the window starts
//   velarix -platform offscreen --bemessung -> no answer; the main window and "Bemessung" start

#include <cstdio>
#include <optional>

namespace app {

// The exit status of the answer to argv's first argument, or nothing when the window is to start.
std::optional<int> answerWithoutWindow(int argc, char** argv, std::FILE* out = stdout);

// Whether the command line asks for the window "Bemessung" at the start.
bool asksForDesignWindow(int argc, char** argv);

}  // namespace app
