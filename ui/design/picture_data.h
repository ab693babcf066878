#pragma once
// The texts of the info windows' pictures, for the parts of the window "Bemessung" that offer
// their values: each picture control of a window, with the tab caption of its page, its text
// lines and its tables, as the screen reader gets them (platform::PictureControl).

#include <QWidget>

#include <vector>

#include "design/fittings.h"

namespace ui {

// The pictures of a window, page by page in tab order, each page's from top to bottom. A window
// without pages gives its pictures with its title as their page.
std::vector<design::PictureTexts> pictureTexts(const QWidget& window);

}  // namespace ui
