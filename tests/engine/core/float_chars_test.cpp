// The portable floating-point to_chars/from_chars (what the browser build uses) against the
// standard library's, which they stand in for: the save's texts must not depend on the build.
#include "engine/core/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace portable = engine::portable_chars;

// The text one of the two writes for `value`.
template <bool Portable, class T>
std::string TextOf(T value) {
    // Sixty-four characters are ample: the longest shortest text of a double has 24, as in
    // "-2.2250738585072014e-308".
    char buffer[64];
    std::to_chars_result r;
    if constexpr (Portable)
        r = portable::ToChars(buffer, buffer + sizeof buffer, value);
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(r.ec, std::errc{});
    // No terminating null is written, so the text's length comes from the returned pointer alone.
    return std::string(buffer, r.ptr);
}

template <class T>
std::string StdText(T value) {
    return TextOf<false>(value);
}

template <class T>
std::string PortableText(T value) {
    return TextOf<true>(value);
}

template <class T>
std::vector<T> EdgeValues() {
    using L = std::numeric_limits<T>;
    // The shorter of fixed and scientific notation wins, and fixed wins a tie: 1e6 becomes "1e+06"
    // (5 characters against 7), while 1234567 stays as it is because "1.234567e+06" is longer. The
    // list has values on both sides of that choice, both zeros, the limits and the infinities.
    return {T(0),        -T(0),      T(1),          T(-1),         T(0.1),          T(100),
            T(1e6),      T(1234567), T(12345678),   T(0.0001),     T(0.00001),      T(1e-7),
            T(123.456),  L::min(),   L::max(),      L::lowest(),   L::denorm_min(), L::epsilon(),
            T(1e15),     T(1e16),    T(1e22),       T(9.5),        T(0.3),          T(2.5e-5),
            T(99999.99), T(3e10),    L::infinity(), -L::infinity()};
}

// Random bit patterns cover every exponent; the edges are where fixed and scientific meet. The
// values are checked in parts, each every `parts`-th value of the one random stream, so that
// ctest runs the parts side by side.
template <class T, class Bits>
void ExpectSameShortestTexts(int part, int parts) {
    // The edge values don't depend on the part, so one part checks them for all.
    if (part == 0) {
        for (T value : EdgeValues<T>())
            EXPECT_EQ(PortableText(value), StdText(value)) << "value " << StdText(value);
    }
    // The seed must be the same in each part: the parts share out one stream by position, and
    // different streams would leave the split without meaning.
    std::mt19937_64 random(7);
    int checked = 0;
    while (checked < 200000) {
        // For float the cast keeps the low 32 of the 64 random bits.
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        // NaNs are dropped before they are counted, so the 200000 counted values are numbers or
        // infinities and have the same positions in each part.
        if (std::isnan(value)) continue;
        // The counter goes up for skipped values too. With 4 parts, part 1 takes positions 1, 5, 9
        // and so on, 50000 values in all.
        if (checked++ % parts != part) continue;
        const std::string expected = StdText(value);
        // ASSERT leaves at the first mismatch, so a broken conversion doesn't print thousands of
        // failures. The bits name the value exactly even if its text is wrong.
        ASSERT_EQ(PortableText(value), expected) << "bits " << static_cast<Bits>(std::bit_cast<Bits>(value));
    }
}

// Both the split and the instantiated range use this count. If they differed, some positions would
// go unchecked or some parts would check nothing.
constexpr int kShortestParts = 4;
class ShortestTexts : public testing::TestWithParam<int> {};

TEST_P(ShortestTexts, OfFloatsAreTheStandardLibrarys) {
    ExpectSameShortestTexts<float, std::uint32_t>(GetParam(), kShortestParts);
}

TEST_P(ShortestTexts, OfDoublesAreTheStandardLibrarys) {
    ExpectSameShortestTexts<double, std::uint64_t>(GetParam(), kShortestParts);
}

// Range leaves out its end, so the parts are 0 to 3, and each of the two tests above runs four
// times.
INSTANTIATE_TEST_SUITE_P(FloatChars, ShortestTexts, testing::Range(0, kShortestParts));

