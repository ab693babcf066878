#pragma once
// The floating-point environment every calculation runs in: 64-bit significand for every
// intermediate result and rounding to nearest with ties to even. The conditions that stop a
// calculation (invalid operation, division by zero, overflow) are raised by the checked
// operations of checked_math.h, so the unit's own exceptions stay masked and nothing traps.

namespace calc {

// Sets the environment; called once at process start, before any window exists.
void setFloatingPointEnvironment();

}  // namespace calc
