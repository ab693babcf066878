#pragma once
// ensureTahoma(): makes the face "Tahoma" available to Qt. When fontconfig does not know
// it, the metric-compatible Tahoma of Debian's fonts-wine package
// (/usr/share/wine/fonts/tahoma.ttf, tahomabd.ttf) is registered with QFontDatabase.
// Returns the family name to use: "Tahoma", or a sans-serif fallback when the files are
// missing. Needs a QGuiApplication; call it before any window is built.

#include <QString>

namespace platform {

QString ensureTahoma();

} // namespace platform
