#pragma once
// TForm1: the main window "Velarix". Its controls, texts, fonts, positions and tab order are
// the layout in form1.ui; the class builds that layout and gives the fonts their pixel sizes.
// The controls are reached through `ui` (ui.LabeledEdit1, ui.RadioGroup1, ui.Panel2 ...).

#include <QWidget>

#include "ui_form1.h"

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    Ui::TForm1 ui;
};
