#pragma once
// The one formatter for money on screen: small amounts as grouped whole numbers ("1,235"), large
// ones compact with a one-letter magnitude ("1.50K", "2M"), optionally behind the coin icon.
// Separators are always "," and "."; the game sets no number locale.
#include <array>
#include <string>

class TextMechanic {
public:
    // One character per power of 1000: index 1 is thousands (K), 12 is 10^36 (u). Index 0 is
    // never reached by the compact form and 13 lies beyond any float; both stay in the table.
    static constexpr std::array<char, 14> prefixs{' ', 'K', 'M', 'B', 'T', 'q', 'Q',
                                                  's', 'S', 'o', 'N', 'd', 'u', 'D'};
    // The coin icon in front of an amount: inline sprite 0 of the label's sheet, then a space.
    static constexpr const char* kCurrencyPrefix = "<sprite=0> ";
    // The most decimals the compact form writes.
    static constexpr int kMaxDecimals = 99;

    // `zero` picks the form: 0 the plain grouped number, rounded to 2 decimals (halves to even)
    // and then to a whole number (halves away from zero); -1 plain up to 1000 and compact with 2
    // decimals above; 1 to kMaxDecimals compact with that many decimals, which are left out when
    // they are all zero ("1K"). The compact form writes amounts below 1000 as the next whole
    // number up, without separators. Rounding works on the float's exact decimal value, so an
    // amount that reads as a half rounds as one. 0 is "0" without the icon; NaN and infinities
    // read "NaN", "Infinity", "-Infinity". Any other `zero` is std::invalid_argument.
    static std::string FormatText(float value, bool dollar, int zero);
};
