#pragma once
// The one main of every Qt test program (support/qt_test_main.cpp, linked in by
// velarix_add_test(... QTEST)). A test program names its test class, and the application object it
// runs in, once at the end of its source:
//
//   VELARIX_QTEST(Form1Test)                                       // a plain QApplication
//   VELARIX_QTEST_IN(MainWindowTest, support::frameApplication)   // the program's own frame
//
// The main runs the test offscreen unless QT_QPA_PLATFORM names another platform (a virtual X
// server, for example), and installs a ModalWatcher for the whole run: a modal dialog that no
// test's own watcher answers fails the test function it opens in, within a second, and is
// closed, instead of hanging the program until ctest's timeout.

#include <QApplication>
#include <QObject>

#include <memory>

namespace support {

using ApplicationFactory = std::unique_ptr<QApplication> (*)(int& argc, char** argv);

struct QtTestProgram {
    ApplicationFactory application;
    std::unique_ptr<QObject> (*test)();
};

// Defined once in every Qt test program, by VELARIX_QTEST or VELARIX_QTEST_IN.
extern const QtTestProgram qtTestProgram;

inline std::unique_ptr<QApplication> plainApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace support

#define VELARIX_QTEST_IN(TestClass, applicationFactory)                                                      \
    const support::QtTestProgram support::qtTestProgram{                                                     \
        applicationFactory, [] { return std::unique_ptr<QObject>(new TestClass); }};

#define VELARIX_QTEST(TestClass) VELARIX_QTEST_IN(TestClass, support::plainApplication)
