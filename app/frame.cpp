#include "app/frame.h"

#include <QEvent>
#include <QIcon>
#include <QTimer>

#include "app/application.h"
#include "calc/floating_point_environment.h"
#include "platform/activation.h"
#include "platform/fonts.h"
#include "platform/message_dialogs.h"
#include "platform/style_manager.h"
#include "platform/window_ownership.h"
#include "ui/info/form2.h"
#include "ui/info/form3.h"
#include "ui/main/form1.h"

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
    Form1->installEventFilter(new QuitOnClose(Form1.get()));
    app.setQuitOnLastWindowClosed(false);
}

Forms::~Forms()
{
    Form3->hide();
    Form2->hide();
}

int runVelarix(int argc, char** argv)
{
    calc::setFloatingPointEnvironment();
    TApplication app(argc, argv);
    // The desktop entry (and through it the icon) that Wayland shells and task bars match the
    // windows with.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELARIX_APP_ID));
    app.Title = QStringLiteral("Quellnova");
    TApplication::UpdateFormatSettings();
    platform::ensureTahoma();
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
    return app.exec();
}
