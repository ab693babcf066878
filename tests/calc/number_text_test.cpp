// The number text rules: which texts are numbers and with which value, how results are written,
// rounding, and the checked operations with their errors.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/checked_math.h"
#include "calc/number_text.h"
#include "test_support.h"

namespace calc {
namespace {

using testing::errorOf;
using testing::kInvalidOp;
using testing::kOverflow;
using testing::kZeroDivide;
using testing::u8;

// Builds settings that differ from the defaults only in the decimal separator. Every test here
// except the one on process-wide settings passes its settings explicitly, so the global
// FormatSettings cannot change their outcome.
TFormatSettings separatorSettings(char16_t separator)
{
    TFormatSettings s;
    s.DecimalSeparator = separator;
    return s;
}

// One StrToFloat case: the separator in force, the text, whether it must be accepted and, only
// then, its exact value; for rejected rows the value is never read.
struct ReadRow {
    const char* name;
    char16_t separator;
    std::u16string text;
    bool accepted;
    // Checked with == and also by sign bit, so rows expecting -0.0L are told apart from +0.0L.
    long double value;  // when accepted
};

class StrToFloatTest : public ::testing::TestWithParam<ReadRow> {};

// Rejected rows must throw the exact EConvertError text, with the row's text converted to UTF-8
// inside quotes. Accepted rows must give the value exactly, not approximately.
TEST_P(StrToFloatTest, AcceptsExactlyTheGrammar)
{
    const ReadRow& row = GetParam();
    const TFormatSettings settings = separatorSettings(row.separator);
    if (!row.accepted) {
        EXPECT_EQ(errorOf([&] { StrToFloat(row.text, settings); }),
                  "EConvertError: '" + u8(row.text) + "' is not a valid floating point value");
        return;
    }
    long double value = 0;
    // ASSERT stops the test on a throw, so an exception is not reported a second time as a wrong
    // value.
    ASSERT_NO_THROW(value = StrToFloat(row.text, settings));
    EXPECT_EQ(value, row.value);
    // == treats -0 and +0 as equal, so only this line catches a lost sign in rows such as "-0" and
    // "-,".
    EXPECT_EQ(std::signbit(value), std::signbit(row.value));
}

// "1," followed by 4999 ones: 5001 characters of the same shape as the accepted "12,5". Because
// the row expects rejection, it tests a bound on the length or digit count rather than the
// grammar.
const std::u16string kFiveThousandDigits = u"1," + std::u16string(4999, u'1');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, StrToFloatTest,
    ::testing::Values(
        // Accepted, decimal comma.
        ReadRow{"comma_fraction", u',', u"12,5", true, 12.5L},
        ReadRow{"comma_leading_separator", u',', u",5", true, 0.5L},
        ReadRow{"comma_trailing_separator", u',', u"5,", true, 5.0L},
        ReadRow{"minus", u',', u"-3", true, -3.0L},
        ReadRow{"plus", u',', u"+3", true, 3.0L},
        ReadRow{"blanks_around", u',', u"  7  ", true, 7.0L},
        ReadRow{"exponent", u',', u"1E3", true, 1000.0L},
        ReadRow{"exponent_lower_case", u',', u"1e3", true, 1000.0L},
        ReadRow{"exponent_plus", u',', u"1E+3", true, 1000.0L},
        ReadRow{"exponent_minus", u',', u"1E-3", true, 0.001L},
        ReadRow{"fraction_and_exponent", u',', u"2,5e-2", true, 0.025L},
        ReadRow{"exponent_without_digits", u',', u"1E", true, 1.0L},
        ReadRow{"exponent_sign_without_digits", u',', u"1E-", true, 1.0L},
        ReadRow{"exponent_leading_zeros", u',', u"1E0005", true, 100000.0L},
        ReadRow{"lone_separator", u',', u",", true, 0.0L},
        ReadRow{"minus_lone_separator_is_negative_zero", u',', u"-,", true, -0.0L},
        ReadRow{"minus_zero", u',', u"-0", true, -0.0L},
        ReadRow{"leading_zeros", u',', u"007", true, 7.0L},
        ReadRow{"separator_then_exponent", u',', u",E5", true, 0.0L},
        ReadRow{"zero_with_huge_exponent", u',', u"0E4999", true, 0.0L},
        ReadRow{"beyond_double_but_inside_extended", u',', u"1E400", true, 1e400L},
        ReadRow{"too_small_for_extended_is_zero", u',', u"1E-4999", true, 0.0L},
        // Rejected, decimal comma.
        ReadRow{"empty", u',', u"", false, 0},
        ReadRow{"blanks_only", u',', u"   ", false, 0},
        ReadRow{"full_stop_in_comma_locale", u',', u"1.5", false, 0},
        ReadRow{"second_separator", u',', u"1,,5", false, 0},
        ReadRow{"three_groups", u',', u"1,2,3", false, 0},
        ReadRow{"blank_group_separator", u',', u"1 000", false, 0},
        ReadRow{"blank_after_sign", u',', u"- 5", false, 0},
        ReadRow{"exponent_alone", u',', u"E5", false, 0},
        ReadRow{"blank_in_exponent", u',', u"1E 5", false, 0},
        ReadRow{"hexadecimal", u',', u"0x10", false, 0},
        ReadRow{"sign_only", u',', u"-", false, 0},
        ReadRow{"two_signs", u',', u"+-1", false, 0},
        ReadRow{"tab_is_not_a_blank", u',', u"\t7", false, 0},
        ReadRow{"no_break_space_is_not_a_blank", u',', u"\u00a07", false, 0},
        ReadRow{"fullwidth_digit", u',', u"\uff11", false, 0},
        ReadRow{"letter_after_number", u',', u"12a", false, 0},
        ReadRow{"exponent_digit_after_500", u',', u"1E5000", false, 0},
        ReadRow{"exponent_read_whole_then_too_large", u',', u"1E4999", false, 0},
        ReadRow{"five_thousand_digits", u',', kFiveThousandDigits, false, 0},
        // The roles swap with the full stop; a fake separator proves the setting is read.
        ReadRow{"stop_fraction", u'.', u"12.5", true, 12.5L},
        ReadRow{"stop_lone_separator", u'.', u".", true, 0.0L},
        ReadRow{"comma_in_stop_locale", u'.', u"12,5", false, 0},
        ReadRow{"fake_separator", u'?', u"12?5", true, 12.5L},
        ReadRow{"comma_with_fake_separator", u'?', u"12,5", false, 0},
        ReadRow{"stop_with_fake_separator", u'?', u"12.5", false, 0}),
    [](const ::testing::TestParamInfo<ReadRow>& info) { return std::string(info.param.name); });
// clang-format on

TEST(StrToFloat, ScalesBeyondTheRangeOfTenToTheExponent)
{
    // 10^4990 itself is beyond the extended range; the value 1e100 · 10^-4990 is not.
    const long double v = StrToFloat(u"1" + std::u16string(100, u'0') + u"E-4990", separatorSettings(u','));
    // The text is 1 followed by 100 zeros, times 10^-4990, that is 1e-4890. Dividing by that gives
    // about 1, cast to double for EXPECT_NEAR. A tolerance of 1e-15 allows only a few double ulps,
    // so a scaling that overflowed or underflowed on the way would fail.
    EXPECT_NEAR(static_cast<double>(v / 1e-4890L), 1.0, 1e-15);
}

// The 80-bit pattern of an extended value in hex: sign and exponent, then the significand.
std::string bitsOf(long double x)
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    // On the x86 80-bit layout the low eight bytes hold the 64-bit significand, including its
    // explicit integer bit. For example, 1.0L gives 3FFF8000000000000000.
    std::memcpy(&significand, &x, sizeof significand);
    // Bytes 8 and 9 hold the sign bit and the 15-bit exponent. Any padding after them is never
    // read, so it cannot make equal values compare unequal.
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof signAndExponent);
    // 4 plus 16 hex digits plus the terminating null.
    char out[21];
    std::snprintf(out, sizeof out, "%04X%016llX", signAndExponent,
                  static_cast<unsigned long long>(significand));
    return out;
}

