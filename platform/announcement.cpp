/*
 * Gives each window at most one hidden notification object for assistive technology. It is created
 * on the first announcement and found again by object name among the window's direct children. The
 * Announcer, a child QObject of the window, registers an interface with no QObject, no children
 * and no geometry. Announcing sets its name and sends an ObjectShow event for it. When the window
 * is destroyed its children go with it, and the destructor deletes the registered interface.
 */
#include "platform/announcement.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

class AnnouncementAccessible : public QAccessibleInterface {
public:
    explicit AnnouncementAccessible(QWidget* window) : window_(window) {}

    void setText(const QString& text) { text_ = text; }

    // Once the window is gone the interface reports itself invalid and has no window or parent.
    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Only the Name text carries the announcement; every other text role is empty.
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> window_;
    QString text_;
};

// Owns the window's announcement object: a child of the window, so both end together.
class Announcer : public QObject {
public:
    explicit Announcer(QWidget* window) : QObject(window), accessible_(new AnnouncementAccessible(window))
    {
        setObjectName(QStringLiteral("platform_announcer"));
        // The registry hands back an id, and the destructor deletes the interface through it.
        id_ = QAccessible::registerAccessibleInterface(accessible_);
    }
    ~Announcer() override { QAccessible::deleteAccessibleInterface(id_); }

    void announce(const QString& text)
    {
        accessible_->setText(text);
        QAccessibleEvent shown(accessible_, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    AnnouncementAccessible* accessible_;
    QAccessible::Id id_ = 0;
};

}  // namespace

void announce(QWidget* window, const QString& text)
{
    if (!window || !QAccessible::isActive()) return;
    auto* announcer =
        window->findChild<Announcer*>(QStringLiteral("platform_announcer"), Qt::FindDirectChildrenOnly);
    // Created only while assistive technology is active, because of the check above.
    if (!announcer) announcer = new Announcer(window);
    announcer->announce(text);
}

void announceNewValue(QLineEdit* field)
{
    if (!field || !QAccessible::isActive()) return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    // The field's accessible name goes before its text with one space, or the text stands alone
    // when the field has no name.
    announce(field->window(), name.isEmpty() ? field->text() : name + u' ' + field->text());
}

}  // namespace platform
