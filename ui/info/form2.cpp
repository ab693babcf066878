#include "ui/info/form2.h"

#include "platform/fonts.h"
#include "platform/style_manager.h"
#include "ui/fonts_and_colours.h"
#include "ui_form2.h"

TForm2::TForm2(QWidget* parent) : QWidget(parent)
{
    Ui::TForm2().setupUi(this);
}

void TForm2::setVisible(bool visible)
{
    // Done once, before the first polish, as the main window does it in its construction.
    if (visible && !styled_) {
        styled_ = true;
        ui::applyFontsAndColours(this, platform::ensureTahoma());
        platform::StyleManager::styleWindow(this);
    }
    QWidget::setVisible(visible);
}
