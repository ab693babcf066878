#pragma once
// Text between the core's UTF-16 and the UTF-8 of the outside (messages, command lines, files).
//
// toUtf8(): UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
//   u"1,27 m³/s" -> "1,27 m\xC2\xB3/s"   u"\xD800x" -> "\xEF\xBF\xBDx"
// fromUtf8(): UTF-8 to UTF-16, for texts that arrive as bytes; a byte that does not begin or
// continue a well-formed sequence becomes U+FFFD.
//   "\xCE\xBB" -> u"λ"   "\xC3(" -> u"\uFFFD("
// utf8SequenceLength(): the length of the well-formed UTF-8 sequence at bytes[i] (1 to 4), 0
// where there is none (a stray continuation byte, an overlong form, a surrogate, a cut sequence).

#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t i);

}  // namespace calc
