#include "cli/output.h"

#include <cerrno>
#include <cstring>

#include "cli/translation.h"

#ifdef _WIN32
#include "cli/windows_console.h"
#endif

namespace cli {

namespace {

// Called at once after the failing call, while the system's error of it is still there.
[[noreturn]] void fail(std::FILE* stream, int error)
{
#ifdef _WIN32
    const bool readerGone = pipeReaderGone(stream);
#else
    (void)stream;
    const bool readerGone = false;
#endif
    throw WriteError(systemMessage(error ? error : EIO), readerGone);
}

}  // namespace

void Output::flush()
{
    if (!stream_) return;  // finished
    errno = 0;
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size())
        fail(stream_, errno);
    buffer_.clear();
    if (std::fflush(stream_) != 0) fail(stream_, errno);
}

void Output::finish()
{
    if (!stream_) return;
    flush();
    std::FILE* stream = stream_;
    stream_ = nullptr;
    errno = 0;
    if (std::ferror(stream)) {
        std::fclose(stream);
        fail(nullptr, errno);
    }
    if (std::fclose(stream) != 0) fail(nullptr, errno);
}

}  // namespace cli
