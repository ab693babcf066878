#include "calc/error_text.h"

namespace calc {

std::u16string errorBoxText(std::u16string message)
{
    // Appends a full stop when the last code unit is above '.'; an empty message stays empty.
    if (!message.empty() && message.back() > u'.') message += u'.';
    return message;
}

}  // namespace calc
