#pragma once
// labeledEditAccessible(): the accessibility factory of platform::LabeledEdit (installed by its
// first constructor). What assistive technology reads of the edit: its text as value and as one
// run of no attributes, its accessible name (the quantity with its unit), no label relation to
// the caption. Returns nullptr for every other class.

class QAccessibleInterface;
class QObject;
class QString;

namespace platform {

QAccessibleInterface* labeledEditAccessible(const QString& className, QObject* object);

}  // namespace platform
