#pragma once
// TForm3: the info window "Info - Örtliche Verluste", the loss coefficients of pipe fittings
// on seven tab pages of PageControl1. The keyboard reaches the tabs, then the pictures of the
// current page. Layout in form3.ui; the window has no behaviour of its own. It is built hidden at
// start-up and takes its fonts, colours and the window style's sheet as it is first shown.

#include <QWidget>

class TForm3 : public QWidget {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

private:
    bool styled_ = false;
};
