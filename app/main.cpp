#include "app/frame.h"

int main(int argc, char** argv)
{
    return runVelarix(argc, argv);
}
