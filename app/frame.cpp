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

// The window icon in the sizes title bars and task switchers ask for; the 256 px picture serves
// the desktop entry through the icon theme and would only lengthen the start here.
QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icon/velarix-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

Forms createForms(TApplication& app)
{
    Forms forms;
    forms.Form1 = new TForm1;
    forms.Form2 = new TForm2;
    forms.Form3 = new TForm3;
    forms.Form1->setInfoWindows(forms.Form2, forms.Form3);
    platform::setOwner(forms.Form2, forms.Form1);
    platform::setOwner(forms.Form3, forms.Form1);
    auto& tracker = platform::ActivationTracker::instance();
    tracker.addForm(forms.Form1);
    tracker.addForm(forms.Form2);
    tracker.addForm(forms.Form3);
    forms.Form1->installEventFilter(new QuitOnClose(forms.Form1));
    app.setQuitOnLastWindowClosed(false);
    return forms;
}

void destroyForms(Forms& forms)
{
    for (QWidget* w : {static_cast<QWidget*>(forms.Form3), static_cast<QWidget*>(forms.Form2)})
        if (w) w->hide();
    delete forms.Form3;
    forms.Form3 = nullptr;
    delete forms.Form2;
    forms.Form2 = nullptr;
    delete forms.Form1;
    forms.Form1 = nullptr;
}

int runVelarix(int argc, char** argv)
{
    calc::setFloatingPointEnvironment();
    TApplication app(argc, argv);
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

    Forms forms = createForms(app);
    forms.Form1->show();
    forms.Form1->activateWindow();
    const int code = app.exec();
    destroyForms(forms);
    return code;
}
