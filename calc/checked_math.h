#pragma once
// Checked floating-point operations in the extended format (long double: 64-bit significand,
// 15-bit exponent on x86-64), rounding to nearest with ties to even.
//
// Every operation that the calculator uses checks the conditions that must stop a calculation
// and throws at that operation, so no infinity or NaN ever appears and nothing after the failing
// step runs:
//   invalid operation  0 / 0, Sqrt(x < 0), Log10(x < 0), Round outside the signed 64-bit range
//                      -> EInvalidOp
//   division by zero   x / 0 with x != 0, Log10(±0), Power(±0, -2)            -> EZeroDivide
//   overflow           a result beyond the extended range, or an extended value
//                      beyond the double range stored into a double           -> EOverflow
// Underflow is silent everywhere: results become subnormal or zero.
//
// Examples: divide(1, 0) throws EZeroDivide; divide(0, 0) throws EInvalidOp;
// Power(-4, -2) = 0.0625; Round(2.5) = 2, Round(-2.5) = -2, Round(3.5) = 4;
// storeDouble(1e400L) throws EOverflow; storeDouble(1e-400L) = 0.

#include <cmath>
#include <cstdint>

#include "calc/errors.h"

namespace calc {

using extended = long double;

namespace detail {
[[noreturn]] void throwInvalidOp();
[[noreturn]] void throwZeroDivide();
[[noreturn]] void throwOverflow();

inline extended checkFinite(extended r)
{
    if (std::isinf(r)) throwOverflow();
    return r;
}
}  // namespace detail

inline extended add(extended a, extended b)
{
    return detail::checkFinite(a + b);
}
inline extended subtract(extended a, extended b)
{
    return detail::checkFinite(a - b);
}
inline extended multiply(extended a, extended b)
{
    return detail::checkFinite(a * b);
}

inline extended divide(extended a, extended b)
{
    if (b == 0) {
        if (a == 0) detail::throwInvalidOp();
        detail::throwZeroDivide();
    }
    return detail::checkFinite(a / b);
}

// The square root; the root of -0 is -0.
inline extended Sqrt(extended x)
{
    if (x < 0) detail::throwInvalidOp();
    return std::sqrt(x);
}

// The common logarithm as log10(2) · log2(x), formed in one step with a single rounding the way
// the x87 unit's FYL2X forms it.
inline extended Log10(extended x)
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

// Base to a whole-numbered exponent by repeated squaring; a negative exponent gives 1 divided by
// that product, so Power(b, -2) is 1 / (b · b). Inline, so that a constant exponent (the friction
// step's -2) unrolls to its few multiplications.
inline extended Power(extended base, int exponent)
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

// The nearest signed 64-bit integer, ties to even.
inline std::int64_t Round(extended x)
{
    // 2^63 as an extended value; the rounded value must lie in [-2^63, 2^63).
    constexpr extended two63 = 9223372036854775808.0L;
#if defined(__x86_64__) || defined(__i386__)
    // FRNDINT rounds by the unit's rounding mode, which is to nearest, ties to even.
    extended r;
    __asm__("frndint" : "=t"(r) : "0"(x));
#else
    const extended r = std::nearbyint(x);
#endif
    if (!(r >= -two63 && r < two63)) detail::throwInvalidOp();
    return static_cast<std::int64_t>(r);
}

// Stores an extended value into a double: rounded to nearest, EOverflow beyond the double range,
// silent underflow.
inline double storeDouble(extended x)
{
    const double d = static_cast<double>(x);
    if (std::isinf(d)) detail::throwOverflow();
    return d;
}

}  // namespace calc
