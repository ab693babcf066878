#pragma once
// ModalWatcher: answers the modal dialogs a test opens, as a user would, and makes a stray or
// stuck dialog fail the test instead of hanging it.
//
// While it exists it looks for an open modal dialog every 10 ms. Each dialog, once it is the
// active window (or open for half a second without becoming one), is read into `seen` and gets
// the next queued answer. A dialog without an answer, or one still open half a minute after its
// answer (an answer closes its dialog at once; the time only guards against a hang), is closed,
// counted in `unexpected` and fails the running test function.
//
// Watchers nest: only the newest living one polls, so a test's own watcher takes over from the
// one that the test main (support/qt_test_main.cpp) installs for the whole run.
//
//   support::ModalWatcher watcher;
//   watcher.answerNext(support::pressButton("OK"));
//   QTest::mouseClick(button, Qt::LeftButton);   // opens the dialog; returns once answered
//   QCOMPARE(watcher.seen.value(0).text, "Programm jetzt beenden?");

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

namespace support {

// What a modal dialog showed while it was open.
struct SeenDialog {
    QString caption;
    QString text;
    QStringList buttons;                           // the visible ones, left to right
    QMessageBox::Icon icon = QMessageBox::NoIcon;  // of a QMessageBox
    bool image = false;                            // a message form's icon label "Image"
};

inline SeenDialog readDialog(QWidget* dialog)
{
    SeenDialog s;
    s.caption = dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        s.text = box->text();
        s.icon = box->icon();
    } else if (auto* message = dialog->findChild<QLabel*>(QStringLiteral("Message"))) {
        s.text = message->text();
    }
    s.image = dialog->findChild<QLabel*>(QStringLiteral("Image")) != nullptr;
    QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    buttons.removeIf([](QPushButton* b) { return !b->isVisible(); });
    std::sort(buttons.begin(), buttons.end(), [dialog](QPushButton* a, QPushButton* b) {
        return a->mapTo(dialog, QPoint()).x() < b->mapTo(dialog, QPoint()).x();
    });
    for (QPushButton* b : buttons) s.buttons << b->text();
    return s;
}

class ModalWatcher : public QObject {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    ModalWatcher()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    ~ModalWatcher() override { innermost() = outer_; }
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    void answerNext(Answer answer) { answers_.push_back(std::move(answer)); }

    QList<SeenDialog> seen;
    int unexpected = 0;

private:
    static ModalWatcher*& innermost()
    {
        static ModalWatcher* watcher = nullptr;
        return watcher;
    }

    void poll()
    {
        if (innermost() != this) return;
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible()) {
            waiting_ = nullptr;
            return;
        }
        if (dialog == answered_) {
            if (clock_.elapsed() < 30000) return;
            fail(dialog, "a modal dialog is still open 30 s after its answer");
            return;
        }
        if (dialog != waiting_) {
            waiting_ = dialog;
            clock_.start();
        }
        if (QApplication::activeWindow() != dialog && clock_.elapsed() < 500) return;
        seen.append(readDialog(dialog));
        answered_ = dialog;
        clock_.start();
        if (answers_.empty()) {
            fail(dialog, "an unexpected modal dialog");
            return;
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(dialog);
    }

    void fail(QWidget* dialog, const char* what)
    {
        ++unexpected;
        const SeenDialog s = readDialog(dialog);
        const QString text = s.text.size() > 200 ? s.text.left(200) + QChar(0x2026) : s.text;
        const QByteArray message =
            QByteArray(what) + ": \"" + s.caption.toUtf8() + "\", \"" + text.toUtf8() + '"';
        forceClose(dialog);
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }

    static void forceClose(QWidget* dialog)
    {
        if (auto* d = qobject_cast<QDialog*>(dialog))
            d->done(0);
        else
            dialog->close();
    }

    QTimer timer_;
    QElapsedTimer clock_;
    std::deque<Answer> answers_;
    QPointer<QWidget> answered_;
    QPointer<QWidget> waiting_;
    ModalWatcher* outer_ = std::exchange(innermost(), this);
};

// Answers: press the dialog's button with this caption.
inline ModalWatcher::Answer pressButton(const QString& caption)
{
    return [caption](QWidget* dialog) {
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
    };
}

// Answers: a key pressed in the dialog, where its keyboard focus is.
inline ModalWatcher::Answer pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [key, modifiers](QWidget* dialog) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != dialog) target = dialog;
        QTest::keyClick(target, key, modifiers);
    };
}

// Answers: the dialog's close box (or Alt+F4).
inline ModalWatcher::Answer closeBox()
{
    return [](QWidget* dialog) { dialog->close(); };
}

}  // namespace support
