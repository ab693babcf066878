/*
 * Runs the design dialog TForm4. For the question chosen in RadioGroup1 it searches a grid of
 * candidates for the smallest pipe, the smallest slope or the largest flow that meets a limit, or
 * it simply recalculates the inputs. It then runs the main calculator once with the answer to fill
 * the result fields. updateFields decides which edits are enabled, and calculate reads only
 * enabled edits, so the two must agree. A successful calculate stores answer_, answerViscosity_
 * and report_ and enables the take-over, copy and PDF buttons; clearResults undoes this before
 * each attempt. CapacityWindow shows a capacity table of the chosen catalogue's pipes.
 */
#include "ui/design/design_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "calc/errors.h"
#include "calc/flow_solver.h"
#include "calc/format_settings.h"
#include "calc/number_text.h"
#include "design/questions.h"
#include "design/regime.h"
#include "design/solve.h"
#include "design/units.h"
#include "design/water.h"
#include "platform/announcement.h"
#include "platform/exception_adapter.h"
#include "platform/fonts.h"
#include "platform/labeled_edit.h"
#include "platform/style_manager.h"
#include "platform/window_ownership.h"
#include "ui/design/capacity_table.h"
#include "ui/design/fittings_picker.h"
#include "ui/design/report_pdf.h"
#include "ui/design/roughness_presets.h"
#include "ui/fonts_and_colours.h"
#include "ui_design_window.h"

namespace {

// The values are the item indices of RadioGroup1. calculate compares itemIndex with them and takes
// the question's caption through button(question).
enum Question { smallestPipe = 0, smallestSlope = 1, largestFlow = 2, plainCalculation = 3 };

// The grids of the slope and flow questions, in the user's unit: step, top, the places to the
// main window's unit.
struct StepRange {
    const char16_t* step;
    const char16_t* top;
};
// The grids are written with a comma; withSeparator puts in the user's separator before the texts
// reach StepGrid.
constexpr StepRange kPermilleSlopes{u"0,001", u"1000"};
constexpr StepRange kPercentSlopes{u"0,0001", u"100"};
constexpr StepRange kLitreFlows{u"0,01", u"100000"};
constexpr StepRange kCubicMetreFlows{u"0,00001", u"100"};

// Replaces every comma, so "0,001" becomes "0.001" when the separator is a point.
std::u16string withSeparator(const char16_t* text, char16_t separator)
{
    std::u16string s = text;
    std::replace(s.begin(), s.end(), u',', separator);
    return s;
}

// Two overloads: UTF-16 text is taken as it is, and a narrow view is decoded as UTF-8 bytes.
QString q(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text));
}

