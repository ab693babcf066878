#pragma once
// Runs velarix-cli as the shell would: given arguments, a given environment only (so the host's
// locale never leaks in), a text on standard input; returns what it wrote and its exit status.
// Standard output goes to a file, or, to see how the program treats a failing write, to
// /dev/full (not on Windows), to a closed descriptor (on Windows no handle at all), or to a pipe
// whose reader is gone (on Linux with SIGPIPE ignored, as some service managers start
// programs). Where VELARIX_PEAK_MEMORY names the peak_memory starter, the program is started
// through it and its peak resident memory is returned too.
//
// A program the system cannot start (on Windows a command line past its limit of 32767
// characters) gives the status kNotStarted and, on standard error, the system's reason, as a
// shell shows it; it has written nothing.
//
// The user's decimal symbol reaches the program through the environment on Linux and through
// the regional settings on Windows. An entry "sDecimal=X" of the environment sets the Windows
// one (the user's LOCALE_SDECIMAL, put back after the run; tests that use it share the resource
// lock "regional_settings"); elsewhere it is an ordinary variable that nothing reads.
// kComma and kPoint give a comma and a full-stop locale the program sees on both systems, both
// with English messages (kComma's LC_MESSAGES keeps them so under the German LANG). On Windows
// the child also inherits the test's own environment, which it needs to find its DLLs; a
// variable given replaces the inherited one.

#ifdef _WIN32
#include <windows.h>

#include "support/decimal_symbol.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace cli::testing {

enum class Stdout { file, full, closed, brokenPipe };

inline constexpr int kNotStarted = -1;

struct Run {
    std::string out;
    std::string err;
    int status = -1;
    long peakKilobytes = -1;  // ru_maxrss of the program, with VELARIX_PEAK_MEMORY
};

inline const std::vector<std::string> kComma{"LANG=de_DE.UTF-8", "LC_MESSAGES=C.UTF-8", "sDecimal=,"};
inline const std::vector<std::string> kPoint{"LANG=en_US.UTF-8", "sDecimal=."};

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A path for a file of the test's own, in a folder no other process uses (several builds may
// run the same tests on one machine at once). The folder and what is left in it go when the
// test program ends.
inline std::string scratchPath(const std::string& name)
{
    struct Folder {
        std::string path;
        Folder()
        {
#ifdef _WIN32
            // Process ids come back soon under Wine: the first name not yet taken.
            char tmp[MAX_PATH + 1] = {};
            GetTempPathA(MAX_PATH, tmp);
            const std::string base =
                std::string(tmp) + "velarix-cli-scratch-" + std::to_string(GetCurrentProcessId());
            for (int n = 0; path.empty(); ++n) {
                const std::string candidate = base + "-" + std::to_string(n);
                if (CreateDirectoryA(candidate.c_str(), nullptr))
                    path = candidate;
                else if (GetLastError() != ERROR_ALREADY_EXISTS || n > 1000)
                    std::abort();
            }
#else
            char dir[] = "/tmp/velarix-cli-scratch-XXXXXX";
            if (!mkdtemp(dir)) std::abort();
            path = dir;
#endif
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path + "/" + name;
}

#ifdef _WIN32

inline std::wstring widen(const std::string& text)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), n);
    return wide;
}

// One argument as the C runtime's command-line parser reads it back.
inline std::wstring quoted(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        out.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(2 * slashes, L'\\');
    return out + L"\"";
}

// The system's text for an error of its API ("The filename or extension is too long.").
inline std::string systemMessage(DWORD error)
{
    char text[512] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                   MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, sizeof text, nullptr);
    std::string message(text, n);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message + "\n";
}

