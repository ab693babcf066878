#pragma once
// PictureControl: shows one picture, a resource path such as ":/pictures/kreisrohr.png".
//
// The picture is drawn once at its natural size with its top-left corner at the control's
// top-left: no scaling, no centring, cut off at the control's edge; where the control is
// larger the background shows. The file is decoded lazily at the first paint (or the first
// pictureSize() call), never at construction, to keep start-up short. It takes no focus unless
// given a focus policy; with the focus it shows a focus frame only when the keyboard brought
// it (Tab, Shift+Tab), so a window shown with the focus on its picture looks as it always did.
//
// High pixel ratios: beside the picture may lie the same drawing at twice its pixels, named as
// Qt names it (":/pictures/kreisrohr@2x.png"). At a device pixel ratio above 1 the control draws
// that version where it exists, smoothly scaled to exactly ratio x natural size in device
// pixels wherever the ratio is not 2, so the picture covers the same logical size at every
// ratio and the layout does not move. At a ratio of 1 (or below) only the plain file is read,
// and drawn as it is; the larger one is never opened.
//
// For assistive technology the control is a graphic named by its accessibleName; its
// description is the text of descriptionSource, an SVG drawing of the picture read with
// platform::pictureText() when first asked for. The tables of that drawing
// (platform::pictureTables()) are its children, accessible tables of read-only cells with their
// column and row headings, each named by its own name or else by the picture's. With the focus,
// the arrow keys move a current cell through them (Down from a table's last row goes on into the
// next table; Home and End go to the row's first and last cell), and the screen reader hears
// each cell as it gets there.

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include "platform/picture_text.h"

namespace platform {

class PictureControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(QString descriptionSource READ descriptionSource WRITE setDescriptionSource)

public:
    explicit PictureControl(QWidget* parent = nullptr);
    ~PictureControl() override;

    QString picture() const;
    void setPicture(const QString& path);

    bool isPictureLoaded() const;
    // The natural size of the picture; decodes it when not yet done. Empty when it cannot
    // be read (0 x 0).
    QSize pictureSize() const;

    // The picture as drawn at a device pixel ratio: its devicePixelRatio() is that ratio and its
    // device pixels are the natural size times the ratio, rounded. Null when it cannot be read.
    QPixmap pixmapForRatio(qreal ratio) const;

    QString descriptionSource() const;
    void setDescriptionSource(const QString& svgPath);
    // The text of descriptionSource (read once); empty without one.
    QString description() const;
    // The tables of descriptionSource (read once); none without one.
    const QList<PictureTable>& tables() const;
    // The cell the arrow keys reached since the focus came, as {table, row, column}; empty
    // before (or without tables).
    QList<int> currentCell() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void load() const;

    QString picture_;
    mutable QPixmap pixmap_;
    mutable bool loaded_ = false;
    // The pixmap last drawn above a ratio of 1, and its ratio.
    mutable QPixmap scaled_;
    mutable qreal scaledRatio_ = 0;
    QString descriptionSource_;
    mutable QString description_;
    mutable bool described_ = false;
    mutable QList<PictureTable> tables_;
    mutable bool tabled_ = false;
    int table_ = 0;
    int row_ = 0;
    int column_ = 0;
    bool focusShown_ = false;
    // Whether an arrow key has reached a cell since the focus came.
    bool inCell_ = false;

    void moveTo(int table, int row, int column);
};

}  // namespace platform
