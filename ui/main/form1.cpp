/*
 * Builds the main window from form1.ui, captions the result fields from calc::kResultTable, styles
 * the window and wires each control to its handler through platform::guarded. The mode numbers,
 * cDecSep and solverState are module-wide: the radio handlers and FormActivate set them, the key
 * filter reads cDecSep, and Button1Click hands the modes and the eight input texts to
 * calc::Calculate. Calculate reports back through ResultFields, which writes each result text into
 * its control. takeOver drives the same handlers as a user would, after forcing the start state.
 */
#include "ui/main/form1.h"

#include <array>
#include <string>
#include <utility>

#include "calc/format_settings.h"
#include "calc/result_table.h"
#include "platform/activation.h"
#include "platform/announcement.h"
#include "platform/fonts.h"
#include "platform/style_manager.h"
#include "platform/exception_adapter.h"
#include "platform/labeled_edit.h"
#include "platform/message_dialogs.h"
#include "platform/window_ownership.h"
#include "ui/fonts_and_colours.h"
#include "ui_form1.h"

// Both stay 0 until the first activation or takeOver sets them to 1.
std::int32_t iRadGrp1 = 0;
std::int32_t iRadGrp2 = 0;
char16_t cDecSep = u'.';
// SI_nue is reset to water's viscosity at every activation of the main window.
calc::CalculationState solverState;

namespace {

// The flow-rate result has its unit in a label of its own beside it ("l/s" or "m³/s", chosen
// with the value); its accessible name carries that unit, like the captions of the others.
void nameFlowResult(Ui::TForm1& ui)
{
    // With Label10 showing "l/s", the name becomes "Q [l/s]"; it has to be rebuilt whenever the
    // unit label changes.
    ui.LabeledEdit10->setAccessibleName(QStringLiteral("Q [%1]").arg(ui.Label10->text()));
}

// Writes each result text into its field as the solver hands it over.
class ResultFields : public calc::ResultWriter {
public:
    explicit ResultFields(Ui::TForm1& ui) : ui_(ui) {}

    void write(calc::ResultField field, std::u16string text) override
    {
        const QString t = QString::fromStdU16String(text);
        using F = calc::ResultField;
        switch (field) {
        case F::LabeledEdit9: ui_.LabeledEdit9->setText(t); break;
        case F::LabeledEdit10: ui_.LabeledEdit10->setText(t); break;
        // The unit text changes with the value, so the label is resized to its new text and the
        // flow field renamed to match.
        case F::Label10:
            ui_.Label10->setText(t);
            ui_.Label10->adjustSize();
            nameFlowResult(ui_);
            break;
        case F::LabeledEdit11: ui_.LabeledEdit11->setText(t); break;
        case F::LabeledEdit12: ui_.LabeledEdit12->setText(t); break;
        case F::LabeledEdit13: ui_.LabeledEdit13->setText(t); break;
        case F::LabeledEdit14: ui_.LabeledEdit14->setText(t); break;
        case F::LabeledEdit15: ui_.LabeledEdit15->setText(t); break;
        case F::LabeledEdit16: ui_.LabeledEdit16->setText(t); break;
        }
    }

private:
    Ui::TForm1& ui_;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    {
        // The captions take their text, pixel size, face and sheet one after another; each is
        // measured once it has all of them.
        const platform::LabeledEdit::FitOnce fitOnce;
        // Built inside the FitOnce scope, so each caption is measured once, after the fonts and
        // sheet below are applied.
        ui->setupUi(this);
        // The result captions come from the table the command-line program reports with.
        const std::array<platform::LabeledEdit*, calc::kResultFieldCount> resultEdits{
            ui->LabeledEdit9,  ui->LabeledEdit10, nullptr,           ui->LabeledEdit11, ui->LabeledEdit12,
            ui->LabeledEdit13, ui->LabeledEdit14, ui->LabeledEdit15, ui->LabeledEdit16};
        for (const calc::ResultInfo& info : calc::kResultTable)
            if (platform::LabeledEdit* edit = resultEdits[static_cast<std::size_t>(info.field)])
                edit->setLabelText(
                    QString::fromUtf8(info.caption.data(), static_cast<qsizetype>(info.caption.size())));
        ui::applyFontsAndColours(this, platform::ensureTahoma());
        platform::StyleManager::styleWindow(this);
    }
    // This order is the order Button1Click reads the fields in and the order takeOver fills them.
    inputEdits_ = {ui->LabeledEdit1, ui->LabeledEdit2, ui->LabeledEdit3, ui->LabeledEdit4,
                   ui->LabeledEdit5, ui->LabeledEdit6, ui->LabeledEdit7, ui->LabeledEdit8};
    nameFlowResult(*ui);

