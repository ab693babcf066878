#pragma once
// PictureControl: shows one picture, a resource path such as ":/pictures/kreisrohr.png".
//
// The picture is drawn once at its natural size with its top-left corner at the control's
// top-left: no scaling, no centring, cut off at the control's edge; where the control is
// larger the background shows. The file is decoded lazily at the first paint (or the first
// pictureSize() call), never at construction, to keep start-up short. Never takes the focus.

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

namespace platform {

class PictureControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    explicit PictureControl(QWidget* parent = nullptr);
    ~PictureControl() override;

    QString picture() const;
    void setPicture(const QString& path);

    bool isPictureLoaded() const;
    // The natural size of the picture; decodes it when not yet done. Empty when it cannot
    // be read (0 x 0).
    QSize pictureSize() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void load() const;

    QString picture_;
    mutable QPixmap pixmap_;
    mutable bool loaded_ = false;
};

}  // namespace platform
