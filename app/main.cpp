#include "app/frame.h"

int main(int argc, char** argv)
{
    return RunVelarix(argc, argv);
}
