#include "platform/activation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

ActivationTracker::ActivationTracker() = default;

ActivationTracker& ActivationTracker::instance()
{
    static ActivationTracker tracker;
    return tracker;
}

void ActivationTracker::addForm(QWidget* form)
{
    if (!form || registeredFormOf(form) == form) return;
    forms_.append(form);
    form->installEventFilter(this);
    if (!watchingFocus_ && qApp) {
        watchingFocus_ = true;
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (QWidget* form = registeredFormOf(now)) formBecameActive(form);
        });
    }
}

QWidget* ActivationTracker::focusedForm() const
{
    return focused_;
}

bool ActivationTracker::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        if (QWidget* form = registeredFormOf(qobject_cast<QWidget*>(watched))) formBecameActive(form);
    } else if (e->type() == QEvent::Show && !focused_ && !e->spontaneous()) {
        // The first form shown is the one the program starts with, and showing activates it.
        // The window system's activation arrives only after the window is mapped and has
        // been painted, so the first activation is taken here, before the first frame.
        if (QWidget* form = registeredFormOf(qobject_cast<QWidget*>(watched)); form == watched)
            formBecameActive(form);
    }
    return QObject::eventFilter(watched, e);
}

void ActivationTracker::formBecameActive(QWidget* form)
{
    if (focused_ == form) return;
    focused_ = form;
    emit formActivated(form);
}

// The registered form that holds w (w itself or its window), or none.
QWidget* ActivationTracker::registeredFormOf(QWidget* w) const
{
    if (!w) return nullptr;
    QWidget* window = w->window();
    for (const QPointer<QWidget>& form : forms_)
        if (form && (form == w || form == window)) return form;
    return nullptr;
}

}  // namespace platform
