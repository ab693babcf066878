/*
 * Turns the outcome of a call into one comparable string. errorOf runs a callable and reports the
 * calc exception it throws as its class and message, the k constants hold three such strings, and
 * u8 gives UTF-8 for a UTF-16 text.
 */
#pragma once
// Helpers shared by the calculation core's tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "calc/errors.h"
#include "calc/utf.h"

namespace calc::testing {

// Runs f and returns "<class>: <message>" of the calc::Exception it throws, or "no error".
inline std::string errorOf(const std::function<void()>& f)
{
    // Handlers are tried in order, so a named class is reported before the Exception catch-all is
    // reached; any other exception type leaves errorOf.
    try {
        f();
    } catch (const EConvertError& e) {
        return "EConvertError: " + toUtf8(e.message());
    } catch (const EInvalidOp& e) {
        return "EInvalidOp: " + toUtf8(e.message());
    } catch (const EZeroDivide& e) {
        return "EZeroDivide: " + toUtf8(e.message());
    } catch (const EOverflow& e) {
        return "EOverflow: " + toUtf8(e.message());
    } catch (const ENoConvergence& e) {
        return "ENoConvergence: " + toUtf8(e.message());
    } catch (const Exception& e) {
        return std::string("other Exception: ") + e.what();
    }
    return "no error";
}

inline const char* const kInvalidOp = "EInvalidOp: Invalid floating point operation";
inline const char* const kZeroDivide = "EZeroDivide: Floating point division by zero";
inline const char* const kOverflow = "EOverflow: Floating point overflow";

inline std::string u8(const std::u16string& s)
{
    return toUtf8(s);
}

}  // namespace calc::testing