QString q(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A field as a message names it: by its accessible name, which carries the unit a box beside
// it chooses, or else its caption without the mnemonic and the double blank.
QString fieldName(const platform::LabeledEdit* edit)
{
    // ComboBox3Change and ComboBox4Change set the accessible names of the flow and slope fields
    // together with the chosen unit, so messages about those fields name the unit as well.
    if (!edit->accessibleName().isEmpty()) return edit->accessibleName();
    QString name = edit->labelText();
    name.remove(QLatin1Char('&'));
    return name.simplified();
}

// What ends a calculation of this window before it starts: a German message naming the field,
// which gets the focus.
struct FieldProblem {
    QString text;
    QWidget* field = nullptr;
};

// A number for a message: up to six significant digits, with the user's separator.
QString messageNumber(long double x, char16_t separator)
{
    // The six significant digits come from format 'g'. 1.00412e-06 becomes "1,00412E-06", and
    // 1.5e+07 becomes "1,5E07". "e+" is replaced before 'e', so a positive exponent loses its plus
    // sign while a negative one keeps its minus.
    QString s = QString::number(static_cast<double>(x), 'g', 6);
    s.replace(QLatin1Char('.'), QChar(separator));
    s.replace(QStringLiteral("e+"), QStringLiteral("E"));
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

// Writes the result texts of a calculation into the window's result fields.
class ResultFields : public calc::ResultWriter {
public:
    explicit ResultFields(Ui::TForm4& ui) : ui_(ui) {}

    // The calculator's field names differ from this window's edits, so each one is mapped by hand.
    // Label10 carries the flow unit into the caption of LabeledEdit14.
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

// The German warnings of a calculation that succeeded: the regime always, then what suggests a
// wrong unit.
QStringList warningsOf(const calc::CalculationState& s, const QString& reynoldsText, char16_t separator)
{
    QStringList lines;
    // Exactly one regime line is added for every calculation. The laminar and transitional cases
    // share a branch and tell themselves apart again.
    switch (design::regimeOf(s.SI_Re)) {
    case design::Regime::turbulent: lines << QStringLiteral("Strömung turbulent."); break;
    case design::Regime::laminar:
    case design::Regime::transitional: {
        const bool laminar = design::regimeOf(s.SI_Re) == design::Regime::laminar;
        // With λ's three decimals, as the result field λ shows them.
        calc::TFormatSettings settings;
        settings.DecimalSeparator = separator;
        const QString lambda =
            QString::fromStdU16String(calc::resultText(64.0 / s.SI_Re, 1000, 1000, settings));
        lines << (laminar ? QStringLiteral("Strömung laminar (Re %1 unter 2320)")
                          : QStringLiteral("Strömung im Übergangsbereich (Re %1 zwischen 2320 und 4000)"))
                     .arg(reynoldsText) +
                QStringLiteral(": Das Gesetz von Prandtl-Colebrook gilt dort nicht; die laminare "
                               "Reibungszahl 64/Re ist %1.")
                    .arg(lambda);
        break;
    }
    }
    // Both unit checks are independent, so a calculation can add both lines.
    if (s.SI_Q > design::kPlausibleFlowUpTo)
        lines << QStringLiteral("Durchfluss über 100 m³/s: Ist die Einheit richtig?");
    if (s.SI_v > design::kPlausibleVelocityUpTo)
        lines << QStringLiteral("Geschwindigkeit über 20 m/s: Ist die Einheit richtig?");
    return lines;
}

// The window "Leistungstabelle": the slopes to tabulate, in the unit of the window's slope, and
// the capacity table of the chosen catalogue's pipes at them.
class CapacityWindow : public QWidget {
public:
    // Qt::Window makes this a separate top-level window while the owner stays its parent.
    explicit CapacityWindow(QWidget* owner) : QWidget(owner, Qt::Window)
    {
        setObjectName(QStringLiteral("CapacityWindow"));
        setWindowTitle(QStringLiteral("Leistungstabelle"));
        auto* layout = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        slopesLabel_ = new QLabel(this);
        // These slopes are the default list, read in the unit of the design window's slope box.
        slopes_ = new QLineEdit(QStringLiteral("1 2 5 10 20"), this);
        slopes_->setObjectName(QStringLiteral("SlopesEdit"));
        slopesLabel_->setBuddy(slopes_);
        auto* compute = new QPushButton(QStringLiteral("&Berechnen"), this);
        compute->setObjectName(QStringLiteral("CapacityButton"));
        compute->setAutoDefault(true);
        row->addWidget(slopesLabel_);
        row->addWidget(slopes_, 1);
        row->addWidget(compute);
        layout->addLayout(row);
        table_ = new ui::CapacityTable(this);
        table_->setObjectName(QStringLiteral("CapacityTable"));
        layout->addWidget(table_, 1);
        messages_ = new QLabel(this);
        messages_->setObjectName(QStringLiteral("CapacityMessages"));
        messages_->setWordWrap(true);
        layout->addWidget(messages_);
        resize(720, 480);
        // The button and Return in the slopes edit both recompute from the current text of the
        // edit.
        connect(compute, &QPushButton::clicked, this, platform::guarded([this](bool) { compute_(); }));
        connect(slopes_, &QLineEdit::returnPressed, this, platform::guarded([this] { compute_(); }));
        ui::applyFontsAndColours(this, platform::ensureTahoma());
        platform::StyleManager::styleWindow(this);
    }

    // The slope unit in the label and the accessible name follows the question. The table is
    // recomputed at once, so the window never shows a table of an earlier question.
    void setQuestion(ui::CapacityQuestion question)
    {
        question_ = std::move(question);
        const QString unit = question_.slopePerMille ? QStringLiteral("‰") : QStringLiteral("%");
        slopesLabel_->setText(QStringLiteral("&Sohlgefälle I [%1]:").arg(unit));
        slopes_->setAccessibleName(QStringLiteral("Sohlgefälle I [%1]").arg(unit));
        compute_();
    }

    ui::CapacityTable* table() const { return table_; }

private:
    void compute_()
    {
        // Slopes are separated by blanks, and repeated blanks give no empty slope: "1 2  5" yields
        // "1", "2" and "5". Any other text becomes a slope that CapacityTable reports as no
        // number.
        question_.slopes = slopes_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        table_->setQuestion(question_);
        // Each message of the table goes on its own line; an empty list clears the label.
        messages_->setText(table_->messages().join(QLatin1Char('\n')));
    }

    ui::CapacityQuestion question_;
    QLabel* slopesLabel_ = nullptr;
    QLineEdit* slopes_ = nullptr;
    ui::CapacityTable* table_ = nullptr;
    QLabel* messages_ = nullptr;
};

}  // namespace

TForm4::TForm4(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    ui->Label3->setBuddy(ui->ComboBox1);
    const QChar separator(calc::FormatSettings.DecimalSeparator);
    // Item 0 carries no data, so ComboBox2Change leaves ks alone when it is chosen. Each preset
    // item carries its ks text as data.
    ui->ComboBox2->addItem(QStringLiteral("Vorgaben …"));
    for (const design::RoughnessPreset& preset : ui::roughnessPresetsFromPicture())
        ui->ComboBox2->addItem(ui::presetLabel(preset, separator), ui::presetKs(preset, separator));
    ui->ComboBox2->view()->setMinimumWidth(ui->ComboBox2->view()->sizeHintForColumn(0) + 24);
    ui->ComboBox3->addItems({QStringLiteral("l/s"), QStringLiteral("m³/s")});
    ui->ComboBox4->addItems({QStringLiteral("‰"), QStringLiteral("%")});
    ui->ComboBox5->addItems({QStringLiteral("hv,ges"), QStringLiteral("J"), QStringLiteral("v")});
    // ComboBox1 holds the DN series at index 0, then the built-in catalogues, then the file item
    // last. catalogue() and ComboBox1Change rely on this order.
    ui->ComboBox1->addItem(QStringLiteral("DN-Reihe EN ISO 6708 (D von Hand)"));
    for (const design::Catalogue& c : design::builtInCatalogues()) ui->ComboBox1->addItem(q(c.name));
    ui->ComboBox1->addItem(QStringLiteral("Eigene Datei …"));

    connect(ui->RadioGroup1, &platform::RadioGroup::itemClicked, this,
            platform::guarded([this] { RadioGroup1Click(); }));
    connect(ui->RadioGroup2, &platform::RadioGroup::itemClicked, this,
            platform::guarded([this] { RadioGroup2Click(); }));
    connect(ui->RadioGroup3, &platform::RadioGroup::itemClicked, this,
            platform::guarded([this] { RadioGroup3Click(); }));
    connect(ui->ComboBox1, &QComboBox::activated, this,
            platform::guarded([this](int) { ComboBox1Change(); }));
    connect(ui->Edit1, &QLineEdit::textChanged, this,
            platform::guarded([this](const QString&) { Edit1Change(); }));
    connect(ui->ListBox1, &QListWidget::currentRowChanged, this,
            platform::guarded([this](int) { ListBox1Click(); }));
    connect(ui->ComboBox2, &QComboBox::activated, this,
            platform::guarded([this](int) { ComboBox2Change(); }));
    connect(ui->ComboBox3, &QComboBox::currentIndexChanged, this,
            platform::guarded([this](int) { ComboBox3Change(); }));
    connect(ui->ComboBox4, &QComboBox::currentIndexChanged, this,
            platform::guarded([this](int) { ComboBox4Change(); }));
    connect(ui->ComboBox5, &QComboBox::currentIndexChanged, this,
            platform::guarded([this](int) { ComboBox5Change(); }));
    // A diameter typed over is no longer the catalogue's pipe; a ks typed over no preset.
    connect(ui->LabeledEdit3, &QLineEdit::textEdited, this, [this] {
        pipeName_.clear();
        ui->ListBox1->setCurrentRow(-1);
    });
    connect(ui->LabeledEdit1, &QLineEdit::textEdited, this, [this] { ui->ComboBox2->setCurrentIndex(0); });
    // Every input edit passes its keys through LabeledEditXKeyPress, which may change or drop each
    // character.
    for (platform::LabeledEdit* edit :
         {ui->LabeledEdit1, ui->LabeledEdit2, ui->LabeledEdit3, ui->LabeledEdit4, ui->LabeledEdit5,
          ui->LabeledEdit6, ui->LabeledEdit7, ui->LabeledEdit8, ui->LabeledEdit9, ui->LabeledEdit10})
        edit->setKeyPressHandler(
            [this](platform::LabeledEdit& sender, char16_t& key) { LabeledEditXKeyPress(sender, key); });
    connect(ui->Button1, &QPushButton::clicked, this, platform::guarded([this](bool) { Button1Click(); }));
    connect(ui->Button2, &QPushButton::clicked, this, platform::guarded([this](bool) { Button2Click(); }));
    connect(ui->Button3, &QPushButton::clicked, this, platform::guarded([this](bool) { Button3Click(); }));
    connect(ui->Button4, &QPushButton::clicked, this, platform::guarded([this](bool) { Button4Click(); }));
    connect(ui->Button5, &QPushButton::clicked, this, platform::guarded([this](bool) { Button5Click(); }));
    connect(ui->Button6, &QPushButton::clicked, this, platform::guarded([this](bool) { Button6Click(); }));
    connect(ui->Button7, &QPushButton::clicked, this, platform::guarded([this](bool) { Button7Click(); }));
    // These calls set the accessible names and the limit caption, fill the pipe list, and set
    // which fields are enabled, before anything is shown.
    ComboBox3Change();
    ComboBox4Change();
    ComboBox5Change();
    ComboBox1Change();
    updateFields();
    clearResults();
}

TForm4::~TForm4() = default;

void TForm4::setVisible(bool visible)
{
    // Done once, before the first polish, as the info windows do it.
    if (visible && !styled_) {
        // The flag is set first, so later shows skip the styling.
        styled_ = true;
        const platform::LabeledEdit::FitOnce fitOnce;
        // The messages' label keeps the box of its layout: its lines wrap in it, whatever its
        // text when the fonts sized the labels.
        const QRect messages = ui->Label4->geometry();
        ui::applyFontsAndColours(this, platform::ensureTahoma());
        ui->Label4->setGeometry(messages);
        platform::StyleManager::styleWindow(this);
    }
    QWidget::setVisible(visible);
}

void TForm4::keyPressEvent(QKeyEvent* event)
{
    // Enter calculates wherever the focus is; a button with the focus takes Enter itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The event is not passed on, so Enter never reaches the default handling once it has
        // started a calculation.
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

const design::Catalogue* TForm4::catalogue() const
{
    const int index = ui->ComboBox1->currentIndex();
    const auto& builtIn = design::builtInCatalogues();
    // The mapping: index 0 and the file item give no catalogue, 1 to n give the built-in catalogue
    // at index−1, and n+1 gives the user's own catalogue once one is loaded. With three built-ins
    // and an own file, indices 1–3 are built-in, 4 is the own catalogue and 5 is the file item.
    if (index >= 1 && index <= static_cast<int>(builtIn.size()))
        return &builtIn[static_cast<std::size_t>(index - 1)];
    if (ownCatalogue_ && index == static_cast<int>(builtIn.size()) + 1) return &*ownCatalogue_;
    return nullptr;
}

void TForm4::ComboBox1Change()
{
    const int fileItem = ui->ComboBox1->count() - 1;
    // fileItem > 0 keeps a list holding only the file item from opening the dialog.
    if (ui->ComboBox1->currentIndex() == fileItem && fileItem > 0) {
        const QString path =
            QFileDialog::getOpenFileName(this, QStringLiteral("Eigener Rohrkatalog"), QString(),
                                         QStringLiteral("Tabellen (*.csv *.tsv *.txt);;Alle Dateien (*)"));
        const int builtIn = static_cast<int>(design::builtInCatalogues().size());
        if (path.isEmpty()) {
            // A cancelled dialog falls back to the DN series.
            ui->ComboBox1->setCurrentIndex(0);
        } else {
            try {
                // When loading throws, the assignment never happens, so a catalogue loaded earlier
                // stays in ownCatalogue_.
                ownCatalogue_ = design::loadCatalogue(path.toStdU16String());
            } catch (const design::CatalogueError& e) {
                ui->ComboBox1->setCurrentIndex(0);
                showMessage(QStringLiteral("Rohrkatalog „%1“: %2").arg(path, q(e.germanMessage())));
                // The recursive call refreshes the list for index 0. That index is not the file
                // item, so the recursion stops there.
                ComboBox1Change();
                return;
            }
            // count being built-ins + 3 means an own item already sits before the file item. It is
            // removed so that at most one own catalogue is listed.
            if (ui->ComboBox1->count() == builtIn + 3) ui->ComboBox1->removeItem(builtIn + 1);
            ui->ComboBox1->insertItem(builtIn + 1, q(ownCatalogue_->name));
            ui->ComboBox1->setCurrentIndex(builtIn + 1);
        }
    }
    const design::Catalogue* shown = catalogue();
    ui->ComboBox1->setToolTip(shown ? q(shown->description) : QString());
    ui->ListBox1->clear();
    if (shown)
        for (const design::CataloguePipe& pipe : shown->pipes) ui->ListBox1->addItem(q(pipe.name));
    // A new catalogue means the pipe chosen before no longer names the diameter.
    pipeName_.clear();
    Edit1Change();
}

void TForm4::Edit1Change()
{
    // A row stays visible only if it contains every word, ignoring case: "sdr 160" keeps "PE 100
    // SDR 11 da 160". An empty filter shows every row.
    const QStringList words = ui->Edit1->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int row = 0; row < ui->ListBox1->count(); ++row) {
        QListWidgetItem* item = ui->ListBox1->item(row);
        const bool shown = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return item->text().contains(word, Qt::CaseInsensitive);
        });
        item->setHidden(!shown);
    }
}

