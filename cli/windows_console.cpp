#include "cli/windows_console.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <string_view>
#include <utility>
#include <windows.h>
#include <shellapi.h>

#include "cli/open_file.h"

namespace cli {

namespace {

std::wstring wide(std::string_view text)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(std::size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
    return out;
}

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR &&
        GetConsoleMode(handle, &mode);
}

struct Relay {
    HANDLE in;
    HANDLE console;
};

// One line (or the rest at the end) to the console; a very long one in pieces that split no
// surrogate pair, since the console takes only so much at once.
void writeLine(HANDLE console, std::string_view line)
{
    const std::wstring text = wide(line);
    constexpr std::size_t kPiece = 8192;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t n = std::min(kPiece, text.size() - at);
        if (at + n < text.size() && IS_HIGH_SURROGATE(text[at + n - 1])) --n;
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data() + at, DWORD(n), &written, nullptr)) return;
        at += n;
    }
}

DWORD WINAPI relayLines(void* parameter)
{
    const Relay relay = *static_cast<Relay*>(parameter);
    delete static_cast<Relay*>(parameter);
    std::string pending;
    char chunk[4096];
    DWORD n = 0;
    while (ReadFile(relay.in, chunk, sizeof chunk, &n, nullptr) && n > 0) {
        pending.append(chunk, n);
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
            writeLine(relay.console, std::string_view(pending).substr(start, end + 1 - start));
        pending.erase(0, start);
    }
    if (!pending.empty()) writeLine(relay.console, pending);
    return 0;
}

// The \\?\ form of a path: the full path, which Windows then takes as it is, at any length.
std::wstring extendedLengthPath(const std::wstring& path)
{
    if (path.starts_with(L"\\\\?\\")) return path;
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    if (length == 0 || length >= n) return path;
    full.resize(length);
    if (full.starts_with(L"\\\\.\\")) return path;  // a device
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace

std::vector<std::string> windowsArguments()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    std::vector<std::string> args;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return args;
    for (int i = 0; i < count; ++i) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(size_t(n > 0 ? n - 1 : 0), '\0');
        if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), n, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    LocalFree(wide);
    return args;
}

ConsoleLines::ConsoleLines()
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE), err = GetStdHandle(STD_ERROR_HANDLE);
    const bool output = isConsole(out), error = isConsole(err);
    if (!output && !error) return;
    // The relay writes to a console handle of its own: the streams' handles give way to the pipe.
    HANDLE console = nullptr, readEnd = nullptr, writeEnd = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), output ? out : err, GetCurrentProcess(), &console, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) {
        CloseHandle(console);
        return;
    }
    auto* relay = new Relay{readEnd, console};
    const HANDLE thread = CreateThread(nullptr, 0, relayLines, relay, 0, nullptr);
    const int fd = thread ? _open_osfhandle(reinterpret_cast<intptr_t>(writeEnd), _O_WRONLY | _O_BINARY) : -1;
    if (fd < 0) {
        // Without the relay the streams stay as they are.
        CloseHandle(writeEnd);
        if (thread) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        } else {
            delete relay;
        }
        CloseHandle(readEnd);
        CloseHandle(console);
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // The console's own descriptors are kept, to be put back at the end; a stream whose
    // descriptor cannot be kept stays as it is.
    if (output && (savedOutput_ = _dup(1)) >= 0) _dup2(fd, 1);
    if (error && (savedError_ = _dup(2)) >= 0) _dup2(fd, 2);
    _close(fd);
    relay_ = thread;
    pipe_ = readEnd;
    console_ = console;
}

ConsoleLines::~ConsoleLines()
{
    if (!relay_) return;
    // With the console's descriptors back in place of the pipe's (standard output may be closed
    // by now, or not after a failed write), the relay reads the end of the pipe, writes the rest
    // and ends.
    std::fflush(stderr);
    for (const auto& [saved, fd] : {std::pair{savedOutput_, 1}, std::pair{savedError_, 2}}) {
        if (saved < 0) continue;
        _dup2(saved, fd);
        _close(saved);
    }
    WaitForSingleObject(relay_, INFINITE);
    CloseHandle(relay_);
    CloseHandle(pipe_);
    CloseHandle(console_);
}

bool commandLineAtLimit()
{
    return std::wcslen(GetCommandLineW()) >= kCommandLineLimit;
}

bool pipeReaderGone(std::FILE* stream)
{
    const DWORD error = GetLastError();
    if (!stream || (error != ERROR_NO_DATA && error != ERROR_BROKEN_PIPE)) return false;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_PIPE;
}

bool germanUserInterface()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN;
}

std::FILE* openFile(const std::string& name, const char* mode)
{
    std::wstring path = wide(name);
    // Past MAX_PATH only the \\?\ form opens on a Windows that has long paths switched off; the
    // margin leaves room for the name the path's folder is measured with.
    if (path.size() >= MAX_PATH - 12) path = extendedLengthPath(path);
    std::FILE* file = _wfopen(path.c_str(), wide(mode).c_str());
    if (!file && errno == EACCES) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
    }
    return file;
}

}  // namespace cli
