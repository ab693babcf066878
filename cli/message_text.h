#pragma once
// Texts from the user shown inside a message: UTF-8 that can be shown stays as it is; every byte
// that cannot (control characters, DEL, C1 controls, bytes that are not well-formed UTF-8) is
// written as \xHH, so a NUL neither cuts the message nor hides what follows it.
//   shown("D\0Q") -> "D\x00Q"   shown("7\xff") -> "7\xFF"   shown("Sohlgefälle") unchanged

#include <string>
#include <string_view>

#include "calc/utf.h"

namespace cli {

std::string shown(std::string_view bytes);
using calc::utf8SequenceLength;

}  // namespace cli
