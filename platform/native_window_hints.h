#pragma once
// The window system's own hints for an owned top-level window, where Qt does not set them.
//
// setTransientForHint(window, owner): the window system keeps window above owner and hides it
// with it. setSkipTaskbar(window): the window gets no taskbar entry of its own. Both act on the
// current native windows and do nothing where the window system needs no such hint (Windows: a
// window whose transient parent is set is an owned window, which has neither).

class QWindow;

namespace platform::native {

void setTransientForHint(QWindow* window, QWindow* owner);
void setSkipTaskbar(QWindow* window);

}  // namespace platform::native
