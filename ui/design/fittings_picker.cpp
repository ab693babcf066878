/*
 * Builds and runs the Formstücke dialog: one table row per design::Fitting in the order of
 * fittings_, with page, name, ζ and count cells, plus a filter field, a sum label and accept and
 * cancel buttons. Each edit of a cell reaches itemChanged, which recomputes the sum through
 * updateSum. updateSum stores the sum, or the reason there is none, in sum_ and problem_, and
 * these also gate the accept button and accept(). The updating_ flag mutes that path while
 * setChosen writes many cells, and each filling method then calls updateSum once. chosen,
 * setChosen and updateSum map rows back to fittings_ by index, so row r stands for fittings_[r].
 */
#include "ui/design/fittings_picker.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/design/picture_data.h"
#include "ui/info/form3.h"

namespace ui {

namespace {

// Column indices of the table; columnCount is the number of columns and not a column of its own,
// and it is used when the table is created.
enum Column { pageColumn, nameColumn, zetaColumn, countColumn, columnCount };

QString q(const std::u16string& s)
{
    return QString::fromStdU16String(s);
}

// A count as typed: digits only ("" is 0); -1 for anything else.
int countOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    // toInt accepts a sign such as "+5" or "-3", so this character check turns those into -1; "1a"
    // fails here too.
    for (const QChar c : t)
        if (!c.isDigit()) return -1;
    // ok is false for a digit string too long for int, which also gives -1. So -1 marks a problem
    // and 0 marks a row that is not chosen.
    return ok ? n : -1;
}

// Item data role that holds a row's range or formula for HintDelegate, kept apart from the display
// text so an empty ζ cell stays empty for chosen and updateSum.
constexpr int kHintRole = Qt::UserRole + 1;

// An empty ζ cell shows the picture's range or formula in the placeholder colour, so the user
// sees where a ζ is to be typed and from what.
class HintDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the painting option changes: the hint replaces the text only when the cell's own text
    // is empty, so the item's data and its editor never see it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString hint = index.data(kHintRole).toString();
        if (option->text.isEmpty() && !hint.isEmpty()) {
            option->text = hint;
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::PlaceholderText));
            // HighlightedText is set as well, so the hint keeps the placeholder colour in a
            // selected cell.
            option->palette.setColor(QPalette::HighlightedText,
                                     option->palette.color(QPalette::PlaceholderText));
        }
    }
};

}  // namespace

std::vector<design::Fitting> fittingsFromPictures()
{
    // The info window itself, unshown: its layout names the pages, their pictures and drawings.
    const TForm3 window;
    std::vector<design::Fitting> out;
    // pictureTexts yields pictures page by page, and each picture's fittings are appended in the
    // order design::fittingsOf returns them.
    for (const design::PictureTexts& picture : pictureTexts(window)) {
        const auto fittings = design::fittingsOf(picture);
        out.insert(out.end(), fittings.begin(), fittings.end());
    }
    // The outlet comes after every picture's fittings, so it is the last row.
    out.push_back(design::outlet());
    return out;
}

// Delegates to the other constructor with the list read from the info window's pictures.
FittingsPicker::FittingsPicker(QChar decimalSeparator, QWidget* parent)
    : FittingsPicker(fittingsFromPictures(), decimalSeparator, parent)
{
}

FittingsPicker::FittingsPicker(std::vector<design::Fitting> fittings, QChar decimalSeparator, QWidget* parent)
    : QDialog(parent)
    , fittings_(std::move(fittings))
    , separator_(decimalSeparator)
{
    // build relies on fittings_ and separator_, which the initialiser list sets first.
    build();
}

FittingsPicker::~FittingsPicker()
{
    // An edit still open is committed as the dialog goes; the list is gone by then.
    disconnect(list_, nullptr, this, nullptr);
}

