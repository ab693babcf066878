#pragma once
// TForm4: the window "Bemessung", where the designer asks the inverse questions of the main
// window's calculation: which pipe, which slope, how much flow.
//
// Architecture: the layout is design_window.ui; this class builds it and holds the behaviour,
// one handler per user action, each run through platform::guarded. The answers come from the
// Qt-free design core (design/), which searches a grid of texts the user could type into the
// main window with the main window's own calculation, so every answer can be checked there:
// "Übernehmen" hands the answer's texts, mode and profile to the main window (takeOverRequested),
// and "Berechnen" there shows the same result texts.
//
//   RadioGroup1Click   the question -> which fields it reads
//   RadioGroup2Click   profile kind (circular, compact)
//   RadioGroup3Click   given quantity of the smallest pipe and the plain calculation (Q or I)
//   Button1Click       "Berechnen" (also Enter anywhere in the window): the answer
//   Button2Click       "Übernehmen": the answer's texts into the main window
//   Button5Click       "Schließen": hides the window
//
// Field texts are read with the user's decimal separator. A flow in l/s and a slope in ‰ are
// turned into the main window's m³/s and % by moving the separator in the text, never by
// arithmetic, so the main window gets exactly the text the user would have typed there. The
// water temperature, when given, sets ν for this window's calculation; left empty, ν is the
// main window's 1,31·10⁻⁶ m²/s. A field that cannot be read ends the calculation with a German
// message in the window that names the field (the focus goes to it); the results are then empty.

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

namespace platform {
class LabeledEdit;
}
namespace Ui {
class TForm4;
}

// What the main window is given by "Übernehmen": the profile kind (iRadGrp1), the given quantity
// (iRadGrp2) and the texts of its eight input fields LabeledEdit1 … LabeledEdit8.
struct MainWindowInputs {
    std::int32_t profile = 1;
    std::int32_t mode = 1;
    std::array<QString, 8> texts;
};

class TForm4 : public QWidget {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    void setVisible(bool visible) override;

    // The main window's inputs of the last answer; empty texts before the first.
    const MainWindowInputs& lastAnswer() const { return answer_; }

signals:
    void takeOverRequested(const MainWindowInputs& inputs);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void ComboBox3Change();
    void ComboBox4Change();
    void ComboBox5Change();
    void LabeledEditXKeyPress(platform::LabeledEdit& Sender, char16_t& Key);
    void Button1Click();
    void Button2Click();
    void Button5Click();

    void updateFields();
    void clearResults();
    void showMessage(const QString& text);

    std::unique_ptr<Ui::TForm4> ui;
    bool styled_ = false;
    bool hasAnswer_ = false;
    MainWindowInputs answer_;
};
