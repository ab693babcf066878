// The main window as the user drives it, in the program's own frame: the start state of the
// first activation, the fields that the two mode choices switch, the key filter, "Berechnen"
// with the worked examples, errors in the error box, "Ende" with each answer, and which
// activations refresh the key filter's separator.
//
// Every test builds the three windows as the program does (Forms), shows Form1 and destroys
// the windows again with their owner. A watcher polls for modal boxes: the box a test
// expects is read and answered by the test's answer; any other box is read, closed and counted,
// so a fault that opens a box fails the test instead of hanging it.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "app/application.h"
#include "app/frame.h"
#include "calc/format_settings.h"
#include "platform/activation.h"
#include "platform/labeled_edit.h"
#include "platform/radio_group.h"
#include "platform/style_manager.h"
#include "platform/window_ownership.h"
#include "ui/info/form2.h"
#include "ui/info/form3.h"
#include "ui/main/form1.h"
#include "support/keys.h"
#include "support/modal_dialogs.h"
#include "support/frame_application.h"
#include "support/qt_test.h"

namespace {

using support::ModalWatcher;
using support::pressButton;
using support::pressKey;
using support::SeenDialog;
using support::typeKeys;

// Counts the close events that reach a window.
class CloseCounter : public QObject {
public:
    int closes = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) ++closes;
        return QObject::eventFilter(watched, event);
    }
};

// The worked examples: the keys typed into the fields and the texts the result fields show.
// "0_1" stands for 0, the separator, 1.
QStringList withSeparator(QChar sep, const QStringList& list)
{
    QStringList out;
    for (QString s : list) out << s.replace(u'_', sep);
    return out;
}
QStringList flowExample(QChar sep)
{
    return withSeparator(
        sep,
        {"LabeledEdit1=0_1", "LabeledEdit2=2", "LabeledEdit3=100", "LabeledEdit6=0_01", "LabeledEdit8=100"});
}
QStringList flowResults(QChar sep)
{
    return withSeparator(sep,
                         {"LabeledEdit9=1_27", "LabeledEdit11=1_84", "LabeledEdit12=0_17", "LabeledEdit13=2",
                          "LabeledEdit14=97194", "LabeledEdit15=0_022", "LabeledEdit16=0_08"});
}
QStringList slopeExample(QChar sep)
{
    return withSeparator(sep, {"LabeledEdit1=0_1", "LabeledEdit3=100", "LabeledEdit7=1"});
}
QStringList slopeResults(QChar sep)
{
    return withSeparator(sep, {"LabeledEdit9=0_924", "LabeledEdit10=7_25", "Label10=l/s"});
}

const QStringList kInputs{"LabeledEdit1", "LabeledEdit2", "LabeledEdit3", "LabeledEdit4",
                          "LabeledEdit5", "LabeledEdit6", "LabeledEdit7", "LabeledEdit8"};
const QStringList kSwitched{"LabeledEdit2", "LabeledEdit3", "LabeledEdit4", "LabeledEdit5",
                            "LabeledEdit6", "LabeledEdit7", "LabeledEdit8", "Label3"};
