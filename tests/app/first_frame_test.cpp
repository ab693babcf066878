// The main window's first moments on a real X server with a window manager (run by
// under_xvfb.sh with the xcb platform): the first frame painted after the window is mapped
// already shows the start state, and a click into a field right after the map, with keys typed
// as soon as the click has reached it, puts the text into that field.
#include <QApplication>
#include <QProcess>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <optional>
#include <utility>

#include "app/application.h"
#include "app/frame.h"
#include "platform/labeled_edit.h"
#include "ui/main/form1.h"
#include "support/frame_application.h"
#include "support/qt_test.h"

namespace {

// The state of the controls the start state switches, as the window shows them.
struct StartState {
    bool area = true, perimeter = true, slope = true;  // enabled
    bool flowResult = true, flowUnit = true;           // visible

    static StartState of(TForm1* w)
    {
        auto control = [w](const char* name) { return w->findChild<QWidget*>(QLatin1String(name)); };
        StartState s;
        s.area = control("LabeledEdit4")->isEnabled();
        s.perimeter = control("LabeledEdit5")->isEnabled();
        s.slope = control("LabeledEdit7")->isEnabled();
        s.flowResult = control("LabeledEdit10")->isVisible();
        s.flowUnit = control("Label10")->isVisible();
        return s;
    }
    bool applied() const { return !area && !perimeter && !slope && !flowResult && !flowUnit; }
};

// Calls back once, at the window's first paint or at its native window's first exposure.
class First : public QObject {
public:
    First(QObject* watched, QEvent::Type type, std::function<void()> then)
        : type_(type)
        , then_(std::move(then))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == type_ && then_) {
            watched->removeEventFilter(this);
            std::exchange(then_, nullptr)();
        }
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> then_;
};

}  // namespace

class FirstFrameTest : public QObject {
    Q_OBJECT

    std::optional<app::Forms> forms_;

private slots:
    void cleanup() { forms_.reset(); }

    void firstFrameShowsTheStartState()
    {
        forms_.emplace(*static_cast<app::TApplication*>(qApp));
        StartState painted;
        bool paintedOnce = false;
        First paint(forms_->Form1.get(), QEvent::Paint, [&] {
            painted = StartState::of(forms_->Form1.get());
            paintedOnce = true;
        });
        forms_->Form1->show();
        forms_->Form1->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(paintedOnce, 30000);
        QVERIFY(painted.applied());
    }

    void clickAndTypeRightAfterTheMap_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("roughness") << "LabeledEdit1";
        QTest::newRow("diameter") << "LabeledEdit3";
        QTest::newRow("length") << "LabeledEdit8";
    }

    void clickAndTypeRightAfterTheMap()
    {
        QFETCH(QString, field);
        forms_.emplace(*static_cast<app::TApplication*>(qApp));
        auto* edit = forms_->Form1->findChild<platform::LabeledEdit*>(field);
        QVERIFY(edit);
        const QPoint target = edit->geometry().center();
        forms_->Form1->winId();  // the native window, to watch its exposure
        qint64 xdotool = 0;
        First mapped(forms_->Form1->windowHandle(), QEvent::Expose, [&] {
            QProcess::startDetached(QStringLiteral("xdotool"),
                                    {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                     QString::number(forms_->Form1->winId()), QString::number(target.x()),
                                     QString::number(target.y()), QStringLiteral("click"),
                                     QStringLiteral("1")},
                                    QString(), &xdotool);
        });
        forms_->Form1->show();
        forms_->Form1->activateWindow();
        // Each wait ends as soon as its condition holds; the limit is for a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(xdotool != 0, 30000);
        // The keys follow as soon as the click has reached the field: sent before, they can
        // overtake the click, which the window manager takes for its focus-on-click and then
        // replays, however long that takes.
        QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 30000);
        QVERIFY(QProcess::startDetached(QStringLiteral("xdotool"),
                                        {QStringLiteral("type"), QStringLiteral("--delay"),
                                         QStringLiteral("1"), QStringLiteral("1205")}));
        QTRY_COMPARE_WITH_TIMEOUT(edit->text(), QStringLiteral("1205"), 30000);
        QTest::qWait(300);  // nothing takes the focus away afterwards
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), QStringLiteral("1205"));
    }
};

VELARIX_QTEST_IN(FirstFrameTest, support::frameApplication)

#include "first_frame_test.moc"
