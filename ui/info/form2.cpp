#include "ui/info/form2.h"

#include "platform/fonts.h"
#include "platform/style_manager.h"
#include "ui/fonts_and_colours.h"
#include "ui_form2.h"

TForm2::TForm2(QWidget* parent) : QWidget(parent)
{
    Ui::TForm2().setupUi(this);
    ui::applyFontsAndColours(this, platform::ensureTahoma());
    platform::StyleManager::styleWindow(this);
}