// One text together with the exact 80-bit pattern it must read as. Comparing whole patterns
// catches a one-ulp difference that a value comparison with a tolerance would let pass.
struct ScalingRow {
    const char* name;
    char16_t separator;
    std::u16string text;
    // Holds "not a number" when tryStrToFloat must refuse the text.
    std::string bits;  // the extended value, or "not a number"
};

class ScalingTest : public ::testing::TestWithParam<ScalingRow> {};

// tryStrToFloat reports refusal by returning false instead of throwing. On false, the left-over
// value is not compared; the placeholder string is compared instead.
TEST_P(ScalingTest, RoundsOnceToTheExtendedFormat)
{
    const ScalingRow& row = GetParam();
    long double value = 0;
    const bool accepted = tryStrToFloat(row.text, separatorSettings(row.separator), value);
    EXPECT_EQ(accepted ? bitsOf(value) : "not a number", row.bits);
}

// With 323 zeros after the separator the text is about 2.47e-324, and the scaling row of this name
// pins it as exactly half the smallest double in extended. When stored as a double it is a tie
// between 0 and the smallest subnormal, and ReadQuantity rounds it to the even 0.
const std::u16string kTieAtHalfTheSmallestDouble =
    u"0," + std::u16string(323, u'0') + u"24703282292062327210";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ScalingTest,
    ::testing::Values(
        ScalingRow{"ten_to_95", u',', u"1e95", "413ABFC2EF456AE276E9"},
        ScalingRow{"deep_negative_exponent", u'.', u"42E-2107", "24AD8838F78F86454B90"},
        ScalingRow{"typeable_28_fraction_digits_and_more", u',', u",000000000000000000000000631067713",
                   "3FAEC34E55D7BB8F7CEA"},
        ScalingRow{"rounds_down_to_the_largest_value", u'.', u"118973149535723176506E4912",
                   "7FFEFFFFFFFFFFFFFFFF"},
        ScalingRow{"largest_value_from_19_digits", u'.', u"1189731495357231765E4914", "7FFEFFFFFFFFFFFFFFFF"},
        ScalingRow{"first_text_above_the_largest_value", u'.', u"1189731495357231766E4914", "not a number"},
        // Beyond 64 bits the integer rounds at every digit, so near the largest value the result is
        // the rounded integer's and not the exact decimal value's: ...02 rounded once would be
        // the largest value, ...08 lies beyond the halfway point above it.
        ScalingRow{"largest_value_in_21_digits_reads_one_below", u'.', u"1.18973149535723176502E4932",
                   "7FFEFFFFFFFFFFFFFFFE"},
        ScalingRow{"last_digits_03", u'.', u"1.18973149535723176503E4932", "7FFEFFFFFFFFFFFFFFFE"},
        ScalingRow{"beyond_halfway_above_the_largest_value_reads_as_it", u'.', u"1.18973149535723176508E4932",
                   "7FFEFFFFFFFFFFFFFFFF"},
        ScalingRow{"last_text_of_21_digits_accepted", u'.', u"1.18973149535723176509E4932",
                   "7FFEFFFFFFFFFFFFFFFF"},
        ScalingRow{"first_text_of_21_digits_rejected", u'.', u"1.18973149535723176510E4932", "not a number"},
        ScalingRow{"negative_beyond_halfway", u',', u"-1,18973149535723176508E4932", "FFFEFFFFFFFFFFFFFFFF"},
        ScalingRow{"negative_first_rejected", u',', u"-1,18973149535723176510E4932", "not a number"},
        // Trailing zeros are digits of the integer and round it further.
        ScalingRow{"long_fraction_below_the_largest_value_rejected", u'.',
                   u"1.18973149535723176502" + std::u16string(20, u'0') + u"E4932", "not a number"},
        ScalingRow{"long_fraction_beyond_halfway_accepted", u'.',
                   u"1.18973149535723176508" + std::u16string(22, u'0') + u"E4932", "7FFEFFFFFFFFFFFFFFFF"},
        ScalingRow{"largest_value_in_40_digits", u'.', u"1.189731495357231765021263853030970205169E4932",
                   "7FFEFFFFFFFFFFFFFFFF"},
        ScalingRow{"largest_value_in_40_digits_and_a_zero_rejected", u'.',
                   u"1.1897314953572317650212638530309702051690E4932", "not a number"},
        ScalingRow{"largest_power_of_ten", u'.', u"1E4932", "7FFED72CB2A95C7EF6CD"},
        ScalingRow{"first_power_of_ten_beyond", u'.', u"1E4933", "not a number"},
        ScalingRow{"largest_exponent", u'.', u"0." + std::u16string(67, u'0') + u"1E4999",
                   "7FFBAC23C22116CBF8A4"},
        ScalingRow{"smallest_exponent", u'.', u"1" + std::u16string(60, u'0') + u"E-4999",
                   "00000000003FDF8B8FD5"},
        ScalingRow{"largest_subnormal", u',', u"0,33621031431120935061E-4931", "00007FFFFFFFFFFFFFFF"},
        ScalingRow{"smallest_subnormal", u'.', u"3645199531882474602E-4969", "00000000000000000001"},
        ScalingRow{"just_above_half_the_smallest_subnormal", u'.', u"1822599765941237302E-4969",
                   "00000000000000000001"},
        ScalingRow{"just_below_half_the_smallest_subnormal", u'.', u"1822599765941237301E-4969",
                   "00000000000000000000"},
        ScalingRow{"negative_underflow_is_negative_zero", u'.', u"-1822599765941237301E-4969",
                   "80000000000000000000"},
        ScalingRow{"scaling_tie_goes_down_to_even", u'.', u"4611686018427387905E1", "4040A000000000000002"},
        ScalingRow{"scaling_tie_goes_up_to_even", u'.', u"4611686018427387907E1", "4040A000000000000008"},
        // The integer itself rounds once it passes 64 bits.
        ScalingRow{"integer_tie_goes_down_to_even", u'.', u"18446744073709551617", "403F8000000000000000"},
        ScalingRow{"integer_tie_goes_up_to_even", u'.', u"18446744073709551619", "403F8000000000000002"},
        ScalingRow{"exactly_half_the_smallest_double", u',', kTieAtHalfTheSmallestDouble,
                   "3BCC8000000000000000"}),
    [](const ::testing::TestParamInfo<ScalingRow>& info) { return std::string(info.param.name); });
