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

extended Log10(extended x)
{
    if (x == 0) detail::throwZeroDivide();
    if (x < 0) detail::throwInvalidOp();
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
        if (n & 1) result = multiply(result, square);
        n >>= 1;
        if (n == 0) break;
        square = multiply(square, square);
    }
    if (exponent < 0) return divide(1, result);
    return result;
}

}  // namespace calc
