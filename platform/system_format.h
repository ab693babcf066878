#pragma once
// systemDecimalSeparator(): the decimal symbol of the user's regional settings, read at the
// time of the call (so a refresh after a change sees the new value).
//
// On Windows: the user's own decimal symbol, GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT,
// LOCALE_SDECIMAL) (the value sDecimal under HKCU\Control Panel\International when the user has
// changed it), and '.' when there is none or it is not exactly one UTF-16 unit.
//
// Elsewhere: read the way Qt's system locale reads it on Linux, from the environment:
//   the first non-empty of LC_ALL, LC_NUMERIC, LANG names the locale;
//   "C", "POSIX" or none                    -> '.'
//   otherwise QLocale(name without ".encoding" and "@modifier").decimalPoint(),
//   and '.' when that symbol is not exactly one UTF-16 unit.
// Examples: LANG=de_DE.UTF-8 -> ','   LC_ALL=en_US.UTF-8 -> '.'   LC_ALL=C LANG=de_DE -> '.'
//
// forwardSettingsChanges(): from then on, each broadcast that the system settings changed
// (Windows: WM_SETTINGCHANGE, and TaskbarCreated when the taskbar is made again) reaches the
// application as a QEvent::LocaleChange, as a locale change does on Linux. Qt 6.4 on Windows
// turns neither into an event. Needs a QGuiApplication; does nothing on other systems.

namespace platform {

char16_t systemDecimalSeparator();

void forwardSettingsChanges();

}  // namespace platform
