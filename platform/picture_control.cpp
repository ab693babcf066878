/*
 * Draws a picture file at its natural size and, for assistive technology, exposes a text
 * description and reference tables read from a separate source. The pixmap, the scaled pixmap, the
 * description and the tables are each loaded on first use and cached in mutable members.
 * setPicture and setDescriptionSource reset the matching caches. A table, row and column cursor,
 * moved by the arrow, Home and End keys, tracks keyboard position in the tables, and each move
 * announces the new cell as an accessibility focus event.
 */
#include "platform/picture_control.h"

#include "platform/picture_accessible.h"
#include "platform/picture_text.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPaintEvent>

namespace platform {
namespace {

// ":/pictures/kreisrohr.png" -> ":/pictures/kreisrohr@2x.png"
QString doubleSizePath(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // Without a suffix, "@2x" is appended to the whole path: "a/b" gives "a/b@2x".
    return path.left(path.size() - suffix.size() - (suffix.isEmpty() ? 0 : 1)) + QLatin1StringView("@2x") +
        (suffix.isEmpty() ? QString() : u'.' + suffix);
}

}  // namespace

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    // Installs the accessibility factory once per process, at the first control constructed.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pictureAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::NoFocus);
}

PictureControl::~PictureControl() = default;

QString PictureControl::picture() const
{
    return picture_;
}

void PictureControl::setPicture(const QString& path)
{
    // Setting the same path keeps the caches. A new path drops the loaded and scaled pixmaps, and
    // the next paint loads them again.
    if (path == picture_) return;
    picture_ = path;
    pixmap_ = QPixmap();
    loaded_ = false;
    scaled_ = QPixmap();
    scaledRatio_ = 0;
    update();
}

bool PictureControl::isPictureLoaded() const
{
    return loaded_;
}

QSize PictureControl::pictureSize() const
{
    load();
    return pixmap_.size();
}

QPixmap PictureControl::pixmapForRatio(qreal ratio) const
{
    // At a ratio of 1 or below, the plain file is drawn unscaled. Only higher ratios build a
    // scaled pixmap, which is cached for one ratio at a time.
    if (ratio <= 1) {
        load();
        return pixmap_;
    }
    if (ratio == scaledRatio_) return scaled_;

    // The natural size from the plain file's header, without decoding it.
    const QSize natural = loaded_ ? pixmap_.size() : QImageReader(picture_).size();
    const QString larger = doubleSizePath(picture_);
    // A file of the same name with "@2x" is preferred as the source when it exists.
    QPixmap source(QFile::exists(larger) ? larger : picture_);
    // An unreadable file or size returns a null pixmap and caches nothing, so the next paint tries
    // again.
    if (source.isNull() || !natural.isValid()) return {};
    const QSize device(qRound(natural.width() * ratio), qRound(natural.height() * ratio));
    // The source is scaled to the natural size times the ratio, unless it already has that size:
    // 100 x 40 at ratio 1.5 gives 150 x 60 device pixels.
    if (source.size() != device)
        source = source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The device pixel ratio makes the pixmap paint at its natural size in logical pixels.
    source.setDevicePixelRatio(ratio);
    scaled_ = source;
    scaledRatio_ = ratio;
    return scaled_;
}

QString PictureControl::descriptionSource() const
{
    return descriptionSource_;
}

void PictureControl::setDescriptionSource(const QString& svgPath)
{
    // Changing the source drops the cached description and tables and returns the cursor to the
    // first cell.
    descriptionSource_ = svgPath;
    description_.clear();
    described_ = false;
    tables_.clear();
    tabled_ = false;
    table_ = row_ = column_ = 0;
}

const QList<PictureTable>& PictureControl::tables() const
{
    // Parsed once per source. An empty source gives no tables, and tabled_ keeps even an empty
    // result from being parsed again.
    if (!tabled_ && !descriptionSource_.isEmpty()) tables_ = pictureTables(descriptionSource_);
    tabled_ = true;
    return tables_;
}

QList<int> PictureControl::currentCell() const
{
    // Stays empty until a navigation key enters the tables after focus arrives, so assistive tools
    // see no focused cell before that.
    if (tables().isEmpty() || !inCell_) return {};
    return {table_, row_, column_};
}

