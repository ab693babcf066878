// Helpers shared by the calculation core's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "calc/errors.h"

namespace calc::testing {

// Runs f and returns "<class>: <message>" of the calc::Exception it throws, or "no error".
inline std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EConvertError& e) {
        return "EConvertError: " + ToUtf8(e.Message());
    } catch (const EInvalidOp& e) {
        return "EInvalidOp: " + ToUtf8(e.Message());
    } catch (const EZeroDivide& e) {
        return "EZeroDivide: " + ToUtf8(e.Message());
    } catch (const EOverflow& e) {
        return "EOverflow: " + ToUtf8(e.Message());
    } catch (const ENoConvergence& e) {
        return "ENoConvergence: " + ToUtf8(e.Message());
    } catch (const Exception& e) {
        return std::string("other Exception: ") + e.what();
    }
    return "no error";
}

inline const char* const kInvalidOp = "EInvalidOp: Invalid floating point operation";
inline const char* const kZeroDivide = "EZeroDivide: Floating point division by zero";
inline const char* const kOverflow = "EOverflow: Floating point overflow";

inline std::string U8(const std::u16string& s)
{
    return ToUtf8(s);
}

}  // namespace calc::testing
