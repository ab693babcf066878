#include "ui/design/design_window.h"

#include <QKeyEvent>

#include <optional>
#include <string>
#include <utility>

#include "calc/errors.h"
#include "calc/flow_solver.h"
#include "calc/format_settings.h"
#include "calc/number_text.h"
#include "platform/announcement.h"
#include "platform/exception_adapter.h"
#include "platform/fonts.h"
#include "platform/labeled_edit.h"
#include "platform/style_manager.h"
#include "ui/fonts_and_colours.h"
#include "ui_design_window.h"

namespace {

enum Question { smallestPipe = 0, smallestSlope = 1, largestFlow = 2, plainCalculation = 3 };

// A field's caption as a message names it: without the mnemonic and the double blank.
QString fieldName(const platform::LabeledEdit* edit)
{
    QString name = edit->labelText();
    name.remove(QLatin1Char('&'));
    return name.simplified();
}

// A message of this window, raised by a handler and shown in the window itself.
struct FieldMessage {
    QString text;
    platform::LabeledEdit* field = nullptr;
};

// Writes the result texts of a calculation into the window's result fields.
class ResultFields : public calc::ResultWriter {
public:
    explicit ResultFields(Ui::TForm4& ui) : ui_(ui) {}

    void write(calc::ResultField field, std::u16string text) override
    {
        const QString t = QString::fromStdU16String(text);
        using F = calc::ResultField;
        switch (field) {
        case F::LabeledEdit9: ui_.LabeledEdit13->setText(t); break;
        case F::LabeledEdit10: ui_.LabeledEdit14->setText(t); break;
        case F::Label10: ui_.LabeledEdit14->setLabelText(QStringLiteral("Q [%1]").arg(t)); break;
        case F::LabeledEdit11: ui_.LabeledEdit18->setText(t); break;
        case F::LabeledEdit12: ui_.LabeledEdit19->setText(t); break;
        case F::LabeledEdit13: ui_.LabeledEdit20->setText(t); break;
        case F::LabeledEdit14: ui_.LabeledEdit15->setText(t); break;
        case F::LabeledEdit15: ui_.LabeledEdit16->setText(t); break;
        case F::LabeledEdit16: ui_.LabeledEdit17->setText(t); break;
        }
    }

private:
    Ui::TForm4& ui_;
};

}  // namespace

TForm4::TForm4(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    ui->Label3->setBuddy(ui->ComboBox1);
    ui->ComboBox3->addItems({QStringLiteral("l/s"), QStringLiteral("m³/s")});
    ui->ComboBox4->addItems({QStringLiteral("‰"), QStringLiteral("%")});
    ui->ComboBox5->addItems({QStringLiteral("hv,ges"), QStringLiteral("J"), QStringLiteral("v")});

    connect(ui->RadioGroup1, &platform::RadioGroup::itemClicked, this,
            platform::guarded([this] { RadioGroup1Click(); }));
    connect(ui->RadioGroup2, &platform::RadioGroup::itemClicked, this,
            platform::guarded([this] { RadioGroup2Click(); }));
    connect(ui->RadioGroup3, &platform::RadioGroup::itemClicked, this,
            platform::guarded([this] { RadioGroup3Click(); }));
    connect(ui->ComboBox3, &QComboBox::currentIndexChanged, this,
            platform::guarded([this](int) { ComboBox3Change(); }));
    connect(ui->ComboBox4, &QComboBox::currentIndexChanged, this,
            platform::guarded([this](int) { ComboBox4Change(); }));
    connect(ui->ComboBox5, &QComboBox::currentIndexChanged, this,
            platform::guarded([this](int) { ComboBox5Change(); }));
    for (platform::LabeledEdit* edit : {ui->LabeledEdit1, ui->LabeledEdit2, ui->LabeledEdit3, ui->LabeledEdit4,
                                        ui->LabeledEdit5, ui->LabeledEdit6, ui->LabeledEdit7, ui->LabeledEdit8,
                                        ui->LabeledEdit9, ui->LabeledEdit10})
        edit->setKeyPressHandler(
            [this](platform::LabeledEdit& sender, char16_t& key) { LabeledEditXKeyPress(sender, key); });
    connect(ui->Button1, &QPushButton::clicked, this, platform::guarded([this](bool) { Button1Click(); }));
    connect(ui->Button2, &QPushButton::clicked, this, platform::guarded([this](bool) { Button2Click(); }));
    connect(ui->Button5, &QPushButton::clicked, this, platform::guarded([this](bool) { Button5Click(); }));
    ComboBox3Change();
    ComboBox4Change();
    ComboBox5Change();
    updateFields();
}

TForm4::~TForm4() = default;

void TForm4::setVisible(bool visible)
{
    // Done once, before the first polish, as the info windows do it.
    if (visible && !styled_) {
        styled_ = true;
        const platform::LabeledEdit::FitOnce fitOnce;
        ui::applyFontsAndColours(this, platform::ensureTahoma());
        platform::StyleManager::styleWindow(this);
    }
    QWidget::setVisible(visible);
}