const QStringList kShown{"LabeledEdit10", "Label10", "Panel2"};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::optional<app::Forms> forms_;
    std::unique_ptr<ModalWatcher> watcher_;
    std::unique_ptr<QSignalSpy> activations_;
    char16_t savedSeparator_ = u'.';

    // Fresh windows in a locale with this decimal separator, Form1 shown as the program does.
    bool start(QChar separator)
    {
        calc::FormatSettings.DecimalSeparator = separator.unicode();
        forms_.emplace(*static_cast<app::TApplication*>(qApp));
        activations_ = std::make_unique<QSignalSpy>(&platform::ActivationTracker::instance(),
                                                    &platform::ActivationTracker::formActivated);
        forms_->Form1->show();
        forms_->Form1->activateWindow();
        return QTest::qWaitForWindowActive(forms_->Form1.get()) && waitActive(forms_->Form1.get());
    }

    // Waits until w is the active window. (QWidget::isActiveWindow is true for an owner while a
    // window it owns is active, so qWaitForWindowActive cannot tell Form1 from an info window.)
    static bool waitActive(QWidget* w)
    {
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
    }

    // How often Form1's activation event has fired since start().
    int form1Activations() const
    {
        int n = 0;
        for (const QList<QVariant>& args : *activations_)
            if (args.at(0).value<QWidget*>() == forms_->Form1.get()) ++n;
        return n;
    }

    QWidget* widget(const QString& name) const { return control<QWidget>(name); }
    // A control of Form1 by its object name; the test fails at once when there is none.
    template <class T> T* control(const QString& name) const
    {
        T* c = forms_->Form1->findChild<T*>(name);
        if (!c) qFatal("Form1 has no control %s", qPrintable(name));
        return c;
    }
    platform::LabeledEdit* edit(const QString& name) const
    {
        return forms_->Form1->findChild<platform::LabeledEdit*>(name);
    }
    QString shownText(const QString& name) const
    {
        if (auto* label = qobject_cast<QLabel*>(widget(name))) return label->text();
        return edit(name)->text();
    }

    // A click on the radio button of a mode choice: "P1"/"P2" profile kind, "G1"/"G2" given quantity.
    void choose(const QString& step)
    {
        platform::RadioGroup* group =
            control<platform::RadioGroup>(step.startsWith(u'P') ? "RadioGroup1" : "RadioGroup2");
        QRadioButton* b = group->button(step.mid(1).toInt() - 1);
        QStyleOptionButton opt;
        opt.initFrom(b);
        const QPoint indicator =
            b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, b).center();
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, indicator);
    }

    // One step of a case: a mode click ("P2"), keys typed into a field ("LabeledEdit3=100", the
    // field clicked first and the cursor put at the end), a text set by code
    // ("LabeledEdit1=set:1,,5") or pasted with Shift+Insert ("LabeledEdit3=paste:1,,5").
    void apply(const QString& step)
    {
        const qsizetype eq = step.indexOf(u'=');
        if (eq < 0) {
            choose(step);
            return;
        }
        platform::LabeledEdit* e = edit(step.left(eq));
        QVERIFY2(e, qPrintable(step));
        const QString value = step.mid(eq + 1);
        if (value.startsWith(QLatin1String("set:"))) {
            e->setText(value.mid(4));
            return;
        }
        QTest::mouseClick(e, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), e);
        typeKeys(e, QStringLiteral("{End}"));
        if (value.startsWith(QLatin1String("paste:"))) {
            QGuiApplication::clipboard()->setText(value.mid(6));
            typeKeys(e, QStringLiteral("{ShiftIns}"));
        } else {
            typeKeys(e, value);
        }
    }
    void applyAll(const QStringList& steps)
    {
        for (const QString& s : steps) apply(s);
    }

    void calculate() { QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton); }

    // "name=text" for each field, as the window shows it.
    QStringList shown(const QStringList& expected) const
    {
        QStringList s;
        for (const QString& e : expected) {
            const QString name = e.section(u'=', 0, 0);
            s << name + u'=' + shownText(name);
        }
        return s;
    }

    // Everything the user can see of the window's state: the selected modes, which controls are
    // enabled and visible, and the texts of all fields.
    QStringList snapshot() const
    {
        QStringList s;
        s << QStringLiteral("Profilart=%1").arg(control<platform::RadioGroup>("RadioGroup1")->itemIndex())
          << QStringLiteral("Vorgabe=%1").arg(control<platform::RadioGroup>("RadioGroup2")->itemIndex())
          << QStringLiteral("iRadGrp1=%1 iRadGrp2=%2").arg(iRadGrp1).arg(iRadGrp2);
        QStringList names{"Label3",  "Label10", "Panel1",  "Panel2",
                          "Button1", "Button2", "Button3", "Button4"};
        for (int i = 1; i <= 16; ++i) names << QStringLiteral("LabeledEdit%1").arg(i);
        for (const QString& n : names) {
            QWidget* w = widget(n);
            s << QStringLiteral("%1 %2 %3 '%4'")
                     .arg(n, QString::fromLatin1(w->isEnabled() ? "enabled" : "disabled"),
                          QString::fromLatin1(w->isVisible() ? "visible" : "hidden"),
                          qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ? shownText(n) : QString());
        }
        return s;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void windowsDrawnInTheStyle();
    void modeSwitching_data();
    void modeSwitching();
    void textsAndResultsSurviveModeChanges();
    void modesSurviveAnInfoWindow_data();
    void modesSurviveAnInfoWindow();
    void keyFilter_data();
    void keyFilter();
    void workedExamples_data();
    void workedExamples();
    void flowResultNamedWithItsUnit();
    void doubleClickSelectsTheWholeNumber();
    void errorsReachTheErrorBox_data();
    void errorsReachTheErrorBox();
    void ende_data();
    void ende();
    void activationRefreshesTheSeparator_data();
    void activationRefreshesTheSeparator();
    // Last: it runs the application's message loop to its end.
    void endeWithOkEndsTheMessageLoop();
};

