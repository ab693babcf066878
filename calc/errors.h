#pragma once
// The calculator's error classes.
//
// Errors are raised, never returned: the number text rules and the checked arithmetic throw
// these, nothing inside a calculation catches them, and the application's error display shows
// the message. The hierarchy and the messages are those the user sees:
//
//   Exception
//   ├── EConvertError   "'1,,5' is not a valid floating point value"  (the field's whole text)
//   ├── EAbort          silent: the error display drops it
//   ├── ENoConvergence  an iteration of the flow solver did not settle (German message)
//   └── EExternal
//       └── EMathError
//           ├── EInvalidOp   "Invalid floating point operation"
//           ├── EZeroDivide  "Floating point division by zero"
//           └── EOverflow    "Floating point overflow"

#include <exception>
#include <string>
#include <string_view>

namespace calc {

class Exception : public std::exception {
public:
    explicit Exception(std::u16string message);
    const std::u16string& message() const noexcept { return message_; }
    // The message in UTF-8, for code that only knows std::exception.
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::u16string message_;
    std::string utf8_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
    // The conversion error for a field text that is not a number.
    static EConvertError invalidFloat(std::u16string_view text);
};

class EAbort : public Exception {
public:
    EAbort() : Exception(u"Operation aborted") {}
};

class ENoConvergence : public Exception {
public:
    using Exception::Exception;
};

class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(u"Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(u"Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(u"Floating point overflow") {}
};

// The text the error box shows for an error's message: a "." is appended when the message is
// not empty and the code of its last UTF-16 unit is greater than that of "." (U+002E).
//   "Floating point division by zero" -> "Floating point division by zero."
//   "Fertig." -> "Fertig."   "Gut!" -> "Gut!"   "Warum?" -> "Warum?."   "" -> ""
std::u16string errorBoxText(std::u16string message);

}  // namespace calc
