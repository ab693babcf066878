#pragma once
// pictureAccessible(): the accessibility factory of platform::PictureControl (installed by its
// first constructor). A picture reads as a graphic with its description, its reference tables
// as its children: read-only tables of cells with their column headings. Returns nullptr for
// every other class.

class QAccessibleInterface;
class QObject;
class QString;

namespace platform {

QAccessibleInterface* pictureAccessible(const QString& className, QObject* object);

}  // namespace platform