void MainWindowTest::initTestCase()
{
    qRegisterMetaType<QWidget*>();  // for the spies on ActivationTracker::formActivated
    QVERIFY(platform::StyleManager::TrySetStyle(QStringLiteral("Iceberg Classico"), false));
}

void MainWindowTest::init()
{
    savedSeparator_ = calc::FormatSettings.DecimalSeparator;
    watcher_ = std::make_unique<ModalWatcher>();
}

void MainWindowTest::cleanup()
{
    forms_.reset();
    activations_.reset();
    calc::FormatSettings.DecimalSeparator = savedSeparator_;
    const int unexpected = watcher_->unexpected;
    const QString last = watcher_->seen.isEmpty()
        ? QString()
        : watcher_->seen.back().caption + ": " + watcher_->seen.back().text;
    watcher_.reset();
    QVERIFY2(unexpected == 0, qPrintable(QStringLiteral("a box was not expected or did not close: ") + last));
}

// After the first activation: "Kreisprofil" and "Durchfluss Q" selected, area, perimeter and
// slope disabled, the flow-rate result and its unit hidden, the head-loss panel shown, every
// field empty and the focus on "Kreisprofil".
void MainWindowTest::startState()
{
    QVERIFY(start(u','));
    QCOMPARE(form1Activations(), 1);
    QVERIFY(control<platform::RadioGroup>("RadioGroup1")->button(0)->isChecked());
    QVERIFY(!control<platform::RadioGroup>("RadioGroup1")->button(1)->isChecked());
    QVERIFY(control<platform::RadioGroup>("RadioGroup2")->button(0)->isChecked());
    QVERIFY(!control<platform::RadioGroup>("RadioGroup2")->button(1)->isChecked());
    QCOMPARE(iRadGrp1, 1);
    QCOMPARE(iRadGrp2, 1);
    for (const QString& n : kInputs)
        QCOMPARE(n + (edit(n)->isEnabled() ? " enabled" : " disabled"),
                 n +
                     (n == "LabeledEdit4" || n == "LabeledEdit5" || n == "LabeledEdit7" ? " disabled"
                                                                                        : " enabled"));
    QVERIFY(widget("Label3")->isEnabled());
    QVERIFY(!edit("LabeledEdit10")->isVisible());
    QVERIFY(!edit("LabeledEdit10")->editLabel()->isVisible());
    QVERIFY(!widget("Label10")->isVisible());
    QVERIFY(widget("Panel2")->isVisible());
    QVERIFY(edit("LabeledEdit9")->isVisible());
    for (int i = 1; i <= 16; ++i) QCOMPARE(edit(QStringLiteral("LabeledEdit%1").arg(i))->text(), QString());
    QCOMPARE(QApplication::focusWidget(), control<platform::RadioGroup>("RadioGroup1")->button(0));
    QCOMPARE(QApplication::focusWidget()->property("text").toString(), QStringLiteral("Kreisprofil"));
}

// Each combination of clicks: which fields are enabled, which results are shown. A field's
// caption follows its field.
void MainWindowTest::modeSwitching_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("given");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QStringList>("hidden");
    const QStringList circularFlow{"LabeledEdit4", "LabeledEdit5", "LabeledEdit7"};
    const QStringList compactFlow{"LabeledEdit3", "LabeledEdit7"};
    const QStringList circularSlope{"LabeledEdit2", "LabeledEdit4", "LabeledEdit5",
                                    "LabeledEdit6", "LabeledEdit8", "Label3"};
    const QStringList compactSlope{"LabeledEdit2", "LabeledEdit3", "LabeledEdit6", "LabeledEdit8", "Label3"};
    const QStringList flowHidden{"LabeledEdit10", "Label10"};
    const QStringList slopeHidden{"Panel2"};
    // clang-format off
    QTest::newRow("no click") << QStringList{} << 1 << 1 << circularFlow << flowHidden;
    QTest::newRow("Kreisprofil again") << QStringList{"P1"} << 1 << 1 << circularFlow << flowHidden;
    QTest::newRow("Durchfluss Q again") << QStringList{"G1"} << 1 << 1 << circularFlow << flowHidden;
    QTest::newRow("compact profile") << QStringList{"P2"} << 2 << 1 << compactFlow << flowHidden;
    QTest::newRow("compact profile, twice") << QStringList{"P2", "P2"} << 2 << 1 << compactFlow << flowHidden;
    QTest::newRow("compact, then circular") << QStringList{"P2", "P1"} << 1 << 1 << circularFlow << flowHidden;
    QTest::newRow("slope") << QStringList{"G2"} << 1 << 2 << circularSlope << slopeHidden;
    QTest::newRow("slope, then flow") << QStringList{"G2", "G1"} << 1 << 1 << circularFlow << flowHidden;
    QTest::newRow("compact and slope") << QStringList{"P2", "G2"} << 2 << 2 << compactSlope << slopeHidden;
    QTest::newRow("slope and compact") << QStringList{"G2", "P2"} << 2 << 2 << compactSlope << slopeHidden;
    QTest::newRow("compact, slope, circular") << QStringList{"P2", "G2", "P1"} << 1 << 2 << circularSlope << slopeHidden;
    QTest::newRow("compact, slope, flow") << QStringList{"P2", "G2", "G1"} << 2 << 1 << compactFlow << flowHidden;
    QTest::newRow("all back") << QStringList{"P2", "G2", "P1", "G1"} << 1 << 1 << circularFlow << flowHidden;
    // clang-format on
}

