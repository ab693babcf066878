#pragma once
// PictureControl: shows one picture, a resource path such as ":/pictures/kreisrohr.png".
//
// The picture is drawn once at its natural size with its top-left corner at the control's
// top-left: no scaling, no centring, cut off at the control's edge; where the control is
// larger the background shows. The file is decoded lazily at the first paint (or the first
// pictureSize() call), never at construction, to keep start-up short. Never takes the focus.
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
// platform::pictureText() when first asked for.

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* e) override;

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
};

}  // namespace platform
