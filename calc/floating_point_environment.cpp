#include "calc/floating_point_environment.h"

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

namespace calc {

void setFloatingPointEnvironment()
{
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
    // The x87 unit's own default, 0x037F: every exception masked (bits 0-5), bit 6 reserved and
    // set as the unit sets it, 64-bit significand (bits 8-9), round to nearest (bits 10-11).
    fpu_control_t cw = _FPU_DEFAULT;
    _FPU_SETCW(cw);
#endif
}

}  // namespace calc