void TForm4::ListBox1Click()
{
    const design::Catalogue* shown = catalogue();
    const int row = ui->ListBox1->currentRow();
    // Hidden rows keep their index, so a list row maps straight to the catalogue pipe. Row −1
    // comes when the list is cleared or unselected.
    if (!shown || row < 0 || row >= static_cast<int>(shown->pipes.size())) return;
    const design::CataloguePipe& pipe = shown->pipes[static_cast<std::size_t>(row)];
    ui->LabeledEdit3->setText(
        q(design::typedDiameter(pipe.innerDiameter, calc::FormatSettings.DecimalSeparator)));
    pipeName_ = q(pipe.name);
}

void TForm4::ComboBox2Change()
{
    const QString ks = ui->ComboBox2->currentData().toString();
    if (!ks.isEmpty()) ui->LabeledEdit1->setText(ks);
}

void TForm4::ComboBox3Change()
{
    ui->LabeledEdit6->setAccessibleName(
        QStringLiteral("Durchfluss Q [%1]").arg(ui->ComboBox3->currentText()));
}

void TForm4::ComboBox4Change()
{
    ui->LabeledEdit7->setAccessibleName(
        QStringLiteral("Sohlgefälle I [%1]").arg(ui->ComboBox4->currentText()));
}

void TForm4::ComboBox5Change()
{
    static const QString captions[] = {QStringLiteral("&Grenze hv,ges  [m]"),
                                       QStringLiteral("&Grenze J  [‰]"), QStringLiteral("&Grenze v  [m/s]")};
    // std::max guards the index −1 of an empty combo. The captions follow the combo's items
    // hv,ges, J and v, and so do the limit kinds in calculate.
    const int kind = std::max(0, ui->ComboBox5->currentIndex());
    ui->LabeledEdit10->setLabelText(captions[kind]);
}

