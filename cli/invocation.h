#pragma once
// velarix-cli: the calculation of the Velarix window from the shell, for one pipe given by
// options or for a whole table (--batch). The manual page is velarix-cli.1.
//
// runCommandLine() reads the command line into an Invocation (options.h, which checks every
// value it can check alone) and then runs its command (calculate_command.h, batch_command.h,
// solve_command.h, table_command.h), reading a batch table from `in` (or its file), writing the
// results to `out` and every message to `err`. The system's decimal separator is given, so that
// this layer needs no Qt.
//
// Exit status: 0 success; 1 the calculation (or a row of the table) failed, with the error
// box's message on standard error; 2 the command line or the input table is unusable; 3 the
// output could not be written ("velarix-cli: write error: …"), after which nothing more is
// computed; 4 an internal error ("velarix-cli: internal error: …"), the output written so far
// flushed first; on Windows 141, without a message, when standard output is a pipe whose
// reader has gone (on Linux SIGPIPE ends the program, which a shell shows as 141). No
// exception leaves runCommandLine().

#include <cstdio>

namespace cli {

inline constexpr int kUsageError = 2;
inline constexpr int kWriteError = 3;
inline constexpr int kInternalError = 4;
inline constexpr int kReaderGone = 141;  // 128 + SIGPIPE

// `out` is closed at the end (a fault that shows only at the close is a write error too).
int runCommandLine(int argc, const char* const* argv, char16_t systemSeparator, std::FILE* in, std::FILE* out,
                   std::FILE* err);

}  // namespace cli
