#pragma once
// addSystemMenuItem(window, text, action): an item at the end of the window's system menu (the
// menu of its title bar's icon, Alt+Space), after a separator, that calls action when chosen.
// Where the window system draws that menu itself (Windows), the item is added to the native
// window's menu, again for every new native window Qt makes for the window; elsewhere the
// window manager owns the menu and nothing is added. Adding an item changes nothing that the
// window itself draws.
//
// systemMenuItems(window): the texts of the items added to the window's current native menu, in
// their order (empty where nothing is added); for tests.
//
// Exceptions escaping action go through platform::invokeHandler.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace platform {

void addSystemMenuItem(QWidget* window, const QString& text, std::function<void()> action);
QStringList systemMenuItems(QWidget* window);

}  // namespace platform
