#include "platform/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The window system's frame around a window's client area, as well as it is known before the
// window is on the screen.
QMargins frameOf(const QWidget* window)
{
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    QMargins widest;
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        if (!other->isVisible() || other->screen() != window->screen()) continue;
        const QMargins m = other->frameMargins();
        if (m.top() + m.bottom() + m.left() + m.right() >
            widest.top() + widest.bottom() + widest.left() + widest.right())
            widest = m;
    }
    if (!widest.isNull()) return widest;
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return QMargins(border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border, border,
                    border);
}

// The scroll area the contents move into. It never takes the focus itself; the keys that scroll
// come to it through the fitter, from whichever control has the focus.
class ScreenScrollArea : public QScrollArea {
public:
    explicit ScreenScrollArea(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(false);
    }

    // Scrolls for a key; false for a key that does not scroll.
    bool scrollFor(const QKeyEvent* e)
    {
        if ((e->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier)) != Qt::NoModifier) return false;
        QScrollBar* v = verticalScrollBar();
        QScrollBar* h = horizontalScrollBar();
        switch (e->key()) {
        case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
        case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
        case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
        case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
        case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
        case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
        case Qt::Key_Home:
            v->triggerAction(QAbstractSlider::SliderToMinimum);
            h->triggerAction(QAbstractSlider::SliderToMinimum);
            return true;
        case Qt::Key_End:
            v->triggerAction(QAbstractSlider::SliderToMaximum);
            h->triggerAction(QAbstractSlider::SliderToMaximum);
            return true;
        default: return false;
        }
    }

protected:
    // The scrolling keys were handled when they came to the focused control; one that control
    // left unused and that reaches the area here must not scroll a second time.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (isScrollKey(e)) {
            e->accept();
            return;
        }
        QScrollArea::keyPressEvent(e);
    }

private:
    static bool isScrollKey(const QKeyEvent* e)
    {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
        }
    }
};

class ScreenFitter : public QObject {
public:
    explicit ScreenFitter(QWidget* window) : QObject(window), window_(window), stored_(window->size())
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) fit();
        if (area_ && event->type() == QEvent::KeyPress &&
            isFirstReceiver(watched, static_cast<QKeyEvent*>(event)))
            area_->scrollFor(static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    // A key event travels from the focused control up to its window, one event object passed
    // on; it scrolls once, when it comes to the first of them.
    bool isFirstReceiver(QObject* watched, const QKeyEvent* event)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_) return false;
        if (event == lastEvent_ && event->timestamp() == lastTimestamp_ && event->key() == lastKey_)
            return false;
        lastEvent_ = event;
        lastTimestamp_ = event->timestamp();
        lastKey_ = event->key();
        return true;
    }

    void fit()
    {
        QScreen* screen = window_->screen();
        if (!screen) return;
        const QRect available = screen->availableGeometry();
        // At a fractional pixel ratio Qt rounds the frame's device pixels to the nearest
        // logical ones, which may leave it a pixel short on each side.
        const qreal ratio = screen->devicePixelRatio();
        const int slack = ratio == std::floor(ratio) ? 0 : 1;
        const QMargins frame = frameOf(window_) + QMargins(slack, slack, slack, slack);
        const QSize room(available.width() - frame.left() - frame.right(),
                         available.height() - frame.top() - frame.bottom());
        // Windows limits a window to the screen's size as it makes its native window, so its
        // contents are measured by the size its layout stored.
        const QSize now = area_ ? window_->size() : stored_;
        if (now.width() <= room.width() && now.height() <= room.height()) return;

        QSize needed = stored_;
        if (!area_) moveIntoScrollArea(stored_);
        // Room for the bar that each direction too large for the screen brings along.
        const int bar = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
        const bool tall = needed.height() > room.height();
        const bool wide = needed.width() + (tall ? bar : 0) > room.width();
        needed += QSize(tall ? bar : 0, wide ? bar : 0);
        const QSize size = needed.boundedTo(room);
        // The client area's place, inside the frame: the frame centred across the area, at its top.
        const int frameWidth = size.width() + frame.left() + frame.right();
        window_->setGeometry(
            QRect(QPoint(available.left() + (available.width() - frameWidth) / 2 + frame.left(),
                         available.top() + frame.top()),
                  size));
    }

    void moveIntoScrollArea(const QSize& stored)
    {
        auto* canvas = new QWidget;
        canvas->setObjectName(window_->objectName() + QStringLiteral("Contents"));
        canvas->setFixedSize(stored);
        const auto children = window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QWidget* focus = window_->focusWidget();
        for (QWidget* child : children) {
            if (child->isWindow()) continue;
            const bool shown = !child->isHidden();
            const QRect place = child->geometry();
            child->setParent(canvas);
            child->setGeometry(place);
            child->setVisible(shown);
        }
        area_ = new ScreenScrollArea(window_);
        area_->setWidget(canvas);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(area_);
        // Made while the window is being shown, it would not show with it by itself.
        area_->show();
        if (focus) focus->setFocus();
        qApp->installEventFilter(this);
    }

    QPointer<QWidget> window_;
    const QSize stored_;
    ScreenScrollArea* area_ = nullptr;
    const QKeyEvent* lastEvent_ = nullptr;
    quint64 lastTimestamp_ = 0;
    int lastKey_ = 0;
};

}  // namespace

void fitToScreen(QWidget* window)
{
    new ScreenFitter(window);
}

}  // namespace platform