void TForm4::LabeledEditXKeyPress(platform::LabeledEdit&, char16_t& Key)
{
    // Digits, the separator (either key types the user's), a sign and an exponent; control
    // characters (backspace, Enter, Ctrl+A/C/V/X/Z) go through as they are.
    if (Key < 0x20 || (Key >= u'0' && Key <= u'9') || Key == u'-' || Key == u'+' || Key == u'e' ||
        Key == u'E')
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
    const bool slopeGiven = ui->RadioGroup3->itemIndex() == 1;
    // The smallest pipe is a circular one; the given quantity matters where the question leaves it open.
    const bool choosesGiven = question == smallestPipe || question == plainCalculation;
    ui->RadioGroup3->setEnabled(choosesGiven);
    ui->RadioGroup2->setEnabled(question != smallestPipe);
    // The smallest-pipe question always uses the circular profile, so its compact choice is
    // ignored. The compact profile reads A and U instead of D.
    const bool compact = ui->RadioGroup2->itemIndex() == 1 && question != smallestPipe;
    // Slope mode means the slope is given, or is itself the unknown of the smallest-slope
    // question. The ζ sum, the fittings and the length are then off.
    const bool slopeMode = question == smallestSlope || (choosesGiven && slopeGiven);
    ui->LabeledEdit3->setEnabled(!compact && question != smallestPipe);
    ui->LabeledEdit4->setEnabled(compact);
    ui->LabeledEdit5->setEnabled(compact);
    ui->ComboBox1->setEnabled(!compact);
    ui->Edit1->setEnabled(!compact);
    ui->ListBox1->setEnabled(!compact);
    // The flow is given, or it is the target of the slope and of the sewer's smallest pipe.
    ui->LabeledEdit6->setEnabled(question != largestFlow && !(question == plainCalculation && slopeGiven));
    ui->ComboBox3->setEnabled(ui->LabeledEdit6->isEnabled() || question == largestFlow);
    // In the smallest-slope question the slope is the unknown, so only its unit box stays on.
    ui->LabeledEdit7->setEnabled(slopeMode && question != smallestSlope);
    ui->ComboBox4->setEnabled(slopeMode);
    ui->LabeledEdit2->setEnabled(!slopeMode);
    ui->Button6->setEnabled(!slopeMode);
    ui->LabeledEdit8->setEnabled(!slopeMode);
    // A limit is needed only where no target flow decides the search: the smallest pipe without a
    // given slope, and the largest flow.
    const bool limited = (question == smallestPipe && !slopeGiven) || question == largestFlow;
    ui->LabeledEdit10->setEnabled(limited);
    ui->ComboBox5->setEnabled(limited);
    ui->LabeledEdit12->setEnabled(question != plainCalculation);
    // LabeledEdit21 shows the share of the target flow, so it is on only for the questions that
    // have a target flow.
    ui->LabeledEdit21->setEnabled(question == smallestSlope || (question == smallestPipe && slopeGiven));
}

