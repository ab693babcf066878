#pragma once
// systemDecimalSeparator(): the decimal symbol of the user's numeric locale, read the way
// Qt's system locale reads it on Linux, from the environment at the time of the call (so a
// refresh after a locale change sees the new values):
//   the first non-empty of LC_ALL, LC_NUMERIC, LANG names the locale;
//   "C", "POSIX" or none                    -> '.'
//   otherwise QLocale(name without ".encoding" and "@modifier").decimalPoint(),
//   and '.' when that symbol is not exactly one UTF-16 unit.
// Examples: LANG=de_DE.UTF-8 -> ','   LC_ALL=en_US.UTF-8 -> '.'   LC_ALL=C LANG=de_DE -> '.'

namespace platform {

char16_t systemDecimalSeparator();

}  // namespace platform
