#pragma once
// Standard output with every write checked: a write, flush or close that fails (a full disk, a
// closed descriptor, a pipe whose reader has gone while SIGPIPE is ignored) throws WriteError at
// once, so the caller stops computing and reports "velarix-cli: write error: <reason>".
// On Windows, which has no SIGPIPE, a pipe whose reader has gone throws WriteError with
// readerGone() set, so the caller can end quietly, as the signal ends the program on Linux.
//
// Output buffers what it is given and hands it to the stream in blocks of kBlock bytes;
// finish() writes the rest, flushes and closes the stream, so a fault that shows only at the
// close is caught too.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cli {

class WriteError : public std::runtime_error {
public:
    explicit WriteError(const std::string& reason, bool readerGone = false)
        : std::runtime_error(reason)  // strerror's text
        , readerGone_(readerGone)
    {
    }
    bool readerGone() const { return readerGone_; }

private:
    bool readerGone_;
};

class Output {
public:
    static constexpr std::size_t kBlock = std::size_t{1} << 16;

    explicit Output(std::FILE* stream) : stream_(stream) {}

    // The buffer itself, for formatters that append to it; call maybeFlush() after.
    std::string& buffer() { return buffer_; }
    void write(std::string_view text)
    {
        buffer_ += text;
        maybeFlush();
    }
    void maybeFlush()
    {
        if (buffer_.size() >= kBlock) flush();
    }
    void flush();
    void finish();

private:
    std::FILE* stream_;
    std::string buffer_;
};

}  // namespace cli
