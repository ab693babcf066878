// The main of every Qt test program; see support/qt_test.h.
#include <QtTest>

#include "support/modal_dialogs.h"
#include "support/qt_test.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QApplication> app = support::qtTestProgram.application(argc, argv);
    app->setAttribute(Qt::AA_Use96Dpi, true);
    // Created before the test object and destroyed only after qExec returns, so as the outermost
    // watcher it polls for stray modal dialogs throughout every test function of the run.
    const support::ModalWatcher strayDialogs;
    const std::unique_ptr<QObject> test = support::qtTestProgram.test();
    return QTest::qExec(test.get(), argc, argv);
}
