/*
 * Sends every exception that escapes a handler or an event to one error box. The constructor
 * registers HandleException with the platform adapter, and notify() catches what event dispatch
 * throws. Both paths end in HandleException, which drops EAbort and otherwise shows messageText.
 * messageText unwraps nested exceptions down to the innermost one that has a message. notify()
 * also refreshes the decimal separator on a locale change before dispatching.
 */
#include "app/application.h"

#include <QWidget>

#include "calc/errors.h"
#include "calc/format_settings.h"
#include "platform/exception_adapter.h"
#include "platform/message_dialogs.h"
#include "platform/system_format.h"

namespace app {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    platform::setExceptionHandler([this](std::exception_ptr e) { HandleException(e); });
    platform::forwardSettingsChanges();
}

TApplication::~TApplication()
{
    // The registered lambda captures this, so it is cleared here before the object goes away.
    platform::setExceptionHandler({});
}

namespace {

// Rethrowing is the only way to see the dynamic type an exception_ptr holds; any type that is not
// recognised gets a fixed text.
QString ownMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const calc::Exception& e) {
        return QString::fromStdU16String(e.message());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

// The innermost exception that a chain of std::nested_exception wraps, or error itself.
std::exception_ptr innermost(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::nested_exception& nested) {
        if (nested.nested_ptr()) {
            const std::exception_ptr inner = innermost(nested.nested_ptr());
            // An inner exception with an empty message is passed over in favour of the one that
            // wraps it. An exception that is not a nested_exception ends the recursion.
            if (!ownMessage(inner).isEmpty()) return inner;
        }
    } catch (...) {
    }
    return error;
}

}  // namespace

QString TApplication::messageText(std::exception_ptr error)
{
    return QString::fromStdU16String(calc::errorBoxText(ownMessage(innermost(error)).toStdU16String()));
}

void TApplication::HandleException(std::exception_ptr error)
{
    if (!error) return;
    // A grab the failing handler left behind is released before the box is shown.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    try {
        std::rethrow_exception(error);
    } catch (const calc::EAbort&) {
        return;
    } catch (...) {
    }
    ShowException(error);
}

void TApplication::ShowException(std::exception_ptr error)
{
    platform::showSystemMessageBox(messageText(error), Title);
}

void TApplication::UpdateFormatSettings()
{
    calc::FormatSettings.DecimalSeparator = platform::systemDecimalSeparator();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        if (receiver == this && event->type() == QEvent::LocaleChange) UpdateFormatSettings();
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        // Returning true marks the event as handled, so dispatch goes on after the error has been
        // shown.
        return true;
    }
}

}  // namespace app