void MainWindowTest::modeSwitching()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, profile);
    QFETCH(int, given);
    QFETCH(QStringList, disabled);
    QFETCH(QStringList, hidden);
    QVERIFY(start(u','));
    applyAll(clicks);
    QCOMPARE(control<platform::RadioGroup>("RadioGroup1")->button(profile - 1)->isChecked(), true);
    QCOMPARE(control<platform::RadioGroup>("RadioGroup2")->button(given - 1)->isChecked(), true);
    QCOMPARE(iRadGrp1, profile);
    QCOMPARE(iRadGrp2, given);

    QStringList isDisabled, isHidden;
    for (const QString& n : kSwitched)
        if (!widget(n)->isEnabled()) isDisabled << n;
    for (const QString& n : kShown)
        if (!widget(n)->isVisible()) isHidden << n;
    QCOMPARE(isDisabled, disabled);
    QCOMPARE(isHidden, hidden);

    // Never switched: the roughness field and the velocity result.
    QVERIFY(edit("LabeledEdit1")->isEnabled());
    QVERIFY(edit("LabeledEdit9")->isVisible());
    for (int i = 1; i <= 16; ++i) {
        platform::LabeledEdit* e = edit(QStringLiteral("LabeledEdit%1").arg(i));
        QCOMPARE(e->editLabel()->isEnabled(), e->isEnabled());
        QCOMPARE(e->editLabel()->isVisible(), e->isVisible());
    }
    QCOMPARE(form1Activations(), 1);
}

// Neither mode choice clears or recomputes a field: inputs and earlier results stay.
void MainWindowTest::textsAndResultsSurviveModeChanges()
{
    QVERIFY(start(u','));
    applyAll(flowExample(u','));
    calculate();
    QCOMPARE(shown(flowResults(u',')), flowResults(u','));
    applyAll({"P2", "LabeledEdit4=0,01", "LabeledEdit5=0,4", "G2", "LabeledEdit7=1"});
    const QStringList inputs{"LabeledEdit1=0,1", "LabeledEdit2=2",    "LabeledEdit3=100", "LabeledEdit4=0,01",
                             "LabeledEdit5=0,4", "LabeledEdit6=0,01", "LabeledEdit7=1",   "LabeledEdit8=100"};
    QCOMPARE(shown(inputs), inputs);
    for (const char* click : {"P1", "G1", "P2", "G2", "P1", "G1"}) {
        choose(QString::fromLatin1(click));
        QCOMPARE(shown(inputs), inputs);
        QCOMPARE(shown(flowResults(u',')), flowResults(u','));
        QCOMPARE(shownText("LabeledEdit10"), QString());
    }
}