    // The tracker reports every form; only this window's own activations run FormActivate.
    connect(&platform::ActivationTracker::instance(), &platform::ActivationTracker::formActivated, this,
            platform::guarded([this](QWidget* form) {
                if (form == this) FormActivate();
            }));
    connect(ui->RadioGroup1, &platform::RadioGroup::itemClicked, this,
            platform::guarded([this] { RadioGroup1Click(); }));
    connect(ui->RadioGroup2, &platform::RadioGroup::itemClicked, this,
            platform::guarded([this] { RadioGroup2Click(); }));
    for (platform::LabeledEdit* edit : inputEdits_)
        edit->setKeyPressHandler(
            [this](platform::LabeledEdit& sender, char16_t& key) { LabeledEditXKeyPress(sender, key); });
    connect(ui->Button1, &QPushButton::clicked, this, platform::guarded([this](bool) { Button1Click(); }));
    connect(ui->Button2, &QPushButton::clicked, this, platform::guarded([this](bool) { Button2Click(); }));
    connect(ui->Button3, &QPushButton::clicked, this, platform::guarded([this](bool) { Button3Click(); }));
    connect(ui->Button4, &QPushButton::clicked, this, platform::guarded([this](bool) { Button4Click(); }));
}

TForm1::~TForm1() = default;

void TForm1::setInfoWindows(QWidget* form2, QWidget* form3)
{
    form2_ = form2;
    form3_ = form3;
}

void TForm1::takeOver(std::int32_t profile, std::int32_t mode, const std::array<QString, 8>& texts)
{
    // The start state first, so that the first activation later does not undo the modes.
    if (!started_) FormActivate();
    // The item position is the mode number minus one: profile 2 selects item 1. A number other
    // than 1 or 2 is still stored, but the handler then changes no fields.
    ui->RadioGroup1->setItemIndex(profile - 1);
    RadioGroup1Click();
    ui->RadioGroup2->setItemIndex(mode - 1);
    RadioGroup2Click();
    // The texts are set after the modes, so they are not touched by the enabling and disabling
    // above.
    for (std::size_t i = 0; i < texts.size(); ++i) inputEdits_[i]->setText(texts[i]);
}

void TForm1::FormActivate()
{
    solverState.SI_nue = calc::kViscosityOfWater;
    cDecSep = calc::FormatSettings.DecimalSeparator;
    // SI_nue and cDecSep are refreshed on every activation; everything below runs only once.
    if (started_) return;
    started_ = true;
    // The start state: circular profile, flow rate given.
    iRadGrp1 = 1;
    iRadGrp2 = 1;
    ui->LabeledEdit4->setEnabled(false);
    ui->LabeledEdit5->setEnabled(false);
    ui->LabeledEdit7->setEnabled(false);
    ui->LabeledEdit10->setVisible(false);
    ui->Label10->setVisible(false);
}

void TForm1::RadioGroup1Click()
{
    iRadGrp1 = ui->RadioGroup1->itemIndex() + 1;
    // With no item selected, itemIndex -1 gives 0, and the fields keep their current state.
    if (iRadGrp1 != 1 && iRadGrp1 != 2) return;
    const bool circular = iRadGrp1 == 1;
    ui->LabeledEdit3->setEnabled(circular);
    ui->LabeledEdit4->setEnabled(!circular);
    ui->LabeledEdit5->setEnabled(!circular);
}

void TForm1::RadioGroup2Click()
{
    iRadGrp2 = ui->RadioGroup2->itemIndex() + 1;
    if (iRadGrp2 != 1 && iRadGrp2 != 2) return;
    const bool flow = iRadGrp2 == 1;
    ui->LabeledEdit2->setEnabled(flow);
    ui->Label3->setEnabled(flow);
    ui->LabeledEdit6->setEnabled(flow);
    ui->LabeledEdit7->setEnabled(!flow);
    ui->LabeledEdit8->setEnabled(flow);
    // The computed flow rate and its unit are shown only when the slope is given.
    ui->LabeledEdit10->setVisible(!flow);
    ui->Label10->setVisible(!flow);
    ui->Panel2->setVisible(flow);
}

void TForm1::LabeledEditXKeyPress(platform::LabeledEdit&, char16_t& Key)
{
    // Backspace (8) and digits pass unchanged; both '.' and ',' become the current separator; any
    // other key is set to 0.
    if (Key == 8 || (Key >= u'0' && Key <= u'9')) return;
    if (Key == u'.' || Key == u',') {
        Key = cDecSep;
        return;
    }
    Key = 0;
}

void TForm1::Button1Click()
{
    calc::InputTexts inputs;
    // Reads the fields in inputEdits_ order, one text per entry of calc::InputTexts.
    for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = inputEdits_[i]->text().toStdU16String();
    ResultFields fields(*ui);
    // A conversion or calculation error thrown here leaves this handler before the announcement,
    // and the fields written so far keep their new texts.
    calc::Calculate(solverState, std::move(inputs), iRadGrp1, iRadGrp2, fields);
    // The focus stays on the button: a screen reader is told that the results are new, by the
    // first of them with its name ("v [m/s] 1,27").
    platform::announceNewValue(ui->LabeledEdit9);
}

void TForm1::Button2Click()
{
    // Does nothing until setInfoWindows has been called with a non-null window.
    if (form2_) platform::showWindow(form2_);
}

void TForm1::Button3Click()
{
    if (form3_) platform::showWindow(form3_);
}

void TForm1::Button4Click()
{
    // Only OK closes the window; Cancel or dismissing the dialog leaves it open.
    if (platform::MessageDlgPosHelp(QStringLiteral("Programm jetzt beenden?"), platform::mtConfirmation,
                                    {platform::mbOK, platform::mbCancel}, 0, -1, -1,
                                    QString()) == platform::mrOk)
        close();
}
