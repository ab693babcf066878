// velarix-cli's entry: the floating-point environment of the window's calculation, the
// messages' language (translation.h), which the design core's texts take too, the arguments as
// typed (on Windows from the UTF-16 command line) and the system's decimal separator, then the
// command line run by invocation.h.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calc/floating_point_environment.h"
#include "cli/invocation.h"
#include "cli/translation.h"
#include "design/text.h"
#include "platform/system_format.h"

#ifdef _WIN32
#include "cli/windows_console.h"
#endif

int main(int argc, char** argv)
{
    calc::setFloatingPointEnvironment();
    const std::optional<cli::Language> language = cli::languageOf(cli::localeVariables());
    design::setTranslation([](std::string_view english) { return std::string(cli::tr(english)); });
#ifdef _WIN32
    cli::useLanguage(
        language.value_or(cli::germanUserInterface() ? cli::Language::german : cli::Language::english));
    std::vector<std::string> arguments = cli::windowsArguments();
    std::vector<char*> argumentPointers;
    for (std::string& a : arguments) argumentPointers.push_back(a.data());
    argumentPointers.push_back(nullptr);
    if (!arguments.empty()) {
        argc = int(arguments.size());
        argv = argumentPointers.data();
    }
    cli::ConsoleLines console;
    if (cli::commandLineAtLimit()) {
        const std::string message = cli::format(
            cli::tr("the command line has %s characters, the most Windows passes on, so its end may be "
                    "missing; give long lists of diameters in a file with --diameter-table"),
            {std::to_string(cli::kCommandLineLimit)});
        std::fprintf(stderr, "velarix-cli: %s\n", message.c_str());
        return cli::kUsageError;
    }
#else
    cli::useLanguage(language.value_or(cli::Language::english));
#endif
    return cli::runCommandLine(argc, argv, platform::systemDecimalSeparator(), stdin, stdout, stderr);
}
