// Money text: the plain and compact forms, their roundings and the coin icon.
#include "game/economy/text_mechanic.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <stdexcept>

namespace {

struct Row {
    float value;
    bool dollar;
    int zero;
    const char* text;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << "FormatText(" << std::setprecision(9) << row.value << ", " << row.dollar << ", " << row.zero
        << ") -> \"" << row.text << "\"";
}

class FormatTextTable : public ::testing::TestWithParam<Row> {};

TEST_P(FormatTextTable, Writes) {
    const Row& row = GetParam();
    EXPECT_EQ(TextMechanic::FormatText(row.value, row.dollar, row.zero), row.text);
}

constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    MoneyOnScreen, FormatTextTable,
    ::testing::Values(Row{0, true, 0, "0"}, Row{950, true, 0, "<sprite=0> 950"},
                      Row{1234.56f, false, 0, "1,235"}, Row{120, true, -1, "<sprite=0> 120"},
                      Row{1000, false, -1, "1,000"}, Row{1010, false, -1, "1.01K"},
                      Row{1500, true, 2, "<sprite=0> 1.50K"}, Row{1000, false, 2, "1K"},
                      Row{2000000, false, 2, "2M"}, Row{999.2f, false, 2, "1000"},
                      Row{999999, false, 2, "1,000K"}, Row{3.4028235e38f, false, 2, "340.28u"},
                      // Zero never carries the icon, in any form and with either sign.
                      Row{0, true, -1, "0"}, Row{0, true, 2, "0"}, Row{-0.0f, true, 0, "0"},
                      // Negative amounts in the compact form: the next whole number up.
                      Row{-1234.5f, false, 2, "-1234"}, Row{-5000, false, -1, "-5,000"},
                      // One decimal: ".0" is the empty-decimals text.
                      Row{1000, false, 1, "1K"}, Row{1500, false, 1, "1.5K"},
                      // Decimals that are not all zero stay, however many.
                      Row{1500, false, 3, "1.500K"}, Row{1234.5f, false, 5, "1.23400K"}));

INSTANTIATE_TEST_SUITE_P(
    Magnitudes, FormatTextTable,
    // Every suffix letter, case included; floats of 10^12 and up are not exact, and 1e12f lies
    // just below 10^12, so it is rounded up within its group.
    ::testing::Values(Row{1e9f, false, 2, "1B"}, Row{1e12f, false, 2, "1,000B"},
                      Row{1.5e12f, false, 2, "1.50T"}, Row{2.5e15f, false, 2, "2.50q"},
                      Row{3e18f, false, 2, "3Q"}, Row{4e21f, false, 2, "4s"}, Row{5e24f, false, 2, "5S"},
                      Row{6e27f, false, 2, "6o"}, Row{7e30f, false, 2, "7N"}, Row{8e33f, false, 2, "8d"},
                      Row{9e36f, false, 2, "9u"}, Row{1e6f, false, 2, "1M"},
                      Row{kMax, false, 0, "340,282,346,638,528,859,811,704,183,484,516,925,440"},
                      Row{-1234567, false, 0, "-1,234,567"}));

INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatTextTable,
    ::testing::Values(
        // Plain: halves of the whole number go away from zero...
        Row{0.5f, false, 0, "1"}, Row{2.5f, false, 0, "3"}, Row{-2.5f, false, 0, "-3"},
        // ...after rounding to 2 decimals: 0.498 is 0.50 first, so it shows 1.
        Row{0.498f, false, 0, "1"}, Row{0.494f, false, 0, "0"}, Row{1234.495f, false, 0, "1,234"},
        // A negative amount that rounds to nothing has no minus sign.
        Row{-0.4f, false, 0, "0"}, Row{-0.4f, true, 0, "<sprite=0> 0"},
        // Compact: the 3-decimal value is a decimal; its halves go away from zero even where
        // the nearest double (1.00499999...) lies below the half.
        Row{1005, false, 2, "1.01K"}, Row{1025, false, 2, "1.03K"}, Row{1150, false, 1, "1.2K"},
        // ...after the value was rounded to 3 decimals with halves to even: 1.0045 is 1.004.
        Row{1004.5f, false, 2, "1K"}, Row{1005.5f, false, 2, "1.01K"}, Row{1004500, false, 2, "1M"},
        // Just above the half (1004.50006...) is no tie.
        Row{1004.5001f, false, 2, "1.01K"},
        // Automatic form: compact only above 1000.
        Row{1000.5f, false, -1, "1K"},
        // Below 1000 the compact form rounds up to a whole number.
        Row{0.2f, true, 2, "<sprite=0> 1"}, Row{-0.5f, false, 2, "0"},
        // Beyond the 32-bit range the whole number is still the exact one.
        Row{-3e9f, false, 2, "-3000000000"}));

INSTANTIATE_TEST_SUITE_P(
    NotNumbers, FormatTextTable,
    ::testing::Values(Row{std::numeric_limits<float>::quiet_NaN(), true, 0, "<sprite=0> NaN"},
                      Row{kInf, false, 2, "Infinity"}, Row{-kInf, false, -1, "-Infinity"}));

TEST(FormatText, RefusesAFormItDoesNotKnow) {
    for (int zero : {-2, TextMechanic::kMaxDecimals + 1, std::numeric_limits<int>::min()}) {
        EXPECT_THROW(TextMechanic::FormatText(1500, false, zero), std::invalid_argument) << zero;
    }
    EXPECT_EQ(TextMechanic::FormatText(1500, false, TextMechanic::kMaxDecimals).size(), 2 + 99 + 1u);
}

}  // namespace
