#pragma once
// TApplication: the application object of Velarix.
//
// It holds the application title "Quellnova" (Title; shown in no window title, only as the
// caption of the error box) and is the program's one error display (it does not own the
// windows: the frame's Forms does, app/frame.h, and destroys them before this object ends): every exception
// that a handler lets escape reaches HandleException, either through platform::invokeHandler (the adapter
// every handler runs in) or, for an event handler, through the notify() backstop.
//
// HandleException: releases a mouse grab, drops EAbort silently, otherwise ShowException.
// ShowException: the message (of the innermost nested exception, unless that one is empty),
// with "." appended when its last UTF-16 unit is greater than "." ("Floating point division
// by zero" -> "Floating point division by zero."; "Fertig." and "Gut!" stay as they are), in
// the plain system message box with the caption Title, the error icon and one OK. Nothing is
// rolled back.
//
// A QEvent::LocaleChange sent to the application refills the format settings' decimal
// separator from the user's numeric locale; on Windows each broadcast that the system settings
// changed arrives as such an event (platform::forwardSettingsChanges).

#include <QApplication>
#include <QString>

#include <exception>

namespace app {

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    QString Title;

    void HandleException(std::exception_ptr error);
    void ShowException(std::exception_ptr error);

    // The text the error box shows for an error.
    static QString messageText(std::exception_ptr error);

    // Fills the format settings from the user's numeric locale.
    static void UpdateFormatSettings();

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace app
