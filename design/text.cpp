/*
 * Translates fixed English texts through one process-wide function pointer, set by setTranslation,
 * and fills "%s" placeholders in UTF-16 patterns.
 */
#include "design/text.h"

#include "calc/utf.h"

namespace design {

namespace {

Translation current = nullptr;

}  // namespace

void setTranslation(Translation translation)
{
    current = translation;
}

std::u16string tr(std::string_view english)
{
    return calc::fromUtf8(current ? current(english) : std::string(english));
}

std::u16string format(std::u16string_view pattern, std::initializer_list<std::u16string_view> values)
{
    std::u16string out;
    out.reserve(pattern.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' at the very end of the pattern is copied as it stands.
        if (pattern[i] != u'%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        if (pattern[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // A numbered placeholder does not advance next, so "%2$s %s" with {a, b} gives "b a".
        std::size_t index = next, end = i + 1;
        if (pattern[end] >= u'1' && pattern[end] <= u'9' && end + 1 < pattern.size() &&
            pattern[end + 1] == u'$') {
            index = std::size_t(pattern[end] - u'1');
            end += 2;
        } else {
            ++next;
        }
        if (end < pattern.size() && pattern[end] == u's' && index < values.size()) {
            out += values.begin()[index];
            i = end;
            continue;
        }
        // Otherwise the '%' is kept and the characters after it are copied as plain text, so "%d",
        // or "%3$s" with two values, stays as typed.
        out += u'%';
    }
    return out;
}

}  // namespace design