// Modes and field states stay as the user set them when an info window was shown with "Hilfe"
// and the main window is activated again; the next calculation uses the chosen modes.
void MainWindowTest::modesSurviveAnInfoWindow_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("results");
    // A 0.1 m square has the hydraulic diameter of the 100 mm pipe: in the slope mode the same
    // velocity, and a flow rate larger by the area ratio 0.01 / 0.00785 (7.25 -> 9.24 l/s).
    // In the flow mode 0.01 m³/s through 0.01 m² gives v = 1 m/s and Re = 0.1 / 1.31e-6.
    // clang-format off
    QTest::newRow("compact profile, roughness window") << QStringList{"P2"} << "Button2" << QStringList{"LabeledEdit1=0,1", "LabeledEdit4=0,01", "LabeledEdit5=0,4", "LabeledEdit6=0,01", "LabeledEdit8=100"} << QStringList{"LabeledEdit9=1", "LabeledEdit14=76336"};
    QTest::newRow("slope, local-losses window") << QStringList{"G2"} << "Button3" << slopeExample(u',') << slopeResults(u',');
    QTest::newRow("compact profile and slope, roughness window") << QStringList{"P2", "G2"} << "Button2" << QStringList{"LabeledEdit1=0,1", "LabeledEdit4=0,01", "LabeledEdit5=0,4", "LabeledEdit7=1"} << QStringList{"LabeledEdit9=0,924", "LabeledEdit10=9,24", "Label10=l/s"};
    QTest::newRow("compact profile and slope, local-losses window") << QStringList{"P2", "G2"} << "Button3" << QStringList{"LabeledEdit1=0,1", "LabeledEdit4=0,01", "LabeledEdit5=0,4", "LabeledEdit7=1"} << QStringList{"LabeledEdit9=0,924", "LabeledEdit10=9,24", "Label10=l/s"};
    // clang-format on
}

void MainWindowTest::modesSurviveAnInfoWindow()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, help);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, results);
    QVERIFY(start(u','));
    applyAll(clicks);
    const QStringList before = snapshot();

    QWidget* info = help == "Button2" ? static_cast<QWidget*>(forms_->Form2.get())
                                      : static_cast<QWidget*>(forms_->Form3.get());
    QTest::mouseClick(qobject_cast<QPushButton*>(widget(help)), Qt::LeftButton);
    QVERIFY(waitActive(info));
    platform::showWindow(forms_->Form1.get());
    QVERIFY(waitActive(forms_->Form1.get()));
    QTRY_COMPARE(form1Activations(), 2);
    QVERIFY(info->isVisible());
    QCOMPARE(snapshot(), before);

    applyAll(inputs);
    calculate();
    QCOMPARE(shown(results), results);
}

// The key filter in both locales: digits and backspace pass, "." and "," type the locale's
// separator, everything else that types a character is dropped; keys that type nothing
// (arrows, Home, End, Delete, Shift+Insert) work as usual.
void MainWindowTest::keyFilter_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    struct Row {
        const char* name;
        const char* keys;
        const char* comma;
        const char* stop;
    };
    const Row rows[] = {
        {"digits", "0123456789", "0123456789", "0123456789"},
        {"full stop", "1.5", "1,5", "1.5"},
        {"comma", "1,5", "1,5", "1.5"},
        {"leading separator", ".5", ",5", ".5"},
        {"second separator passes", "1,,5", "1,,5", "1..5"},
        {"mixed separators", "1.2,3", "1,2,3", "1.2.3"},
        {"letters", "abcXYZ", "", ""},
        {"letters between digits", "1a2b3", "123", "123"},
        {"minus", "-1", "1", "1"},
        {"plus", "+1", "1", "1"},
        {"exponent", "1e5", "15", "15"},
        {"capital exponent", "1E-5", "15", "15"},
        {"blanks", " 1 5 ", "15", "15"},
        {"other signs", "1%/*;:'_2", "12", "12"},
        {"non-ASCII", "1ß²µ€2", "12", "12"},
        {"backspace", "12{BS}3", "13", "13"},
        {"backspace over separator", "1.{BS}5", "15", "15"},
        {"backspace on empty field", "{BS}{BS}7", "7", "7"},
        {"left arrow then separator", "15{Left}.", "1,5", "1.5"},
        {"home", "15{Home}2", "215", "215"},
        {"home, right, separator", "15{Home}{Right},", "1,5", "1.5"},
        {"end", "15{Home}{End}0", "150", "150"},
        {"delete", "125{Left}{Left}{Del}", "15", "15"},
        {"delete at start", "12{Home}{Del}", "2", "2"},
        {"Ctrl+A selects nothing", "12{CtrlA}3", "123", "123"},
        {"Ctrl+V pastes nothing", "1{CtrlV}", "1", "1"},
        {"Shift+Insert pastes", "1{ShiftIns}", "19", "19"},
    };
    for (const Row& r : rows) {
        QTest::addRow("%s, comma locale", r.name)
            << QChar(u',') << QString::fromUtf8(r.keys) << QString::fromUtf8(r.comma);
        QTest::addRow("%s, full-stop locale", r.name)
            << QChar(u'.') << QString::fromUtf8(r.keys) << QString::fromUtf8(r.stop);
    }
}

