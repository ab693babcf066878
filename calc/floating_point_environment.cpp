#include "calc/floating_point_environment.h"

#include <cfenv>

namespace calc {

void setFloatingPointEnvironment()
{
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
    // The x87 unit's own default, 0x037F: every exception masked (bits 0-5), bit 6 reserved and
    // set as the unit sets it, 64-bit significand (bits 8-9), round to nearest (bits 10-11).
    // Loaded directly, since only glibc has a header for it and the Windows build has the same unit.
    const unsigned short controlWord = 0x037F;
    __asm__ __volatile__("fldcw %0" : : "m"(controlWord));
#endif
}

}  // namespace calc
