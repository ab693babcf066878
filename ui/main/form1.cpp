#include "ui/main/form1.h"

#include "platform/fonts.h"
#include "ui/pixel_fonts.h"

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    ::ui::applyPixelFonts(this, platform::ensureTahoma());
}