void MainWindowTest::keyFilter()
{
    QFETCH(QChar, separator);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QVERIFY(start(separator));
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    // The filter is shared by all eight input fields; the enabled ones of the start state.
    for (const QString& n :
         QStringList{"LabeledEdit1", "LabeledEdit2", "LabeledEdit3", "LabeledEdit6", "LabeledEdit8"}) {
        apply(n + u'=' + keys);
        QCOMPARE(n + u'=' + edit(n)->text(), n + u'=' + text);
    }
    // The fields that the modes switch on filter too.
    applyAll({"P2", "G2"});
    for (const QString& n : QStringList{"LabeledEdit4", "LabeledEdit5", "LabeledEdit7"}) {
        apply(n + u'=' + keys);
        QCOMPARE(n + u'=' + edit(n)->text(), n + u'=' + text);
    }
}

// The worked examples, typed and calculated with a click on "Berechnen".
void MainWindowTest::workedExamples_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("results");
    // clang-format off
    QTest::newRow("flow, comma locale") << QChar(u',') << flowExample(u',') << flowResults(u',');
    QTest::newRow("flow, full-stop locale") << QChar(u'.') << flowExample(u'.') << flowResults(u'.');
    QTest::newRow("flow, comma locale, typed with full stops") << QChar(u',') << flowExample(u'.') << flowResults(u',');
    QTest::newRow("slope, comma locale") << QChar(u',') << QStringList{"G2"} + slopeExample(u',') << slopeResults(u',');
    QTest::newRow("slope, full-stop locale") << QChar(u'.') << QStringList{"G2"} + slopeExample(u'.') << slopeResults(u'.');
    // clang-format on
}

void MainWindowTest::workedExamples()
{
    QFETCH(QChar, separator);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, results);
    QVERIFY(start(separator));
    applyAll(steps);
    calculate();
    QCOMPARE(shown(results), results);
    for (const QString& r : results) QVERIFY2(widget(r.section(u'=', 0, 0))->isVisible(), qPrintable(r));
    QVERIFY(watcher_->seen.isEmpty());
    QCOMPARE(QApplication::activeWindow(), forms_->Form1.get());
}

// A screen reader hears the flow-rate result with the unit that the label beside it shows, and
// again after the unit changed with the size of the value.
void MainWindowTest::flowResultNamedWithItsUnit()
{
    QVERIFY(start(u','));
    auto name = [this] {
        return QAccessible::queryAccessibleInterface(edit(QStringLiteral("LabeledEdit10")))
            ->text(QAccessible::Name);
    };
    QCOMPARE(name(), QStringLiteral("Q [m³/s]"));
    applyAll(QStringList{"G2"} + slopeExample(u','));
    const struct {
        const char* diameter;
        const char* unit;
    } steps[] = {{"100", "l/s"}, {"2000", "m³/s"}, {"100", "l/s"}};
    for (const auto& step : steps) {
        edit(QStringLiteral("LabeledEdit3"))->setText(QString::fromLatin1(step.diameter));
        calculate();
        QCOMPARE(shownText("Label10"), QString::fromUtf8(step.unit));
        QCOMPARE(name(), QStringLiteral("Q [%1]").arg(QString::fromUtf8(step.unit)));
    }
}

// A double click on a digit behind the decimal separator selects the whole number, in the
// input fields and in the result fields alike (Qt's word selection stops at the separator).
void MainWindowTest::doubleClickSelectsTheWholeNumber()
{
    QVERIFY(start(u','));
    applyAll(flowExample(u','));
    calculate();
    for (const char* name :
         {"LabeledEdit1", "LabeledEdit6", "LabeledEdit9", "LabeledEdit12", "LabeledEdit15"}) {
        platform::LabeledEdit* e = edit(QString::fromLatin1(name));
        QVERIFY(e->text().contains(u','));
        e->deselect();
        e->setCursorPosition(int(e->text().size()));
        // Over the last digit.
        const QPoint lastDigit = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() -
            QPoint(e->fontMetrics().averageCharWidth() / 2, 0);
        e->setCursorPosition(0);
        QTest::mouseDClick(e, Qt::LeftButton, Qt::NoModifier, lastDigit);
        QCOMPARE(e->selectedText(), e->text());
    }
}

