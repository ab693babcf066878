#pragma once
// LabeledEdit: a one-line edit with its caption label.
//
// The label is a QLabel created with the edit as a sibling (same parent widget), named
// objectName() + "Label". It sizes itself to its text (its width; its height is its lines
// times the font's line height, 14 px for Tahoma 12 px) and stands left of the edit with a
// 15 px gap:
//   label.left = edit.left - label.width - 15
//   label.top  = edit.top + floor((edit.height - label.height) / 2)
// The placement is recomputed whenever the edit moves or resizes (its move and resize events,
// so also for calls through a QWidget pointer; a hidden window delivers them when it is
// shown), the label's text or font changes (through setLabelText/setLabelFont, or a new font or
// style reaching the label), or the edit gets a new parent. The label is shown, hidden, enabled and disabled
// together with its edit (a disabled label draws greyed).
//
// While a LabeledEdit::FitOnce object lives (a window's construction: its layout code, fonts and
// sheet), captions are not measured as their text, font or style change: a caption keeps its
// size and is only placed. When the outermost such object ends, each caption that changed in
// the meantime is sized and placed once, in the text, font and style it has then.
//
// Read-only edits keep the keyboard focus and allow selecting and copying, not changing.
//
// The edit holds one number: a double click selects the whole text, so "1,41" is never copied
// as "41" (Qt's word selection breaks at a comma or full stop).
//
// Assistive technology hears of the focus before the edit reports its caret and selection:
// Qt sends those first, and a screen reader (Orca) takes the caret event for the focus change
// and then announces the edit by its text alone (nothing at all for an empty edit).
//
// The text keeps at most maxLength() UTF-16 units (32767, as the classic edit control). A paste,
// drop or setText() that Qt cuts at that limit never splits a character: a cut that falls between
// the two halves of a surrogate pair drops the pair (20 000 emoji pasted keep 16 383 of them).
// The edit holds a validator of its own for this; setValidator() replaces it.
//
// The key filter: for a key press whose text() is exactly one UTF-16 unit (control
// characters included: 0x08 backspace, 0x01 Ctrl+A, 0x16 Ctrl+V, 0x0D Enter) the handler
// sees the character before the edit does:
//   key left unchanged -> the edit handles the original event
//   key changed        -> the edit handles it as if that character had been typed
//   key set to 0       -> the event is consumed, nothing happens
// Key presses with empty text (arrows, Home, End, Delete, Shift+Insert, Ctrl+Insert) bypass
// the handler. Exceptions escaping the handler go through platform::invokeHandler.

#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;

namespace platform {

class LabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText)
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont)
    // The caption's character height in pixels (layouts give font sizes in pixels, which a
    // stored QFont cannot carry); set before the caption's text, it spares a second layout.
    Q_PROPERTY(int labelFontPixelSize READ labelFontPixelSize WRITE setLabelFontPixelSize)

public:
    class FitOnce {
    public:
        FitOnce();
        ~FitOnce();
        FitOnce(const FitOnce&) = delete;
        FitOnce& operator=(const FitOnce&) = delete;
    };

    using KeyPressHandler = std::function<void(LabeledEdit& sender, char16_t& key)>;

    explicit LabeledEdit(QWidget* parent = nullptr);
    ~LabeledEdit() override;

    QLabel* editLabel() const;

    QString labelText() const;
    void setLabelText(const QString& text);
    QFont labelFont() const;
    void setLabelFont(const QFont& font);
    int labelFontPixelSize() const;
    void setLabelFontPixelSize(int pixels);

    void setKeyPressHandler(KeyPressHandler h);

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fitLabel();
    void placeLabel();
    void nameLabel();
    void followParent();

    QPointer<QLabel> label_;
    KeyPressHandler keyPressHandler_;
    bool fitPending_ = false;
};

}  // namespace platform
