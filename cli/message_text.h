#pragma once
// Texts from the user shown inside a message: UTF-8 that can be shown stays as it is; every byte
// that cannot (control characters, DEL, C1 controls, bytes that are not well-formed UTF-8) is
// written as \xHH, so a NUL neither cuts the message nor hides what follows it.
//   shown("D\0Q") -> "D\x00Q"   shown("7\xff") -> "7\xFF"   shown("Sohlgefälle") unchanged

#include <string>
#include <string_view>

namespace cli {

std::string shown(std::string_view bytes);
// The length of the well-formed UTF-8 sequence at bytes[i] (1 to 4), 0 where there is none.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t i);

}  // namespace cli