inline Run runProgramOnce(const std::vector<std::string>& args, const std::vector<std::string>& env,
                          const std::string& input, Stdout target)
{
    wchar_t tmp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, tmp);
    wchar_t base[MAX_PATH + 1] = {};
    if (!GetTempFileNameW(tmp, L"vxc", 0, base)) std::abort();
    const std::wstring in = std::wstring(base) + L".in", out = std::wstring(base) + L".out",
                       err = std::wstring(base) + L".err";
    std::ofstream(in.c_str(), std::ios::binary) << input;

    std::wstring command = quoted(widen(VELARIX_CLI));
    for (const std::string& a : args) command += L" " + quoted(widen(a));

    std::wstring block;
    std::wstring symbol;
    // A variable given replaces the inherited one of its name (a second entry would leave it to
    // the child's C library which of the two it reads).
    auto given = [&](std::wstring_view entry) {
        const std::wstring_view name = entry.substr(0, entry.find(L'=', 1));
        for (const std::string& e : env)
            if (widen(e.substr(0, e.find('='))) == name) return true;
        return false;
    };
    wchar_t* inherited = GetEnvironmentStringsW();
    for (const wchar_t* p = inherited; *p; p += wcslen(p) + 1) {
        if (given(p)) continue;
        block += p;
        block += L'\0';
    }
    FreeEnvironmentStringsW(inherited);
    for (const std::string& e : env) {
        if (e.rfind("sDecimal=", 0) == 0) {
            symbol = widen(e.substr(9));
            continue;
        }
        block += widen(e);
        block += L'\0';
    }
    block += L'\0';

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE hIn = CreateFileW(in.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
    HANDLE hOut = nullptr;
    switch (target) {
    case Stdout::file:
    case Stdout::full:
        hOut = CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        break;
    case Stdout::closed: break;
    case Stdout::brokenPipe: {
        HANDLE readEnd = nullptr;
        if (!CreatePipe(&readEnd, &hOut, &inherit, 0)) std::abort();
        CloseHandle(readEnd);
        break;
    }
    }
    HANDLE hErr =
        CreateFileW(err.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = hIn;
    startup.hStdOutput = hOut;
    startup.hStdError = hErr;
    PROCESS_INFORMATION process{};
    DWORD code = 127;
    DWORD startError = ERROR_SUCCESS;
    {
        std::unique_ptr<support::DecimalSymbol> setting;
        if (!symbol.empty()) setting = std::make_unique<support::DecimalSymbol>(symbol);
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                           block.data(), nullptr, &startup, &process)) {
            WaitForSingleObject(process.hProcess, INFINITE);
            GetExitCodeProcess(process.hProcess, &code);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
            startError = GetLastError();
        }
    }
    CloseHandle(hIn);
    if (hOut) CloseHandle(hOut);
    CloseHandle(hErr);
    Run run{slurp(std::string(out.begin(), out.end())), slurp(std::string(err.begin(), err.end())),
            int(code)};
    if (startError != ERROR_SUCCESS) run = {"", systemMessage(startError), kNotStarted};
    DeleteFileW(in.c_str());
    DeleteFileW(out.c_str());
    DeleteFileW(err.c_str());
    DeleteFileW(base);
    return run;
}

// Stdout::full has no Windows device and goes to a file. Under Wine on a busy machine a program
// that had written all its output was once reported with status 127, which velarix-cli never
// gives; such a run is made again, once.
inline Run runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                      const std::string& input = {}, Stdout target = Stdout::file)
{
    Run run = runProgramOnce(args, env, input, target);
    if (run.status == 127) run = runProgramOnce(args, env, input, target);
    return run;
}

#else

inline Run runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                      const std::string& input = {}, Stdout target = Stdout::file)
{
    char dir[] = "/tmp/velarix-cli-test-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    const std::string in = std::string(dir) + "/in", out = std::string(dir) + "/out",
                      err = std::string(dir) + "/err";
    std::ofstream(in, std::ios::binary) << input;

    std::vector<std::string> argv;
#ifdef VELARIX_PEAK_MEMORY
    const std::string peak = std::string(dir) + "/peak";
    argv = {VELARIX_PEAK_MEMORY, peak};
#endif
    argv.push_back(VELARIX_CLI);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv, cenv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> environment(env);
    for (std::string& e : environment) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    if (target == Stdout::brokenPipe) {
        if (pipe(pipeEnds) != 0) std::abort();
        close(pipeEnds[0]);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int fdIn = open(in.c_str(), O_RDONLY);
        const int fdErr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fdIn, 0);
        dup2(fdErr, 2);
        switch (target) {
        case Stdout::file: dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1); break;
        case Stdout::full: dup2(open("/dev/full", O_WRONLY), 1); break;
        case Stdout::closed: close(1); break;
        case Stdout::brokenPipe:
            signal(SIGPIPE, SIG_IGN);  // kept across execve
            dup2(pipeEnds[1], 1);
            break;
        }
        execve(cargv[0], cargv.data(), cenv.data());
        _exit(127);
    }
    if (target == Stdout::brokenPipe) close(pipeEnds[1]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    Run run{slurp(out), slurp(err), WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus)};
#ifdef VELARIX_PEAK_MEMORY
    run.peakKilobytes = std::atol(slurp(peak).c_str());
    std::remove(peak.c_str());
#endif
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    rmdir(dir);
    return run;
}

#endif

}  // namespace cli::testing