void TForm4::keyPressEvent(QKeyEvent* event)
{
    // Enter calculates wherever the focus is, unless a button has it (Enter presses that one).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        platform::invokeHandler([this] { Button1Click(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm4::RadioGroup1Click()
{
    updateFields();
}

void TForm4::RadioGroup2Click()
{
    updateFields();
}

void TForm4::RadioGroup3Click()
{
    updateFields();
}

void TForm4::ComboBox3Change()
{
    ui->LabeledEdit6->setAccessibleName(QStringLiteral("Durchfluss Q [%1]").arg(ui->ComboBox3->currentText()));
}

void TForm4::ComboBox4Change()
{
    ui->LabeledEdit7->setAccessibleName(QStringLiteral("Sohlgefälle I [%1]").arg(ui->ComboBox4->currentText()));
}

void TForm4::ComboBox5Change()
{
    static const QString captions[] = {QStringLiteral("&Grenze hv,ges  [m]"), QStringLiteral("&Grenze J  [‰]"),
                                       QStringLiteral("&Grenze v  [m/s]")};
    const int kind = std::max(0, ui->ComboBox5->currentIndex());
    ui->LabeledEdit10->setLabelText(captions[kind]);
}

void TForm4::LabeledEditXKeyPress(platform::LabeledEdit&, char16_t& Key)
{
    // Digits, the separator (either key types the user's), a sign and an exponent; control
    // characters (backspace, Enter, Ctrl+A/C/V/X/Z) go through as they are.
    if (Key < 0x20 || (Key >= u'0' && Key <= u'9') || Key == u'-' || Key == u'+' || Key == u'e' || Key == u'E')
        return;
    if (Key == u'.' || Key == u',') {
        Key = calc::FormatSettings.DecimalSeparator;
        return;
    }
    Key = 0;
}

void TForm4::updateFields()
{
    const int question = ui->RadioGroup1->itemIndex();
    const bool circular = ui->RadioGroup2->itemIndex() == 0;
    const bool slopeGiven = ui->RadioGroup3->itemIndex() == 1;
    // The smallest pipe is a circular one; the given quantity matters where the question keeps it open.
    const bool choosesGiven = question == smallestPipe || question == plainCalculation;
    ui->RadioGroup3->setEnabled(choosesGiven);
    ui->RadioGroup2->setEnabled(question != smallestPipe);
    const bool compact = !circular && question != smallestPipe;
    const bool slopeMode = question == smallestSlope || (choosesGiven && slopeGiven);
    ui->LabeledEdit3->setEnabled(!compact && question != smallestPipe);
    ui->LabeledEdit4->setEnabled(compact);
    ui->LabeledEdit5->setEnabled(compact);
    ui->ComboBox1->setEnabled(!compact);
    ui->Edit1->setEnabled(!compact);
    ui->ListBox1->setEnabled(!compact);
    // The flow is given, or the target of the slope and of the sewer's smallest pipe.
    ui->LabeledEdit6->setEnabled(question != largestFlow &&
                                 (question != plainCalculation || !slopeGiven));
    ui->ComboBox3->setEnabled(ui->LabeledEdit6->isEnabled() || question == largestFlow);
    ui->LabeledEdit7->setEnabled(slopeMode && question != smallestSlope);
    ui->ComboBox4->setEnabled(slopeMode);
    ui->LabeledEdit2->setEnabled(!slopeMode);
    ui->Button6->setEnabled(!slopeMode);
    ui->LabeledEdit8->setEnabled(!slopeMode);
    const bool limited = (question == smallestPipe && !slopeGiven) || question == largestFlow;
    ui->LabeledEdit10->setEnabled(limited);
    ui->ComboBox5->setEnabled(limited);
    ui->LabeledEdit12->setEnabled(question != plainCalculation);
    ui->LabeledEdit21->setEnabled(slopeMode);
}

void TForm4::clearResults()
{
    for (platform::LabeledEdit* edit : {ui->LabeledEdit11, ui->LabeledEdit12, ui->LabeledEdit13, ui->LabeledEdit14,
                                        ui->LabeledEdit15, ui->LabeledEdit16, ui->LabeledEdit17, ui->LabeledEdit18,
                                        ui->LabeledEdit19, ui->LabeledEdit20, ui->LabeledEdit21})
        edit->clear();
    ui->Label4->clear();
    hasAnswer_ = false;
}

void TForm4::showMessage(const QString& text)
{
    ui->Label4->setText(text);
    platform::announce(this, text);
}

void TForm4::Button1Click()
{
    clearResults();
    showMessage(QStringLiteral("Diese Frage ist noch nicht verfügbar."));
}

void TForm4::Button2Click()
{
    if (!hasAnswer_) {
        showMessage(QStringLiteral("Übernehmen: Es gibt noch kein Ergebnis. Bitte zuerst „Berechnen“."));
        return;
    }
    emit takeOverRequested(answer_);
}

void TForm4::Button5Click()
{
    close();
}
