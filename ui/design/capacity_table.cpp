/*
 * Builds a read-only grid of the full-flow rate Q and the velocity v for every pair of pipe and
 * slope. It runs the main calculator once per cell, on the circular profile in its slope mode.
 * setQuestion stores the question and clears everything, then refuses a question that is too
 * large. Otherwise it fills cells_ row by row and gathers failures and warnings by kind through
 * tell, so that each kind becomes one German line in messages_. Only after all cells are computed
 * does it write the headings, row names and items into the QTableWidget. cellText, tabSeparated
 * and copy then read cells_ and question_, so they follow the last setQuestion call.
 */
#include "ui/design/capacity_table.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "calc/errors.h"
#include "calc/flow_solver.h"
#include "calc/format_settings.h"
#include "calc/number_text.h"
#include "calc/result_table.h"
#include "design/catalogue.h"
#include "design/regime.h"
#include "design/units.h"

namespace ui {

namespace {

// Keeps each result text at the index of its field. A field the calculator never writes stays an
// empty string, and a field written twice keeps the last text.
class Collector : public calc::ResultWriter {
public:
    void write(calc::ResultField field, std::u16string text) override
    {
        texts[static_cast<std::size_t>(field)] = QString::fromStdU16String(text);
    }
    std::array<QString, calc::kResultFieldCount> texts;
};

QString slopeUnitName(bool perMille)
{
    // Both the headings and the cell positions in messages use this, so they show the same unit
    // sign.
    return perMille ? QStringLiteral("‰") : QStringLiteral("%");
}

// What cells share, told once: the kind, its first message, how many cells, the first and last.
struct Told {
    QString kind, message;
    int cells = 0;
    QString first, last;
};

// Finds the entry of this kind by a linear search. The first call for a kind stores where as both
// first and last; each later call moves only last and the count. Calls at A, B and C end as 3
// cells, first A and last C. The message stays the one given by the first call.
void tell(std::vector<Told>& told, const QString& kind, const QString& message, const QString& where)
{
    auto t = std::find_if(told.begin(), told.end(), [&](const Told& x) { return x.kind == kind; });
    if (t == told.end()) t = told.insert(told.end(), {kind, message, 0, where, where});
    t->last = where;
    ++t->cells;
}

// The German words of a warning that cells share (design::resultWarningKinds).
QString germanWarning(const QString& kind)
{
    // Kinds are matched by how they start, so a kind with more text after these words still gets
    // its German line. A kind that none of them starts is returned unchanged.
    if (kind.startsWith(QStringLiteral("velocity")))
        return QStringLiteral("v über 20 m/s: Ist die Einheit richtig?");
    if (kind.startsWith(QStringLiteral("flow rate")))
        return QStringLiteral("Q über 100 m³/s: Ist die Einheit richtig?");
    if (kind.startsWith(QStringLiteral("flow regime laminar")))
        return QStringLiteral("Strömung laminar (Re unter 2320): Prandtl-Colebrook gilt dort nicht");
    if (kind.startsWith(QStringLiteral("flow regime transitional")))
        return QStringLiteral("Strömung im Übergang (Re 2320 bis 4000): Prandtl-Colebrook gilt dort nicht");
    return kind;
}

QString tsvField(QString text)
{
    // Tabs and line breaks become blanks, so no text can open a new column or a new row of the
    // pasted table.
    text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return text;
}

}  // namespace

// Gives one entry per catalogue pipe, in the catalogue's order. Each diameter is typed with the
// given separator, as the field D would take it.
std::vector<CapacityPipe> capacityPipes(const design::Catalogue& catalogue, QChar decimalSeparator)
{
    std::vector<CapacityPipe> out;
    for (const design::CataloguePipe& pipe : catalogue.pipes)
        out.push_back({QString::fromStdU16String(pipe.name),
                       QString::fromStdU16String(
                           design::typedDiameter(pipe.innerDiameter, decimalSeparator.unicode()))});
    return out;
}

CapacityTable::CapacityTable(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CapacityTable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("CapacityCells"));
    table_->setAccessibleName(QStringLiteral("Leistungstabelle: Q [l/s] und v [m/s] je Rohr und Gefälle"));
    // NoEditTriggers keeps every cell read-only, and ContiguousSelection allows one rectangular
    // block at a time.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // With tab navigation off, Tab moves the focus out of the table instead of from cell to cell.
    table_->setTabKeyNavigation(false);
    // The filter lets eventFilter see the table's key presses before the table handles them.
    table_->installEventFilter(this);
    layout->addWidget(table_);
}

