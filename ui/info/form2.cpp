#include "ui/info/form2.h"

#include "platform/fonts.h"
#include "ui/fonts_and_colours.h"

TForm2::TForm2(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    layout::applyFontsAndColours(this, platform::ensureTahoma());
}
