#include "platform/labeled_edit.h"

#include "platform/exception_adapter.h"
#include "platform/labeled_edit_accessible.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>

#include <utility>

namespace platform {

namespace {

constexpr int kLabelGap = 15;

// The FitOnce objects alive, and the edits whose captions wait for their fit.
int fitOnceDepth = 0;

QList<QPointer<LabeledEdit>>& pendingFits()
{
    static QList<QPointer<LabeledEdit>> edits;
    return edits;
}

// While an edit's focus-in handler runs: the edit, and the accessibility update handler that
// was installed before (none: Qt's own delivery to the platform).
const QObject* focusArriving = nullptr;
QAccessible::UpdateHandler handlerBefore = nullptr;

void holdBackCaretOnFocusIn(QAccessibleEvent* event)
{
    const auto type = event->type();
    if (event->object() == focusArriving &&
        (type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged))
        return;
    if (handlerBefore) {
        handlerBefore(event);
        return;
    }
    // Qt delivers to the platform only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(holdBackCaretOnFocusIn);
}

// floor(a / 2) also for negative a (integer division truncates towards zero).
int halfDown(int a)
{
    return a >= 0 ? a / 2 : -((-a + 1) / 2);
}

// The key code and modifiers of a key press that types `key`, for the event the edit sees
// when the key filter replaced the typed character.
struct KeyStroke {
    int code;
    Qt::KeyboardModifiers modifiers;
};

KeyStroke strokeFor(char16_t key)
{
    switch (key) {
    case 0x08: return {Qt::Key_Backspace, Qt::NoModifier};
    case 0x09: return {Qt::Key_Tab, Qt::NoModifier};
    case 0x0D: return {Qt::Key_Return, Qt::NoModifier};
    case 0x1B: return {Qt::Key_Escape, Qt::NoModifier};
    default: break;
    }
    if (key >= 0x01 && key <= 0x1A)  // Ctrl+A ... Ctrl+Z
        return {Qt::Key_A + (key - 0x01), Qt::ControlModifier};
    const char16_t upper = QChar(key).toUpper().unicode();
    return {upper >= 0x20 && upper < 0x7F ? int(upper) : int(Qt::Key_unknown), Qt::NoModifier};
}

// Qt cuts text that would exceed the maximum length after as many UTF-16 units as fit, which
// can leave the high half of a surrogate pair without its low half just before the cursor.
// Qt runs the validator after every change, so this is where the half is dropped.
class WholeCharacters : public QValidator {
public:
    explicit WholeCharacters(QLineEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& pos) const override
    {
        if (input.size() >= edit_->maxLength() && pos > 0 && pos <= input.size() &&
            input.at(pos - 1).isHighSurrogate() && (pos == input.size() || !input.at(pos).isLowSurrogate())) {
            input.remove(pos - 1, 1);
            --pos;
        }
        return Acceptable;
    }

private:
    QLineEdit* edit_;
};

// The caption label; it reports changes of its font or style (its own or inherited), after
// which it has a new size.
class BoundLabel : public QLabel {
public:
    BoundLabel(QWidget* parent, std::function<void()> resized) : QLabel(parent), resized_(std::move(resized))
    {
    }

protected:
    void changeEvent(QEvent* e) override
    {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) resized_();
    }

private:
    std::function<void()> resized_;
};

}  // namespace

LabeledEdit::FitOnce::FitOnce()
{
    ++fitOnceDepth;
}

LabeledEdit::FitOnce::~FitOnce()
{
    if (--fitOnceDepth > 0) return;
    const QList<QPointer<LabeledEdit>> edits = std::exchange(pendingFits(), {});
    for (const QPointer<LabeledEdit>& edit : edits) {
        if (!edit) continue;
        edit->fitPending_ = false;
        edit->fitLabel();
    }
}

LabeledEdit::LabeledEdit(QWidget* parent)
    : QLineEdit(parent)
    , label_(new BoundLabel(parent, [this] { fitLabel(); }))
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(labeledEditAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setValidator(new WholeCharacters(this));
    label_->setBuddy(this);
    label_->setFocusPolicy(Qt::NoFocus);
    // A label without a parent would become a window of its own; it waits hidden for one.
    if (!parent) label_->hide();
    connect(this, &QObject::objectNameChanged, this, [this] { nameLabel(); });
    placeLabel();
}

LabeledEdit::~LabeledEdit()
{
    delete label_.data();
}

QLabel* LabeledEdit::editLabel() const
{
    return label_;
}

QString LabeledEdit::labelText() const
{
    return label_ ? label_->text() : QString();
}

void LabeledEdit::setLabelText(const QString& text)
{
    if (!label_) return;
    label_->setText(text);
    nameLabel();
    fitLabel();
}

QFont LabeledEdit::labelFont() const
{
    return label_ ? label_->font() : font();
}

