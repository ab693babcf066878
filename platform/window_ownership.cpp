#include "platform/window_ownership.h"

#include "platform/native_window_hints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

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
                    if (window_ && window_->windowHandle()) native::setSkipTaskbar(window_->windowHandle());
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
        native::setTransientForHint(handle, ownerHandle);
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
