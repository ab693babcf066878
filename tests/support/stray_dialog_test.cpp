// The Qt test main itself: a modal dialog that no test answers, or one that stays open after its
// answer, fails the test function it opens in and is closed, and the next function runs. The
// entry (tests/CMakeLists.txt) passes when the output shows exactly that.
#include <QApplication>
#include <QMessageBox>
#include <QtTest>

#include "support/modal_dialogs.h"
#include "support/qt_test.h"

class StrayDialogTest : public QObject {
    Q_OBJECT

private slots:
    void unansweredDialog()
    {
        QMessageBox::question(nullptr, QStringLiteral("Confirm"), QStringLiteral("Programm jetzt beenden?"));
    }

    void dialogStillOpenAfterItsAnswer()
    {
        support::ModalWatcher watcher;
        watcher.answerNext([](QWidget*) {});
        QMessageBox::question(nullptr, QStringLiteral("Confirm"), QStringLiteral("Programm jetzt beenden?"));
    }

    void nextFunctionRuns() { QVERIFY(!QApplication::activeModalWidget()); }
};

VELARIX_QTEST(StrayDialogTest)
#include "stray_dialog_test.moc"
