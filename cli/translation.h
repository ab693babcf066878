#pragma once
// velarix-cli in the user's language: English, or German under a German locale.
//
// The messages are written in English in the code and marked for xgettext: tr("…") where the
// text is used, N_("…") where it only stands in a table and is translated where it is shown.
// po/de.po holds their German texts; its compiled form (msgfmt's .mo) is built into the program,
// and a small reader of our own looks texts up in it. We do not use libintl: MinGW-w64 has none,
// and the Windows zip has no install prefix where a catalogue could lie, so the one catalogue
// travels inside the program on both systems. The .mo layout is that of the gettext manual
// ("The Format of GNU MO Files"): a header of 32-bit words in the file's byte order (magic
// 0x950412de, revision, count N, offsets of the tables of originals and of translations), then
// N (length, offset) pairs per table, the originals sorted by their bytes.
//
// The language, as gettext chooses it on Linux:
//   1. the locale of the messages is the first of LC_ALL, LC_MESSAGES and LANG that is set and
//      not empty;
//   2. none of them set, or "C", "POSIX", "C.UTF-8" …: English, and LANGUAGE is not looked at
//      (gettext ignores it in the C locale);
//   3. otherwise LANGUAGE, a list of languages separated by ':', decides where it names German
//      ("de", "de_AT" …) or English ("en_GB", "C" …) before any other; entries of languages
//      without a catalogue are passed over;
//   4. otherwise the locale: German where its language is "de".
//   "de" "de_DE.UTF-8" "de_AT" "de_CH@euro" -> German    "C" "POSIX" "en_US.UTF-8" "fr_FR" -> English
// On Windows the same variables decide where one of LC_ALL, LC_MESSAGES and LANG is set; else the
// user's language of the Windows user interface does (windows_console.h).
//
// What stays as it is in every language: the window's own captions ("v [m/s] ="), the option
// names, the column and member names and the fixed values of csv, tsv, json and jsonl ("flow",
// "turbulent", "m³/s"), and the window's messages in their error cells; the program's own prose
// there (a question's search range, a row's own message) follows the language.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

enum class Language { english, german };

// The variables' values, each null where it is not set.
struct LocaleVariables {
    const char* lcAll = nullptr;
    const char* lcMessages = nullptr;
    const char* lang = nullptr;
    const char* language = nullptr;
};

// The language by the rules above; nullopt where none of LC_ALL, LC_MESSAGES and LANG is set.
std::optional<Language> languageOf(const LocaleVariables& variables);
LocaleVariables localeVariables();  // from the process's environment

// A catalogue in the .mo format over bytes that outlive it. Bytes that are not a catalogue, or
// whose tables point outside them, make an empty catalogue, which finds nothing.
class Catalogue {
public:
    Catalogue() = default;
    explicit Catalogue(std::string_view bytes);
    bool empty() const { return count_ == 0; }
    // The translation of an original, or nullopt; an empty translation counts as none.
    std::optional<std::string_view> find(std::string_view original) const;

private:
    std::string_view string(std::size_t table, std::size_t index) const;
    std::uint32_t word(std::size_t offset) const;

    std::string_view bytes_;
    bool swapped_ = false;
    std::size_t count_ = 0, originals_ = 0, translations_ = 0;
};

// The messages' language for the rest of the run; English until it is called.
void useLanguage(Language language);
Language currentLanguage();

// The text in the current language: the catalogue's translation, or the English text itself.
std::string_view tr(std::string_view english);
// Marks a text for xgettext where it is not translated yet.
constexpr std::string_view N_(std::string_view english)
{
    return english;
}

// strerror()'s text of a system error (the C library's, English, as the program sets no locale),
// in the current language where the catalogue has it: the errors of opening, reading and writing.
std::string systemMessage(int errnum);

// A message with its values put in: "%s" takes the next value, "%1$s" … "%9$s" a value by its
// number (so a translation can change their order), "%%" is "%". Values are inserted as given.
//   format("option '%s' needs a value", {"--ks"}) -> "option '--ks' needs a value"
std::string format(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace cli
