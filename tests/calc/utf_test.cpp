// UTF-8 and UTF-16 both ways: texts of ASCII alone, ASCII that runs into other characters at
// any point, and broken sequences after ASCII, each with its converted text.
#include <gtest/gtest.h>

#include <string>

#include "calc/utf.h"

namespace calc {
namespace {

struct Both {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Texts that read back unchanged, converted either way.
const Both kBoth[] = {
    {"empty", "", u""},
    {"ascii", "0.05", u"0.05"},
    {"ascii_with_controls", "a\tb\x7F", u"a\tb\x7F"},
    {"two_bytes_after_ascii", "1,5 m\xC2\xB3/s", u"1,5 m\u00B3/s"},
    {"three_bytes_first", "\xE2\x80\xB0 12", u"\u2030 12"},
    {"four_bytes_after_ascii", "x\xF0\x9F\x98\x80y", u"x\U0001F600y"},
    {"ascii_between_others", "äbcö", u"äbcö"},
};

class Utf : public ::testing::TestWithParam<Both> {};

TEST_P(Utf, ConvertsBothWays)
{
    EXPECT_EQ(toUtf8(GetParam().utf16), GetParam().utf8);
    EXPECT_EQ(fromUtf8(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf, ::testing::ValuesIn(kBoth),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf, BrokenSequencesAfterAsciiBecomeReplacementCharacters)
{
    EXPECT_EQ(fromUtf8("12\xC3"), u"12\uFFFD");              // cut short at the end
    EXPECT_EQ(fromUtf8("12\xC3(3"), u"12\uFFFD(3");          // a lead byte without its follower
    EXPECT_EQ(fromUtf8("ab\xFF\xE9z"), u"ab\uFFFD\uFFFDz");  // no lead byte at all
    EXPECT_EQ(toUtf8(u"ab\xD800z"), "ab\xEF\xBF\xBDz");      // an unpaired high surrogate
    EXPECT_EQ(toUtf8(u"ab\xDC00"), "ab\xEF\xBF\xBD");        // an unpaired low surrogate, last
}

}  // namespace
}  // namespace calc
