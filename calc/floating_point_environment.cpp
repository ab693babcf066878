#include "calc/floating_point_environment.h"

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

namespace calc {

namespace {
#if defined(__x86_64__) || defined(__i386__)
// x87 control word: all exceptions masked, 64-bit significand, round to nearest.
constexpr fpu_control_t kControlWord = _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM |
    _FPU_MASK_UM | _FPU_MASK_PM | _FPU_EXTENDED | _FPU_RC_NEAREST | 0x40;
#endif
}  // namespace

void setFloatingPointEnvironment()
{
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
    fpu_control_t cw = kControlWord;
    _FPU_SETCW(cw);
#endif
}

}  // namespace calc
