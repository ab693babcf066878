#pragma once
// Running event and signal handlers so that no exception crosses Qt's dispatch.
//
// invokeHandler(h) runs h; whatever escapes it is handed, as std::exception_ptr, to the
// function installed with setExceptionHandler (the application installs its error display
// there). Without an installed function the exception is dropped. Nothing is logged.
//
//   connect(button, &QPushButton::clicked, this, platform::guarded([this] { calculate(); }));

#include <exception>
#include <functional>
#include <utility>

namespace platform {

void setExceptionHandler(std::function<void(std::exception_ptr)> handler);
void invokeHandler(const std::function<void()>& h) noexcept;

// A callable that runs f (with whatever arguments the signal passes) through invokeHandler.
template <class F> auto guarded(F f)
{
    return [f = std::move(f)](auto&&... args) mutable {
        invokeHandler([&] { f(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace platform
