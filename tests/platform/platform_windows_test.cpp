// Windows and the program's surroundings: the record of the focused form, showing and
// owning windows, the handler adapter, the Tahoma face and the system's decimal separator.

#include "platform/activation.h"
#include "platform/font_engine.h"
#include "platform/fonts.h"
#include "platform/exception_adapter.h"
#include "platform/system_format.h"
#include "platform/window_ownership.h"
#include "support/decimal_symbol.h"
#include "support/modal_dialogs.h"
#include "support/qt_test.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <utility>
#include <stdexcept>

using platform::ActivationTracker;

namespace {

// A form of the program: a window with one field that takes the focus.
std::unique_ptr<QWidget> makeForm(const QString& name)
{
    auto form = std::make_unique<QWidget>();
    form->setObjectName(name);
    form->setWindowTitle(name);
    form->resize(200, 100);
    auto* edit = new QLineEdit(form.get());
    edit->setObjectName(name + QStringLiteral("Edit"));
    return form;
}

class EnvironmentGuard {
public:
    EnvironmentGuard()
    {
        for (const char* name : kNames) saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    ~EnvironmentGuard()
    {
        for (const Saved& s : saved_) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }
    static void set(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    QList<Saved> saved_;
};

}  // namespace

class PlatformWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void activation_data();
    void activation();
    void activationIgnoresFocusMovesInsideAForm();

    void showWindowActivatesAndFocuses();
    void showWindowFocusesTheWindowWithoutFocusableChild();
    void ownedWindowKeepsItsTransientParent();

    void handlerPassesEscapedExceptions();

    void tahomaAvailable();
    void dialogFaceFollowsSystemSubstitutes();

    void systemDecimalSeparator_data();
    void systemDecimalSeparator();
};

void PlatformWindowsTest::cleanup()
{
    QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a test left a window behind");
}

void PlatformWindowsTest::activation_data()
{
    // Steps: "A", "B" activate the registered forms; "other" activates a window that is not
    // a registered form (another program, a dialog); "box" opens a modal message box from
    // the active form and closes it, after which the form is active again.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("fired");
    QTest::addColumn<QString>("recordAfter");

    // clang-format off
    QTest::newRow("first showing of A fires") << QStringList{"A"} << QStringList{"A"} << "A";
    QTest::newRow("A again does not fire") << QStringList{"A", "A"} << QStringList{"A"} << "A";
    QTest::newRow("back to A from B fires again") << QStringList{"A", "B", "A"} << QStringList{"A", "B", "A"} << "A";
    QTest::newRow("message box from A: no second firing") << QStringList{"A", "box", "A"} << QStringList{"A"} << "A";
    QTest::newRow("message box from B, back to A fires") << QStringList{"A", "B", "box", "A"} << QStringList{"A", "B", "A"} << "A";
    QTest::newRow("other window does not change the record") << QStringList{"A", "other"} << QStringList{"A"} << "A";
    QTest::newRow("other window and back to A: no firing") << QStringList{"A", "other", "A"} << QStringList{"A"} << "A";
    QTest::newRow("left from B, back to A fires") << QStringList{"A", "B", "other", "A"} << QStringList{"A", "B", "A"} << "A";
    QTest::newRow("other window first: record stays none") << QStringList{"other"} << QStringList{} << "";
    // clang-format on
}

void PlatformWindowsTest::activation()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, fired);
    QFETCH(QString, recordAfter);

    ActivationTracker& tracker = ActivationTracker::instance();
    auto a = makeForm(QStringLiteral("A"));
    auto b = makeForm(QStringLiteral("B"));
    auto other = makeForm(QStringLiteral("other"));
    tracker.addForm(a.get());
    tracker.addForm(b.get());
    // The forms of earlier rows are gone, so the record names none.
    QCOMPARE(tracker.focusedForm(), nullptr);

    QStringList firedNames;
    const auto connection = connect(&tracker, &ActivationTracker::formActivated, this,
                                    [&](QWidget* form) { firedNames.append(form->objectName()); });

    for (const QString& step : steps) {
        if (step == QLatin1String("box")) {
            QWidget* active = QApplication::activeWindow();
            QVERIFY(active);
            support::ModalWatcher watcher;
            bool wasActive = false;
            watcher.answerNext([&wasActive](QWidget* box) {
                wasActive = QApplication::activeWindow() == box;
                box->close();
            });
            QMessageBox::information(active, QStringLiteral("Confirm"), QStringLiteral("Text"));
            QCOMPARE(watcher.seen.size(), 1);
            QVERIFY2(wasActive, "the message box was never active");
            // The user, or the window manager, gives the focus back to the form.
            active->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(active));
            continue;
        }
        QWidget* w = step == QLatin1String("A") ? a.get()
            : step == QLatin1String("B")        ? b.get()
                                                : other.get();
        w->show();
        w->raise();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    QCoreApplication::processEvents();
    disconnect(connection);

    QCOMPARE(firedNames, fired);
    QCOMPARE(tracker.focusedForm() ? tracker.focusedForm()->objectName() : QString(), recordAfter);
}

