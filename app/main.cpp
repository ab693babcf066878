/*
 * Answers --help or --version without starting Qt; otherwise it runs the window program.
 */
#include "app/command_line.h"
#include "app/frame.h"

int main(int argc, char** argv)
{
    if (const auto status = app::answerWithoutWindow(argc, argv)) return *status;
    return app::runVelarix(argc, argv);
}
