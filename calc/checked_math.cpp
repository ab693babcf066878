#include "calc/checked_math.h"

namespace calc {

namespace detail {
void ThrowInvalidOp()
{
    throw EInvalidOp();
}
void ThrowZeroDivide()
{
    throw EZeroDivide();
}
void ThrowOverflow()
{
    throw EOverflow();
}
}  // namespace detail

extended Log10(extended x)
{
    if (x == 0) detail::ThrowZeroDivide();
    if (x < 0) detail::ThrowInvalidOp();
#if defined(__x86_64__) || defined(__i386__)
    extended r;
    // FLDLG2 loads log10(2) to 64 bits; FYL2X computes ST(1) · log2(ST(0)) with one rounding.
    __asm__("fldlg2\n\tfxch\n\tfyl2x" : "=t"(r) : "0"(x));
    return r;
#else
    return std::log10(x);
#endif
}

extended Power(extended base, int exponent)
{
    unsigned long long n = exponent < 0 ? -static_cast<long long>(exponent) : exponent;
    extended result = 1;
    extended square = base;
    while (true) {
        if (n & 1) result = Multiply(result, square);
        n >>= 1;
        if (n == 0) break;
        square = Multiply(square, square);
    }
    if (exponent < 0) return Divide(1, result);
    return result;
}

}  // namespace calc
