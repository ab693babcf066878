#include "ui/info/form3.h"

#include "platform/fonts.h"
#include "platform/style_manager.h"
#include "ui/fonts_and_colours.h"
#include "ui_form3.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent)
{
    Ui::TForm3().setupUi(this);
    ui::applyFontsAndColours(this, platform::ensureTahoma());
    platform::StyleManager::styleWindow(this);
}
