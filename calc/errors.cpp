/*
 * Forms error messages, keeping a UTF-8 copy beside each UTF-16 one, and forms the error box text.
 */
#include "calc/errors.h"

#include "calc/utf.h"

#include <utility>

namespace calc {

// message_ is declared before utf8_, so toUtf8 reads the filled member, not the moved-from
// parameter.
Exception::Exception(std::u16string message) : message_(std::move(message)), utf8_(toUtf8(message_)) {}

EConvertError EConvertError::invalidFloat(std::u16string_view text)
{
    std::u16string message;
    message.reserve(text.size() + 40);
    message += u'\'';
    message += text;
    message += u"' is not a valid floating point value";
    return EConvertError(std::move(message));
}

std::u16string errorBoxText(std::u16string message)
{
    if (!message.empty() && message.back() > u'.') message += u'.';
    return message;
}

}  // namespace calc
