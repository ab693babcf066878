/*
 * Holds one process-wide error handler in a function-local static; setExceptionHandler replaces
 * it, and invokeHandler reads it only once h has thrown.
 */
#include "platform/exception_adapter.h"

#include <utility>

namespace platform {

namespace {

std::function<void(std::exception_ptr)>& exceptionHandler()
{
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

}  // namespace

void setExceptionHandler(std::function<void(std::exception_ptr)> handler)
{
    exceptionHandler() = std::move(handler);
}

void invokeHandler(const std::function<void()>& h) noexcept
{
    try {
        // An empty h runs nothing and reports nothing.
        if (h) h();
    } catch (...) {
        const auto& report = exceptionHandler();
        if (!report) return;
        // The error display itself must not let anything escape either.
        try {
            report(std::current_exception());
        } catch (...) {
        }
    }
}

}  // namespace platform