void PlatformWindowsTest::activationIgnoresFocusMovesInsideAForm()
{
    ActivationTracker& tracker = ActivationTracker::instance();
    auto a = makeForm(QStringLiteral("A"));
    auto* second = new QLineEdit(a.get());
    second->move(0, 40);
    tracker.addForm(a.get());
    tracker.addForm(a.get());  // registering twice changes nothing
    QList<QWidget*> fired;
    const auto connection = connect(&tracker, &ActivationTracker::formActivated, this,
                                    [&](QWidget* form) { fired.append(form); });

    a->show();
    QVERIFY(QTest::qWaitForWindowActive(a.get()));
    QTRY_COMPARE(fired, QList<QWidget*>{a.get()});
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Tab);
    QCoreApplication::processEvents();
    disconnect(connection);
    QCOMPARE(fired, QList<QWidget*>{a.get()});
    QCOMPARE(tracker.focusedForm(), a.get());
}

void PlatformWindowsTest::showWindowActivatesAndFocuses()
{
    QWidget main;
    main.resize(300, 200);
    new QLineEdit(&main);
    QWidget info;
    info.resize(200, 150);
    auto* pages = new QTabWidget(&info);
    pages->addTab(new QWidget, QStringLiteral("Rohre"));
    pages->addTab(new QWidget, QStringLiteral("Krümmer"));
    platform::setOwner(&info, &main);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    platform::showWindow(&info);
    QVERIFY(info.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&info));
    QTRY_VERIFY(pages->hasFocus());

    // Already visible but behind the active main window: shown again, it becomes active.
    // (QWidget::activateWindow would do nothing here: Qt counts the owner as active too.)
    platform::showWindow(&main);
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    QVERIFY(!pages->hasFocus());
    platform::showWindow(&info);
    QVERIFY(QTest::qWaitForWindowActive(&info));
    QTRY_VERIFY(pages->hasFocus());

    // Hidden (closed) and shown again.
    info.close();
    QVERIFY(!info.isVisible());
    platform::showWindow(&info);
    QVERIFY(QTest::qWaitForWindowActive(&info));
    QTRY_VERIFY(pages->hasFocus());
}

void PlatformWindowsTest::showWindowFocusesTheWindowWithoutFocusableChild()
{
    QWidget main;
    main.resize(300, 200);
    new QLineEdit(&main);
    QWidget info;
    info.resize(200, 150);
    new QWidget(&info);  // takes no focus
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    platform::showWindow(&info);
    QVERIFY(QTest::qWaitForWindowActive(&info));
    QTRY_COMPARE(QApplication::focusWidget(), &info);
}

void PlatformWindowsTest::ownedWindowKeepsItsTransientParent()
{
    QWidget main;
    main.resize(300, 200);
    QWidget info;
    info.resize(200, 150);
    platform::setOwner(&info, &main);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QVERIFY(info.windowHandle());
    QCOMPARE(info.windowHandle()->transientParent(), main.windowHandle());
    // A normal window with its own frame, not a tool window.
    QCOMPARE(info.windowType(), Qt::Window);

    // A new native window (here forced by changing the window flags) gets the hint again.
    info.hide();
    info.setWindowFlags(info.windowFlags() | Qt::WindowStaysOnTopHint);
    info.setWindowFlags(info.windowFlags() & ~Qt::WindowStaysOnTopHint);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QCOMPARE(info.windowHandle()->transientParent(), main.windowHandle());
}

void PlatformWindowsTest::handlerPassesEscapedExceptions()
{
    QStringList reported;
    platform::setExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            reported.append(QString::fromUtf8(x.what()));
        } catch (...) {
            reported.append(QStringLiteral("unknown"));
        }
    });

    bool ran = false;
    platform::invokeHandler([&] { ran = true; });
    QVERIFY(ran);
    QVERIFY(reported.isEmpty());

    platform::invokeHandler([] { throw std::overflow_error("Floating point overflow"); });
    platform::invokeHandler([] { throw 42; });
    QCOMPARE(reported, (QStringList{QStringLiteral("Floating point overflow"), QStringLiteral("unknown")}));

    // guarded() passes the signal's arguments through and catches as well.
    reported.clear();
    QLineEdit edit;
    QString seen;
    connect(&edit, &QLineEdit::textChanged, &edit, platform::guarded([&](const QString& text) {
        seen = text;
        throw std::runtime_error("Invalid floating point operation");
    }));
    edit.setText(QStringLiteral("1,5"));
    QCOMPARE(seen, QStringLiteral("1,5"));
    QCOMPARE(reported, QStringList{QStringLiteral("Invalid floating point operation")});

    // An error display that fails itself does not take the program down.
    platform::setExceptionHandler([](std::exception_ptr) { throw std::runtime_error("display failed"); });
    platform::invokeHandler([] { throw std::runtime_error("x"); });
    // Without an installed display the error is dropped.
    platform::setExceptionHandler(nullptr);
    platform::invokeHandler([] { throw std::runtime_error("x"); });
}

