// Texts at the edges of what the widgets hold: a paste cut at a field's length limit keeps
// whole characters, and the error box stays inside the screen for a message of any length.
#include "platform/labeled_edit.h"
#include "platform/message_dialogs.h"
#include "support/modal_dialogs.h"
#include "support/qt_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>

#include <time.h>

using platform::LabeledEdit;

namespace {

const QString kEmoji = QStringLiteral("\U0001F600");

// How many times the processor time of the box for 1000 units a box may take.
constexpr qint64 kWorkBound = 8;

QString repeated(const QString& piece, qsizetype count)
{
    return piece.repeated(count);
}

// The processor time of this thread: on a busy machine the wall-clock time of opening the box
// is mostly waiting for a processor.
qint64 threadCpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// What the test saw of the error box while it was open.
struct SeenBox {
    bool opened = false;
    QRect frame;
    QRect area;
    QRect okInBox;
    bool okVisible = false;
    QSize boxSize;
    // This thread's processor time from the call until the box was on the screen.
    qint64 cpuMicroseconds = -1;
    QString shownText;
    QString clipboard;
};

// Once the error box is open, records it, copies it with Ctrl+C and presses OK.
support::ModalWatcher::Answer recordCopyAndPressOk(SeenBox& seen, qint64 cpuAtStart)
{
    return [&seen, cpuAtStart](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // Active but not yet on the screen: wait for it here, since the watcher asks only once.
        if (!box || !box->windowHandle() || !QTest::qWaitForWindowExposed(box->windowHandle(), 30000)) return;
        seen.opened = true;
        seen.cpuMicroseconds = threadCpuMicroseconds() - cpuAtStart;
        seen.frame = box->frameGeometry();
        seen.area = box->screen()->availableGeometry();
        seen.boxSize = box->size();
        seen.shownText = box->text();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            seen.okVisible = ok->isVisible();
            seen.okInBox = QRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
        }
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        seen.clipboard = QGuiApplication::clipboard()->text();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    };
}

// Shows the error box with message and returns what the test saw of it.
SeenBox showErrorBox(const QString& message)
{
    SeenBox seen;
    support::ModalWatcher watcher;
    watcher.answerNext(recordCopyAndPressOk(seen, threadCpuMicroseconds()));
    platform::showSystemMessageBox(message, QStringLiteral("Quellnova"));
    return seen;
}

QString conversionMessage(const QString& text)
{
    return u'\'' + text + QStringLiteral("' is not a valid floating point value.");
}

QString copied(const QString& message)
{
    const QString rule = QStringLiteral("---------------------------\n");
    return rule + QStringLiteral("Quellnova\n") + rule + message + u'\n' + rule + QStringLiteral("OK   \n") +
        rule;
}

}  // namespace

class LongTextTest : public QObject {
    Q_OBJECT

private slots:
    void pasteNeverSplitsACharacter_data();
    void pasteNeverSplitsACharacter();
    void errorBoxStaysInsideTheScreen_data();
    void errorBoxStaysInsideTheScreen();
};

enum class Paste { ShiftInsert, PasteSlot, SetText };

void LongTextTest::pasteNeverSplitsACharacter_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("expected");
    const QString emoji = repeated(kEmoji, 20000);
    // 32767 units: an odd number, so a field of emoji alone ends after 16383 of them.
    const QString fullOfEmoji = repeated(kEmoji, 16383);
    // clang-format off
    QTest::newRow("emoji into an empty field, Shift+Insert") << QString() << 0 << emoji << int(Paste::ShiftInsert) << fullOfEmoji;
    QTest::newRow("emoji into an empty field, context menu") << QString() << 0 << emoji << int(Paste::PasteSlot) << fullOfEmoji;
    QTest::newRow("emoji set as text") << QString() << 0 << emoji << int(Paste::SetText) << fullOfEmoji;
    QTest::newRow("emoji after one digit: the cut falls between pairs") << QStringLiteral("1") << 1 << emoji << int(Paste::ShiftInsert) << u'1' + fullOfEmoji;
    QTest::newRow("emoji after two digits: the last pair is dropped") << QStringLiteral("12") << 2 << emoji << int(Paste::ShiftInsert) << QStringLiteral("12") + repeated(kEmoji, 16382);
    QTest::newRow("emoji between two digits") << QStringLiteral("12") << 1 << emoji << int(Paste::ShiftInsert) << u'1' + repeated(kEmoji, 16382) + u'2';
    QTest::newRow("digits are cut at the limit") << QString() << 0 << repeated(QStringLiteral("1"), 40000) << int(Paste::ShiftInsert) << repeated(QStringLiteral("1"), 32767);
    QTest::newRow("digits then emoji: the pair at the limit is dropped") << QString() << 0 << repeated(QStringLiteral("1"), 32766) + emoji << int(Paste::ShiftInsert) << repeated(QStringLiteral("1"), 32766);
    // clang-format on
}

