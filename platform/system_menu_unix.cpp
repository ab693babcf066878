#include "platform/system_menu.h"

namespace platform {

// The window manager draws the title bar's menu on X11 and Wayland, and offers no way to add to it.
void addSystemMenuItem(QWidget*, const QString&, std::function<void()>) {}

QStringList systemMenuItems(QWidget*)
{
    return {};
}

}  // namespace platform
