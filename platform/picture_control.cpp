#include "platform/picture_control.h"

#include <QPainter>
#include <QPaintEvent>

namespace platform {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

PictureControl::~PictureControl() = default;

QString PictureControl::picture() const
{
    return picture_;
}

void PictureControl::setPicture(const QString& path)
{
    if (path == picture_) return;
    picture_ = path;
    pixmap_ = QPixmap();
    loaded_ = false;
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

void PictureControl::paintEvent(QPaintEvent* e)
{
    load();
    if (pixmap_.isNull()) return;
    QPainter painter(this);
    painter.setClipRect(e->rect());
    // Natural size at the top-left corner; whatever lies beyond the control is cut off.
    painter.drawPixmap(QPoint(0, 0), pixmap_);
}

void PictureControl::load() const
{
    if (loaded_ || picture_.isEmpty()) return;
    pixmap_.load(picture_);
    loaded_ = true;
}

}  // namespace platform