void LabeledEdit::setLabelFont(const QFont& font)
{
    if (!label_) return;
    label_->setFont(font);
    fitLabel();
}

int LabeledEdit::labelFontPixelSize() const
{
    return label_ ? label_->font().pixelSize() : -1;
}

void LabeledEdit::setLabelFontPixelSize(int pixels)
{
    if (!label_ || pixels <= 0 || label_->font().pixelSize() == pixels) return;
    QFont font = label_->font();
    font.setPixelSize(pixels);
    setLabelFont(font);
}

void LabeledEdit::setKeyPressHandler(KeyPressHandler h)
{
    keyPressHandler_ = std::move(h);
}

void LabeledEdit::setVisible(bool visible)
{
    QLineEdit::setVisible(visible);
    if (label_ && label_->parentWidget()) label_->setVisible(visible);
}

bool LabeledEdit::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange)
        followParent();
    else if (e->type() == QEvent::Show)
        placeLabel();
    return QLineEdit::event(e);
}

void LabeledEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(e);
        return;
    }
    selectAll();
    e->accept();
}

void LabeledEdit::focusInEvent(QFocusEvent* e)
{
    // Qt announces the focus only after this handler; the caret and selection events that the
    // edit sends here would reach the screen reader first, which then takes the caret event for
    // the focus change and reads the text alone. They are left out: the focus event that
    // follows tells the screen reader the edit's whole state, caret and selection included.
    if (!QAccessible::isActive() || focusArriving) {
        QLineEdit::focusInEvent(e);
        return;
    }
    focusArriving = this;
    handlerBefore = QAccessible::installUpdateHandler(holdBackCaretOnFocusIn);
    QLineEdit::focusInEvent(e);
    QAccessible::installUpdateHandler(handlerBefore);
    handlerBefore = nullptr;
    focusArriving = nullptr;
}

void LabeledEdit::keyPressEvent(QKeyEvent* e)
{
    if (!keyPressHandler_ || e->text().size() != 1) {
        QLineEdit::keyPressEvent(e);
        return;
    }

    const char16_t typed = e->text().at(0).unicode();
    char16_t key = typed;
    bool completed = false;
    invokeHandler([&] {
        keyPressHandler_(*this, key);
        completed = true;
    });

    if (!completed || key == 0) {
        // A failing handler discards the key as well.
        e->accept();
        return;
    }
    if (key == typed) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const KeyStroke stroke = strokeFor(key);
    QKeyEvent replacement(QEvent::KeyPress, stroke.code, stroke.modifiers, QString(QChar(key)),
                          e->isAutoRepeat());
    QLineEdit::keyPressEvent(&replacement);
    e->setAccepted(replacement.isAccepted());
}

void LabeledEdit::moveEvent(QMoveEvent* e)
{
    QLineEdit::moveEvent(e);
    placeLabel();
}

void LabeledEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    placeLabel();
}

void LabeledEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && label_) label_->setEnabled(isEnabled());
}

void LabeledEdit::fitLabel()
{
    if (!label_) return;
    if (fitOnceDepth > 0) {
        // Each measurement lays the text out in the caption's font of the moment, which may be
        // one the window never shows (and a face loaded for nothing).
        if (!fitPending_) {
            fitPending_ = true;
            pendingFits().append(this);
        }
        placeLabel();
        return;
    }
    // As wide as its text; as high as its lines by the font's line height (QLabel's own hint
    // rounds the fractional line up, one pixel more than the layouts were designed with), plus
    // any margins the caption was given for ink beyond the line.
    const QSize hint = label_->sizeHint();
    const int lines = int(label_->text().count(QLatin1Char('\n'))) + 1;
    const QMargins margins = label_->contentsMargins();
    label_->resize(hint.width(),
                   qMax(hint.height() > 0 ? 1 : 0, QFontMetrics(label_->font()).height() * lines) +
                       margins.top() + margins.bottom());
    placeLabel();
}

void LabeledEdit::placeLabel()
{
    if (!label_) return;
    const QRect edit = geometry();
    const QSize size = label_->size();
    label_->move(edit.left() - size.width() - kLabelGap,
                 edit.top() + halfDown(edit.height() - size.height()));
}

void LabeledEdit::nameLabel()
{
    if (label_ && !objectName().isEmpty()) label_->setObjectName(objectName() + QStringLiteral("Label"));
}

void LabeledEdit::followParent()
{
    if (!label_) return;
    QWidget* parent = parentWidget();
    if (label_->parentWidget() == parent) return;
    label_->setParent(parent);
    if (!parent) {
        label_->hide();
        return;
    }
    label_->setEnabled(isEnabled());
    if (label_->isHidden() != isHidden()) label_->setVisible(!isHidden());
    fitLabel();
}

}  // namespace platform
