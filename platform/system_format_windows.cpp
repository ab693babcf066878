#include "platform/system_format.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>

#include <windows.h>

namespace platform {

char16_t systemDecimalSeparator()
{
    wchar_t symbol[8] = {};
    // The count includes the terminating zero: 2 means exactly one unit.
    const int count = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8);
    if (count != 2) return u'.';
    return char16_t(symbol[0]);
}

namespace {

class SettingsChangeFilter : public QAbstractNativeEventFilter {
public:
    SettingsChangeFilter() : taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG" || !message) return false;
        const MSG* msg = static_cast<const MSG*>(message);
        // A broadcast reaches each top-level window of the program; refilling the settings once
        // per window costs nothing and needs no bookkeeping.
        if (msg->message == WM_SETTINGCHANGE || (taskbarCreated_ && msg->message == taskbarCreated_)) {
            if (QCoreApplication* app = QCoreApplication::instance()) {
                QEvent change(QEvent::LocaleChange);
                QCoreApplication::sendEvent(app, &change);
            }
        }
        return false;
    }

private:
    UINT taskbarCreated_;
};

}  // namespace

void forwardSettingsChanges()
{
    static SettingsChangeFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new SettingsChangeFilter;
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

}  // namespace platform
