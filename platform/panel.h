#pragma once
// Panel: a borderless container of controls (the classic panel), a QFrame as it is drawn.
//
// For assistive technology it is a panel (QAccessible::Pane), not the window role that Qt gives
// every QFrame: a screen reader (Orca) takes a control inside an element of a window role for
// one inside an inactive window and drops its focus events, so the fields of the panel would be
// announced by their value alone.

#include <QFrame>

namespace platform {

class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);
};

}  // namespace platform