// An error of "Berechnen" reaches the error box with the caption "Quellnova" and its message;
// after OK the window is active again with nothing changed, and the next calculation gives the
// results of a freshly started program.
// The windows as the program builds and first shows them are drawn in the window style: its
// window colour (style.palette), the read-only fields' and the page control's grounds (style.qss).
void MainWindowTest::windowsDrawnInTheStyle()
{
    QVERIFY(start(u','));
    const QImage form1 = forms_->Form1->grab().toImage();
    QCOMPARE(form1.pixelColor(1, 1), QColor(0xe8, 0xee, 0xf3));
    QLineEdit* result = edit(QStringLiteral("LabeledEdit9"));
    const QPoint inside =
        result->mapTo(forms_->Form1.get(), QPoint(result->width() - 6, result->height() / 2));
    QCOMPARE(form1.pixelColor(inside), QColor(0xe0, 0xec, 0xf8));

    forms_->Form3->show();
    QVERIFY(QTest::qWaitForWindowExposed(forms_->Form3.get()));
    auto* pages = forms_->Form3->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QVERIFY(pages);
    const QImage page = pages->grab().toImage();
    const int below = pages->tabBar()->height() + 2;
    QCOMPARE(page.pixelColor(3, below + 1), QColor(0xee, 0xf3, 0xf7));
}

void MainWindowTest::errorsReachTheErrorBox_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");
    const QString invalid = QStringLiteral("Invalid floating point operation.");
    const QString zero = QStringLiteral("Floating point division by zero.");
    const QStringList example = flowExample(u',');
    // clang-format off
    QTest::newRow("1,,5 set by code") << QStringList{example + QStringList{"LabeledEdit1=set:1,,5"}} << "'1,,5' is not a valid floating point value.";
    QStringList pasted = example;
    pasted.replace(2, QStringLiteral("LabeledEdit3=paste:1,,5"));
    QTest::newRow("1,,5 pasted from the clipboard") << pasted << "'1,,5' is not a valid floating point value.";
    QStringList typed = example;
    typed.replace(3, QStringLiteral("LabeledEdit6=0,,01"));
    QTest::newRow("0,,01 typed") << typed << "'0,,01' is not a valid floating point value.";
    QTest::newRow("1,,5 in a disabled field") << QStringList{QStringList{"P2", "LabeledEdit4=1,,5", "P1"} + example} << "'1,,5' is not a valid floating point value.";
    QTest::newRow("all empty, circular, flow") << QStringList{} << invalid;
    QTest::newRow("all empty, circular, slope") << QStringList{"G2"} << zero;
    QTest::newRow("all empty, compact, flow") << QStringList{"P2"} << invalid;
    QTest::newRow("all empty, compact, slope") << QStringList{"P2", "G2"} << invalid;
    QTest::newRow("slope 0") << QStringList{"G2", "LabeledEdit1=0,1", "LabeledEdit3=100", "LabeledEdit7=0"} << zero;
    // clang-format on
}

void MainWindowTest::errorsReachTheErrorBox()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    QVERIFY(start(u','));
    applyAll(steps);
    const QStringList before = snapshot();

    watcher_->answerNext(pressButton(QStringLiteral("OK")));
    calculate();
    QCOMPARE(watcher_->seen.size(), 1);
    const SeenDialog box = watcher_->seen.front();
    QCOMPARE(box.caption, QStringLiteral("Quellnova"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});

    QVERIFY(waitActive(forms_->Form1.get()));
    QCOMPARE(snapshot(), before);
    QCOMPARE(form1Activations(), 1);

    // The next calculation, in the same given quantity, on a circular pipe.
    if (iRadGrp1 == 2) choose(QStringLiteral("P1"));
    for (const QString& n : kInputs) edit(n)->clear();
    const bool slope = iRadGrp2 == 2;
    applyAll(slope ? slopeExample(u',') : flowExample(u','));
    calculate();
    const QStringList results = slope ? slopeResults(u',') : flowResults(u',');
    QCOMPARE(shown(results), results);
    QCOMPARE(watcher_->seen.size(), 1);
}

// "Ende": the confirmation dialog; only OK (or Enter) closes the main window.
void MainWindowTest::ende_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    // clang-format off
    QTest::newRow("Cancel") << "Cancel" << false;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("reject") << "reject" << false;
    QTest::newRow("OK") << "OK" << true;
    QTest::newRow("Enter") << "Enter" << true;
    // clang-format on
}