void FittingsPicker::build()
{
    setObjectName(QStringLiteral("FittingsPicker"));
    // The face and colours of the window that opens it.
    setAttribute(Qt::WA_WindowPropagation);
    setWindowTitle(QStringLiteral("Formstücke"));
    auto* layout = new QVBoxLayout(this);

    auto* filterLabel = new QLabel(QStringLiteral("&Suchen:"), this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("FilterEdit"));
    filter_->setAccessibleName(QStringLiteral("Suchen"));
    filter_->setAccessibleDescription(QStringLiteral("zeigt nur die Formstücke, die jedes Wort enthalten"));
    filter_->setClearButtonEnabled(true);
    filterLabel->setBuddy(filter_);
    layout->addWidget(filterLabel);
    layout->addWidget(filter_);

    // The row count is fixed here from fittings_, and this class never adds or removes rows, which
    // the by-index lookups into fittings_ rely on.
    list_ = new QTableWidget(static_cast<int>(fittings_.size()), columnCount, this);
    list_->setObjectName(QStringLiteral("FittingsList"));
    list_->setAccessibleName(QStringLiteral("Formstücke"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Seite"), QStringLiteral("Formstück"),
                                      QStringLiteral("ζ"), QStringLiteral("Anzahl")});
    list_->verticalHeader()->hide();
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Single cells are current, not whole rows, so eventFilter can check whether the current cell
    // is editable and move to the count cell.
    list_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets a typed digit open the editor of the count cell that eventFilter makes
    // current.
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table for the buttons instead of walking from cell to cell.
    list_->setTabKeyNavigation(false);
    // Cells are filled with updating_ set, and updateSum runs once at the end of build.
    updating_ = true;
    for (std::size_t i = 0; i < fittings_.size(); ++i) {
        const design::Fitting& f = fittings_[i];
        const int row = static_cast<int>(i);
        // Read-only cells: selectable and enabled but without ItemIsEditable, which eventFilter
        // checks.
        auto fixed = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            return item;
        };
        list_->setItem(row, pageColumn, fixed(q(f.page)));
        list_->setItem(row, nameColumn, fixed(q(f.name)));
        QTableWidgetItem* zeta = nullptr;
        if (f.zeta.empty()) {
            // The picture gives a range or a formula: the user types the ζ.
            zeta = new QTableWidgetItem();
            zeta->setToolTip(QStringLiteral("ζ eingeben: ") + q(f.hint));
            zeta->setData(Qt::AccessibleDescriptionRole, QStringLiteral("ζ eingeben: ") + q(f.hint));
            zeta->setData(kHintRole, q(f.hint));
        } else {
            // A fixed ζ is shown with the window's decimal separator. chosen and updateSum read it
            // from fittings_, not from this text.
            zeta = fixed(q(design::decimalText(f.zeta, separator_.unicode())));
        }
        list_->setItem(row, zetaColumn, zeta);
        // Counts start at 0, which chosen and updateSum treat as not chosen.
        auto* count = new QTableWidgetItem(QStringLiteral("0"));
        count->setData(Qt::AccessibleDescriptionRole, QStringLiteral("Anzahl"));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        list_->setItem(row, countColumn, count);
        // What the picture says beside the value: the range or formula, what velocity ζ refers to.
        const QString about = q(f.hint.empty() || f.note.empty() ? f.hint + f.note : f.hint + u"; " + f.note);
        if (!about.isEmpty()) {
            list_->item(row, nameColumn)->setToolTip(about);
            list_->item(row, nameColumn)->setData(Qt::AccessibleDescriptionRole, about);
        }
    }
    updating_ = false;
    // The delegate is parented to the list, which deletes it.
    list_->setItemDelegateForColumn(zetaColumn, new HintDelegate(list_));
    list_->horizontalHeader()->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    list_->resizeColumnToContents(pageColumn);
    list_->setColumnWidth(zetaColumn, 180);
    list_->setWordWrap(false);
    // Both filters send their keys to eventFilter: Down in the filter field, and +, - and digits
    // in the table.
    list_->installEventFilter(this);
    filter_->installEventFilter(this);
    layout->addWidget(list_, 1);

    sumLabel_ = new QLabel(this);
    sumLabel_->setObjectName(QStringLiteral("SumLabel"));
    // Keyboard-selectable text also lets the label take focus, which accept uses to put the user
    // on a problem.
    sumLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(sumLabel_);

    auto* buttons = new QDialogButtonBox(this);
    acceptButton_ = buttons->addButton(QStringLiteral("Ü&bernehmen"), QDialogButtonBox::AcceptRole);
    acceptButton_->setObjectName(QStringLiteral("AcceptButton"));
    // As the default button, it takes Enter in the dialog; accept still checks problem_.
    acceptButton_->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Routed to the overridden accept, so the button cannot close the dialog while there is a
    // problem.
    connect(buttons, &QDialogButtonBox::accepted, this, &FittingsPicker::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FittingsPicker::reject);
    layout->addWidget(buttons);

    connect(filter_, &QLineEdit::textChanged, this, &FittingsPicker::applyFilter);
    connect(list_, &QTableWidget::itemChanged, this, &FittingsPicker::itemChanged);
    resize(720, 520);
    // The filter field has the first focus.
    filter_->setFocus();
    // Sets the label text and the accept button's state before the dialog is first shown.
    updateSum();
}