void LongTextTest::pasteNeverSplitsACharacter()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(int, how);
    QFETCH(QString, expected);
    QWidget window;
    auto* edit = new LabeledEdit(&window);
    edit->setText(before);
    edit->setCursorPosition(cursor);
    window.show();
    QGuiApplication::clipboard()->setText(pasted);
    switch (Paste(how)) {
    case Paste::ShiftInsert: QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier); break;
    case Paste::PasteSlot: edit->paste(); break;
    case Paste::SetText: edit->setText(pasted); break;
    }
    QCOMPARE(edit->maxLength(), 32767);
    QVERIFY(QStringView(edit->text()).isValidUtf16());
    QCOMPARE(edit->text().size(), expected.size());
    QCOMPARE(edit->text(), expected);
}

void LongTextTest::errorBoxStaysInsideTheScreen_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("shortened");
    const auto conversion = conversionMessage;
    // clang-format off
    QTest::newRow("an ordinary message is shown as it is") << QStringLiteral("Floating point division by zero.") << false;
    QTest::newRow("1000 units are shown whole") << conversion(repeated(QStringLiteral("1 "), 480)) << false;
    QTest::newRow("16384 x '1 '") << conversion(repeated(QStringLiteral("1 "), 16384)) << true;
    QTest::newRow("16000 x '1 tab'") << conversion(repeated(QStringLiteral("1\t"), 16000)) << true;
    QTest::newRow("20000 emoji") << conversion(repeated(kEmoji, 20000)) << true;
    QTest::newRow("400 emoji in one run wrap") << conversion(repeated(kEmoji, 400)) << false;
    QTest::newRow("10 MB of digits") << conversion(repeated(QStringLiteral("1"), 10'000'000)) << true;
    QTest::newRow("line breaks") << repeated(QStringLiteral("Zeile\n"), 5000) << true;
    // clang-format on
}

void LongTextTest::errorBoxStaysInsideTheScreen()
{
    QFETCH(QString, message);
    QFETCH(bool, shortened);
    // The box for 1000 units, shown whole, just before: the same run's measure of the work.
    const SeenBox reference = showErrorBox(conversionMessage(repeated(QStringLiteral("1 "), 480)));
    QVERIFY(reference.opened);
    const SeenBox seen = showErrorBox(message);
    QVERIFY(seen.opened);
    qInfo("%d x %d on an area of %d x %d, on the screen after %lld us of processor time (%lld us for 1000 "
          "units)",
          seen.boxSize.width(), seen.boxSize.height(), seen.area.width(), seen.area.height(),
          seen.cpuMicroseconds, reference.cpuMicroseconds);
    // A shortened box lays out no more than the box for 1000 units; a box that laid out its whole
    // text (16 times that and more, line breaks between), or cut it by a quadratic search, would
    // take well over 16 times as long. The bound leaves room for the noise of a busy machine.
    QVERIFY2(seen.cpuMicroseconds <= kWorkBound * reference.cpuMicroseconds,
             qPrintable(QStringLiteral("%1 us against %2 us for 1000 units")
                            .arg(seen.cpuMicroseconds)
                            .arg(reference.cpuMicroseconds)));

    QVERIFY2(seen.area.contains(seen.frame),
             qPrintable(QStringLiteral("box %1 x %2 at %3,%4 on an area of %5 x %6")
                            .arg(seen.frame.width())
                            .arg(seen.frame.height())
                            .arg(seen.frame.x())
                            .arg(seen.frame.y())
                            .arg(seen.area.width())
                            .arg(seen.area.height())));
    QVERIFY(seen.okVisible);
    QVERIFY(QRect(QPoint(0, 0), seen.boxSize).contains(seen.okInBox));
    QCOMPARE(seen.clipboard, copied(message));
    QVERIFY(QStringView(seen.shownText).isValidUtf16());
    if (shortened) {
        QVERIFY(seen.shownText.size() <= 1100);
        QVERIFY(seen.shownText.contains(QChar(0x2026)));
        // Both ends stay: the quoted text's start and the message's own words.
        QCOMPARE(seen.shownText.left(2), message.left(2));
        QCOMPARE(seen.shownText.right(8), message.right(8));
    } else if (!message.contains(kEmoji)) {
        QCOMPARE(seen.shownText, message);
    }
}

VELARIX_QTEST(LongTextTest)
#include "long_text_test.moc"
