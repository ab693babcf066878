// velarix-cli's language: the choice by the locale's variables, the .mo reader over catalogues
// that msgfmt made (in both byte orders) and over damaged ones, the German catalogue built into
// the program, and the messages' placeholders.
#include "cli/translation.h"

#include <gtest/gtest.h>

#include <string>

namespace cli {
extern const unsigned char kFixtureLittle[];
extern const std::size_t kFixtureLittleSize;
extern const unsigned char kFixtureBig[];
extern const std::size_t kFixtureBigSize;
}  // namespace cli

namespace {

using cli::Language;

struct LanguageRow {
    const char* name;
    cli::LocaleVariables variables;  // LC_ALL, LC_MESSAGES, LANG, LANGUAGE
    std::optional<Language> language;
};

// clang-format off
const LanguageRow kLanguageRows[] = {
    {"nothing_set", {}, std::nullopt},
    {"all_empty", {"", "", "", "de"}, std::nullopt},
    {"lang_german", {nullptr, nullptr, "de_DE.UTF-8", nullptr}, Language::german},
    {"lang_de_alone", {nullptr, nullptr, "de", nullptr}, Language::german},
    {"lang_austrian", {nullptr, nullptr, "de_AT", nullptr}, Language::german},
    {"lang_swiss_modifier", {nullptr, nullptr, "de_CH@euro", nullptr}, Language::german},
    {"lang_codeset_only", {nullptr, nullptr, "de.UTF-8", nullptr}, Language::german},
    {"lang_american", {nullptr, nullptr, "en_US.UTF-8", nullptr}, Language::english},
    {"lang_french", {nullptr, nullptr, "fr_FR.UTF-8", nullptr}, Language::english},
    {"lang_c", {nullptr, nullptr, "C", nullptr}, Language::english},
    {"lang_c_utf8", {nullptr, nullptr, "C.UTF-8", nullptr}, Language::english},
    {"lang_posix", {nullptr, nullptr, "POSIX", nullptr}, Language::english},
    // A language whose code only begins with "de" is not German (Delaware is not a locale, but
    // "del" is a language code).
    {"lang_del_not_german", {nullptr, nullptr, "del_US", nullptr}, Language::english},
    {"lc_all_before_lc_messages", {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", nullptr}, Language::english},
    {"lc_all_german_before_lang", {"de_DE.UTF-8", nullptr, "en_US.UTF-8", nullptr}, Language::german},
    {"lc_messages_before_lang", {nullptr, "de_DE.UTF-8", "en_US.UTF-8", nullptr}, Language::german},
    {"lc_messages_c_before_german_lang", {nullptr, "C.UTF-8", "de_DE.UTF-8", nullptr}, Language::english},
    {"empty_lc_all_passed_over", {"", nullptr, "de_DE.UTF-8", nullptr}, Language::german},
    {"empty_lc_messages_passed_over", {nullptr, "", "de_AT.UTF-8", nullptr}, Language::german},
    // LANGUAGE, where the locale is not C, before the locale; in the C locale not looked at.
    {"language_german_over_american", {nullptr, nullptr, "en_US.UTF-8", "de"}, Language::german},
    {"language_english_over_german", {"de_DE.UTF-8", nullptr, nullptr, "en_GB:de"}, Language::english},
    {"language_c_entry_is_english", {nullptr, nullptr, "de_DE.UTF-8", "C"}, Language::english},
    {"language_other_languages_passed_over", {nullptr, nullptr, "en_US.UTF-8", "fr:it:de_AT"}, Language::german},
    {"language_none_known_locale_decides", {nullptr, nullptr, "de_DE.UTF-8", "fr:it"}, Language::german},
    {"language_empty_entries", {nullptr, nullptr, "en_US.UTF-8", "::de"}, Language::german},
    {"language_ignored_under_lc_all_c", {"C", nullptr, "en_US.UTF-8", "de"}, Language::english},
    {"language_ignored_under_c_utf8", {nullptr, nullptr, "C.UTF-8", "de_DE"}, Language::english},
    {"language_alone_is_no_locale", {nullptr, nullptr, nullptr, "de"}, std::nullopt},
};
// clang-format on

void PrintTo(const LanguageRow& r, std::ostream* os)
{
    *os << r.name;
}

class LanguageOf : public testing::TestWithParam<LanguageRow> {};

TEST_P(LanguageOf, ChoosesAsGettextDoes)
{
    EXPECT_EQ(cli::languageOf(GetParam().variables), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Rows, LanguageOf, testing::ValuesIn(kLanguageRows),
                         [](const auto& info) { return std::string(info.param.name); });

std::string_view bytes(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// msgfmt writes in the machine's byte order unless told; the reader takes either.
TEST(Catalogue, FindsEveryMessageInBothByteOrders)
{
    for (const std::string_view mo : {bytes(cli::kFixtureLittle, cli::kFixtureLittleSize),
                                      bytes(cli::kFixtureBig, cli::kFixtureBigSize)}) {
        const cli::Catalogue catalogue(mo);
        ASSERT_FALSE(catalogue.empty());
        EXPECT_EQ(catalogue.find("Alpha"), "Alfa");
        EXPECT_EQ(catalogue.find("Alphabet"), "Abc");
        EXPECT_EQ(catalogue.find("apple"), "Apfel");
        EXPECT_EQ(catalogue.find("bottom slope I"), "Sohlgefälle I");
        EXPECT_EQ(catalogue.find("zeta"), "ζ");
        // A message with a plural form is found by its singular, and gives the singular's text.
        EXPECT_EQ(catalogue.find("%s row"), "%s Zeile");
        // Neighbours of the originals in their sorted order are not they.
        for (const char* missing : {"", "Alph", "Alphas", "Alpha ", "alpha", "b", "zeta\n", "%s rows", "zz"})
            EXPECT_EQ(catalogue.find(missing), std::nullopt) << missing;
    }
}

TEST(Catalogue, DamagedBytesFindNothing)
{
    const std::string good(bytes(cli::kFixtureLittle, cli::kFixtureLittleSize));
    ASSERT_EQ(cli::Catalogue(good).find("apple"), "Apfel");
    const auto setWord = [](std::string s, std::size_t offset, std::uint32_t value) {
        for (int k = 0; k < 4; ++k) s[offset + std::size_t(k)] = char(value >> (8 * k) & 0xFF);
        return s;
    };
    struct Damage {
        const char* name;
        std::string mo;
    };
    const Damage kDamages[] = {
        {"empty", ""},
        {"header_cut", good.substr(0, 27)},
        {"strings_cut", good.substr(0, good.size() - 4)},
        {"magic", setWord(good, 0, 0x12345678)},
        {"major_revision_2", setWord(good, 4, 0x00020000)},
        {"count_beyond_the_bytes", setWord(good, 8, 0x10000000)},
        {"originals_table_outside", setWord(good, 12, std::uint32_t(good.size()))},
        {"translations_table_outside", setWord(good, 16, 0xFFFFFFF0)},
        // The first original's offset, and its length, past the end.
        {"string_offset_outside", setWord(good, 28 + 4, std::uint32_t(good.size()))},
        {"string_length_outside", setWord(good, 28, std::uint32_t(good.size()))},
    };
    for (const Damage& d : kDamages) {
        const cli::Catalogue catalogue(d.mo);
        EXPECT_TRUE(catalogue.empty()) << d.name;
        EXPECT_EQ(catalogue.find("apple"), std::nullopt) << d.name;
    }
}

// The catalogue inside the program, through tr(): German after useLanguage(german) only.
TEST(Tr, GermanCatalogueOfTheProgram)
{
    struct Restore {
        ~Restore() { cli::useLanguage(Language::english); }
    } restore;
    constexpr std::string_view kHelpLine = "show this help and exit";
    ASSERT_EQ(cli::currentLanguage(), Language::english);
    EXPECT_EQ(cli::tr(kHelpLine), kHelpLine);
    cli::useLanguage(Language::german);
    EXPECT_EQ(cli::tr(kHelpLine), "diese Hilfe zeigen und beenden");
    EXPECT_EQ(cli::tr("a text no catalogue has"), "a text no catalogue has");
    // The header entry is no message.
    EXPECT_EQ(cli::tr(""), "");
}

struct FormatRow {
    const char* name;
    const char* pattern;
    std::initializer_list<std::string_view> values;
    const char* expected;
};

TEST(Format, PutsTheValuesIn)
{
    // clang-format off
    const FormatRow kRows[] = {
        {"in_order", "option '%s' needs %s", {"--ks", "a value"}, "option '--ks' needs a value"},
        {"by_number_reordered", "%2$s: %1$s", {"Division durch Null", "-D"}, "-D: Division durch Null"},
        {"number_twice", "%1$s und %1$s", {"x"}, "x und x"},
        {"percent", "100 %% of %s", {"Q"}, "100 % of Q"},
        {"lone_percent_kept", "I [%]", {}, "I [%]"},
        {"percent_at_end", "5 %", {}, "5 %"},
        {"too_few_values_kept", "%s and %s", {"a"}, "a and %s"},
        {"value_with_percent_not_read_again", "%s", {"%s%%"}, "%s%%"},
        {"number_zero_no_placeholder", "%0$s", {"a"}, "%0$s"},
        {"utf8_around", "Sohlgefälle %s ‰", {"5"}, "Sohlgefälle 5 ‰"},
    };
    // clang-format on
    for (const FormatRow& r : kRows) EXPECT_EQ(cli::format(r.pattern, r.values), r.expected) << r.name;
}

}  // namespace
