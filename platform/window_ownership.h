#pragma once
// Ownership and showing of top-level windows.
//
// setOwner(window, owner): window becomes an owned top-level window. Its native window
// keeps owner's as transient parent (WM_TRANSIENT_FOR on X11), re-applied whenever Qt
// creates a new native window for it, so the window manager keeps it above its owner and
// hides it with it; each time it is shown it also asks for no taskbar entry of its own
// (_NET_WM_STATE_SKIP_TASKBAR). The window keeps a normal frame (minimise, maximise, close).
//
// showWindow(window): makes the window visible, raises it to the top and activates it,
// also when it was already visible; the keyboard focus goes to the first focusable child in
// its focus chain, or to the window itself when it has none. Returns at once.
// Use it also to bring back an owner while a window it owns is active: QWidget::activateWindow
// does nothing then, because Qt counts the owner of the focus window as active.

class QWidget;

namespace platform {

void setOwner(QWidget* window, QWidget* owner);
void showWindow(QWidget* window);

}  // namespace platform