std::vector<design::FittingCount> FittingsPicker::chosen() const
{
    std::vector<design::FittingCount> out;
    for (int row = 0; row < list_->rowCount(); ++row) {
        const int count = countOf(list_->item(row, countColumn)->text());
        // Rows with 0, or with a non-integer count (-1), are left out.
        if (count <= 0) continue;
        const design::Fitting& f = fittings_[static_cast<std::size_t>(row)];
        // An editable ζ is taken as typed and trimmed, and a fixed ζ comes from fittings_.
        const std::u16string zeta =
            f.zeta.empty() ? list_->item(row, zetaColumn)->text().trimmed().toStdU16String() : f.zeta;
        out.push_back({f, count, zeta});
    }
    return out;
}

void FittingsPicker::setChosen(const std::vector<design::FittingCount>& chosen)
{
    // Set so the itemChanged signal of each written cell does not recompute the sum; updateSum
    // runs once at the end.
    updating_ = true;
    for (int row = 0; row < list_->rowCount(); ++row) {
        const design::Fitting& f = fittings_[static_cast<std::size_t>(row)];
        int count = 0;
        QString zeta;
        // Fittings are matched by page and name, and if chosen lists one fitting twice, the later
        // entry wins. A row that is not in chosen is reset to count 0 and an empty ζ.
        for (const design::FittingCount& c : chosen)
            if (c.fitting.page == f.page && c.fitting.name == f.name) {
                count = c.count;
                zeta = q(c.zeta);
            }
        list_->item(row, countColumn)->setText(QString::number(count));
        // Only editable ζ cells are written, and fixed ones keep their value.
        if (f.zeta.empty()) list_->item(row, zetaColumn)->setText(zeta);
    }
    updating_ = false;
    updateSum();
}

void FittingsPicker::accept()
{
    // Recomputed so the check uses the cells as they are now.
    updateSum();
    if (!problem_.isEmpty()) {
        // The dialog stays open and the focus goes to the label with the reason.
        sumLabel_->setFocus();
        return;
    }
    QDialog::accept();
}

