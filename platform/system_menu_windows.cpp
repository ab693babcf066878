#include "platform/system_menu.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/exception_adapter.h"

namespace platform {

namespace {

// Command identifiers of the added items: below 0xF000, where the system's own commands begin,
// and with the low four bits clear, which WM_SYSCOMMAND keeps for the system.
constexpr UINT kFirstCommand = 0x1000;
constexpr UINT kCommandStep = 0x10;

struct Item {
    QPointer<QWidget> window;
    QString text;
    UINT command = 0;
    std::function<void()> action;
};

// The added items and the one filter that sees WM_SYSCOMMAND of every native window.
class SystemMenus : public QAbstractNativeEventFilter {
public:
    static SystemMenus& instance()
    {
        static SystemMenus* menus = [] {
            auto* m = new SystemMenus;
            QCoreApplication::instance()->installNativeEventFilter(m);
            return m;
        }();
        return *menus;
    }

    // Adds the item; true for the first item of the window.
    bool add(QWidget* window, QString text, std::function<void()> action)
    {
        items_.removeIf([](const Item& i) { return !i.window; });
        const bool first = std::none_of(items_.begin(), items_.end(),
                                        [window](const Item& i) { return i.window == window; });
        const UINT command = kFirstCommand + kCommandStep * UINT(commands_++);
        items_.append({window, std::move(text), command, std::move(action)});
        return first;
    }

    // Puts the window's items into its current native window's menu, once per native window.
    void apply(QWidget* window)
    {
        if (!window->internalWinId()) return;
        const HWND hwnd = reinterpret_cast<HWND>(window->internalWinId());
        HMENU menu = GetSystemMenu(hwnd, FALSE);
        if (!menu) return;
        bool separated = false;
        for (const Item& item : std::as_const(items_)) {
            if (item.window != window) continue;
            if (GetMenuState(menu, item.command, MF_BYCOMMAND) != UINT(-1)) continue;
            if (!separated) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            separated = true;
            AppendMenuW(menu, MF_STRING, item.command, reinterpret_cast<const wchar_t*>(item.text.utf16()));
        }
    }

    QStringList texts(QWidget* window) const
    {
        QStringList result;
        if (!window->internalWinId()) return result;
        HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->internalWinId()), FALSE);
        if (!menu) return result;
        for (const Item& item : items_) {
            if (item.window != window) continue;
            wchar_t buffer[256] = {};
            if (GetMenuStringW(menu, item.command, buffer, 256, MF_BYCOMMAND) > 0)
                result.append(QString::fromWCharArray(buffer));
        }
        return result;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_SYSCOMMAND) return false;
        const UINT command = UINT(msg->wParam) & 0xFFF0;
        for (const Item& item : std::as_const(items_)) {
            if (item.command != command || !item.window) continue;
            if (reinterpret_cast<HWND>(item.window->internalWinId()) != msg->hwnd) continue;
            // Run after the system's own handling of the message, outside the menu's loop.
            QMetaObject::invokeMethod(
                item.window, [action = item.action] { invokeHandler(action); }, Qt::QueuedConnection);
            return true;
        }
        return false;
    }

private:
    QList<Item> items_;
    int commands_ = 0;
};

// Puts the items again into every new native window of its window.
class MenuKeeper : public QObject {
public:
    explicit MenuKeeper(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == window_ && (e->type() == QEvent::WinIdChange || e->type() == QEvent::Show))
            SystemMenus::instance().apply(window_);
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget* window_;
};

}  // namespace

void addSystemMenuItem(QWidget* window, const QString& text, std::function<void()> action)
{
    if (SystemMenus::instance().add(window, text, std::move(action))) new MenuKeeper(window);
    SystemMenus::instance().apply(window);
}

QStringList systemMenuItems(QWidget* window)
{
    return SystemMenus::instance().texts(window);
}

}  // namespace platform
