#include "ui/info/form3.h"

#include "platform/fonts.h"
#include "ui/pixel_fonts.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    ::ui::applyPixelFonts(this, platform::ensureTahoma());
}
