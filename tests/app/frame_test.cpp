// The application frame: the error display with its message rule and box, the handler adapter
// and the notify() backstop, the windows' creation, ownership and destruction order, and the
// refresh of the format settings on a locale change.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "app/application.h"
#include "app/frame.h"
#include "calc/errors.h"
#include "calc/format_settings.h"
#include "platform/exception_adapter.h"
#include "ui/info/form2.h"
#include "ui/info/form3.h"
#include "ui/main/form1.h"
#include "support/decimal_symbol.h"
#include "support/modal_dialogs.h"
#include "support/frame_application.h"
#include "support/qt_test.h"

#ifdef _WIN32
#include <QAbstractEventDispatcher>

#include <windows.h>
#endif

namespace {

// A widget whose event handler throws. Qt is built without exceptions, so an exception skips
// the destructors of Qt's own frames it leaves; the key and mouse paths of QApplication::notify
// hold guarded pointers that would leak. An event of our own type takes the plain path, which
// holds nothing, so the test shows the backstop without leaking.
class ThrowingWidget : public QWidget {
public:
    // A type of the test's own, so no event that Qt itself sends to the widget during show or
    // expose reaches the throw.
    static constexpr QEvent::Type kThrow = QEvent::User;

protected:
    bool event(QEvent* e) override
    {
        // The error display is expected to turn this into "Floating point overflow.", which
        // eventHandlerReachesTheErrorDisplay compares.
        if (e->type() == kThrow) throw calc::EOverflow();
        // All other events take the normal path, so the widget can be shown and exposed like any
        // window.
        return QWidget::event(e);
    }
};

}  // namespace

// Each test casts qApp to app::TApplication, so the class only works when run inside the program's
// own application object.
class FrameTest : public QObject {
    Q_OBJECT

private slots:
    void messageText_data();
    void messageText();
    void errorBoxShowsTheMessage();
    void abortIsSilent();
    void handlerAdapterReachesTheErrorDisplay();
    void eventHandlerReachesTheErrorDisplay();
    void windowsAreCreatedHiddenOwnedAndDestroyedInReverse();
    void localeChangeRefillsTheFormatSettings();
#ifdef _WIN32
    void settingsBroadcastRefillsTheFormatSettings_data();
    void settingsBroadcastRefillsTheFormatSettings();
#endif
};

// Each row names the exception kind to throw, its message where the kind takes one, and the text
// expected on screen.
void FrameTest::messageText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("ends_in_letter_gets_stop") << "zero" << "" << "Floating point division by zero.";
    // The conversion message quotes the rejected text and keeps the two commas as typed.
    QTest::newRow("conversion_message") << "convert" << "1,,5" << "'1,,5' is not a valid floating point value.";
    QTest::newRow("ends_in_stop_stays") << "plain" << "Fertig." << "Fertig.";
    QTest::newRow("ends_in_bang_stays") << "plain" << "Gut!" << "Gut!";
    QTest::newRow("ends_in_apostrophe_stays") << "plain" << "'x'" << "'x'";
    QTest::newRow("ends_in_blank_stays") << "plain" << "Halt " << "Halt ";
    // Only a final full stop, "!", apostrophe or blank is kept as is; any other last character,
    // "?" included, gets a full stop appended, so "Warum?" becomes "Warum?.".
    QTest::newRow("ends_in_question_mark_gets_stop") << "plain" << "Warum?" << "Warum?.";
    QTest::newRow("ends_in_greek_letter_gets_stop") << "plain" << "Wert λ" << "Wert λ.";
    // An empty message gets no full stop: the rule looks at a last character, and there is none.
    QTest::newRow("empty_stays_empty") << "plain" << "" << "";
    QTest::newRow("german_iteration_message") << "iteration" << "" << "Die Iteration für den Reibungsbeiwert λ konvergiert nicht.";
    // The outer exception says "außen", but the expected text comes from the innermost one,
    // "innen", with the stop added.
    QTest::newRow("innermost_nested_message") << "nested" << "innen" << "innen.";
    QTest::newRow("standard_exception") << "std" << "kaputt" << "kaputt.";
    // clang-format on
}

