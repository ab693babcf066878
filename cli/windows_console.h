#pragma once
// The Windows side of the command line.
//
// windowsArguments(): the program's arguments as typed, from the UTF-16 command line, each in
// UTF-8 (main's argv holds them in the ANSI code page, which loses what it cannot show); it also
// switches the standard streams to untranslated bytes (no "\n" -> "\r\n", no end at Ctrl+Z), so
// the program writes the same bytes as on Linux wherever its output is redirected.
//
// ConsoleLines: while it lives, what the program writes to a standard output or error that is a
// console reaches the console one whole line at a time, as UTF-16 through WriteConsoleW, so ö, ³
// and λ show whatever the console's code page, which it leaves as it found it. A stream that is
// redirected (a file, a pipe) gets the program's UTF-8 bytes untouched. The two streams, when
// both are the console, keep the order in which they were written. Make it before the first
// write; its end waits until the console has everything.
//
// commandLineAtLimit(): see below.
//
// germanUserInterface(): whether the user's language of the Windows user interface
// (GetUserDefaultUILanguage) is German, of any country; the messages' language where none of
// LC_ALL, LC_MESSAGES and LANG is set (translation.h).
//
// pipeReaderGone(stream): whether the write to the stream that has just failed went to a pipe
// whose reader has closed it (ERROR_NO_DATA, ERROR_BROKEN_PIPE), which Windows tells as an
// error of the write where Linux sends SIGPIPE. Call it before anything else can change the
// thread's last error; a null stream is never a pipe.
//
// openFile() of open_file.h is defined here too; a folder it cannot open as a file fails with
// EISDIR, as on Linux, not with the EACCES Windows gives.

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

std::vector<std::string> windowsArguments();
bool pipeReaderGone(std::FILE* stream);
bool germanUserInterface();

// Whether the command line has the most characters Windows passes on: a longer one does not
// start on Windows and is cut to this length without a word by Wine, so the last arguments may
// be missing or cut.
inline constexpr std::size_t kCommandLineLimit = 32766;  // without the terminating null
bool commandLineAtLimit();

class ConsoleLines {
public:
    ConsoleLines();
    ~ConsoleLines();
    ConsoleLines(const ConsoleLines&) = delete;
    ConsoleLines& operator=(const ConsoleLines&) = delete;

private:
    void* relay_ = nullptr;  // the thread that writes the lines
    void* pipe_ = nullptr;   // its end of the pipe the streams now write to
    void* console_ = nullptr;
    int savedOutput_ = -1, savedError_ = -1;  // the console's descriptors, of the streams relayed
};

}  // namespace cli