void PlatformWindowsTest::tahomaAvailable()
{
    const QString family = platform::ensureTahoma();
    QCOMPARE(family, QStringLiteral("Tahoma"));
    QFont font(family);
    font.setPixelSize(12);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    // Line heights as on Windows, which the layouts' label boxes were measured with.
    for (const auto& [pixels, line] : {std::pair{12, 14}, std::pair{13, 16}, std::pair{16, 19}}) {
        font.setPixelSize(pixels);
        QCOMPARE(QFontMetrics(font).height(), line);
    }
    QCOMPARE(platform::ensureTahoma(), QStringLiteral("Tahoma"));
}

// Windows names the face of its dialogs ("MS Shell Dlg") only as a substitute in the registry;
// the FreeType engine must follow it there, not fall back to whatever face it has.
void PlatformWindowsTest::dialogFaceFollowsSystemSubstitutes()
{
#ifdef _WIN32
    platform::ensureTahoma();
    platform::followFontSubstitutes();
    QCOMPARE(QFontInfo(QFont(QStringLiteral("MS Shell Dlg"))).family(), QStringLiteral("Tahoma"));
#else
    QSKIP("the registry's font substitutes are Windows'");
#endif
}

#ifdef _WIN32
// On Windows the symbol is the user's regional setting, whatever the environment says.
void PlatformWindowsTest::systemDecimalSeparator_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("separator");

    // clang-format off
    QTest::newRow("comma") << "," << ",";
    QTest::newRow("full stop") << "." << ".";
    QTest::newRow("Arabic decimal sign") << QString(QChar(0x066B)) << QString(QChar(0x066B));
    QTest::newRow("a made-up sign") << "?" << "?";
    QTest::newRow("two units give the full stop") << ",," << ".";
    // clang-format on
}

void PlatformWindowsTest::systemDecimalSeparator()
{
    QFETCH(QString, symbol);
    QFETCH(QString, separator);

    const EnvironmentGuard guard;
    EnvironmentGuard::set("LANG", symbol == "." ? "de_DE.UTF-8" : "en_US.UTF-8");
    const support::DecimalSymbol setting(symbol.toStdWString());
    QCOMPARE(QString(QChar(platform::systemDecimalSeparator())), separator);
}
#else
void PlatformWindowsTest::systemDecimalSeparator_data()
{
    // A null value leaves the variable unset; an empty one sets it to "".
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcNumeric");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("separator");

    const QByteArray unset;
    // clang-format off
    QTest::newRow("LANG de_DE.UTF-8") << unset << unset << QByteArray("de_DE.UTF-8") << ",";
    QTest::newRow("LANG en_US.UTF-8") << unset << unset << QByteArray("en_US.UTF-8") << ".";
    QTest::newRow("LANG C") << unset << unset << QByteArray("C") << ".";
    QTest::newRow("LANG POSIX") << unset << unset << QByteArray("POSIX") << ".";
    QTest::newRow("nothing set") << unset << unset << unset << ".";
    QTest::newRow("LC_ALL C") << QByteArray("C") << unset << unset << ".";
    QTest::newRow("LC_ALL wins over LANG") << QByteArray("en_US.UTF-8") << unset << QByteArray("de_DE.UTF-8") << ".";
    QTest::newRow("LC_ALL C wins over LANG de") << QByteArray("C") << unset << QByteArray("de_DE.UTF-8") << ".";
    QTest::newRow("LC_ALL wins over LC_NUMERIC") << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8") << unset << ",";
    QTest::newRow("LC_NUMERIC wins over LANG") << unset << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8") << ",";
    QTest::newRow("empty LC_ALL is skipped") << QByteArray("") << unset << QByteArray("de_DE.UTF-8") << ",";
    QTest::newRow("modifier dropped") << unset << unset << QByteArray("de_DE@euro") << ",";
    QTest::newRow("encoding and modifier dropped") << unset << unset << QByteArray("de_AT.ISO-8859-15@euro") << ",";
    QTest::newRow("no encoding") << unset << unset << QByteArray("fr_FR") << ",";
    QTest::newRow("Swiss German uses the point") << unset << unset << QByteArray("de_CH.UTF-8") << ".";
    QTest::newRow("Arabic (Egypt) decimal sign") << unset << unset << QByteArray("ar_EG.UTF-8") << QString(QChar(0x066B));
    // clang-format on
}

void PlatformWindowsTest::systemDecimalSeparator()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcNumeric);
    QFETCH(QByteArray, lang);
    QFETCH(QString, separator);

    const EnvironmentGuard guard;
    EnvironmentGuard::set("LC_ALL", lcAll);
    EnvironmentGuard::set("LC_NUMERIC", lcNumeric);
    EnvironmentGuard::set("LANG", lang);
    QCOMPARE(QString(QChar(platform::systemDecimalSeparator())), separator);
}

#endif

VELARIX_QTEST(PlatformWindowsTest)
#include "platform_windows_test.moc"