void PictureControl::moveTo(int table, int row, int column)
{
    const QList<PictureTable>& all = tables();
    if (all.isEmpty()) return;
    // Each index is clamped into its table, so moves past an edge stay on the edge cell: with 3
    // columns, column 4 becomes 2.
    table_ = std::clamp(table, 0, int(all.size()) - 1);
    row_ = std::clamp(row, 0, int(all[table_].rows.size()) - 1);
    column_ = std::clamp(column, 0, int(all[table_].columnHeadings.size()) - 1);
    // The focus event is raised only while an assistive client is active. It reports the picture's
    // focusChild, which is the cell just set.
    if (!QAccessible::isActive()) return;
    auto* picture = QAccessible::queryAccessibleInterface(this);
    if (QAccessibleInterface* cell = picture ? picture->focusChild() : nullptr) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void PictureControl::keyPressEvent(QKeyEvent* e)
{
    const QList<PictureTable>& all = tables();
    // Keys with any modifier other than the keypad's, and all keys on a picture without tables, go
    // to QWidget's default handling.
    if (all.isEmpty() || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(e);
        return;
    }
    const int rows = int(all[table_].rows.size());
    const bool navigation = e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up ||
        e->key() == Qt::Key_Down || e->key() == Qt::Key_Home || e->key() == Qt::Key_End;
    // The first arrow key after the focus came reads the current cell, where the focus left it.
    if (navigation && !inCell_) {
        inCell_ = true;
        moveTo(table_, row_, column_);
        e->accept();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Left: moveTo(table_, row_, column_ - 1); break;
    case Qt::Key_Right: moveTo(table_, row_, column_ + 1); break;
    case Qt::Key_Up:
        // Up from a table's first row goes to the last row of the previous table, and Down from
        // the last row goes to the first row of the next table. The column is kept, clamped to the
        // new table.
        if (row_ == 0 && table_ > 0)
            moveTo(table_ - 1, int(all[table_ - 1].rows.size()) - 1, column_);
        else
            moveTo(table_, row_ - 1, column_);
        break;
    case Qt::Key_Down:
        if (row_ == rows - 1 && table_ + 1 < all.size())
            moveTo(table_ + 1, 0, column_);
        else
            moveTo(table_, row_ + 1, column_);
        break;
    case Qt::Key_Home: moveTo(table_, row_, 0); break;
    case Qt::Key_End: moveTo(table_, row_, int(all[table_].columnHeadings.size()) - 1); break;
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

void PictureControl::focusInEvent(QFocusEvent* e)
{
    // Shown only when the keyboard brought the focus: a window shown or activated with the
    // focus on its picture looks as it always did.
    focusShown_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    // Each new focus starts outside the cells: the cursor keeps its place, but currentCell() stays
    // empty until a navigation key is pressed.
    inCell_ = false;
    if (focusShown_) update();
    QWidget::focusInEvent(e);
}

void PictureControl::focusOutEvent(QFocusEvent* e)
{
    // The control is repainted to remove the focus frame only if the frame was drawn.
    if (focusShown_) update();
    focusShown_ = false;
    QWidget::focusOutEvent(e);
}

QString PictureControl::description() const
{
    // Built once per source, like the tables; an empty source gives an empty description.
    if (!described_ && !descriptionSource_.isEmpty()) description_ = pictureText(descriptionSource_);
    described_ = true;
    return description_;
}

void PictureControl::paintEvent(QPaintEvent* e)
{
    const QPixmap pixmap = pixmapForRatio(devicePixelRatioF());
    // With no readable picture, nothing is painted, including no focus frame.
    if (pixmap.isNull()) return;
    QPainter painter(this);
    painter.setClipRect(e->rect());
    // Natural size at the top-left corner; whatever lies beyond the control is cut off.
    painter.drawPixmap(QPoint(0, 0), pixmap);
    if (focusShown_ && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        // The focus frame surrounds the drawn picture, limited to the control and inset by one
        // pixel on each side.
        option.rect = QRect(QPoint(0, 0), pixmap.deviceIndependentSize().toSize())
                          .intersected(rect())
                          .adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void PictureControl::load() const
{
    // A failed load still sets loaded_, so a missing file is not read again until setPicture
    // changes the path; pixmap_ then stays null.
    if (loaded_ || picture_.isEmpty()) return;
    pixmap_.load(picture_);
    loaded_ = true;
}

}  // namespace platform