// clang-format on

// The stored double rounds the extended value once more, ties to even in the subnormal range too.
TEST(ReadQuantity, StoresTiesToEvenAmongTheDoubleSubnormals)
{
    // A positive subnormal double's bit pattern, read as an integer, counts multiples of the
    // smallest subnormal. Hence 2u means two ulps.
    const TFormatSettings stop = separatorSettings(u'.');
    // 1.5 ulp is a tie between 1 and 2 and goes to the even 2.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(readQuantity(u".741098468761869816267e-323", stop)),
              2u);  // 1.5 ulp
    // 2.5 ulp is a tie between 2 and 3 and also goes to the even 2, so ties are not simply rounded
    // up.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(readQuantity(u"1.2351641146031163604E-323", stop)),
              2u);  // 2.5 ulp
    // Raising the last digit by one leaves the value above the tie after the extended rounding, so
    // the double rounds up to 3.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(readQuantity(u"1.2351641146031163605E-323", stop)), 3u);
    EXPECT_EQ(
        std::bit_cast<std::uint64_t>(readQuantity(kTieAtHalfTheSmallestDouble, separatorSettings(u','))),
        0u);  // 0.5 ulp
}

// StrToFloat rejects the empty text (the "empty" row), while readQuantity returns 0 for it. Only
// the wholly empty text is special; blanks alone still throw the conversion error.
TEST(ReadQuantity, EmptyIsZeroBlanksAreNot)
{
    const TFormatSettings comma = separatorSettings(u',');
    EXPECT_EQ(readQuantity(u"", comma), 0.0);
    EXPECT_EQ(errorOf([&] { readQuantity(u"  ", comma); }),
              "EConvertError: '  ' is not a valid floating point value");
}

