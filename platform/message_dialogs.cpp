#include "platform/message_dialogs.h"

#include "platform/display_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <array>
#include <vector>

namespace platform {
namespace {

struct ButtonKind {
    TMsgDlgBtn kind;
    const char* objectName;
    const char* caption;
    int result;
};

// In the order in which the buttons stand, left to right.
constexpr std::array<ButtonKind, 3> kButtonKinds{{
    {mbOK, "OK", "OK", mrOk},
    {mbCancel, "Cancel", "Cancel", mrCancel},
    {mbClose, "Close", "&Close", mrClose},
}};

constexpr int kIconSize = 32;
constexpr int kMargin = 12;
constexpr int kIconTextGap = 12;
constexpr int kTextButtonsGap = 16;
constexpr int kButtonGap = 6;
constexpr int kButtonMinWidth = 75;
constexpr int kButtonMinHeight = 25;

// The classic plain-text form of a message box, as Ctrl+C copies it.
QString copyText(const QString& caption, const QString& text, const QStringList& buttonCaptions)
{
    const QString rule = QStringLiteral("---------------------------\n");
    QString buttons;
    for (QString c : buttonCaptions) buttons += c.remove(u'&') + QStringLiteral("   ");
    return rule + caption + u'\n' + rule + text + u'\n' + rule + buttons + u'\n' + rule;
}

// Ctrl+C or Ctrl+Insert puts the box on the clipboard in that form (Qt's message box copies
// itself on Windows only). Returns whether the key was one of them.
bool copyOnKey(QKeyEvent* e, const QString& caption, const QString& text, const QStringList& buttonCaptions)
{
    const bool ctrlOnly = (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (!e->matches(QKeySequence::Copy) &&
        !(ctrlOnly && (e->key() == Qt::Key_C || e->key() == Qt::Key_Insert)))
        return false;
    QGuiApplication::clipboard()->setText(copyText(caption, text, buttonCaptions));
    e->accept();
    return true;
}

// The margins of a window's frame. Until the window manager has framed it, the frame of the
// window's owner is the best guess.
QMargins frameMargins(const QWidget* window, const QWidget* owner)
{
    QMargins margins = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (margins.isNull() && owner && owner->window()->windowHandle())
        margins = owner->window()->windowHandle()->frameMargins();
    return margins;
}

QString captionOf(TMsgDlgType type)
{
    return type == mtError ? QStringLiteral("Error") : QStringLiteral("Confirm");
}

QStyle::StandardPixmap iconOf(TMsgDlgType type)
{
    return type == mtError ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxQuestion;
}

QScreen* screenOfActiveWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        if (QScreen* s = active->screen()) return s;
    return QGuiApplication::primaryScreen();
}

// Gives the previously active window the activation back once a modal box has closed.
void reactivate(const QPointer<QWidget>& previous)
{
    if (previous && previous->isVisible()) {
        previous->activateWindow();
    }
}

class MessageForm : public QDialog {
public:
    MessageForm(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, QWidget* owner)
        : QDialog(owner,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    {
        setObjectName(QStringLiteral("MessageForm"));
        setWindowTitle(captionOf(type));
        setWindowModality(Qt::ApplicationModal);
        caption_ = windowTitle();
        text_ = msg;
        if (!buttons) buttons = mbOK;

        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        layout->setSpacing(kTextButtonsGap);

        auto* top = new QHBoxLayout;
        top->setSpacing(kIconTextGap);
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        image->setPixmap(style()->standardIcon(iconOf(type), nullptr, this).pixmap(kIconSize, kIconSize));
        image->setFixedSize(kIconSize, kIconSize);
        top->addWidget(image, 0, Qt::AlignTop);
        auto* message = new QLabel(msg, this);
        message->setObjectName(QStringLiteral("Message"));
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        const int wrapWidth = std::max(1, screen_->geometry().width() / 2);
        const QRect textRect =
            QFontMetrics(message->font())
                .boundingRect(QRect(0, 0, wrapWidth, 0), Qt::TextWordWrap | Qt::AlignLeft, msg);
        message->setFixedSize(textRect.width(), std::max(textRect.height(), 1));
        top->addWidget(message, 0, Qt::AlignVCenter | Qt::AlignLeft);
        top->addStretch(1);
        layout->addLayout(top);

        auto* row = new QHBoxLayout;
        row->setSpacing(kButtonGap);
        row->addStretch(1);
        std::vector<QPushButton*> made;
        for (const ButtonKind& k : kButtonKinds) {
            if (!buttons.testFlag(k.kind)) continue;
            auto* b = new QPushButton(QString::fromLatin1(k.caption), this);
            b->setObjectName(QString::fromLatin1(k.objectName));
            const int result = k.result;
            connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
            row->addWidget(b);
            made.push_back(b);
            captions_.append(b->text());
            if (k.kind == mbOK) defaultButton_ = b;
            if (k.kind == mbCancel) cancelButton_ = b;
        }
        row->addStretch(1);
        layout->addLayout(row);

        // Measure in the look the form will be drawn in: polishing applies the window style.
        ensurePolished();
        int width = kButtonMinWidth;
        int height = kButtonMinHeight;
        for (QPushButton* b : made) {
            width = std::max(width, b->sizeHint().width());
            height = std::max(height, b->sizeHint().height());
        }
        for (QPushButton* b : made) b->setFixedSize(width, height);
        if (!defaultButton_) defaultButton_ = made.front();
        defaultButton_->setDefault(true);
        defaultButton_->setFocus();
    }

    void reject() override { done(mrCancel); }

    // x = -1, y = -1: centred in the available geometry of the active window's screen.
    void place(int x, int y)
    {
        centred_ = x == -1 && y == -1;
        adjustSize();
        if (centred_)
            centre();
        else
            move(x, y);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        // The frame's size is known once the native window exists: centre the frame itself.
        if (centred_) centre();
        QDialog::showEvent(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (copyOnKey(e, caption_, text_, captions_)) return;
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            if (cancelButton_) cancelButton_->click();
            e->accept();
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    void centre()
    {
        const QRect area = screen_->availableGeometry();
        const QSize frame = size().grownBy(frameMargins(this, parentWidget()));
        move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    }

    QScreen* screen_ = screenOfActiveWindow();
    bool centred_ = false;
    QString caption_;
    QString text_;
    QStringList captions_;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// Longer messages are shown shortened in the middle: 1000 units are a dozen lines at the box's
// usual width of 500 px, so the box fits a 640 x 480 screen, while no typed number comes near
// that length and both ends of the message, where its own words stand, stay readable.
constexpr qsizetype kShownMessageUnits = 1000;
// Runs of more units without a blank get a break opportunity: a line of the box is wider than 30
// characters of any ordinary face, and messages of words are never touched.
constexpr qsizetype kUnbrokenRunUnits = 30;
// At most this many lines are shown: 30 lines of any ordinary face fit a 640 x 480 screen.
constexpr qsizetype kShownMessageLines = 30;
// The shortest the message gets while the box is still too large for the screen.
constexpr qsizetype kLeastShownMessageUnits = 60;

// Tabs are shown as blanks: the box lays a tab out to the next tab stop, which turns a line of
// tabs into a column of lines.
QString shownMessage(const QString& message, qsizetype units)
{
    return breakLongRuns(
        elideMiddleLines(elideMiddle(message, units), kShownMessageLines).replace(u'\t', u' '),
        kUnbrokenRunUnits);
}

class SystemMessageBox : public QMessageBox {
public:
    SystemMessageBox(const QString& text, const QString& caption)
        : QMessageBox(QMessageBox::Critical, caption, shownMessage(text, kShownMessageUnits), QMessageBox::Ok)
        , message_(text)
    {
        setObjectName(QStringLiteral("SystemMessageBox"));
        setTextFormat(Qt::PlainText);
        setWindowModality(Qt::ApplicationModal);
        // Qt's own look: no window owns the box, so no window style's sheet reaches it, and it
        // does not take the palette the application has from the style.
        setPalette(style()->standardPalette());
    }

    // The owner: the box is made without a parent (a child would take its owner's style sheet)
    // and kept above its owner by the transient hint, set as it is shown.
    QPointer<QWidget> owner;

protected:
    void showEvent(QShowEvent* e) override
    {
        if (owner && windowHandle()) windowHandle()->setTransientParent(owner->window()->windowHandle());
        QMessageBox::showEvent(e);  // sizes the box for its text and places it
        if (fitIntoScreen() && !e->spontaneous()) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);  // placed, not moved by anyone
        }
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        QStringList captions;
        const auto list = buttons();
        for (const QAbstractButton* b : list) captions.append(b->text());
        if (!copyOnKey(e, windowTitle(), message_, captions)) QMessageBox::keyPressEvent(e);
    }

private:
    // Tabs, large faces or a small screen can still make the box too large: the message is
    // shortened further until its frame fits the screen's available area.
    // Returns whether the text was shortened.
    bool fitIntoScreen()
    {
        const QMargins margins = frameMargins(this, owner);
        const QSize area = screen()->availableGeometry().size();
        qsizetype units = std::min(kShownMessageUnits, message_.size());
        bool shortened = false;
        while (units > kLeastShownMessageUnits) {
            const QSize frame = size().grownBy(margins);
            if (frame.width() <= area.width() && frame.height() <= area.height()) break;
            // The height goes with the number of lines, so about this many units fit.
            const double fits = 0.9 * double(area.height()) / frame.height() * double(units);
            units = std::max(kLeastShownMessageUnits, std::min(units / 2, qsizetype(fits)));
            setText(shownMessage(message_, units));  // sizes the box again
            shortened = true;
        }
        return shortened;
    }

    QString message_;
};

}  // namespace

int MessageDlgPosHelp(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx, int x, int y,
                      const QString& helpFileName)
{
    Q_UNUSED(helpCtx);
    Q_UNUSED(helpFileName);
    const QPointer<QWidget> previous = QApplication::activeWindow();
    MessageForm form(msg, type, buttons, previous);
    form.place(x, y);
    const int result = form.exec();
    reactivate(previous);
    return result;
}

void showSystemMessageBox(const QString& text, const QString& caption)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    SystemMessageBox box(text, caption);
    box.owner = previous;
    box.exec();
    reactivate(previous);
}

}  // namespace platform