TEST(FloatChars, FixedTextsAreTheStandardLibrarys) {
    std::mt19937 random(3);
    for (int i = 0; i < 20000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        // No places forces rounding to a whole number. With 149 places every finite float is
        // written exactly, since each is a multiple of 2^-149.
        for (int places : {0, 3, 149}) {
            // The longest text here has 190 characters: a sign, 39 digits, the point and 149
            // places.
            char expected[1600], actual[1600];
            auto e =
                std::to_chars(expected, expected + sizeof expected, value, std::chars_format::fixed, places);
            auto a = portable::ToCharsFixed(actual, actual + sizeof actual, value, places);
            ASSERT_EQ(a.ec, e.ec);
            ASSERT_EQ(std::string(actual, a.ptr), std::string(expected, e.ptr)) << places << " places";
        }
    }
}

// What one parse reports: the error, how much was read, and the value's bits when it was set.
template <class T>
struct Parsed {
    std::errc ec;
    std::ptrdiff_t read;
    // Kept as text because == on the numbers would call 0 and -0 equal and a NaN unequal to
    // itself. Different values have different shortest texts, so nothing is lost.
    std::string value;
    bool operator==(const Parsed&) const = default;
};

template <class T>
Parsed<T> Describe(const std::string& text, std::from_chars_result r, T value) {
    // Of a NaN only the sign is compared; its payload bits are left out.
    std::string shown = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : StdText(value);
    return {r.ec, r.ptr - text.data(), shown};
}

template <class T>
void ExpectSameParses(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        // No text in the list parses to 42, so a parser that writes its output despite an error
        // shows up as a different value.
        T expected = T(42), actual = T(42);  // untouched on errors
        const auto e = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto a = portable::FromChars(text.data(), text.data() + text.size(), actual);
        EXPECT_EQ(Describe(text, a, actual), Describe(text, e, expected)) << "text '" << text << "'";
    }
}

// The same list serves both types, and some entries split them: 1e39 and 1e-50 are out of range
// for float but ordinary doubles, and 7.006492e-46 lies just under half the smallest float. Others
// test where reading stops: "1e+" is the number 1 followed by two unread characters, and "0x1p3"
// reads as 0. A leading plus or space is refused.
const std::vector<std::string> kTexts = {
    "1",
    "-0",
    "0.1",
    "1e",
    "1e+",
    "1e-5x",
    ".5",
    "5.",
    "-.5e1",
    "+1",
    " 1",
    "",
    "-",
    ".",
    "e5",
    "inf",
    "-Infinity",
    "INFx",
    "nan",
    "-nan",
    "nan(123)",
    "nan(12",
    "0x1p3",
    "1e-50",
    "1e-40",
    "1e39",
    "3.4028235e38",
    "1e-400",
    "1e309",
    "2.2250738585072014e-308",
    "4.9e-324",
    "123456789012345678901234567890",
    "1.5e3x",
    "0000.000100",
    "-1e-46",
    "7.006492e-46",
    "1.17549435e-38",
    "abc",
};

TEST(FloatChars, FloatParsesAreTheStandardLibrarys) {
    ExpectSameParses<float>(kTexts);
}

TEST(FloatChars, DoubleParsesAreTheStandardLibrarys) {
    ExpectSameParses<double>(kTexts);
}

// Here the portable pair is checked against itself, without the standard library: what one writes,
// the other must read as the same float.
TEST(FloatChars, ShortestTextsReadBack) {
    std::mt19937 random(11);
    for (int i = 0; i < 50000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        const std::string text = PortableText(value);
        float back = 0;
        const auto r = portable::FromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ec, std::errc{}) << text;
        // Comparing bits also catches a lost sign of zero, which == would let through.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST(FloatChars, ATooSmallBufferIsReported) {
    // Three characters are too few for either text: "123.25" needs 6 and "1.500" needs 5.
    char buffer[3];
    EXPECT_EQ(portable::ToChars(buffer, buffer + sizeof buffer, 123.25f).ec, std::errc::value_too_large);
    EXPECT_EQ(portable::ToCharsFixed(buffer, buffer + sizeof buffer, 1.5, 3).ec, std::errc::value_too_large);
}

}  // namespace