void TForm4::clearResults()
{
    for (platform::LabeledEdit* edit :
         {ui->LabeledEdit11, ui->LabeledEdit12, ui->LabeledEdit13, ui->LabeledEdit14, ui->LabeledEdit15,
          ui->LabeledEdit16, ui->LabeledEdit17, ui->LabeledEdit18, ui->LabeledEdit19, ui->LabeledEdit20,
          ui->LabeledEdit21})
        edit->clear();
    // The caption goes back to m³/s, because ResultFields rewrites it with the unit of each
    // calculation.
    ui->LabeledEdit14->setLabelText(QStringLiteral("Q [m³/s]"));
    ui->Label4->clear();
    hasAnswer_ = false;
    report_ = design::DesignReport{};
    // Taking over, copying and saving stay off until calculate stores a new answer.
    ui->Button2->setEnabled(false);
    ui->Button3->setEnabled(false);
    ui->Button4->setEnabled(false);
}

void TForm4::showMessage(const QString& text)
{
    ui->Label4->setText(text);
    platform::announce(this, text);
}

void TForm4::Button1Click()
{
    // Results are cleared first, so a failed attempt never leaves the previous answer in the
    // fields.
    clearResults();
    try {
        calculate();
    } catch (const FieldProblem& problem) {
        clearResults();
        showMessage(problem.text);
        if (problem.field) problem.field->setFocus(Qt::OtherFocusReason);
    }
}

