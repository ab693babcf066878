#pragma once
// TForm3: the info window "Info - Örtliche Verluste", the loss coefficients of pipe fittings
// on seven tab pages of PageControl1. The keyboard reaches the tabs, then the pictures of the
// current page. Layout in form3.ui; the window has no behaviour of its own.

#include <QWidget>

class TForm3 : public QWidget {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);
};