void FrameTest::messageText()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // Kept as an exception_ptr, so messageText receives calc exceptions and std::runtime_error the
    // same way.
    std::exception_ptr error;
    try {
        if (kind == "zero") throw calc::EZeroDivide();
        if (kind == "convert") throw calc::EConvertError::invalidFloat(message.toStdU16String());
        if (kind == "plain") throw calc::Exception(message.toStdU16String());
        if (kind == "iteration")
            throw calc::ENoConvergence(u"Die Iteration für den Reibungsbeiwert λ konvergiert nicht");
        if (kind == "std") throw std::runtime_error(message.toStdString());
        // Only the "nested" kind gets here, since every other kind has already thrown.
        try {
            throw calc::Exception(message.toStdU16String());
        } catch (...) {
            // throw_with_nested throws the outer exception with the inner one stored inside it, so
            // messageText has to unwrap it to reach "innen".
            std::throw_with_nested(calc::Exception(u"außen"));
        }
    } catch (...) {
        error = std::current_exception();
    }
    QCOMPARE(app::TApplication::messageText(error), shown);
}

void FrameTest::errorBoxShowsTheMessage()
{
    auto* app = static_cast<app::TApplication*>(qApp);
    support::ModalWatcher watcher;
    watcher.answerNext(support::pressButton(QStringLiteral("OK")));
    // The checks that follow run right after this call, so the box must have been shown and
    // answered before HandleException returns.
    app->HandleException(std::make_exception_ptr(calc::EZeroDivide()));
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.unexpected, 0);
    const support::SeenDialog seen = watcher.seen.front();
    QCOMPARE(seen.caption, QStringLiteral("Quellnova"));
    QCOMPARE(seen.text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
}

void FrameTest::abortIsSilent()
{
    support::ModalWatcher watcher;
    // EAbort is expected to be swallowed without any box at all.
    static_cast<app::TApplication*>(qApp)->HandleException(std::make_exception_ptr(calc::EAbort()));
    // The wait leaves time for a box that would only appear later, from the event loop, before the
    // watcher's list is checked.
    QTest::qWait(150);
    QVERIFY(watcher.seen.isEmpty());
}

void FrameTest::handlerAdapterReachesTheErrorDisplay()
{
    QPushButton button;
    bool after = false;
    // Without guarded, the exception would leave the slot inside the signal emission; with it, the
    // error reaches the box.
    QObject::connect(&button, &QPushButton::clicked, platform::guarded([&](bool) {
        throw calc::EConvertError::invalidFloat(u"abc");
        after = true;
    }));
    button.show();
    support::ModalWatcher watcher;
    watcher.answerNext(support::pressButton(QStringLiteral("OK")));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.unexpected, 0);
    const support::SeenDialog seen = watcher.seen.front();
    QCOMPARE(seen.text, QStringLiteral("'abc' is not a valid floating point value."));
    QVERIFY(!after);
    // The error closes nothing: after OK the button is still shown.
    QVERIFY(button.isVisible());
}

void FrameTest::eventHandlerReachesTheErrorDisplay()
{
    ThrowingWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    support::ModalWatcher watcher;
    watcher.answerNext(support::pressButton(QStringLiteral("OK")));
    QEvent e(ThrowingWidget::kThrow);
    // sendEvent goes through QApplication::notify, whose backstop must catch the throw and show
    // the box before sendEvent returns.
    QCoreApplication::sendEvent(&widget, &e);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.unexpected, 0);
    const support::SeenDialog seen = watcher.seen.front();
    QCOMPARE(seen.text, QStringLiteral("Floating point overflow."));
}

