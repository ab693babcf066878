#pragma once
// TForm1: the main window "Velarix", and with it the program's whole job.
//
// Architecture: the layout (controls, texts, fonts, positions, tab order) is form1.ui; this
// class builds it and holds the behaviour, one handler per user action, named after its
// control and event. Each handler runs through platform::guarded, so an error it lets escape
// (a field text that is not a number, a floating-point condition of the calculation) reaches
// the application's error display and the window stays as the handler left it.
//
//   FormActivate          every activation: SI_nue and cDecSep; the first also the start state
//   RadioGroup1Click      profile kind  -> iRadGrp1 and the geometry fields
//   RadioGroup2Click      given quantity -> iRadGrp2 and the fields of the mode
//   LabeledEditXKeyPress  the key filter of the eight input fields
//   Button1Click          "Berechnen": the flow solver into the result fields
//   Button2Click/3Click   "Hilfe": show the roughness / local-losses info window
//   Button4Click          "Ende": confirmation, then close the main window
//
// The mode numbers, the key filter's separator and the calculation state are module-wide
// values that live as long as the program.

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

#include "calc/flow_solver.h"

namespace platform {
class LabeledEdit;
}
namespace Ui {
class TForm1;
}

// 1 circular profile ("Kreisprofil"), 2 any compact profile; the selected position + 1.
extern std::int32_t iRadGrp1;
// 1 flow rate Q given ("Durchfluss Q"), 2 bottom slope I given ("Sohlgefälle I").
extern std::int32_t iRadGrp2;
// The decimal separator the key filter types, taken at each activation.
extern char16_t cDecSep;
// The calculation state of the flow solver.
extern calc::CalculationState solverState;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The info windows the "Hilfe" buttons show.
    void setInfoWindows(QWidget* form2, QWidget* form3);

    // Another window's calculation taken over: the profile kind and given quantity as the radio
    // groups select them (each 1 or 2, handled as a click on that item), then the texts of the
    // eight input fields LabeledEdit1 … LabeledEdit8. The results stay until "Berechnen".
    void takeOver(std::int32_t profile, std::int32_t mode, const std::array<QString, 8>& texts);

private:
    void FormActivate();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void LabeledEditXKeyPress(platform::LabeledEdit& Sender, char16_t& Key);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    std::unique_ptr<Ui::TForm1> ui;
    // LabeledEdit1 to LabeledEdit8, in the order Calculate reads them.
    std::array<platform::LabeledEdit*, 8> inputEdits_;
    bool started_ = false;
    QWidget* form2_ = nullptr;
    QWidget* form3_ = nullptr;
};
