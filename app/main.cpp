#include "app/frame.h"

int main(int argc, char** argv)
{
    return app::runVelarix(argc, argv);
}