// Reading goes through extended and then through the double store. Each step decides its own error
// or silent rounding.
TEST(ReadQuantity, StoresIntoADouble)
{
    const TFormatSettings comma = separatorSettings(u',');
    EXPECT_EQ(readQuantity(u"0,1", comma), 0.1);
    // Underflow below the double range is not an error; the value becomes 0.
    EXPECT_EQ(readQuantity(u"1E-400", comma), 0.0);     // silent underflow
    EXPECT_EQ(readQuantity(u"1E-310", comma), 1e-310);  // subnormal double
    // 1E400 is a valid extended value (see the row beyond_double_but_inside_extended), so the
    // overflow comes from storing it as a double, not from reading it.
    EXPECT_EQ(errorOf([&] { readQuantity(u"1E400", comma); }), kOverflow);
    // Just above DBL_MAX, about 1.8e308, the store already overflows.
    EXPECT_EQ(errorOf([&] { readQuantity(u"1E309", comma); }), kOverflow);
}

// Changes the process-wide settings and restores them at the end, so later tests see them
// unchanged. Only non-fatal checks and errorOf stand between the save and the restore.
TEST(ReadQuantity, UsesTheProcessWideSettingsByDefault)
{
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(readQuantity(u"2,5"), 2.5);
    FormatSettings.DecimalSeparator = u'.';
    EXPECT_EQ(readQuantity(u"2.5"), 2.5);
    // After the switch to a full stop, the comma text fails. This shows the default argument reads
    // the global on each call rather than once.
    EXPECT_EQ(errorOf([] { readQuantity(u"2,5"); }),
              "EConvertError: '2,5' is not a valid floating point value");
    FormatSettings = saved;
}

