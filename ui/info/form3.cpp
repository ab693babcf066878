#include "ui/info/form3.h"

#include "platform/fonts.h"
#include "ui/fonts_and_colours.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    layout::applyFontsAndColours(this, platform::ensureTahoma());
}
