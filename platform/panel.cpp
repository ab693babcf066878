/*
 * Installs an accessibility factory with the first Panel constructed, so that every Panel is
 * exposed as a QAccessible::Pane.
 */
#include "platform/panel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {
namespace {

QAccessibleInterface* panelAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1StringView("platform::Panel")) return nullptr;
    return new QAccessibleWidget(static_cast<Panel*>(object), QAccessible::Pane);
}

}  // namespace

Panel::Panel(QWidget* parent) : QFrame(parent)
{
    // The function-local static runs the installation only once, however many panels are built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(panelAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

}  // namespace platform