void CapacityTable::setQuestion(const CapacityQuestion& question)
{
    // The question is stored before the size check, so tabSeparated still writes the header line
    // of a refused question.
    question_ = question;
    cells_.clear();
    messages_.clear();
    table_->clear();
    table_->setRowCount(0);
    table_->setColumnCount(0);

    const std::size_t rows = question.pipes.size(),
                      columns = static_cast<std::size_t>(question.slopes.size());
    // The refusal returns with cells_ empty, so pipeCount and slopeCount give 0 and messages_
    // holds only the reason.
    if (rows * columns > kMaxCapacityCells) {
        messages_ << QStringLiteral("Die Tabelle hätte %1 Zellen (%2 Rohre × %3 Gefälle), mehr als %4")
                         .arg(rows * columns)
                         .arg(rows)
                         .arg(columns)
                         .arg(kMaxCapacityCells);
        return;
    }
    calc::TFormatSettings settings;
    settings.DecimalSeparator = question.decimalSeparator.unicode();
    const QString unit = slopeUnitName(question.slopePerMille);
    // The number of places by which a slope in the chosen unit is moved to reach the unit of the
    // main window's slope field.
    const int places = design::placesToWindow(question.slopePerMille ? design::SlopeUnit::permille
                                                                     : design::SlopeUnit::percent);
    std::vector<Told> told;
    for (const CapacityPipe& pipe : question.pipes) {
        auto& row = cells_.emplace_back();
        for (const QString& slope : question.slopes) {
            // Names the cell in messages, for example "D 130,8 mm, I 5 ‰".
            const QString where = QStringLiteral("D %1 mm, I %2 %3").arg(pipe.diameter, slope, unit);
            const auto windowSlope =
                design::shiftSeparator(slope.toStdU16String(), places, question.decimalSeparator.unicode());
            // A slope that cannot be moved is no number, so its cell shows "Fehler". The kind
            // carries the slope text, so each bad slope is told once for all pipes.
            if (!windowSlope) {
                tell(told, QStringLiteral("slope ") + slope,
                     QStringLiteral("„%1“ ist kein Gefälle").arg(slope), where);
                row.push_back({QStringLiteral("Fehler"), QStringLiteral("Fehler")});
                continue;
            }
            // The slope mode of the circular profile: ks, D and I are read, ζ, Q and L not.
            calc::InputTexts inputs;
            inputs[static_cast<std::size_t>(calc::InputField::LabeledEdit1)] = question.ks.toStdU16String();
            inputs[static_cast<std::size_t>(calc::InputField::LabeledEdit3)] = pipe.diameter.toStdU16String();
            inputs[static_cast<std::size_t>(calc::InputField::LabeledEdit7)] = *windowSlope;
            // A new state for each cell keeps one cell's calculation from carrying into the next.
            // Only the viscosity is set beforehand.
            calc::CalculationState state;
            state.SI_nue = question.viscosity;
            Collector texts;
            try {
                // Profile 1 and mode 2 are the circular profile and the slope-given mode, the
                // values the design window passes for them.
                calc::Calculate(state, std::move(inputs), 1, 2, texts, settings);
            } catch (const calc::Exception& e) {
                const QString message = QString::fromStdU16String(calc::errorBoxText(e.message()));
                // The error text serves as the kind, so cells that fail with the same text share
                // one message.
                tell(told, message, message, where);
                row.push_back({QStringLiteral("Fehler"), QStringLiteral("Fehler")});
                continue;
            }
            // Warnings do not fail the cell; its Q and v are still shown.
            for (const std::u16string& kind : design::resultWarningKinds(state)) {
                const QString k = QString::fromStdU16String(kind);
                tell(told, k, germanWarning(k), where);
            }
            QString q = texts.texts[static_cast<std::size_t>(calc::ResultField::LabeledEdit10)];
            // Above 1 m³/s the window shows m³/s with three decimals: whole litres.
            if (texts.texts[static_cast<std::size_t>(calc::ResultField::Label10)] != QStringLiteral("l/s"))
                q = QString::fromStdU16String(
                    design::shiftSeparator(q.toStdU16String(), -3, question.decimalSeparator.unicode())
                        .value_or(q.toStdU16String()));
            row.push_back({q, texts.texts[static_cast<std::size_t>(calc::ResultField::LabeledEdit9)]});
        }
    }
    // One cell gives "D 130,8 mm, I 5 ‰: message". Four cells give "4 Zellen, von <first> bis
    // <last>: message".
    for (const Told& t : told) {
        if (t.cells == 1)
            messages_ << t.first + QStringLiteral(": ") + t.message;
        else
            messages_ << QStringLiteral("%1 Zellen, von %2 bis %3: %4")
                             .arg(t.cells)
                             .arg(t.first, t.last, t.message);
    }

    table_->setRowCount(static_cast<int>(rows));
    // Column 0 holds the diameter, then each slope has a Q column and a v column. Slope index c
    // lands in columns 2c+1 and 2c+2, so the second slope fills columns 3 and 4.
    table_->setColumnCount(1 + 2 * static_cast<int>(columns));
    QStringList headings{QStringLiteral("D [mm]")};
    for (const QString& slope : question.slopes) {
        headings << QStringLiteral("Q [l/s]\nI = %1 %2").arg(slope, unit)
                 << QStringLiteral("v [m/s]\nI = %1 %2").arg(slope, unit);
    }
    table_->setHorizontalHeaderLabels(headings);
    QStringList names;
    for (std::size_t r = 0; r < rows; ++r) {
        const CapacityPipe& pipe = question.pipes[r];
        // A row is headed by the pipe's name, or by its diameter when the name is empty.
        names << (pipe.name.isEmpty() ? pipe.diameter : pipe.name);
        auto put = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(r), column, item);
        };
        put(0, pipe.diameter);
        for (std::size_t c = 0; c < columns; ++c) {
            put(1 + 2 * static_cast<int>(c), cells_[r][c][0]);
            put(2 + 2 * static_cast<int>(c), cells_[r][c][1]);
        }
    }
    table_->setVerticalHeaderLabels(names);
    table_->resizeColumnsToContents();
}