void TForm4::calculate()
{
    const calc::TFormatSettings settings = calc::FormatSettings;
    const char16_t separator = settings.DecimalSeparator;
    const int question = ui->RadioGroup1->itemIndex();
    const bool slopeGiven = ui->RadioGroup3->itemIndex() == 1;
    const bool litres = ui->ComboBox3->currentIndex() == 0;
    const bool permille = ui->ComboBox4->currentIndex() == 0;

    // A field the question reads: its text, checked to be a number (an empty one is 0 where the
    // main window reads it so, and missing where the question needs a value).
    auto read = [&](platform::LabeledEdit* edit, bool needed) {
        const std::u16string text = edit->text().toStdU16String();
        // A disabled field is read as empty whatever it shows, so updateFields decides what
        // reaches the calculator. The returned text is the user's own; the parse only checks it.
        if (!edit->isEnabled()) return std::u16string();
        calc::extended value = 0;
        if (text.empty()) {
            if (needed)
                throw FieldProblem{QStringLiteral("%1: Bitte einen Wert eingeben.").arg(fieldName(edit)),
                                   edit};
            return text;
        }
        if (!calc::tryStrToFloat(text, settings, value))
            throw FieldProblem{QStringLiteral("%1: „%2“ ist keine Zahl.").arg(fieldName(edit), edit->text()),
                               edit};
        return text;
    };
    auto toWindow = [&](platform::LabeledEdit* edit, const std::u16string& text, int places) {
        // A shift of 0 places or an empty text is passed on as it is. A text the shift cannot move
        // is reported as no number.
        if (text.empty() || places == 0) return text;
        if (auto shifted = design::shiftSeparator(text, places, separator)) return *shifted;
        throw FieldProblem{QStringLiteral("%1: „%2“ ist keine Zahl.").arg(fieldName(edit), edit->text()),
                           edit};
    };

    calc::InputTexts texts;
    const bool compact = ui->LabeledEdit4->isEnabled();
    // Positions 0 to 7 take LabeledEdit1 to LabeledEdit8. The flow and the slope are moved into
    // the main window's units: 3 places from l/s and 1 place from ‰.
    texts[0] = read(ui->LabeledEdit1, false);
    texts[1] = read(ui->LabeledEdit2, false);
    texts[2] = read(ui->LabeledEdit3, true);
    texts[3] = read(ui->LabeledEdit4, true);
    texts[4] = read(ui->LabeledEdit5, true);
    const std::u16string flowText = read(ui->LabeledEdit6, true);
    texts[5] = toWindow(ui->LabeledEdit6, flowText, litres ? 3 : 0);
    texts[6] = toWindow(ui->LabeledEdit7, read(ui->LabeledEdit7, true), permille ? 1 : 0);
    texts[7] = read(ui->LabeledEdit8, false);
    const std::u16string limitText = read(ui->LabeledEdit10, true);

    double viscosity = calc::kViscosityOfWater;
    const std::u16string temperature = read(ui->LabeledEdit9, false);
    if (!temperature.empty()) {
        const double celsius = calc::readQuantity(temperature, settings);
        // The negated range test also rejects a NaN, which fails both comparisons.
        if (!(celsius >= design::kLowestTemperatureCelsius && celsius <= design::kHighestTemperatureCelsius))
            throw FieldProblem{QStringLiteral("%1: nur 0 bis 100 °C.").arg(fieldName(ui->LabeledEdit9)),
                               ui->LabeledEdit9};
        viscosity = design::kinematicViscosityOfWater(celsius);
    }

    // Profile 1 is the circular profile and 2 the compact one, the profile that reads A and U.
    const std::int32_t profile = compact ? 2 : 1;
    design::Problem problem;
    problem.profile = profile;
    problem.texts = texts;
    problem.viscosity = viscosity;
    problem.settings = settings;
    std::unique_ptr<design::Grid> grid;
    QString searched;
    // The recalculation builds no grid; grid stays null and the later steps skip the search.
    switch (question) {
    case smallestPipe:
        problem.unknown = design::Unknown::diameter;
        if (const design::Catalogue* c = catalogue()) {
            grid = std::make_unique<design::ListGrid>(design::catalogueGrid(*c, settings));
            searched = q(c->name);
        } else {
            grid = std::make_unique<design::ListGrid>(design::dnSeries(settings));
            searched = QStringLiteral("DN-Reihe EN ISO 6708");
        }
        break;
    case smallestSlope: {
        problem.unknown = design::Unknown::slope;
        const StepRange range = permille ? kPermilleSlopes : kPercentSlopes;
        grid = std::make_unique<design::StepGrid>(withSeparator(range.step, separator),
                                                  withSeparator(range.top, separator), permille ? 1 : 0,
                                                  permille ? u"‰" : u"%", settings);
        break;
    }
    case largestFlow: {
        problem.unknown = design::Unknown::flow;
        const StepRange range = litres ? kLitreFlows : kCubicMetreFlows;
        grid = std::make_unique<design::StepGrid>(withSeparator(range.step, separator),
                                                  withSeparator(range.top, separator), litres ? 3 : 0,
                                                  litres ? u"l/s" : u"m³/s", settings);
        break;
    }
    default: break;
    }
    // The target flow of the slope questions, and the limit of the others.
    const bool targetFlow = question == smallestSlope || (question == smallestPipe && slopeGiven);
    std::u16string targetFlowText;
    if (targetFlow) {
        targetFlowText = texts[5];
        // The flow typed by the user becomes the target. Its field is cleared in the problem, so
        // the search is not also given that flow.
        problem.limit = {design::LimitKind::targetFlow, calc::readQuantity(texts[5], settings)};
        problem.texts[5].clear();
    } else if (grid) {
        static constexpr design::LimitKind kinds[] = {
            design::LimitKind::headLoss, design::LimitKind::gradient, design::LimitKind::velocity};
        // The limit kind follows ComboBox5's order: hv,ges, J, v.
        problem.limit = {kinds[std::max(0, ui->ComboBox5->currentIndex())],
                         calc::readQuantity(limitText, settings)};
        // A limit that needs a length is refused when L is not above 0, before any search runs.
        if (design::limitInfo(problem.limit.kind).needsLength &&
            !(calc::readQuantity(texts[7], settings) > 0))
            throw FieldProblem{QStringLiteral("%1: Das Reibungsgefälle braucht eine Länge über 0.")
                                   .arg(fieldName(ui->LabeledEdit8)),
                               ui->LabeledEdit8};
    }

    // Without a grid the mode comes from RadioGroup3 alone. With a grid, modeOf derives it from
    // the problem.
    std::int32_t mode = slopeGiven ? 2 : 1;
    calc::InputTexts answerTexts = problem.texts;
    QString answerText, neighbourText;
    std::optional<design::Solution> solution;
    if (grid) {
        mode = design::modeOf(problem);
        solution = design::solve(problem, *grid);
        const design::UnknownInfo& unknown = design::unknownInfo(problem.unknown);
        const design::LimitInfo& limit = design::limitInfo(problem.limit.kind);
        // As velarix-cli names them: "DN 200, D [mm] = 200", "I [‰] = 3,775 (0,3775 %)", and the
        // quantity of the limit: "hv,ges [m] = 14,0878318494487 > 5".
        const int places = problem.unknown == design::Unknown::slope ? (permille ? 1 : 0)
            : problem.unknown == design::Unknown::flow               ? (litres ? 3 : 0)
                                                                     : 0;
        auto pointText = [&](const design::GridPoint& point) {
            if (problem.unknown == design::Unknown::diameter)
                return QStringLiteral("%1, D [mm] = %2").arg(q(point.name), q(point.windowText));
            QString text =
                QStringLiteral("%1 [%2] = %3").arg(q(unknown.symbol), q(grid->unit()), q(point.text));
            if (places != 0) text += QStringLiteral(" (%1 %2)").arg(q(point.windowText), q(unknown.unit));
            return text;
        };
        const QString limitValue = q(targetFlowText.empty() ? limitText : targetFlowText);
        auto quantityText = [&](const design::Evaluation& e) {
            // Met limits show ≥ or ≤ and unmet ones < or >, chosen by whether the limit is a lower
            // or an upper bound.
            const bool atLeast = limit.relation == design::Relation::atLeast;
            const QString relation = e.meets ? (atLeast ? QStringLiteral("≥") : QStringLiteral("≤"))
                                             : (atLeast ? QStringLiteral("<") : QStringLiteral(">"));
            return QStringLiteral("%1 = %2 %3 %4")
                .arg(q(limit.name), q(calc::FloatToStr(e.quantity, settings)), relation, limitValue);
        };
        // Each failure ends the calculation with a message and no result fields, so hasAnswer_
        // stays false.
        if (solution->failure) {
            const design::Failure& f = *solution->failure;
            QString why;
            switch (f.kind) {
            case design::Failure::Kind::emptyRange:
                why = QStringLiteral("Das Raster enthält keinen Wert.");
                break;
            case design::Failure::Kind::calculationFails:
                why = QStringLiteral("Die Berechnung mit %1 ist nicht möglich: %2")
                          .arg(pointText(f.at.point), q(calc::errorBoxText(f.error)));
                break;
            case design::Failure::Kind::noneMeets:
                why = QStringLiteral("Kein Wert des Rasters genügt; %1 ergibt %2.")
                          .arg(pointText(f.at.point), quantityText(f.at));
                break;
            case design::Failure::Kind::aboveRange:
                why = QStringLiteral("Auch der größte Wert des Rasters, %1, genügt noch (%2).")
                          .arg(pointText(f.at.point), quantityText(f.at));
                break;
            }
            showMessage(QStringLiteral("Keine Antwort. ") + why);
            return;
        }
        const design::Evaluation& answer = *solution->answer;
        // The answer's text in the main window's unit goes into the field of the unknown, so the
        // final calculation runs with the value the search found.
        answerTexts[static_cast<std::size_t>(unknown.field)] = answer.point.windowText;
        answerText = pointText(answer.point);
        // A found diameter names its pipe, which the report lists as "Rohr".
        if (problem.unknown == design::Unknown::diameter) pipeName_ = q(answer.point.name);
        if (solution->neighbour)
            neighbourText = QStringLiteral("%1: %2").arg(pointText(solution->neighbour->point),
                                                         quantityText(*solution->neighbour));
    }

    calc::CalculationState state;
    state.SI_nue = viscosity;
    ResultFields fields(*ui);
    try {
        // The final calculation fills the result fields through ResultFields. Its state supplies
        // the SI values for the warnings and the report.
        calc::Calculate(state, answerTexts, profile, mode, fields, settings);
    } catch (const calc::Exception& e) {
        clearResults();
        showMessage(
            QStringLiteral("Die Berechnung ist nicht möglich: %1").arg(q(calc::errorBoxText(e.message()))));
        return;
    }
    if (!grid) answerText = QStringLiteral("Nachrechnung");
    // Shown from their start, where the grid value stands.
    ui->LabeledEdit11->setText(answerText);
    ui->LabeledEdit11->setCursorPosition(0);
    ui->LabeledEdit12->setText(neighbourText);
    ui->LabeledEdit12->setCursorPosition(0);
    if (targetFlow && state.SI_Q > 0) {
        // The target flow as a percentage of the computed Q, rounded to one decimal: a target of
        // 0,0183 against a Q of 0,024 gives 76,25, which rounds to 76,3.
        const double ratio = static_cast<double>(problem.limit.value) / state.SI_Q * 100;
        ui->LabeledEdit21->setText(messageNumber(std::round(ratio * 10) / 10, separator));
    }
    // The Reynolds number is taken as LabeledEdit15 shows it, so the warning quotes the shown
    // text.
    QStringList messages = warningsOf(state, ui->LabeledEdit15->text(), separator);
    // A note about the viscosity appears only when a temperature gave a value other than the main
    // window's.
    if (!temperature.empty() && viscosity != calc::kViscosityOfWater)
        messages << QStringLiteral("ν = %1 m²/s (%2 °C); das Hauptfenster rechnet mit 1,31·10⁻⁶ m²/s.")
                        .arg(messageNumber(viscosity, separator), q(temperature));
    showMessage(messages.join(QLatin1Char(' ')));

    answer_.profile = profile;
    answer_.mode = mode;
    // Button2Click checks this viscosity before it hands answer_ to the main window.
    answerViscosity_ = viscosity;
    for (std::size_t i = 0; i < answerTexts.size(); ++i) answer_.texts[i] = q(answerTexts[i]);
    hasAnswer_ = true;

    // The report: the question, ks and ν, the inputs with their units, the fittings, the results.
    const QString question_ = ui->RadioGroup1->button(question)->text().remove(QLatin1Char('&'));
    report_.question = (searched.isEmpty() ? question_ : QStringLiteral("%1 (%2)").arg(question_, searched))
                           .toStdU16String();
    report_.ks = {u"ks [mm]", answerTexts[0], u"mm", state.SI_ks, u"m"};
    report_.viscosity = {u"ν [m²/s]", messageNumber(viscosity, separator).toStdU16String(), u"m²/s",
                         viscosity, u"m²/s"};
    auto input = [&](platform::LabeledEdit* edit, const QString& caption, const QString& unit) {
        // Only fields that were read and are filled go into the report.
        if (edit->isEnabled() && !edit->text().isEmpty())
            report_.inputs.push_back({caption.toStdU16String(),
                                      edit->text().toStdU16String(),
                                      unit.toStdU16String(),
                                      std::nullopt,
                                      {}});
    };
    if (!pipeName_.isEmpty())
        report_.inputs.push_back({u"Rohr", pipeName_.toStdU16String(), {}, std::nullopt, {}});
    input(ui->LabeledEdit2, QStringLiteral("Σζ"), QString());
    input(ui->LabeledEdit3, QStringLiteral("D [mm]"), QStringLiteral("mm"));
    input(ui->LabeledEdit4, QStringLiteral("A [m²]"), QStringLiteral("m²"));
    input(ui->LabeledEdit5, QStringLiteral("U [m]"), QStringLiteral("m"));
    input(ui->LabeledEdit6, QStringLiteral("Q [%1]").arg(ui->ComboBox3->currentText()),
          ui->ComboBox3->currentText());
    input(ui->LabeledEdit7, QStringLiteral("I [%1]").arg(ui->ComboBox4->currentText()),
          ui->ComboBox4->currentText());
    input(ui->LabeledEdit8, QStringLiteral("L [m]"), QStringLiteral("m"));
    input(ui->LabeledEdit9, QStringLiteral("Wassertemperatur [°C]"), QStringLiteral("°C"));
    // When the field has no accessible name, the caption "&Grenze hv,ges  [m]" gives the name
    // "hv,ges [m]" and the unit "m", the text between the brackets.
    input(ui->LabeledEdit10, fieldName(ui->LabeledEdit10).remove(QStringLiteral("Grenze ")),
          ui->LabeledEdit10->labelText().section(QLatin1Char('['), 1).remove(QLatin1Char(']')));
    // Fittings are reported only while the ζ field is filled and read. Their sum is added only
    // when fittings were chosen in the picker.
    if (!ui->LabeledEdit2->text().isEmpty() && ui->LabeledEdit2->isEnabled()) {
        report_.fittings = fittings_;
        if (!fittings_.empty()) report_.zetaSum = ui->LabeledEdit2->text().toStdU16String();
    }
    auto result = [&](platform::LabeledEdit* edit, std::optional<double> stored, std::u16string unit) {
        // An empty result is left out. The shown unit is cut from the caption the same way as for
        // the limit field.
        if (edit->text().isEmpty()) return;
        const QString caption = edit->labelText();
        const QString shownUnit = caption.section(QLatin1Char('['), 1).remove(QLatin1Char(']'));
        report_.results.push_back({caption.toStdU16String(), edit->text().toStdU16String(),
                                   shownUnit.toStdU16String(), stored, std::move(unit)});
    };
    result(ui->LabeledEdit11, std::nullopt, {});
    result(ui->LabeledEdit13, state.SI_v, u"m/s");
    result(ui->LabeledEdit14, state.SI_Q, u"m³/s");
    result(ui->LabeledEdit15, state.SI_Re, u"1");
    result(ui->LabeledEdit16, state.SI_Lambda, u"1");
    result(ui->LabeledEdit17, state.SI_vH, u"m");
    result(ui->LabeledEdit18, state.SI_hvr, u"m");
    result(ui->LabeledEdit19, state.SI_hvoe, u"m");
    result(ui->LabeledEdit20, state.SI_hvges, u"m");
    result(ui->LabeledEdit21, std::nullopt, {});
    if (!neighbourText.isEmpty())
        report_.messages.push_back((QStringLiteral("Nachbar: ") + neighbourText).toStdU16String());
    for (const QString& m : messages) report_.messages.push_back(m.toStdU16String());

    ui->Button2->setEnabled(true);
    ui->Button3->setEnabled(true);
    ui->Button4->setEnabled(true);
    // A screen reader hears the answer; the focus stays where it is.
    platform::announceNewValue(ui->LabeledEdit11);
}

