#pragma once
// The faces of the windows.
//
// ensureTahoma(): makes the face "Tahoma" available to Qt: the program's own copy, Wine's
// metric-compatible Tahoma (the resource :/fonts/tahoma.ttf, regular only: the program uses no
// bold text), registered whether or not the system has a face of that name, so the windows
// look the same on every system. The copy is measured as Windows measures it (line height from
// winAscent/winDescent; res/fonts/README.md): at 12 px a line is 14 px high, at 13 px 16 px, at
// 16 px 19 px, so labels sized to their text match the layouts and capitals with accents ("Ö")
// are not cut off.
// Returns the family name to use: "Tahoma", or the system's general face when the resource is
// missing. Needs a QGuiApplication; call it before any window is built.
//
// greekFace(): the family of an installed face that has the Greek small letters ζ and λ, which
// Tahoma lacks, as fontconfig matches it for "sans-serif" (DejaVu Sans on Debian). Empty when no
// installed face has both; Qt then falls back letter by letter.

#include <QString>

namespace platform {

QString ensureTahoma();

QString greekFace();

}  // namespace platform
