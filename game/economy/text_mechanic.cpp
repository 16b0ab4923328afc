/*
 * Turns an amount into text from its exact decimal digits. FormatText deals with a bad `zero`,
 * with 0 and with non-finite values first, so Plain and Compact only see finite amounts other than
 * 0.
 */
#include "game/economy/text_mechanic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/config/exact_decimal.h"

namespace {

using Tarnwick::Utils::Config::ExactDecimal;

// "1234567" becomes "1,234,567".
std::string Grouped(const std::string& whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes wherever the digits left are a multiple of three: in "1234567" before index
        // 1 (6 left) and index 4 (3 left).
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

std::string Sign(const ExactDecimal& d) {
    return d.Negative() ? "-" : "";
}

std::string Plain(float value) {
    ExactDecimal d = ExactDecimal::Of(value);
    // The two steps can differ from one: 2.4996 becomes 2.50 and then 3.
    d.RoundHalfToEven(2);
    d.RoundHalfAwayFromZero(0);
    return Sign(d) + Grouped(d.Whole());
}

std::string Compact(float value, int decimals) {
    if (value < 1000) {
        // Small and negative amounts: the next whole number up, digits only.
        const ExactDecimal up = ExactDecimal::Of(std::ceil(value));
        // 12.1 gives "13", 999.5 gives "1000" and -1234.5 gives "-1234".
        return Sign(up) + up.Whole();
    }
    ExactDecimal d = ExactDecimal::Of(value);
    // Whole groups of three digits above the first: what log10(value) / 3 truncated counts.
    const int group = std::min(d.Exponent() / 3, static_cast<int>(TextMechanic::prefixs.size()) - 1);
    // 1234567 has exponent 6, so group 2: 1.234567 rounds to 1.235, then with 2 decimals to 1.24,
    // "1.24M". The group is fixed before rounding, so 999999 becomes "1,000K", not "1M".
    d.ShiftPointLeft(3 * group);
    d.RoundHalfToEven(3);
    d.RoundHalfAwayFromZero(decimals);
    std::string text = Grouped(d.Whole());
    const std::string fraction = d.Fraction();
    // All decimals stay if one of them is not 0: 1500 with 2 decimals is "1.50K".
    if (fraction.find_first_not_of('0') != std::string::npos) text += '.' + fraction;
    return text + TextMechanic::prefixs[static_cast<std::size_t>(group)];
}

std::string NonFinite(float value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string TextMechanic::FormatText(float value, bool dollar, int zero) {
    if (zero < -1 || zero > kMaxDecimals)
        throw std::invalid_argument("FormatText: zero is " + std::to_string(zero) +
                                    "; it takes -1, 0 or a count of decimals up to " +
                                    std::to_string(kMaxDecimals));
    if (value == 0) return "0";
    const std::string prefix = dollar ? kCurrencyPrefix : "";
    if (!std::isfinite(value)) return prefix + NonFinite(value);
    // Exactly 1000 stays plain, and so does every negative amount: -5000 reads "-5,000".
    if (zero == -1) zero = value > 1000 ? 2 : 0;
    return prefix + (zero == 0 ? Plain(value) : Compact(value, zero));
}
