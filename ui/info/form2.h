#pragma once
// TForm2: the info window "Info - Rauheiten ks", the table of roughness values (Image1).
// Layout in form2.ui; the window has no behaviour of its own. It is built hidden at start-up and
// takes its fonts, colours and the window style's sheet as it is first shown.

#include <QWidget>

class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

private:
    bool styled_ = false;
};
