#include "cli/output.h"

#include <cerrno>
#include <cstring>

namespace cli {

namespace {

[[noreturn]] void fail(int error)
{
    throw WriteError(std::strerror(error ? error : EIO));
}

}  // namespace

void Output::flush()
{
    if (!stream_) return;  // finished
    errno = 0;
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size())
        fail(errno);
    buffer_.clear();
    if (std::fflush(stream_) != 0) fail(errno);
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
        fail(errno);
    }
    if (std::fclose(stream) != 0) fail(errno);
}

}  // namespace cli
