#include "ui/info/form3.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "platform/fonts.h"
#include "platform/style_manager.h"
#include "ui/fonts_and_colours.h"
#include "ui_form3.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent)
{
    Ui::TForm3 form;
    form.setupUi(this);
    // The tab bar's scroll buttons never show here (its tabs fit), but assistive technology
    // lists them, with Qt's English names. Qt creates them left first.
    const auto buttons = form.PageControl1->tabBar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    if (buttons.size() == 2) {
        buttons[0]->setAccessibleName(QStringLiteral("Nach links blättern"));
        buttons[1]->setAccessibleName(QStringLiteral("Nach rechts blättern"));
    }
}

void TForm3::setVisible(bool visible)
{
    // Done once, before the first polish, as the main window does it in its construction.
    if (visible && !styled_) {
        styled_ = true;
        ui::applyFontsAndColours(this, platform::ensureTahoma());
        platform::StyleManager::styleWindow(this);
    }
    QWidget::setVisible(visible);
}
