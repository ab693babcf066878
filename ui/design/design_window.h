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
//   ComboBox1Change    the catalogue whose pipes the list shows (or the DN series, or a file)
//   Edit1Change        the search: the list shows the pipes whose name holds each word
//   ListBox1Click      a pipe of the list: its inner diameter into D
//   ComboBox2Change    a roughness preset of the info window's table into ks
//   Button6Click       "Formstücke …": the fittings picker, its Σζ into the field
//   Button1Click       "Berechnen" (also Enter anywhere in the window but on a button): the answer
//   Button2Click       "Übernehmen": the answer's texts into the main window
//   Button3Click       "Kopieren": the report as text and as a tab-separated table
//   Button4Click       "Als PDF speichern": the report as a one-page PDF
//   Button7Click       "Leistungstabelle …": Q and v of the catalogue's pipes at several slopes
//   Button5Click       "Schließen": hides the window
//
// The questions (the grid searched, and what the answer must meet):
//   smallest pipe     the pipes of the chosen catalogue, or the DN series: with Q given the
//                     limit hv,ges [m], J [‰ = m/km] or v [m/s]; with I given the target flow Q
//   smallest slope    0,001 … 1000 ‰ in steps of 0,001 ‰ (0,0001 … 100 % in 0,0001 %): Q reached
//   largest flow      0,01 … 100000 l/s in steps of 0,01 l/s (0,00001 … 100 m³/s): the limit met
//   plain calculation the main window's calculation with Q or I given
// The answer shows the grid value with its full result and the neighbour on the grid that fails,
// the regime with its warning, Q/Qvoll (the target flow over the answer's full-pipe flow) in the
// slope questions, and a warning that a unit may be wrong when v > 20 m/s or Q > 100 m³/s.
//
// Field texts are read with the user's decimal separator. A flow in l/s and a slope in ‰ are
// turned into the main window's m³/s and % by moving the separator in the text, never by
// arithmetic, so the main window gets exactly the text the user would have typed there. The
// water temperature, when given, sets ν for this window's calculation; left empty, ν is the
// main window's 1,31·10⁻⁶ m²/s, and only such an answer is taken over (the main window would
// show other results for another ν). A field that cannot be read ends the calculation with a German
// message in the window that names the field (the focus goes to it); the results are then empty.

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "design/catalogue.h"
#include "design/design_report.h"
#include "design/fittings.h"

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
    // The report of the last answer, as "Kopieren" and "Als PDF speichern" write it.
    const design::DesignReport& report() const { return report_; }

signals:
    void takeOverRequested(const MainWindowInputs& inputs);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void ComboBox1Change();
    void Edit1Change();
    void ListBox1Click();
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox4Change();
    void ComboBox5Change();
    void LabeledEditXKeyPress(platform::LabeledEdit& Sender, char16_t& Key);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

    void updateFields();
    void clearResults();
    void showMessage(const QString& text);
    void calculate();
    // The catalogue the list shows; nullptr for the DN series.
    const design::Catalogue* catalogue() const;

    std::unique_ptr<Ui::TForm4> ui;
    bool styled_ = false;
    bool hasAnswer_ = false;
    MainWindowInputs answer_;
    double answerViscosity_ = 0;
    design::DesignReport report_;
    std::vector<design::FittingCount> fittings_;
    // A catalogue the user loaded from a file; it stays in the list after the built-in ones.
    std::optional<design::Catalogue> ownCatalogue_;
    // The pipe whose inner diameter D holds, while D is not typed over.
    QString pipeName_;
    QWidget* capacityWindow_ = nullptr;
};
