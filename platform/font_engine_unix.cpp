// The font engine where fontconfig configures FreeType (Linux and other X11 systems): Qt's
// choice and fontconfig's hinting are the ones the layouts were made with.
#include "platform/font_engine.h"

namespace platform {

void chooseFontEngine() {}
void followFontSubstitutes() {}
void useLayoutHinting(QFont&) {}

}  // namespace platform