void MainWindowTest::ende()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QVERIFY(start(u','));
    applyAll({"P2", "G2", "LabeledEdit4=0,01", "LabeledEdit7=1"});
    const QStringList before = snapshot();
    CloseCounter counter;
    forms_->Form1->installEventFilter(&counter);

    if (answer == "Cancel" || answer == "OK")
        watcher_->answerNext(pressButton(answer));
    else if (answer == "Escape")
        watcher_->answerNext(pressKey(Qt::Key_Escape));
    else if (answer == "Enter")
        watcher_->answerNext(pressKey(Qt::Key_Return));
    else if (answer == "close")
        watcher_->answerNext([](QWidget* box) { box->close(); });
    else
        watcher_->answerNext([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); });
    QTest::mouseClick(control<QPushButton>("Button4"), Qt::LeftButton);
    forms_->Form1->removeEventFilter(&counter);

    QCOMPARE(watcher_->seen.size(), 1);
    const SeenDialog box = watcher_->seen.front();
    QCOMPARE(box.caption, QStringLiteral("Confirm"));
    QCOMPARE(box.text, QStringLiteral("Programm jetzt beenden?"));
    QCOMPARE(box.buttons, (QStringList{"OK", "Cancel"}));
    QVERIFY(box.image);

    if (closes) {
        QCOMPARE(counter.closes, 1);
        QVERIFY(!forms_->Form1->isVisible());
        return;
    }
    QCOMPARE(counter.closes, 0);
    QVERIFY(forms_->Form1->isVisible());
    QVERIFY(waitActive(forms_->Form1.get()));
    QCOMPARE(snapshot(), before);
    QCOMPARE(form1Activations(), 1);
}

// Coming back from an info window re-applies the activation (the key filter takes the locale's
// separator as it stands now); closing the confirmation dialog or the error box does not.
void MainWindowTest::activationRefreshesTheSeparator_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<bool>("refreshed");
    // clang-format off
    QTest::newRow("roughness window") << "Button2" << true;
    QTest::newRow("local-losses window") << "Button3" << true;
    QTest::newRow("roughness window closed") << "Button2 closed" << true;
    QTest::newRow("confirmation dialog") << "Button4" << false;
    QTest::newRow("error box") << "Button1" << false;
    // clang-format on
}

void MainWindowTest::activationRefreshesTheSeparator()
{
    QFETCH(QString, via);
    QFETCH(bool, refreshed);
    if (via.endsWith(QLatin1String("closed")) &&
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("the offscreen platform activates no other window when the active one hides; needs a window "
              "manager");
    QVERIFY(start(u','));
    auto* button = qobject_cast<QPushButton*>(widget(via.section(u' ', 0, 0)));
    const auto changeLocale = [] { calc::FormatSettings.DecimalSeparator = u'.'; };

    if (via.startsWith(QLatin1String("Button2")) || via == "Button3") {
        QWidget* info = via == "Button3" ? static_cast<QWidget*>(forms_->Form3.get())
                                         : static_cast<QWidget*>(forms_->Form2.get());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(waitActive(info));
        changeLocale();
        // Back to the main window by activating it, or by closing the active info window.
        if (via.endsWith(QLatin1String("closed")))
            info->close();
        else
            platform::showWindow(forms_->Form1.get());
    } else {
        const QString ok = via == "Button4" ? QStringLiteral("Cancel") : QStringLiteral("OK");
        watcher_->answerNext([changeLocale, press = pressButton(ok)](QWidget* box) {
            changeLocale();
            press(box);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(watcher_->seen.size(), 1);
    }
    QVERIFY(waitActive(forms_->Form1.get()));
    if (refreshed) {
        QTRY_COMPARE(form1Activations(), 2);
    } else {
        QTest::qWait(100);
        QCOMPARE(form1Activations(), 1);
    }
    apply(QStringLiteral("LabeledEdit1=1,5"));
    apply(QStringLiteral("LabeledEdit3=1.5"));
    const QString expected = refreshed ? QStringLiteral("1.5") : QStringLiteral("1,5");
    QCOMPARE(edit("LabeledEdit1")->text(), expected);
    QCOMPARE(edit("LabeledEdit3")->text(), expected);
}

// With OK, closing the main window ends the application's message loop.
void MainWindowTest::endeWithOkEndsTheMessageLoop()
{
    QVERIFY(start(u','));
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    watcher_->answerNext(pressButton(QStringLiteral("OK")));
    QTimer click;
    click.setSingleShot(true);
    connect(&click, &QTimer::timeout, this,
            [this] { QTest::mouseClick(control<QPushButton>("Button4"), Qt::LeftButton); });
    click.start(0);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [] { QCoreApplication::exit(3); });
    watchdog.start(10000);
    const int code = QApplication::exec();
    QCOMPARE(code, 0);
    QCOMPARE(quitting.count(), 1);
    QCOMPARE(watcher_->seen.size(), 1);
    QVERIFY(!forms_->Form1->isVisible());
}

VELARIX_QTEST_IN(MainWindowTest, support::frameApplication)

#include "main_window_test.moc"
