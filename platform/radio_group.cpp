#include "platform/radio_group.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRadioButton>

namespace platform {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {}

RadioGroup::~RadioGroup() = default;

QStringList RadioGroup::items() const
{
    QStringList texts;
    texts.reserve(buttons_.size());
    for (const QRadioButton* b : buttons_) texts.append(b->text());
    return texts;
}

void RadioGroup::setItems(const QStringList& items)
{
    // Reuse the existing buttons so that a new list of texts keeps the focus where it is.
    while (buttons_.size() > items.size()) delete buttons_.takeLast();
    while (buttons_.size() < items.size()) {
        auto* b = new QRadioButton(this);
        const int index = int(buttons_.size());
        // Exclusive, so that assistive technology sees radio buttons; select() lifts that for
        // a moment where it has to uncheck the selected item ("none selected").
        b->setAutoExclusive(true);
        b->installEventFilter(this);
        connect(b, &QAbstractButton::clicked, this, [this, index] { userSelected(index); });
        buttons_.append(b);
        if (isVisible()) b->show();
    }
    for (qsizetype i = 0; i < items.size(); ++i) buttons_[i]->setText(items[i]);
    if (pendingIndex_ >= 0) {
        itemIndex_ = pendingIndex_;
        pendingIndex_ = -1;
    }
    select(itemIndex_ < count() ? itemIndex_ : -1);
    arrangeButtons();
}

int RadioGroup::itemIndex() const
{
    return itemIndex_;
}

void RadioGroup::setItemIndex(int index)
{
    if (count() == 0) {
        pendingIndex_ = index;
        return;
    }
    select(index >= 0 && index < count() ? index : -1);
}

QRadioButton* RadioGroup::button(int index) const
{
    return index >= 0 && index < count() ? buttons_[index] : nullptr;
}

int RadioGroup::count() const
{
    return int(buttons_.size());
}

void RadioGroup::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    arrangeButtons();
}

void RadioGroup::changeEvent(QEvent* e)
{
    QGroupBox::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) arrangeButtons();
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && buttons_.contains(watched)) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: moveSelection(-1); return true;
        case Qt::Key_Down:
        case Qt::Key_Right: moveSelection(+1); return true;
        default: break;
        }
    }
    return QGroupBox::eventFilter(watched, e);
}

// One column, evenly spread over the client area below the caption: each button gets an
// equal share of the height left by the caption line, the remainder split above and below.
void RadioGroup::arrangeButtons()
{
    if (buttons_.isEmpty()) return;
    const int lineHeight = QFontMetrics(font()).height();
    const int n = count();
    const int room = height() - lineHeight - 5;
    const int buttonHeight = room / n;
    const int top = lineHeight + 1 + (room % n) / 2;
    const int width = qMax(0, this->width() - 10);
    for (int i = 0; i < n; ++i) buttons_[i]->setGeometry(8, top + i * buttonHeight, width, buttonHeight);
}

// Only the selected button (the first while none is selected) is a Tab stop, so Tab enters
// the group at the selected item and the next Tab leaves the group.
void RadioGroup::updateFocusPolicies()
{
    const int tabStop = itemIndex_ >= 0 ? itemIndex_ : 0;
    for (int i = 0; i < count(); ++i)
        buttons_[i]->setFocusPolicy(i == tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::select(int index)
{
    itemIndex_ = index;
    for (int i = 0; i < count(); ++i) {
        QRadioButton* b = buttons_[i];
        if (i == index) {
            b->setChecked(true);
        } else if (b->isChecked()) {
            // Qt keeps the checked button of an exclusive set checked; to leave none checked
            // it must be released first.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    updateFocusPolicies();
}

void RadioGroup::userSelected(int index)
{
    const bool changed = index != itemIndex_;
    select(index);
    if (changed) emit itemClicked();
}

void RadioGroup::moveSelection(int step)
{
    const int n = count();
    if (n == 0) return;
    int current = itemIndex_;
    for (int i = 0; i < n; ++i)
        if (buttons_[i]->hasFocus()) current = i;
    // Wrap around, skipping buttons that cannot take the selection.
    int next = current;
    for (int tries = 0; tries < n; ++tries) {
        next = (current < 0 && tries == 0) ? (step > 0 ? 0 : n - 1) : (next + step + n) % n;
        if (buttons_[next]->isEnabled() && !buttons_[next]->isHidden()) break;
    }
    if (next < 0 || next == current) return;
    QRadioButton* target = buttons_[next];
    if (!target->isEnabled() || target->isHidden()) return;
    target->setFocus(Qt::OtherFocusReason);
    userSelected(next);
}

}  // namespace platform
