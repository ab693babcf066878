#include "ui/info/form2.h"

#include "platform/fonts.h"
#include "ui/pixel_fonts.h"

TForm2::TForm2(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    ::ui::applyPixelFonts(this, platform::ensureTahoma());
}
