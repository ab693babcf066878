#pragma once
// chooseFontEngine(): call before the QGuiApplication is made. On Windows it picks Qt's
// FreeType font engine for the windows platform ("windows:fontengine=freetype"), so text is
// drawn and measured as on Linux, where the layouts were made (with DirectWrite or GDI several
// captions come out wider than their boxes); a platform already named in QT_QPA_PLATFORM is
// left as it is. Does nothing on other systems.
//
// followFontSubstitutes(): call once the QGuiApplication is made and the faces are registered.
// Windows names some faces only as substitutes in the registry key FontSubstitutes of
// HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion (e.g. "MS Shell Dlg" = "Tahoma", the face
// of the system's dialogs and so of the error box); the FreeType engine does not read them and
// would draw such a face in whatever it falls back to. Each substitute for a face Qt cannot
// give as itself becomes a Qt font substitution. Does nothing on other systems.
//
// useLayoutHinting(font): on Windows asks for slight (vertical only) hinting, as fontconfig
// does on Debian, where the layouts were measured; the FreeType engine would otherwise hint
// fully, with wider advances. Leaves the font as it is on other systems.

class QFont;

namespace platform {

void chooseFontEngine();
void followFontSubstitutes();
void useLayoutHinting(QFont& font);

}  // namespace platform