void TForm4::Button2Click()
{
    if (!hasAnswer_) return;
    // The main window would calculate other results with its own ν: nothing is taken over that
    // it cannot confirm.
    if (answerViscosity_ != calc::kViscosityOfWater) {
        showMessage(
            QStringLiteral("Übernehmen: Das Hauptfenster rechnet mit ν = 1,31·10⁻⁶ m²/s und käme zu "
                           "anderen Ergebnissen; bitte die Wassertemperatur leeren und neu berechnen."));
        return;
    }
    emit takeOverRequested(answer_);
}

void TForm4::Button3Click()
{
    if (!hasAnswer_) return;
    // The report uses the separator that is current now, not the one stored with the answer.
    ui::copyReport(report_, QChar(calc::FormatSettings.DecimalSeparator), QApplication::clipboard());
    showMessage(QStringLiteral("Der Bericht ist in der Zwischenablage."));
}

void TForm4::Button4Click()
{
    if (!hasAnswer_) return;
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"),
                                     QStringLiteral("Bemessung.pdf"), QStringLiteral("PDF (*.pdf)"));
    // A cancelled dialog leaves everything as it was. A failed write shows the error that
    // writeReportPdf returns.
    if (path.isEmpty()) return;
    QString error;
    if (ui::writeReportPdf(report_, QChar(calc::FormatSettings.DecimalSeparator), path, &error))
        showMessage(QStringLiteral("Gespeichert: %1").arg(path));
    else
        showMessage(error);
}

