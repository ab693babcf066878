// Fuzz target: velarix-cli's command line, its questions, its capacity table and its batch, run
// whole (cli::runCommandLine) with the sanitizers on.
//
// Input: one byte choosing the system's decimal separator ('.' or ','); the arguments, each
// ended by a NUL byte, up to a byte 0x01; after it a table, which is standard input (--batch)
// and the file that "@T" in any argument names (a diameter table, a batch file). Kept small
// (10 arguments, 96 bytes of them, 12 list items, a table of 160 bytes), so that no input asks
// for more than a few dozen calculations whose friction iteration runs to its bound.
//
// Checked: every run ends with a status of the manual page for a run that went as planned
// (0 to 3); an internal error (4), an abort or a sanitizer's finding is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/floating_point_environment.h"
#include "cli/invocation.h"

namespace {

constexpr std::size_t kArguments = 10, kArgumentBytes = 96, kItems = 12, kTableBytes = 160;

// A file of this process's own for the table.
const std::string& tablePath()
{
    static const std::string path = [] {
        char name[] = "/tmp/velarix-cli-fuzz-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calc::setFloatingPointEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const char16_t separator = data[0] % 2 ? u',' : u'.';
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = rest.find('\x01');
    const std::string line = rest.substr(0, split);
    const std::string table = split == std::string::npos ? std::string() : rest.substr(split + 1);
    if (line.size() > kArgumentBytes || table.size() > kTableBytes) return 0;

    std::vector<std::string> args{"velarix-cli"};
    std::size_t items = 0;
    for (std::size_t begin = 0; begin < line.size();) {
        const std::size_t end = std::min(line.find('\0', begin), line.size());
        std::string arg = line.substr(begin, end - begin);
        for (std::size_t at; (at = arg.find("@T")) != std::string::npos;) arg.replace(at, 2, tablePath());
        bool blank = true;
        for (const char c : arg) {
            if (blank && c != ' ' && c != '\t') ++items;
            blank = c == ' ' || c == '\t';
        }
        args.push_back(std::move(arg));
        begin = end + 1;
    }
    if (args.size() - 1 > kArguments || items > kItems) return 0;

    if (std::FILE* f = std::fopen(tablePath().c_str(), "wb")) {
        std::fwrite(table.data(), 1, table.size(), f);
        std::fclose(f);
    }
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);

    std::FILE* in = table.empty() ? std::fopen("/dev/null", "rb")
                                  : fmemopen(const_cast<char*>(table.data()), table.size(), "rb");
    std::FILE* out = std::fopen("/dev/null", "wb");
    std::FILE* err = std::fopen("/dev/null", "wb");
    if (!in || !out || !err) std::abort();
    const int status =
        cli::runCommandLine(static_cast<int>(args.size()), argv.data(), separator, in, out, err);
    std::fclose(in);
    std::fclose(err);  // runCommandLine closed out
    if (status < 0 || status > 3) {
        std::fprintf(stderr, "velarix-cli ended with status %d\n", status);
        std::abort();
    }
    return 0;
}
