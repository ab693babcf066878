#include "platform/picture_control.h"

#include "platform/picture_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPaintEvent>

namespace platform {
namespace {

class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureControl* control) : QAccessibleWidget(control, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            const QString description = static_cast<const PictureControl*>(widget())->description();
            if (!description.isEmpty()) return description;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* pictureAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1StringView("platform::PictureControl")) return nullptr;
    return new PictureAccessible(static_cast<PictureControl*>(object));
}

// ":/pictures/kreisrohr.png" -> ":/pictures/kreisrohr@2x.png"
QString doubleSizePath(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    return path.left(path.size() - suffix.size() - (suffix.isEmpty() ? 0 : 1)) + QLatin1StringView("@2x") +
        (suffix.isEmpty() ? QString() : u'.' + suffix);
}

}  // namespace

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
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
    if (ratio <= 1) {
        load();
        return pixmap_;
    }
    if (ratio == scaledRatio_) return scaled_;

    // The natural size from the plain file's header, without decoding it.
    const QSize natural = loaded_ ? pixmap_.size() : QImageReader(picture_).size();
    const QString larger = doubleSizePath(picture_);
    QPixmap source(QFile::exists(larger) ? larger : picture_);
    if (source.isNull() || !natural.isValid()) return {};
    const QSize device(qRound(natural.width() * ratio), qRound(natural.height() * ratio));
    if (source.size() != device)
        source = source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    descriptionSource_ = svgPath;
    description_.clear();
    described_ = false;
}

QString PictureControl::description() const
{
    if (!described_ && !descriptionSource_.isEmpty()) description_ = pictureText(descriptionSource_);
    described_ = true;
    return description_;
}

void PictureControl::paintEvent(QPaintEvent* e)
{
    const QPixmap pixmap = pixmapForRatio(devicePixelRatioF());
    if (pixmap.isNull()) return;
    QPainter painter(this);
    painter.setClipRect(e->rect());
    // Natural size at the top-left corner; whatever lies beyond the control is cut off.
    painter.drawPixmap(QPoint(0, 0), pixmap);
}

void PictureControl::load() const
{
    if (loaded_ || picture_.isEmpty()) return;
    pixmap_.load(picture_);
    loaded_ = true;
}

}  // namespace platform