bool FittingsPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Events other than key presses pass on unchanged.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == filter_ && key->key() == Qt::Key_Down) {
        // Into the list, on the first row shown, at its count.
        for (int row = 0; row < list_->rowCount(); ++row)
            if (!list_->isRowHidden(row)) {
                list_->setCurrentCell(row, countColumn);
                break;
            }
        // The list gets the focus even when the filter hides every row.
        list_->setFocus(Qt::TabFocusReason);
        // Consumed, so the filter field never sees Down.
        return true;
    }
    // While a cell is edited its editor has the keys; the list has them only between edits.
    if (watched == list_) {
        const int row = list_->currentRow();
        // Both the key code and the text are checked, so a + from the keypad or from a shifted key
        // counts. Returning true stops the table from opening an editor with that character.
        if (row >= 0 && (key->key() == Qt::Key_Plus || key->text() == QStringLiteral("+"))) {
            changeCount(row, 1);
            return true;
        }
        if (row >= 0 && (key->key() == Qt::Key_Minus || key->text() == QStringLiteral("-"))) {
            changeCount(row, -1);
            return true;
        }
        const QTableWidgetItem* current = list_->currentItem();
        // Count cells and empty ζ cells are editable; page, name and fixed ζ cells are not.
        const bool editable = current && (current->flags() & Qt::ItemIsEditable);
        // The key is not consumed: after the current cell moves to the count, the table gets the
        // digit and AnyKeyPressed opens the count editor with it. In an editable ζ cell the digit
        // edits the ζ instead.
        if (row >= 0 && !key->text().isEmpty() && key->text()[0].isDigit() && !editable) {
            // Digits type the count wherever the row's current cell is.
            list_->setCurrentCell(row, countColumn);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FittingsPicker::applyFilter(const QString& text)
{
    // Example: "bogen 90" shows only rows whose page and name together contain both "bogen" and
    // "90" in any case. An empty or all-space text shows every row.
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (int row = 0; row < list_->rowCount(); ++row) {
        const QString where =
            list_->item(row, pageColumn)->text() + u' ' + list_->item(row, nameColumn)->text();
        bool shown = true;
        for (const QString& w : words)
            if (!where.contains(w, Qt::CaseInsensitive)) shown = false;
        // Hiding only changes what is shown: hidden rows keep their counts, and chosen and
        // updateSum still read them.
        list_->setRowHidden(row, !shown);
    }
}

void FittingsPicker::changeCount(int row, int delta)
{
    QTableWidgetItem* item = list_->item(row, countColumn);
    // Non-integer text counts as 0, so "abc" plus 1 gives 1. The result stays between 0 and
    // design::kMaxFittingCount, so "0" minus 1 stays 0.
    const int count = std::max(0, countOf(item->text()));
    // setText emits itemChanged, so the sum follows.
    item->setText(QString::number(std::clamp(count + delta, 0, design::kMaxFittingCount)));
}

void FittingsPicker::itemChanged(QTableWidgetItem*)
{
    if (!updating_) updateSum();
}

void FittingsPicker::updateSum()
{
    // Both are cleared first, so a problem that has been corrected disappears from the label.
    problem_.clear();
    sum_.clear();
    std::vector<design::FittingCount> terms;
    // Stops at the first row whose count is not an integer, and the problem names that row's page
    // and fitting.
    for (int row = 0; row < list_->rowCount() && problem_.isEmpty(); ++row) {
        const design::Fitting& f = fittings_[static_cast<std::size_t>(row)];
        const QString typed = list_->item(row, countColumn)->text();
        const int count = countOf(typed);
        if (count < 0) {
            problem_ = QStringLiteral("Anzahl für „") + q(f.page) + QStringLiteral(", ") + q(f.name) +
                QStringLiteral("“ ist keine ganze Zahl: „") + typed + QStringLiteral("“");
            break;
        }
        if (count == 0) continue;
        const std::u16string zeta =
            f.zeta.empty() ? list_->item(row, zetaColumn)->text().trimmed().toStdU16String() : f.zeta;
        terms.push_back({f, count, zeta});
    }
    if (problem_.isEmpty()) {
        try {
            // zetaSum gets only rows with a positive count, and the message of a FittingError it
            // throws becomes the problem shown.
            sum_ = q(design::zetaSum(terms, separator_.unicode()));
        } catch (const design::FittingError& e) {
            problem_ = QString::fromUtf8(e.what());
        }
    }
    const QString text = problem_.isEmpty() ? QStringLiteral("Σζ = ") + sum_ : problem_;
    sumLabel_->setText(text);
    sumLabel_->setAccessibleName(text);
    // Accepting is possible only with a sum.
    acceptButton_->setEnabled(problem_.isEmpty());
}

}  // namespace ui
