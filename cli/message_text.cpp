#include "cli/message_text.h"

namespace cli {

std::string shown(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8SequenceLength(bytes, i);
        const auto b = static_cast<unsigned char>(bytes[i]);
        // C0 controls, DEL, and the C1 controls U+0080 … U+009F.
        const bool control = (n == 1 && (b < 0x20 || b == 0x7F)) ||
            (n == 2 && b == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) <= 0x9F);
        if (n == 0 || control) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
            ++i;
            continue;
        }
        out.append(bytes.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace cli