struct WriteRow {
    const char* name;
    long double value;
    std::u16string expected;
};

class FloatToStrTest : public ::testing::TestWithParam<WriteRow> {};

// The general format with at most fifteen significant digits, with the comma as separator. The
// rows fix where it switches between fixed and scientific notation and how the carry out of the
// last digit moves that switch.
TEST_P(FloatToStrTest, GeneralFormatWithFifteenDigits)
{
    EXPECT_EQ(u8(FloatToStr(GetParam().value, separatorSettings(u','))), u8(GetParam().expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, FloatToStrTest,
    ::testing::Values(
        WriteRow{"zero", 0.0L, u"0"},
        WriteRow{"negative_zero", -0.0L, u"0"},
        WriteRow{"extended_subnormal", LDBL_TRUE_MIN, u"0"},
        WriteRow{"negative_extended_subnormal", -LDBL_TRUE_MIN * 8, u"0"},
        WriteRow{"smallest_normal_extended", LDBL_MIN, u"3,36210314311209E-4932"},
        WriteRow{"whole", 2.0L, u"2"},
        WriteRow{"padded_with_zeros", 1200.0L, u"1200"},
        WriteRow{"fraction", 12.5L, u"12,5"},
        WriteRow{"negative", -1.5L, u"-1,5"},
        WriteRow{"small_fixed", 0.05L, u"0,05"},
        WriteRow{"smallest_fixed", 0.0001L, u"0,0001"},
        WriteRow{"largest_scientific_below_fixed", 0.0000999999999999999L, u"9,99999999999999E-5"},
        WriteRow{"scientific_small", 0.000012L, u"1,2E-5"},
        WriteRow{"carry_into_fixed", 0.00009999999999999999L, u"0,0001"},
        WriteRow{"fifteen_nines", 999999999999999.0L, u"999999999999999"},
        WriteRow{"ten_to_fifteen", 1e15L, u"1E15"},
        WriteRow{"carry_out_of_the_first_digit", 999999999999999.5L, u"1E15"},
        WriteRow{"scientific_large", 1.5e16L, u"1,5E16"},
        WriteRow{"reynolds_sixteen_digits", 1234567890123456.0L, u"1,23456789012346E15"},
        WriteRow{"sixteenth_digit_five_rounds_up", 1234567890123445.0L, u"1,23456789012345E15"},
        WriteRow{"sixteenth_digit_five_rounds_up_odd", 1234567890123455.0L, u"1,23456789012346E15"},
        // 18 digits first, ties to even: ...499.5 becomes ...500, whose 16th digit 5 rounds up.
        WriteRow{"eighteen_digit_tie_to_even", 1234567890123454995.0L, u"1,23456789012346E18"},
        WriteRow{"eighteen_digit_tie_down", 1234567890123454985.0L, u"1,23456789012345E18"},
        WriteRow{"third", 1.0L / 3, u"0,333333333333333"},
        WriteRow{"two_thirds", 2.0L / 3, u"0,666666666666667"},
        WriteRow{"huge", 1e4000L, u"1E4000"},
        WriteRow{"tiny", 1e-4000L, u"1E-4000"},
        WriteRow{"largest_extended", LDBL_MAX, u"1,18973149535723E4932"}),
    [](const ::testing::TestParamInfo<WriteRow>& info) { return std::string(info.param.name); });
// clang-format on

TEST(FloatToStr, WritesTheSettingsSeparatorAndNoThousands)
{
    // The separator comes from the settings in both fixed and scientific notation, and 1234 gets
    // no thousands grouping.
    EXPECT_EQ(u8(FloatToStr(1234.5L, separatorSettings(u'.'))), "1234.5");
    EXPECT_EQ(u8(FloatToStr(1234.5L, separatorSettings(u'?'))), "1234?5");
    EXPECT_EQ(u8(FloatToStr(1.5e16L, separatorSettings(u'?'))), "1?5E16");
}

// resultText scales x by the multiplier, rounds to an integer and divides by the divisor. Example:
// 0.0072548901449522984 × 100000 = 725.49, which rounds to 725, and 725 / 100 gives "7,25".
struct ResultRow {
    const char* name;
    double x;
    std::int64_t multiplier, divisor;
    std::string expected;  // text, or the error
};

class ResultTextTest : public ::testing::TestWithParam<ResultRow> {};

// Rounding happens before formatting: 0.125 × 100 = 12.5 is a tie and goes to the even 12, giving
// "0,12". By contrast, -0.004 × 100 = -0.4 rounds to the integer 0, which carries no sign, giving
// "0".
TEST_P(ResultTextTest, RoundsThenFormats)
{
    const ResultRow& row = GetParam();
    std::string got;
    const std::string error =
        errorOf([&] { got = u8(resultText(row.x, row.multiplier, row.divisor, separatorSettings(u','))); });
    // When the call throws, the error text stands in for the output, so one string column covers
    // both outcomes.
    EXPECT_EQ(error == "no error" ? got : error, row.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ResultTextTest,
    ::testing::Values(ResultRow{"halfway_goes_to_even_down", 0.125, 100, 100, "0,12"},
                      ResultRow{"halfway_goes_to_even_up", 0.375, 100, 100, "0,38"},
                      ResultRow{"double_slightly_above_half", 0.135, 100, 100, "0,14"},
                      ResultRow{"no_trailing_zeros", 2.0, 100, 100, "2"},
                      ResultRow{"one_decimal", 1.5, 100, 100, "1,5"},
                      ResultRow{"small_negative_is_zero", -0.004, 100, 100, "0"},
                      ResultRow{"three_decimals", 0.0222258677687474, 1000, 1000, "0,022"},
                      ResultRow{"whole_number", 97194.4, 1, 1, "97194"},
                      ResultRow{"litres", 0.0072548901449522984, 100000, 100, "7,25"},
                      ResultRow{"exactly_one_cubic_metre_in_litres", 1.0, 100000, 100, "1000"},
                      ResultRow{"fifteen_digits_in_full", 999999999999999.0, 1, 1, "999999999999999"},
                      ResultRow{"scientific_from_ten_to_fifteen", 1e15, 1, 1, "1E15"},
                      ResultRow{"reynolds_sixteen_digits", 1234567890123456.0, 1, 1, "1,23456789012346E15"},
                      ResultRow{"scaled_value_reaches_two_to_63", 1e19, 1, 1, kInvalidOp},
                      ResultRow{"scaled_by_100_beyond_int64", 1e17, 100, 100, kInvalidOp}),
    [](const ::testing::TestParamInfo<ResultRow>& info) { return std::string(info.param.name); });
// clang-format on

TEST(Round, TiesToEvenInsideTheSigned64BitRange)
{
    // Ties go to the even neighbour, in both directions and on both signs.
    EXPECT_EQ(Round(0.5L), 0);
    EXPECT_EQ(Round(1.5L), 2);
    EXPECT_EQ(Round(2.5L), 2);
    EXPECT_EQ(Round(-2.5L), -2);
    EXPECT_EQ(Round(-0.5L), 0);
    // The result is 2 whether this literal stays just below 2.5 in extended or rounds to 2.5,
    // since that tie also goes to 2.
    EXPECT_EQ(Round(2.4999999999999999999L), 2);
    // Both 2^63 - 1 and -2^63 are exact in the 64-bit extended significand, so these are the true
    // ends of the range.
    EXPECT_EQ(Round(9223372036854775807.0L), INT64_MAX);
    EXPECT_EQ(Round(-9223372036854775808.0L), INT64_MIN);
    EXPECT_EQ(errorOf([] { Round(9223372036854775808.0L); }), kInvalidOp);
    // 2^63 - 0.5 is exact in extended and rounds to the even 2^63, outside the range.
    EXPECT_EQ(errorOf([] { Round(9223372036854775807.5L); }), kInvalidOp);
    // -2^63 - 1 is exact in extended and lies one below INT64_MIN.
    EXPECT_EQ(errorOf([] { Round(-9223372036854775809.0L); }), kInvalidOp);
}

TEST(CheckedMath, ConditionsRaiseTheirErrors)
{
    // The sign of a zero divisor does not matter.
    EXPECT_EQ(errorOf([] { divide(1, 0); }), kZeroDivide);
    EXPECT_EQ(errorOf([] { divide(-1, -0.0L); }), kZeroDivide);
    // 0/0 raises the invalid-operation error, not division by zero.
    EXPECT_EQ(errorOf([] { divide(0, 0); }), kInvalidOp);
    EXPECT_EQ(errorOf([] { divide(1e4000L, 1e-4000L); }), kOverflow);
    EXPECT_EQ(errorOf([] { multiply(1e4000L, 1e4000L); }), kOverflow);
    EXPECT_EQ(errorOf([] { add(LDBL_MAX, LDBL_MAX); }), kOverflow);
    // A negative argument is invalid, yet -0 is accepted and keeps its sign (see
    // ValuesOfTheOperations).
    EXPECT_EQ(errorOf([] { Sqrt(-1); }), kInvalidOp);
    EXPECT_EQ(errorOf([] { Log10(0); }), kZeroDivide);
    EXPECT_EQ(errorOf([] { Log10(-0.0L); }), kZeroDivide);
    EXPECT_EQ(errorOf([] { Log10(-1); }), kInvalidOp);
    // A negative exponent of zero ends in a division of 1 by 0, even when the zero is negative.
    EXPECT_EQ(errorOf([] { Power(0, -2); }), kZeroDivide);
    EXPECT_EQ(errorOf([] { Power(-0.0L, -2); }), kZeroDivide);
    EXPECT_EQ(errorOf([] { storeDouble(1e309L); }), kOverflow);
    // Just above DBL_MAX by half an ulp rounds to even, that is up to 2^1024: overflow.
    EXPECT_EQ(errorOf([] { storeDouble(0x1.fffffffffffff8p+1023L); }), kOverflow);
}

TEST(CheckedMath, ValuesOfTheOperations)
{
    // An even exponent drops the base's sign: (-4)^-2 = 1/16.
    EXPECT_EQ(Power(-4, -2), 0.0625L);
    EXPECT_EQ(Power(3, -2), 1.0L / 9);
    EXPECT_EQ(Power(2, 3), 8.0L);
    EXPECT_TRUE(std::signbit(Sqrt(-0.0L)));
    EXPECT_EQ(Sqrt(2.25L), 1.5L);
    EXPECT_EQ(Log10(1), 0.0L);
    // After the cast to double, 1e-18 is below the double ulp near 3 and near 0.3. Both checks
    // therefore demand the exact nearest double.
    EXPECT_NEAR(static_cast<double>(Log10(1000)), 3.0, 1e-18);
    EXPECT_NEAR(static_cast<double>(Log10(0.5L)), -0.30102999566398119521, 1e-18);
    // Just below half an ulp above DBL_MAX, the store rounds down to DBL_MAX instead of
    // overflowing.
    EXPECT_EQ(storeDouble(0x1.fffffffffffff7p+1023L), DBL_MAX);
    // A store that underflows gives 0 without an error, unlike the overflowing store.
    EXPECT_EQ(storeDouble(1e-400L), 0.0);
    EXPECT_EQ(storeDouble(0.1L), 0.1);
}

// Math errors are EMathError and also EExternal, and what() carries the same text as message().
// Conversion errors derive from Exception but are not EExternal.
TEST(Errors, HierarchyAndMessages)
{
    try {
        throw EZeroDivide();
    } catch (const EMathError& e) {
        EXPECT_NE(dynamic_cast<const EExternal*>(&e), nullptr);
        EXPECT_EQ(u8(e.message()), "Floating point division by zero");
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    try {
        StrToFloat(u"1,,5", separatorSettings(u','));
        // Reached only if StrToFloat accepts the text.
        FAIL() << "no conversion error";
    } catch (const Exception& e) {
        EXPECT_NE(dynamic_cast<const EConvertError*>(&e), nullptr);
        EXPECT_EQ(dynamic_cast<const EExternal*>(&e), nullptr);
        EXPECT_EQ(u8(e.message()), "'1,,5' is not a valid floating point value");
    }
}

}  // namespace
}  // namespace calc

namespace calc {
namespace {

// k / 10^places as a decimal text, written digit by digit: no trailing zeros, at least one
// digit before the separator.
std::string exactDecimal(std::int64_t k, int places)
{
    // Example: k = -72500 with places 3 strips to "725" with 1 place, becomes "72,5", then
    // "-72,5". And k = 5 with places 3 is padded to "0005", giving "0,005".
    std::string digits = std::to_string(k < 0 ? -k : k);
    // Stopping at one digit keeps "0" from being stripped to an empty string. With places 0 no
    // zero is removed, so 1200 stays "1200".
    while (places > 0 && digits.back() == '0' && digits.size() > 1) {
        digits.pop_back();
        --places;
    }
    // Zero is written unsigned, as resultText writes it for small negatives.
    if (digits == "0") return "0";
    if (places > 0) {
        // Pads with zeros so that one digit stays before the separator.
        if (static_cast<int>(digits.size()) <= places) digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, ",");
    }
    return (k < 0 ? "-" : "") + digits;
}

// A rounded integer below 10^15 divided by the divisor in extended precision is within 2^-64
// relative of the decimal k / d, so the general format of the quotient is that decimal exactly,
// for every divisor in use.
TEST(ResultText, IsTheExactDecimalOfTheRoundedInteger)
{
    const TFormatSettings comma = separatorSettings(u',');
    // A fixed seed makes every run draw the same 20000 cases, so a failure can be reproduced.
    std::uint64_t seed = 12345;
    auto next = [&] {
        // One step of a 64-bit linear congruential generator; unsigned wraparound is part of the
        // step.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return seed;
    };
    for (int i = 0; i < 20000; ++i) {
        // A digit count from 1 to 15, so results stay below 10^15, where the general format still
        // writes every digit.
        const int digits = 1 + static_cast<int>(next() % 15);
        std::int64_t k = static_cast<std::int64_t>(next() % 1000000000000000ull);
        // Dividing 15 - digits times keeps at most `digits` digits. For example, digits 3 leaves k
        // below 1000.
        for (int d = digits; d < 15; ++d) k /= 10;
        if (next() % 4 == 0) k = -k;
        // % truncates toward zero, so a negative k keeps its sign: -12345 becomes -12000.
        if (next() % 3 == 0) k -= k % 1000;  // trailing zeros
        // Each divisor comes paired with the number of decimal places it produces.
        for (const auto& [divisor, places] : {std::pair{1, 0}, {100, 2}, {1000, 3}}) {
            // x is the double nearest k / divisor, formed in extended and then stored, the way a
            // calculated result would arrive.
            const double x = static_cast<double>(static_cast<long double>(k) / divisor);
            // The expected integer is derived independently, by the same scaling and Round that
            // resultText performs when the multiplier equals the divisor.
            const std::int64_t rounded = Round(static_cast<long double>(x) * divisor);
            // Comparing against a decimal written digit by digit proves the division and the
            // fifteen-digit format add no stray digits.
            ASSERT_EQ(u8(resultText(x, divisor, divisor, comma)), exactDecimal(rounded, places))
                << k << " / " << divisor;
        }
    }
}

}  // namespace
}  // namespace calc