QString CapacityTable::cellText(int row, int slope, int quantity) const
{
    // at() throws std::out_of_range for a row, slope or quantity outside the computed table.
    return cells_.at(static_cast<std::size_t>(row))
        .at(static_cast<std::size_t>(slope))
        .at(static_cast<std::size_t>(quantity));
}

int CapacityTable::pipeCount() const
{
    return static_cast<int>(cells_.size());
}

int CapacityTable::slopeCount() const
{
    // Every row holds one cell per slope, so the first row's length is the slope count. With no
    // rows there is nothing to read, and the count is 0.
    return cells_.empty() ? 0 : static_cast<int>(cells_[0].size());
}

QString CapacityTable::tabSeparated() const
{
    const QString unit = slopeUnitName(question_.slopePerMille);
    QString out = QStringLiteral("Rohr\tD [mm]");
    for (const QString& slope : question_.slopes)
        out += QStringLiteral("\tQ [l/s] bei I = %1 %2\tv [m/s] bei I = %1 %2").arg(tsvField(slope), unit);
    out += u'\n';
    // Rows follow cells_, which after a computed question has one row per pipe in question_.pipes.
    // After a refusal there are no rows.
    for (std::size_t r = 0; r < cells_.size(); ++r) {
        out += tsvField(question_.pipes[r].name) + u'\t' + tsvField(question_.pipes[r].diameter);
        for (const auto& cell : cells_[r]) out += u'\t' + cell[0] + u'\t' + cell[1];
        out += u'\n';
    }
    return out;
}

void CapacityTable::copy() const
{
    QApplication::clipboard()->setText(tabSeparated());
}

bool CapacityTable::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the copy key, so the table never handles it and the whole table
    // reaches the clipboard rather than the current cell.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
