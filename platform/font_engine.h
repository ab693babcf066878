#pragma once
// chooseFontEngine(): call before the QGuiApplication is made. On Windows it picks Qt's
// FreeType font engine for the windows platform ("windows:fontengine=freetype"), so text is
// drawn and measured as on Linux, where the layouts were made (with DirectWrite or GDI several
// captions come out wider than their boxes); a platform already named in QT_QPA_PLATFORM is
// left as it is. Does nothing on other systems.

namespace platform {

void chooseFontEngine();

}  // namespace platform
