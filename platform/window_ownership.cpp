#include "platform/window_ownership.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {

// Qt's X11 backend writes WM_TRANSIENT_FOR only for dialogs, tool windows and the like, not for
// a normal window with a transient parent; the owned window gets the hint directly.
void setTransientForHint(QWindow* window, QWindow* owner)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    const xcb_window_t ownerId = xcb_window_t(owner->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(x11->connection());
}

// An owned window has no taskbar entry of its own. Taskbars read _NET_WM_STATE_SKIP_TASKBAR;
// Qt rewrites _NET_WM_STATE as it maps a window, so the state is asked for the way a mapped
// window must ask: a client message to the root window, which the window manager applies.
void setSkipTaskbar(QWindow* window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    };
    const xcb_atom_t state = atom("_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom("_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) return;
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = state;
    event.data.data32[0] = 1;  // _NET_WM_STATE_ADD
    event.data.data32[1] = skipTaskbar;
    event.data.data32[3] = 1;  // a normal application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// Keeps the owner's native window as transient parent of the owned window's native window.
// Qt drops the native window of a hidden top-level and makes a new one when it is shown
// again, so the hint is set again for every new native window.
class OwnerLink : public QObject {
public:
    OwnerLink(QWidget* window, QWidget* owner) : QObject(window), window_(window), owner_(owner)
    {
        window->installEventFilter(this);
        apply();
    }

    void setOwner(QWidget* owner)
    {
        owner_ = owner;
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == window_) {
            switch (e->type()) {
            case QEvent::Show:
                apply();
                // Qt's X11 backend removes WM_TRANSIENT_FOR from a normal window as it maps
                // it, right after this event; set it again once that has happened.
                QTimer::singleShot(0, this, [this] {
                    apply();
                    if (window_ && window_->windowHandle()) setSkipTaskbar(window_->windowHandle());
                });
                break;
            case QEvent::WinIdChange:
            case QEvent::PlatformSurface: apply(); break;
            default: break;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    void apply()
    {
        if (!window_ || !owner_) return;
        QWindow* handle = window_->windowHandle();
        if (!handle) return;
        QWidget* ownerWindow = owner_->window();
        if (!ownerWindow->windowHandle()) ownerWindow->winId();
        QWindow* ownerHandle = ownerWindow->windowHandle();
        if (!ownerHandle) return;
        if (handle->transientParent() != ownerHandle) handle->setTransientParent(ownerHandle);
        setTransientForHint(handle, ownerHandle);
    }

    QPointer<QWidget> window_;
    QPointer<QWidget> owner_;
};

}  // namespace

void setOwner(QWidget* window, QWidget* owner)
{
    if (!window) return;
    for (QObject* child : window->children()) {
        if (auto* link = dynamic_cast<OwnerLink*>(child)) {
            link->setOwner(owner);
            return;
        }
    }
    new OwnerLink(window, owner);
}

void showWindow(QWidget* window)
{
    if (!window) return;
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    // Not QWidget::activateWindow: it does nothing while a window owned by this one is
    // active, since Qt counts the owner of the focus window as active as well.
    if (QWindow* handle = window->windowHandle()) handle->requestActivate();

    // The first control of the focus chain that takes the focus, else the window itself.
    QWidget* target = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) &&
            w->isEnabled() && !w->focusProxy()) {
            target = w;
            break;
        }
    }
    if (!target) target = window;
    target->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace platform