void FrameTest::windowsAreCreatedHiddenOwnedAndDestroyedInReverse()
{
    // Held in an optional so the test chooses when the windows die and can watch it happen inside
    // the test.
    std::optional<app::Forms> owner(std::in_place, *static_cast<app::TApplication*>(qApp));
    app::Forms& forms = *owner;
    QVERIFY(forms.Form1 && forms.Form2 && forms.Form3);
    QCOMPARE(forms.Form1->windowTitle(), QStringLiteral("Velarix"));
    QCOMPARE(forms.Form2->windowTitle(), QStringLiteral("Info - Rauheiten ks"));
    QCOMPARE(forms.Form3->windowTitle(), QStringLiteral("Info - Örtliche Verluste"));
    for (QWidget* w : {static_cast<QWidget*>(forms.Form1.get()), static_cast<QWidget*>(forms.Form2.get()),
                       static_cast<QWidget*>(forms.Form3.get())}) {
        QVERIFY(w->isWindow());
        QVERIFY(!w->isVisible());
    }
    // Closing or hiding the last visible window does not end the application on its own.
    QVERIFY(!QApplication::quitOnLastWindowClosed());

    // The info windows are owned by the main window: their native windows are transient for it.
    forms.Form1->show();
    forms.Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(forms.Form2.get()));
    QVERIFY(forms.Form2->windowHandle());
    QCOMPARE(forms.Form2->windowHandle()->transientParent(), forms.Form1->windowHandle());
    QVERIFY(!forms.Form1->windowHandle()->transientParent());

    // Closing an info window only hides it.
    QPointer<QWidget> form2 = forms.Form2.get();
    forms.Form2->close();
    QVERIFY(form2 && !form2->isVisible());

    QStringList destroyed;
    // Guarded pointers taken before the reset; each one turns null once its window has been
    // deleted.
    QList<QPointer<QWidget>> windows{forms.Form1.get(), forms.Form2.get(), forms.Form3.get()};
    for (auto [w, name] : {std::pair<QWidget*, const char*>{forms.Form1.get(), "Form1"},
                           {forms.Form2.get(), "Form2"},
                           {forms.Form3.get(), "Form3"}})
        QObject::connect(w, &QObject::destroyed, [&destroyed, name = QString(name)] { destroyed << name; });
    owner.reset();
    // The info windows die before the main window that owns them, in reverse order of creation.
    QCOMPARE(destroyed, (QStringList{"Form3", "Form2", "Form1"}));
    for (const QPointer<QWidget>& w : windows) QVERIFY(!w);
}

#ifdef _WIN32
// On Windows the user's regional settings decide, and the program learns of a change from the
// broadcast that reaches its windows; Qt makes no locale-change event of it by itself.
void FrameTest::localeChangeRefillsTheFormatSettings()
{
    {
        // The user's decimal symbol is "," only inside this block; the comparison after the block
        // expects the symbol restored here to be a full stop.
        const support::DecimalSymbol comma(L",");
        QEvent first(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &first);
        QCOMPARE(calc::FormatSettings.DecimalSeparator, u',');
    }
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(calc::FormatSettings.DecimalSeparator, u'.');
}

void FrameTest::settingsBroadcastRefillsTheFormatSettings_data()
{
    QTest::addColumn<UINT>("message");
    QTest::addColumn<bool>("refills");
    // clang-format off
    QTest::newRow("WM_SETTINGCHANGE intl") << UINT(WM_SETTINGCHANGE) << true;
    // RegisterWindowMessageW gives the same id for the same name in every caller, so the program's
    // filter can recognise it.
    QTest::newRow("TaskbarCreated") << RegisterWindowMessageW(L"TaskbarCreated") << true;
    // A message that is not a settings broadcast must leave the separator alone, so this row
    // expects '.'.
    QTest::newRow("another message") << UINT(WM_TIMECHANGE) << false;
    // clang-format on
}

void FrameTest::settingsBroadcastRefillsTheFormatSettings()
{
    QFETCH(UINT, message);
    QFETCH(bool, refills);
    // Set to '.' first, so a message that refills nothing leaves a value the comparison can tell
    // apart from ','.
    calc::FormatSettings.DecimalSeparator = u'.';
    {
        const support::DecimalSymbol comma(L",");
        MSG msg{};
        msg.message = message;
        // WM_SETTINGCHANGE carries in lParam the name of the settings area that changed; "intl"
        // names the regional settings.
        msg.lParam = LPARAM(L"intl");
        qintptr result = 0;
        // Hands the message straight to the installed native event filters, with no window and no
        // real broadcast involved.
        QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &msg, &result);
        QCOMPARE(calc::FormatSettings.DecimalSeparator, refills ? u',' : u'.');
    }
    // Refills the format settings from the restored symbol, so later tests do not see the ',' from
    // this one.
    app::TApplication::UpdateFormatSettings();
}
#else
void FrameTest::localeChangeRefillsTheFormatSettings()
{
    // Saved so the process environment can be set back at the end and later tests keep their
    // locale.
    const QByteArray saved = qgetenv("LC_ALL");
    // The German locale uses a comma as decimal separator and the US English one a full stop, so
    // each LocaleChange event must refill the separator from the new locale.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QEvent first(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &first);
    QCOMPARE(calc::FormatSettings.DecimalSeparator, u',');
    qputenv("LC_ALL", "en_US.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(calc::FormatSettings.DecimalSeparator, u'.');
    qputenv("LC_ALL", saved);
    // Reads the settings again after LC_ALL is back to its saved value.
    app::TApplication::UpdateFormatSettings();
}
#endif

VELARIX_QTEST_IN(FrameTest, support::frameApplication)

#include "frame_test.moc"
