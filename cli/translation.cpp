/*
 * Picks the messages' language from the locale variables and translates English texts through a
 * .mo catalogue built into the program. useLanguage stores the choice in a file-wide setting that
 * tr consults, and German texts are looked up in a catalogue parsed once from the embedded bytes.
 * Catalogue checks the header and every string's bounds when it is made, so find reads without
 * checks later.
 */
#include "cli/translation.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace cli {

// po/de.po compiled by msgfmt, made into an array by po/embed.cmake.
extern const unsigned char kGermanCatalogue[];
extern const std::size_t kGermanCatalogueSize;

namespace {

// The magic read in little-endian order; a catalogue in the other byte order reads as the swapped
// value, which switches word() to big-endian.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

bool set(const char* value)
{
    return value && *value;
}

// "de", "de_AT", "de.UTF-8", "de@euro": the language part of a locale name or a LANGUAGE entry.
bool isLanguage(std::string_view name, std::string_view language)
{
    // The language must be followed by the end or a separator: "de_AT" and "de" match "de", "den"
    // does not.
    if (!name.starts_with(language)) return false;
    return name.size() == language.size() || name[language.size()] == '_' || name[language.size()] == '.' ||
        name[language.size()] == '@';
}

bool isCLocale(std::string_view name)
{
    // "POSIX" only as it stands, "C" with any suffix: "C.UTF-8" counts, "POSIX.UTF-8" does not.
    return name == "POSIX" || isLanguage(name, "C");
}

Language current = Language::english;

// The C library's texts of the errors met in opening, reading and writing files, for the catalogue.
[[maybe_unused]] constexpr std::string_view kSystemMessages[] = {
    N_("No such file or directory"),
    N_("Permission denied"),
    N_("Is a directory"),
    N_("Not a directory"),
    N_("No space left on device"),
    N_("Input/output error"),
    N_("Read-only file system"),
    N_("File too large"),
    N_("File name too long"),
    N_("Too many open files"),
    N_("Too many levels of symbolic links"),
};

const Catalogue& germanCatalogue()
{
    // Parsed on the first German lookup and kept; the embedded bytes it views outlive it.
    static const Catalogue catalogue(
        std::string_view(reinterpret_cast<const char*>(kGermanCatalogue), kGermanCatalogueSize));
    return catalogue;
}

}  // namespace

std::optional<Language> languageOf(const LocaleVariables& v)
{
    const char* locale = set(v.lcAll) ? v.lcAll
        : set(v.lcMessages)           ? v.lcMessages
        : set(v.lang)                 ? v.lang
                                      : nullptr;
    if (!locale) return std::nullopt;
    if (isCLocale(locale)) return Language::english;
    // Example: LANG=de_DE.UTF-8 with LANGUAGE="fr:en_GB" gives English by en_GB; with
    // LANGUAGE="fr" the list decides nothing and the locale gives German.
    if (set(v.language)) {
        std::string_view list = v.language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            if (isLanguage(entry, "de")) return Language::german;
            if (isLanguage(entry, "en") || isCLocale(entry)) return Language::english;
            // After the last entry the list becomes empty; an empty entry, as from "::", matches
            // neither language and is passed over.
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return isLanguage(locale, "de") ? Language::german : Language::english;
}

LocaleVariables localeVariables()
{
    return {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"), std::getenv("LANGUAGE")};
}

Catalogue::Catalogue(std::string_view bytes) : bytes_(bytes)
{
    // The header's first seven 32-bit words take 28 bytes; shorter input stays an empty catalogue
    // before word() reads any of them.
    if (bytes.size() < 28) return;
    const std::uint32_t magic = word(0);
    if (magic != kMagic && magic != kMagicSwapped) return;
    swapped_ = magic == kMagicSwapped;
    // Revisions 0 and 1 of the major number; minor revisions only add to the format.
    if (word(4) >> 16 > 1) return;
    const std::size_t count = word(8), originals = word(12), translations = word(16);
    const auto tableFits = [&](std::size_t offset) {
        // Divides instead of multiplying, so a huge count cannot overflow: with 100 bytes and a
        // table at 28, at most 9 pairs of 8 bytes fit.
        return offset <= bytes.size() && count <= (bytes.size() - offset) / 8;
    };
    if (!tableFits(originals) || !tableFits(translations)) return;
    count_ = count;
    originals_ = originals;
    translations_ = translations;
    // Every string must lie inside the bytes and end in its NUL.
    for (std::size_t table : {originals_, translations_})
        for (std::size_t i = 0; i < count_; ++i) {
            const std::size_t length = word(table + 8 * i), offset = word(table + 8 * i + 4);
            // offset + length < size keeps the NUL inside the bytes: with 50 bytes and offset 40,
            // length 9 needs byte 49 to be NUL, and length 10 is refused.
            if (offset > bytes.size() || length >= bytes.size() - offset || bytes[offset + length] != '\0') {
                count_ = 0;
                return;
            }
        }
}

std::uint32_t Catalogue::word(std::size_t offset) const
{
    const auto b = [&](std::size_t k) {
        return std::uint32_t(static_cast<unsigned char>(bytes_[offset + k]));
    };
    return swapped_ ? b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3) : b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

std::string_view Catalogue::string(std::size_t table, std::size_t index) const
{
    return bytes_.substr(word(table + 8 * index + 4), word(table + 8 * index));
}

std::optional<std::string_view> Catalogue::find(std::string_view original) const
{
    // An original with a plural form holds both, separated by a NUL; it sorts by its first.
    const auto key = [](std::string_view s) { return s.substr(0, s.find('\0')); };
    // The empty original is the catalogue's header, no message.
    if (original.empty()) return std::nullopt;
    std::size_t low = 0, high = count_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        // string_view compares bytes as unsigned, as memcmp does, which is the order the originals
        // are sorted in.
        const int order = key(string(originals_, middle)).compare(original);
        if (order == 0) {
            const std::string_view translation = key(string(translations_, middle));
            if (translation.empty()) return std::nullopt;
            return translation;
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}

void useLanguage(Language language)
{
    current = language;
}

Language currentLanguage()
{
    return current;
}

std::string_view tr(std::string_view english)
{
    if (current == Language::english) return english;
    // A translation points into the embedded bytes; otherwise the caller's own text comes back,
    // which must outlive the view.
    return germanCatalogue().find(english).value_or(english);
}

std::string systemMessage(int errnum)
{
    return std::string(tr(std::strerror(errnum)));
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(pattern.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        std::size_t index = next;
        std::size_t end = i + 1;
        if (pattern[end] == '%') {
            out += '%';
            ++i;
            continue;
        }
        if (pattern[end] >= '1' && pattern[end] <= '9' && end + 1 < pattern.size() &&
            pattern[end + 1] == '$') {
            // A positional value leaves next alone: "%2$s %s" with {"a", "b"} gives "b a".
            index = std::size_t(pattern[end] - '1');
            end += 2;
        } else {
            ++next;
        }
        if (end < pattern.size() && pattern[end] == 's' && index < values.size()) {
            out += values.begin()[index];
            i = end;
            continue;
        }
        // An unknown conversion or a missing value keeps the '%', and the characters after it
        // follow as text: format("%d", {}) and format("%s", {}) give "%d" and "%s".
        out += '%';
    }
    return out;
}

}  // namespace cli
