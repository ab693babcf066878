#pragma once
// ActivationTracker: the program's record of the focused window.
//
// The record names one of the registered forms or none. formActivated(form) fires when a
// registered form becomes the active window (window activation, or the focus entering it)
// while the record names another form or none; then the record becomes that form. Windows
// that are not registered forms (message boxes, dialogs, other programs) never change the
// record. Hence it fires at the first showing of the main window and on coming back from an
// info window, but not after a modal dialog or message box closes, nor after a switch to
// another program and back. While the record names none, showing a registered form counts as
// its activation at once (show() activates a window), so the first activation comes before
// the window is first painted, not after the window system has mapped and activated it.

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

class ActivationTracker : public QObject {
    Q_OBJECT

public:
    static ActivationTracker& instance();

    void addForm(QWidget* form);
    QWidget* focusedForm() const;

signals:
    void formActivated(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ActivationTracker();
    void formBecameActive(QWidget* form);
    QWidget* registeredFormOf(QWidget* w) const;

    QList<QPointer<QWidget>> forms_;
    QPointer<QWidget> focused_;
    bool watchingFocus_ = false;
};

}  // namespace platform
