/*
 * Builds the accessibility tree of a PictureControl. PictureAccessible is a graphic that wraps the
 * widget and creates one TableAccessible per reference table on demand. Each table in turn creates
 * a CellAccessible per cell or column heading on demand. Tables and cells are registered with
 * QAccessible when first made and are cached by their creator, which deletes them through
 * QAccessible in its destructor. Tables and cells hold the control only through a QPointer and
 * re-read its tables() on every query. Focus follows the control's currentCell(), which both the
 * picture's focusChild and each cell's focused state read.
 */
#include "platform/picture_accessible.h"

#include "platform/picture_control.h"
#include "platform/picture_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMap>
#include <QPointer>

namespace platform {
namespace {

class PictureAccessible;

// One cell of a reference table (or one of its column headings), read only.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The table is the TableAccessible that created this cell. Row -1 marks a column heading, and
    // rows from 0 are the data rows of table tableIndex of the control.
    CellAccessible(QAccessibleInterface* table, const PictureControl* control, int tableIndex, int row,
                   int column)
        : table_(table)
        , control_(control)
        , tableIndex_(tableIndex)
        , row_(row)
        , column_(column)
    {
    }

    // A cell stays valid as long as its control lives; it does not check that its row or column
    // still exists.
    bool isValid() const override { return !control_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return control_ ? control_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return table_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // Only the name carries content: the heading text for row -1, otherwise the cell's text.
        // QList::value yields an empty string for a row or column out of range.
        if (t != QAccessible::Name || !control_) return {};
        const PictureTable& table = control_->tables().at(tableIndex_);
        return row_ < 0 ? table.columnHeadings.value(column_) : table.rows.value(row_).value(column_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // Cells and tables have no geometry of their own: each reports the whole control's screen
        // rectangle.
        return control_ ? QRect(control_->mapToGlobal(QPoint(0, 0)), control_->size()) : QRect();
    }
    QAccessible::Role role() const override
    {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        // Data cells are focusable, and they are focused when the control has focus and its
        // currentCell() is exactly this table, row and column; headings are never focusable.
        QAccessible::State st;
        st.readOnly = true;
        if (row_ >= 0) {
            st.focusable = true;
            st.focused = control_ && control_->hasFocus() &&
                control_->currentCell() == QList<int>{tableIndex_, row_, column_};
        }
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Only the table-cell interface is offered, so assistive tools read position and headers
        // through the methods below.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                    : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return table_; }

private:
    // Not owned: the TableAccessible that created this cell deletes it in its destructor.
    QAccessibleInterface* table_;
    // A guarded pointer, so every query can tell when the control has been destroyed.
    QPointer<const PictureControl> control_;
    int tableIndex_;
    int row_;
    int column_;
};

// One reference table of a picture: its cells are its children, row by row.
class TableAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    TableAccessible(QAccessibleInterface* picture, const PictureControl* control, int tableIndex)
        : picture_(picture)
        , control_(control)
        , tableIndex_(tableIndex)
    {
    }
    ~TableAccessible() override
    {
        // The cells are Qt's to delete, as registered interfaces.
        for (QAccessibleInterface* cell : std::as_const(cells_))
            if (cell) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }

    // Re-reads the table from the control on each call. It returns nullptr when the control is
    // gone or has no table at tableIndex_; every other method goes through it.
    const PictureTable* data() const
    {
        return control_ && tableIndex_ < control_->tables().size() ? &control_->tables().at(tableIndex_)
                                                                   : nullptr;
    }
    // The cell at row, column; row -1 is the column heading.
    QAccessibleInterface* cell(int row, int column) const
    {
        const PictureTable* t = data();
        // Rows range from -1 (the heading) to rows.size() - 1, and columns are bounded by the
        // number of headings, so a table without headings has no cells.
        if (!t || column < 0 || column >= t->columnHeadings.size() || row < -1 || row >= t->rows.size())
            return nullptr;
        // The map entry is created null on the first lookup and filled once, so repeated calls for
        // the same cell return the same registered interface.
        QAccessibleInterface*& c = cells_[{row, column}];
        if (!c) {
            // The const_cast is needed because cell() is const while the cell keeps a plain parent
            // pointer.
            c = new CellAccessible(const_cast<TableAccessible*>(this), control_, tableIndex_, row, column);
            QAccessible::registerAccessibleInterface(c);
        }
        return c;
    }

    bool isValid() const override { return data() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return control_ ? control_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return picture_; }
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        // Children run row by row and leave out the headings: with 3 columns, index 7 is row 2,
        // column 1.
        return columns > 0 && index >= 0 && index < columns * rowCount()
            ? cell(index / columns, index % columns)
            : nullptr;
    }
    int childCount() const override { return columnCount() * rowCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessibleTableCellInterface* c =
            const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        // Only data cells of this table have an index; headings (row -1) are reachable through
        // columnHeaderCells but are not counted as children.
        if (!c || child->parent() != this || c->rowIndex() < 0) return -1;
        // This is the inverse of child(): row 2, column 1 with 3 columns gives 7.
        return c->rowIndex() * columnCount() + c->columnIndex();
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !control_) return {};
        // A drawing with several tables names each; one alone is named as its picture.
        const PictureTable* table = data();
        return table && !table->name.isEmpty() ? table->name : control_->accessibleName();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return control_ ? QRect(control_->mapToGlobal(QPoint(0, 0)), control_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.readOnly = true;
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return cell(row, column); }
    QString columnDescription(int column) const override
    {
        const PictureTable* t = data();
        return t ? t->columnHeadings.value(column) : QString();
    }
    QString rowDescription(int row) const override
    {
        const PictureTable* t = data();
        // Row descriptions come from PictureTable::rowHeading.
        return t ? t->rowHeading(row) : QString();
    }
    int columnCount() const override
    {
        const PictureTable* t = data();
        // The column count is the number of headings, so a row with more values than headings
        // exposes only that many cells.
        return t ? int(t->columnHeadings.size()) : 0;
    }
    int rowCount() const override
    {
        const PictureTable* t = data();
        return t ? int(t->rows.size()) : 0;
    }
    // The table is read only: nothing is ever selected, and every selection request reports
    // failure.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QAccessibleInterface* picture_;
    QPointer<const PictureControl> control_;
    int tableIndex_;
    // Holds the cells created so far, keyed by (row, column), with heading cells under row -1;
    // cell() fills it and the destructor frees it.
    mutable QMap<std::pair<int, int>, QAccessibleInterface*> cells_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    auto* t = static_cast<TableAccessible*>(table_);
    // A data cell names its column heading only when that heading's text is not empty; heading
    // cells have none.
    if (row_ < 0 || !t->data() || t->data()->columnHeadings.value(column_).isEmpty()) return {};
    return {t->cell(-1, column_)};
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const
{
    auto* t = static_cast<TableAccessible*>(table_);
    const PictureTable* data = t->data();
    // Cells of column 0 and heading cells have no row header.
    if (row_ < 0 || column_ == 0 || !data) return {};
    // The row header is the nearest cell in column 0, at or above this row, that has text. With
    // column 0 reading "A", "", "" in rows 0 to 2, a cell in row 2 gets the cell at row 0, column
    // 0.
    for (int r = row_; r >= 0; --r)
        if (!data->rows.value(r).value(0).isEmpty()) return {t->cell(r, 0)};
    return {};
}

class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureControl* control) : QAccessibleWidget(control, QAccessible::Graphic) {}
    ~PictureAccessible() override
    {
        for (QAccessibleInterface* table : std::as_const(tables_))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
    }

