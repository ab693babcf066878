#pragma once
// The application object of the tests that run in the program's own frame: a TApplication with
// the title "Quellnova", in the program's floating-point environment, with its Tahoma at hand,
// as the program starts it (app/frame.cpp). For VELARIX_QTEST_IN (support/qt_test.h).

#include <memory>

#include "app/application.h"
#include "calc/floating_point_environment.h"
#include "platform/fonts.h"

namespace support {

inline std::unique_ptr<QApplication> frameApplication(int& argc, char** argv)
{
    calc::setFloatingPointEnvironment();
    auto application = std::make_unique<app::TApplication>(argc, argv);
    application->Title = QStringLiteral("Quellnova");
    platform::ensureTahoma();
    return application;
}

}  // namespace support
