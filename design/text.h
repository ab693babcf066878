#pragma once
// The words of the design core's own texts (the flow regime's warnings, the grids' descriptions)
// in the program's language. They are written in English, in UTF-8 literals (which xgettext joins
// where they continue on the next line), and each fixed text goes through tr(), with "%s" where
// a value goes in (format()); N_() marks a text that a table holds and its user translates. A program with a
// catalogue sets its translation once (velarix-cli: translation.h); without one the texts stay English.
// xgettext takes the marked texts from here into velarix-cli's catalogue.
//   format(tr("velocity %s m/s above 20 m/s: is this unit right?"), {u"23"})

#include <initializer_list>
#include <string>
#include <string_view>

namespace design {

// The translation of a fixed English text, UTF-8 both; the text itself where there is none.
using Translation = std::string (*)(std::string_view english);
void setTranslation(Translation translation);  // nullptr: English

std::u16string tr(std::string_view english);
constexpr std::u16string_view N_(std::u16string_view english)
{
    return english;
}
// "%s" takes the next value, "%1$s" … "%9$s" a value by its number, "%%" is "%".
std::u16string format(std::u16string_view pattern, std::initializer_list<std::u16string_view> values);

}  // namespace design
