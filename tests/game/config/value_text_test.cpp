// The invariant text form of values: what is written to the save database and parsed back.
#include "game/config/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <sstream>

#include "tests/support/scoped_locale.h"

namespace {
using namespace Tarnwick::Utils::Config;

struct FloatText {
    float value;
    const char* text;
};

// Failures name the row rather than its bytes.
void PrintTo(const FloatText& row, std::ostream* os) {
    *os << std::setprecision(9) << row.value << " -> " << row.text;
}

class FloatToTextTest : public ::testing::TestWithParam<FloatText> {};

TEST_P(FloatToTextTest, WritesGeneralFormWithSevenDigits) {
    EXPECT_EQ(FloatToText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatToTextTest,
    ::testing::Values(
        FloatText{100.0f, "100"}, FloatText{250.5f, "250.5"}, FloatText{12345678.0f, "1.234568E+07"},
        FloatText{0.1f, "0.1"}, FloatText{0.0f, "0"}, FloatText{-0.0f, "-0"}, FloatText{0.5f, "0.5"},
        FloatText{-250.5f, "-250.5"}, FloatText{1e7f, "1E+07"}, FloatText{1234567.0f, "1234567"},
        FloatText{9999999.0f, "9999999"}, FloatText{1234567.8f, "1234568"},
        FloatText{123.456789f, "123.4568"}, FloatText{1.0f / 3.0f, "0.3333333"}, FloatText{0.0001f, "0.0001"},
        FloatText{0.00001f, "1E-05"}, FloatText{0.000015f, "1.5E-05"},
        // Rounding to 7 digits moves the exponent: 9.9999997E-05 -> 0.0001.
        FloatText{9.99999999e-5f, "0.0001"}, FloatText{99999996.0f, "1E+08"}, FloatText{-1e-10f, "-1E-10"},
        FloatText{std::numeric_limits<float>::max(), "3.402823E+38"},
        FloatText{std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        FloatText{std::numeric_limits<float>::infinity(), "Infinity"},
        FloatText{-std::numeric_limits<float>::infinity(), "-Infinity"},
        // Exact ties (the float holds the decimal value exactly) round away from zero, also when
        // the seventh digit is even and in the exponent form.
        FloatText{1048576.5f, "1048577"}, FloatText{-1048576.5f, "-1048577"},
        FloatText{524288.25f, "524288.3"}, FloatText{-524288.25f, "-524288.3"},
        FloatText{0.00048828125f, "0.0004882813"},  // 2^-11
        FloatText{12345665.0f, "1.234567E+07"}, FloatText{-12345665.0f, "-1.234567E+07"},
        // A tie that carries through its nines; 9999999.5 has no float of its own and is stored as
        // 1E+07.
        FloatText{10999995.0f, "1.1E+07"}, FloatText{9999999.5f, "1E+07"},
        // Only exact ties: these print as a tie in their shortest form but the float lies just
        // below it (1.0000005f is 1.000000476837...), so they round down.
        FloatText{1.0000005f, "1"}, FloatText{123.45675f, "123.4567"}, FloatText{16777.215f, "16777.21"},
        // ...and just above it (0.15000005f is 0.150000050663...), so they round up.
        FloatText{0.15000005f, "0.1500001"}, FloatText{1234.5675f, "1234.568"}, FloatText{0.15f, "0.15"}));

TEST(ValueText, NaNIsWrittenAsNaN) {
    EXPECT_EQ(FloatToText(std::nanf("")), "NaN");
}

TEST(ValueText, OtherKindsText) {
    EXPECT_EQ(ValueToText(ConVarValue(true)), "True");
    EXPECT_EQ(ValueToText(ConVarValue(false)), "False");
    EXPECT_EQ(ValueToText(ConVarValue(std::int32_t{-5})), "-5");
    EXPECT_EQ(ValueToText(ConVarValue(std::int32_t{std::numeric_limits<std::int32_t>::min()})),
              "-2147483648");
    EXPECT_EQ(ValueToText(ConVarValue(std::int64_t{9223372036854775807})), "9223372036854775807");
    EXPECT_EQ(ValueToText(ConVarValue(std::string("any text, kept"))), "any text, kept");
    EXPECT_EQ(ValueToText(ConVarValue()), "");
}

// Every float written reads back as the same 7-digit value.
TEST(ValueText, FloatTextRoundTripsToSevenDigits) {
    for (float v : {100.0f, 250.5f, 0.1f, 12345678.0f, -3.25f, 1e-20f, 6.02e23f, 0.00001f}) {
        const float back = ParseFloat(FloatToText(v));
        EXPECT_EQ(FloatToText(back), FloatToText(v)) << v;
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f) << v;
    }
}

struct FloatParse {
    const char* text;
    float value;
};

class ParseFloatTest : public ::testing::TestWithParam<FloatParse> {};

TEST_P(ParseFloatTest, Parses) {
    EXPECT_EQ(ParseFloat(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, ParseFloatTest,
                         ::testing::Values(FloatParse{"250.5", 250.5f}, FloatParse{"5", 5.0f},
                                           FloatParse{" 5 ", 5.0f}, FloatParse{"\t-0.5\n", -0.5f},
                                           FloatParse{"+7.25", 7.25f}, FloatParse{".5", 0.5f},
                                           FloatParse{"5.", 5.0f}, FloatParse{"1.234568E+07", 12345680.0f},
                                           FloatParse{"1e5", 1e5f}, FloatParse{"1E-05", 1e-5f},
                                           FloatParse{"0.1", 0.1f}, FloatParse{"100", 100.0f},
                                           FloatParse{"3.402823E+38", 3.402823e38f},
                                           FloatParse{"Infinity", std::numeric_limits<float>::infinity()},
                                           FloatParse{"-Infinity", -std::numeric_limits<float>::infinity()},
                                           // Below the float range: towards zero, not an error.
                                           FloatParse{"1e-50", 0.0f}, FloatParse{"1e-99999", 0.0f}));

TEST(ValueText, ParsesNaNAndDenormals) {
    EXPECT_TRUE(std::isnan(ParseFloat("NaN")));
    EXPECT_NEAR(ParseFloat("1e-40"), 1e-40f, 1e-44f);
}

class ParseFloatFormatError : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseFloatFormatError, Throws) {
    EXPECT_THROW(ParseFloat(GetParam()), FormatError) << GetParam();
}

// "250,5" is refused rather than read as 2505 (a comma would be a thousands separator).
INSTANTIATE_TEST_SUITE_P(Table, ParseFloatFormatError,
                         ::testing::Values("", " ", "abc", "250,5", "1,000", "1.2.3", "e5", "1e", "1e+", ".",
                                           "-", "0x10", "--5", "+-5", "5 5", "inf", "5f", "1_000"));

TEST(ValueText, FloatOverflowIsAnOverflowError) {
    for (const char* text : {"1e39", "-1e39", "1e999999", "340282366920938463463374607431768211456000"}) {
        EXPECT_THROW(ParseFloat(text), OverflowError) << text;
    }
}

TEST(ValueText, ParsesIntegers) {
    EXPECT_EQ(ParseInt32("42"), 42);
    EXPECT_EQ(ParseInt32(" 42 "), 42);
    EXPECT_EQ(ParseInt32("+7"), 7);
    EXPECT_EQ(ParseInt32("-7"), -7);
    EXPECT_EQ(ParseInt32("007"), 7);
    EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
}

TEST(ValueText, IntegerFormatErrors) {
    for (const char* text : {"12.5", "", " ", "1 2", "0x1", "abc", "--1", "+-1", "1e3", "+", "1,000", "٣"}) {
        EXPECT_THROW(ParseInt32(text), FormatError) << text;
        EXPECT_THROW(ParseInt64(text), FormatError) << text;
    }
}

TEST(ValueText, IntegerOverflowErrors) {
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999"}) {
        EXPECT_THROW(ParseInt32(text), OverflowError) << text;
    }
    EXPECT_THROW(ParseInt64("9223372036854775808"), OverflowError);
    EXPECT_EQ(ParseInt64("2147483648"), 2147483648LL);
}

TEST(ValueText, ParsesBooleansInAnyCase) {
    EXPECT_TRUE(ParseBool("True"));
    EXPECT_TRUE(ParseBool("true"));
    EXPECT_TRUE(ParseBool(" TRUE\t"));
    EXPECT_FALSE(ParseBool("False"));
    EXPECT_FALSE(ParseBool("FALSE"));
    EXPECT_FALSE(ParseBool("\nfAlSe "));
    for (const char* text : {"1", "0", "yes", "", "Tru e", "truee"})
        EXPECT_THROW(ParseBool(text), FormatError) << text;
}

TEST(ValueText, ErrorsAreTheStandardKinds) {
    EXPECT_THROW(ParseInt32("x"), std::invalid_argument);
    EXPECT_THROW(ParseInt32("99999999999"), std::out_of_range);
    try {
        ParseInt32("12.5");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
    }
}

// Under a German locale the C and C++ number formatting use a comma; the save text must not.
TEST(ValueText, InvariantUnderGermanLocale) {
    testing_support::ScopedLocale german(testing_support::kGermanLocale);
    if (!german.ok()) GTEST_SKIP() << "locale " << testing_support::kGermanLocale << " is not installed";
    // The locale really is in force: the naive ways print a comma.
    char naive[32];
    std::snprintf(naive, sizeof naive, "%g", 250.5);
    ASSERT_STREQ(naive, "250,5");
    std::ostringstream stream;
    stream.imbue(std::locale());
    stream << 250.5;
    ASSERT_EQ(stream.str(), "250,5");

    EXPECT_EQ(FloatToText(250.5f), "250.5");
    EXPECT_EQ(FloatToText(12345678.0f), "1.234568E+07");
    EXPECT_EQ(FloatToText(0.1f), "0.1");
    EXPECT_EQ(IntToText(-1234567), "-1234567");
    EXPECT_EQ(BoolToText(true), "True");
    EXPECT_EQ(ParseFloat("250.5"), 250.5f);
    EXPECT_EQ(ParseFloat("1.234568E+07"), 12345680.0f);
    EXPECT_THROW(ParseFloat("250,5"), FormatError);
    EXPECT_EQ(ParseInt32("-1234567"), -1234567);
}

}  // namespace