void TForm4::Button5Click()
{
    close();
}

void TForm4::Button6Click()
{
    ui::FittingsPicker picker(QChar(calc::FormatSettings.DecimalSeparator), this);
    picker.setChosen(fittings_);
    // A cancelled picker keeps both the earlier fittings and the ζ text.
    if (picker.exec() != QDialog::Accepted) return;
    fittings_ = picker.chosen();
    ui->LabeledEdit2->setText(picker.zetaText());
}

void TForm4::Button7Click()
{
    // The window is created once and reused, so its slope list survives between openings. Each
    // opening passes a new question and recomputes.
    if (!capacityWindow_) {
        capacityWindow_ = new CapacityWindow(this);
        platform::setOwner(capacityWindow_, this);
    }
    const char16_t separator = calc::FormatSettings.DecimalSeparator;
    ui::CapacityQuestion question;
    // The ks text is passed unchecked. A ks that is no number fails every cell of the table.
    question.ks = ui->LabeledEdit1->text();
    question.slopePerMille = ui->ComboBox4->currentIndex() == 0;
    question.decimalSeparator = QChar(separator);
    if (const design::Catalogue* c = catalogue()) {
        for (const design::CataloguePipe& pipe : c->pipes)
            question.pipes.push_back({q(pipe.name), q(design::typedDiameter(pipe.innerDiameter, separator))});
    } else {
        // Without a catalogue, the table lists the DN series that the smallest-pipe search would
        // use.
        const design::ListGrid series = design::dnSeries(calc::FormatSettings);
        for (std::uint64_t i = 0; i < series.size(); ++i)
            question.pipes.push_back({q(series.at(i).name), q(series.at(i).windowText)});
    }
    static_cast<CapacityWindow*>(capacityWindow_)->setQuestion(std::move(question));
    platform::showWindow(capacityWindow_);
}
