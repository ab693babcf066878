#include "app/frame.h"

#include <QEvent>
#include <QIcon>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/application.h"
#include "app/command_line.h"
#include "calc/floating_point_environment.h"
#include "platform/activation.h"
#include "platform/exception_adapter.h"
#include "platform/font_engine.h"
#include "platform/fonts.h"
#include "platform/message_dialogs.h"
#include "platform/screen_fit.h"
#include "platform/style_manager.h"
#include "platform/system_menu.h"
#include "platform/window_ownership.h"
#include "ui/info/form2.h"
#include "ui/design/design_window.h"
#include "ui/info/form3.h"
#include "ui/main/form1.h"

namespace app {

namespace {

// The window style the program starts in.
const QString kStyleName = QStringLiteral("Iceberg Classico");

// Closing the main window ends the message loop; the running handler completes first, since
// quit() only asks the loop to end once control returns to it.
class QuitOnClose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }
};

// The window icon in the sizes title bars and task switchers ask for. The 128 and 256 px pictures
// serve the desktop entry through the icon theme; only a screen of a higher pixel ratio, where a
// task switcher's 64 px are more device pixels, gets them here as well.
QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icon/velarix-%1.png").arg(size), QSize(size, size));
    if (qApp->devicePixelRatio() > 1)
        for (int size : {128, 256})
            icon.addFile(QStringLiteral(":/icon/velarix-%1.png").arg(size), QSize(size, size));
    return icon;
}

// Qt ends the process with abort() and a core dump when its platform plugin finds no display.
// While the application object is made, that fatal message becomes one line on stderr and exit
// status 1; the warnings that lead up to it are held back and passed on only if the start
// succeeds.
class DisplayCheck {
public:
    DisplayCheck() { previous_ = qInstallMessageHandler(&handle); }
    ~DisplayCheck()
    {
        qInstallMessageHandler(previous_);
        for (const Held& m : held_)
            qt_message_output(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.constData()),
                              m.text);
        held_.clear();
    }

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtFatalMsg) {
            held_.append({type, QByteArray(context.category), text});
            return;
        }
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray line = display.isEmpty()
            ? QByteArrayLiteral("velarix: cannot open a display (DISPLAY is not set)\n")
            : "velarix: cannot open the display \"" + display + "\"\n";
        std::fputs(line.constData(), stderr);
        std::_Exit(1);
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline QList<Held> held_;
};

}  // namespace

Forms::Forms(TApplication& app)
    : Form1(std::make_unique<TForm1>())
    , Form2(std::make_unique<TForm2>())
    , Form3(std::make_unique<TForm3>())
{
    Form1->setInfoWindows(Form2.get(), Form3.get());
    platform::setOwner(Form2.get(), Form1.get());
    platform::setOwner(Form3.get(), Form1.get());
    auto& tracker = platform::ActivationTracker::instance();
    tracker.addForm(Form1.get());
    tracker.addForm(Form2.get());
    tracker.addForm(Form3.get());
    for (QWidget* form : {static_cast<QWidget*>(Form1.get()), static_cast<QWidget*>(Form2.get()),
                          static_cast<QWidget*>(Form3.get())})
        platform::fitToScreen(form);
    Form1->installEventFilter(new QuitOnClose(Form1.get()));
    app.setQuitOnLastWindowClosed(false);

    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), Form1.get());
    QObject::connect(shortcut, &QShortcut::activated, Form1.get(),
                     platform::guarded([this] { showDesignWindow(); }));
    platform::addSystemMenuItem(Form1.get(), QStringLiteral("Bemessung …\tStrg+B"),
                                [this] { showDesignWindow(); });
}

Forms::~Forms()
{
    if (Form4) Form4->hide();
    Form3->hide();
    Form2->hide();
}

TForm4* Forms::designWindow()
{
    if (!Form4) {
        Form4 = std::make_unique<TForm4>();
        platform::ActivationTracker::instance().addForm(Form4.get());
        platform::fitToScreen(Form4.get());
        QObject::connect(Form4.get(), &TForm4::takeOverRequested, Form1.get(),
                         platform::guarded([this](const MainWindowInputs& inputs) {
                             Form1->takeOver(inputs.profile, inputs.mode, inputs.texts);
                             platform::showWindow(Form1.get());
                         }));
    }
    return Form4.get();
}

void Forms::showDesignWindow()
{
    platform::showWindow(designWindow());
}

int runVelarix(int argc, char** argv)
{
    calc::setFloatingPointEnvironment();
    auto displayCheck = std::make_unique<DisplayCheck>();
    platform::chooseFontEngine();
    TApplication app(argc, argv);
    displayCheck.reset();
    // The desktop entry (and through it the icon) that Wayland shells and task bars match the
    // windows with.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELARIX_APP_ID));
    app.Title = QStringLiteral("Quellnova");
    TApplication::UpdateFormatSettings();
    platform::ensureTahoma();
    platform::followFontSubstitutes();
    // Decoding the icon waits until the main window is on its way to the screen.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(applicationIcon()); });

    try {
        platform::StyleManager::TrySetStyle(kStyleName, true);
    } catch (const platform::EStyleLoadError& e) {
        platform::showSystemMessageBox(
            QStringLiteral("EStyleLoadError: %1.").arg(QString::fromUtf8(e.what())),
            QStringLiteral("Application Error"));
        return 1;
    }

    Forms forms(app);
    forms.Form1->show();
    forms.Form1->activateWindow();
    if (asksForDesignWindow(argc, argv)) forms.showDesignWindow();
    return app.exec();
}

}  // namespace app
