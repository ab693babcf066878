#include "platform/native_window_hints.h"

namespace platform::native {

// Qt makes the native window of a window with a transient parent an owned window (its owner
// set at creation); Windows keeps an owned window above its owner, minimises it with it and
// shows no taskbar button for it.
void setTransientForHint(QWindow*, QWindow*) {}
void setSkipTaskbar(QWindow*) {}

}  // namespace platform::native
