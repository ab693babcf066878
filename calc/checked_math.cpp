/*
 * Out-of-line throwers that the inline checked operations call, one per error kind.
 */
#include "calc/checked_math.h"

namespace calc {

namespace detail {
void throwInvalidOp()
{
    throw EInvalidOp();
}
void throwZeroDivide()
{
    throw EZeroDivide();
}
void throwOverflow()
{
    throw EOverflow();
}
}  // namespace detail

}  // namespace calc
