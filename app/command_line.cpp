/*
 * Decides from argv alone what the program does at start, without touching Qt. answerWithoutWindow
 * prints the help or version text when one of them is the first argument and returns the exit
 * status. asksForDesignWindow scans every argument for --bemessung.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace app {

namespace {

constexpr const char kHelp[] =
    "Usage: velarix [--help | --version | --bemessung]\n"
    "Velarix: flow and head losses of water in completely filled pipes, after the\n"
    "Prandtl-Colebrook law of pipe friction. The window speaks German; velarix-cli\n"
    "computes the same from the shell.\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and licence and exit\n"
    "  --bemessung  open the window \"Bemessung\" (which pipe, which slope, how\n"
    "               much flow) in front of the main window\n"
    "\n"
    "Any other arguments start the window, which takes Qt's options (such as\n"
    "-platform offscreen). In the main window, Ctrl+B opens \"Bemessung\" too.\n"
    "See velarix(1).\n";

constexpr const char kVersion[] = "velarix " VELARIX_VERSION "\n"
                                  "Copyright (c) 2026 The Velarix authors\n"
                                  "License MIT: <https://opensource.org/licenses/MIT>\n"
                                  "This is free software: you are free to change and redistribute it.\n"
                                  "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace

bool asksForDesignWindow(int argc, char** argv)
{
    // The loop starts at 1 to skip the program name, and the option counts in any position: in
    // "-platform offscreen --bemessung" it matches.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--bemessung") return true;
    return false;
}

std::optional<int> answerWithoutWindow(int argc, char** argv, std::FILE* out)
{
    if (argc < 2) return std::nullopt;
    const std::string_view first = argv[1];
    // Only an exact match of the first argument gets an answer. "--help-me", or "--help" in second
    // place, yields nothing, and the window starts.
    const char* text = first == "--help" ? kHelp : first == "--version" ? kVersion : nullptr;
    if (!text) return std::nullopt;
    // A full disk or a closed pipe is a failure, not a silent success.
    errno = 0;
    // fputs may only buffer the text, so a failure that shows up only on fflush still counts as a
    // failure.
    const bool written = std::fputs(text, out) >= 0 && std::fflush(out) == 0;
    if (written) return 0;
    // errno is reset before writing. When the stream left it at zero, EIO takes its place so that
    // the message names a cause.
    std::fprintf(stderr, "velarix: write error: %s\n", std::strerror(errno ? errno : EIO));
    return 1;
}

}  // namespace app