    // widget() is the PictureControl passed to the constructor.
    const PictureControl* control() const { return static_cast<const PictureControl*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // The description comes from the control's description source; when that is empty,
        // QAccessibleWidget's default text is used.
        if (t == QAccessible::Description) {
            const QString description = control()->description();
            if (!description.isEmpty()) return description;
        }
        return QAccessibleWidget::text(t);
    }

    // The tables of the picture; a picture control has no child widgets.
    int childCount() const override { return int(control()->tables().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) return nullptr;
        // Tables are built in order, so asking first for child 2 also creates children 0 and 1.
        // This keeps a table's position in tables_ equal to its table index.
        while (tables_.size() <= index) {
            auto* table =
                new TableAccessible(const_cast<PictureAccessible*>(this), control(), int(tables_.size()));
            QAccessible::registerAccessibleInterface(table);
            tables_.append(table);
        }
        return tables_.at(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only tables already created are found; any other interface gives -1.
        return int(tables_.indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QAccessibleInterface* focusChild() const override
    {
        // currentCell() is {table, row, column}. When the control has focus, the focus child is
        // that cell rather than its table.
        const QList<int> at = control()->currentCell();
        if (!control()->hasFocus() || at.isEmpty()) return nullptr;
        return static_cast<TableAccessible*>(child(at[0]))->cell(at[1], at[2]);
    }

private:
    // Holds the table interfaces created so far, in table order; they are deleted through
    // QAccessible in the destructor.
    mutable QList<QAccessibleInterface*> tables_;
};

}  // namespace

QAccessibleInterface* pictureAccessible(const QString& className, QObject* object)
{
    // Qt asks each installed factory for every object; answering only for this class name leaves
    // other classes to other factories and Qt's defaults.
    if (className != QLatin1StringView("platform::PictureControl")) return nullptr;
    return new PictureAccessible(static_cast<PictureControl*>(object));
}

}  // namespace platform
