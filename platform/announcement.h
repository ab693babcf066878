#pragma once
// announce(): a short text for assistive technology to say at once, where nothing else would
// speak: the focus stays where it is, and nothing shows on the screen. announceNewValue(): the
// new text of a field elsewhere in its window, announced with the field's accessible name.
//
// The text is the name of an accessible object of the role notification inside the window,
// which appears as the text is announced (an ObjectShow event; on AT-SPI
// object:state-changed:showing, which Orca speaks as "Benachrichtigung <text>"). The object lives
// as long as the window and is not among the window's accessible children, so a screen reader
// walking the window does not meet it. Without active assistive technology it does nothing.
//
//   announce(form, "v [m/s] 1,27")   -> Orca: "Benachrichtigung v [m/s] 1,27"
//   announceNewValue(LabeledEdit9)   -> the same, for the field "v [m/s]" holding "1,27"

#include <QString>

class QLineEdit;
class QWidget;

namespace platform {

void announce(QWidget* window, const QString& text);
void announceNewValue(QLineEdit* field);

}  // namespace platform
