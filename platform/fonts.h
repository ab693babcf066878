#pragma once
// ensureTahoma(): makes the face "Tahoma" available to Qt. When fontconfig does not know
// it, the metric-compatible Tahoma of Debian's fonts-wine package
// (/usr/share/wine/fonts/tahoma.ttf; the program uses no bold text) is registered, measured
// as Windows measures it (line height from winAscent/winDescent): at 12 px a line is 14 px
// high, at 13 px 16 px, at 16 px 19 px, so labels sized to their text match the layouts and
// capitals with accents ("Ö") are not cut off.
// Returns the family name to use: "Tahoma", or a sans-serif fallback when the files are
// missing. Needs a QGuiApplication; call it before any window is built.

#include <QString>

namespace platform {

QString ensureTahoma();

}  // namespace platform
