/*
 * Converts configuration values to text and back without consulting the process locale.
 * FloatToText rounds the exact decimal value first, then lays out the digits by hand in plain or
 * exponent form, while ValueToText picks the writer for the type a value holds. The integer
 * parsers share ParseInteger, and ParseFloat checks the grammar itself before any library
 * conversion sees the text. Text that is no value throws FormatError and a number out of range
 * throws OverflowError, so a caller can tell the two apart.
 */
#include "game/config/value_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/float_chars.h"
#include "game/config/exact_decimal.h"

namespace Tarnwick::Utils::Config {
namespace {

constexpr const char* kFormatMessage = "Input string was not in a correct format.";
constexpr int kSignificant = 7;  // digits of a saved float

// Space and the run from tab to carriage return; std::isspace would ask the locale.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns a view into the caller's text, so it must not outlive that text; all-white text becomes
// empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class Int>
Int ParseInteger(std::string_view text, const char* overflowMessage) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Catches empty text, white space alone and a lone sign.
    if (s.empty()) throw FormatError(kFormatMessage);
    // Only digits may follow the one sign, so "+-5", "0x1F" and "1 000" are refused here;
    // from_chars would stop at the first bad character and still report success for the digits
    // before it.
    for (char c : s)
        if (!IsDigit(c)) throw FormatError(kFormatMessage);
    // from_chars takes the '-' itself, so the most negative value parses without overflow.
    std::string digits(negative ? "-" : "");
    digits += s;
    Int value{};
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    if (ec == std::errc::result_out_of_range) throw OverflowError(overflowMessage);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) throw FormatError(kFormatMessage);
    return value;
}

}  // namespace

std::string BoolToText(bool value) {
    return value ? "True" : "False";
}

std::string IntToText(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code needs no check.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return {buf, r.ptr};
}

std::string FloatToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Zero has no leading nonzero digit to take an exponent from, so it is written here, with its
    // sign kept.
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";

    // The float's exact decimal value, rounded to 7 significant digits with halves away from
    // zero; to_chars alone would round halves to even. The exponent that decides the form is
    // the rounded one (99999996 becomes 1E+08).
    ExactDecimal exact = ExactDecimal::Of(value);
    // The argument is the number of decimals kept: 250.5 has exponent 2 and keeps 4, while
    // 12345678 has exponent 7 and gets -1, which rounds to tens and ends as 1.234568E+07.
    exact.RoundHalfAwayFromZero(kSignificant - 1 - exact.Exponent());
    const int exponent = exact.Exponent();
    const std::string digits = exact.SignificantDigits();
    std::string out(exact.Negative() ? "-" : "");

    if (exponent >= 7 || exponent <= -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        // Digits 2505 with exponent 2 put three digits before the point, 250.5; digits that run
        // out before the point are padded, so a single 1 with exponent 2 gives 100.
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits;
            out.append(intDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, intDigits);
            out += '.';
            out.append(digits, intDigits);
        }
    } else {
        out += "0.";
        // 0.0625 has digits 625 and exponent -2, so one zero goes between the point and the
        // digits.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

std::string ValueToText(const ConVarValue& value) {
    // One overload for each type in ConVarValue; a type added there needs one here.
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return BoolToText(v); }
        std::string operator()(std::int32_t v) const { return IntToText(v); }
        std::string operator()(std::int64_t v) const { return IntToText(v); }
        std::string operator()(float v) const { return FloatToText(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

bool ParseBool(std::string_view text) {
    std::string_view s = Trim(text);
    if (EqualsIgnoreCase(s, "true")) return true;
    if (EqualsIgnoreCase(s, "false")) return false;
    // The text itself stays out of the message: it may be anything a save file held.
    throw FormatError("String was not recognized as a valid Boolean.");
}

std::int32_t ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text, "Value was either too large or too small for an Int32.");
}

std::int64_t ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text, "Value was either too large or too small for an Int64.");
}

float ParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (EqualsIgnoreCase(s, "nan")) return std::numeric_limits<float>::quiet_NaN();
    if (EqualsIgnoreCase(s, "infinity")) {
        const float inf = std::numeric_limits<float>::infinity();
        return negative ? -inf : inf;
    }

    // digits [ '.' digits ] [ ('e'|'E') [sign] digits ], at least one mantissa digit.
    std::size_t i = 0;
    const std::size_t intBegin = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    std::string_view intPart = s.substr(intBegin, i - intBegin);
    std::string_view fracPart;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fracBegin = ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        fracPart = s.substr(fracBegin, i - fracBegin);
    }
    // "5." and ".5" pass, a lone point does not.
    if (intPart.empty() && fracPart.empty()) throw FormatError(kFormatMessage);
    std::string_view expPart;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const std::size_t expBegin = ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t expDigits = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == expDigits) throw FormatError(kFormatMessage);
        expPart = s.substr(expBegin, i - expBegin);
    }
    if (i != s.size()) throw FormatError(kFormatMessage);

    // Rebuilt in the stricter form the conversion gets: no '+' in front and a digit before any
    // point, so "+.5" becomes "0.5".
    std::string clean = negative ? "-" : "";
    clean += intPart.empty() ? std::string_view("0") : intPart;
    if (!fracPart.empty()) {
        clean += '.';
        clean += fracPart;
    }
    if (!expPart.empty()) {
        clean += 'e';
        clean += expPart;
    }
    const char* first = clean.data();
    const char* last = clean.data() + clean.size();
    float value = 0.0f;
    auto [ptr, ec] = engine::FromChars(first, last, value);
    if (ec == std::errc() && ptr == last) return value;
    if (ec != std::errc::result_out_of_range) throw FormatError(kFormatMessage);

    // Out of the float range: too small rounds towards zero (as a denormal when it can), too
    // large is an overflow.
    double wide = 0.0;
    auto [wptr, wec] = engine::FromChars(first, last, wide);
    if (wec == std::errc() && wptr == last) {
        // 1e-50 fits a double and becomes 0 as a float; 1e39 fits one too but lies above the
        // largest float, about 3.4e38, and throws. No float range failure lies near 1, so 1
        // separates the two ends.
        if (std::fabs(wide) < 1.0) return static_cast<float>(wide);
        throw OverflowError("Value was either too large or too small for a Single.");
    }
    // Beyond even the double range: the decimal exponent of the leading digit tells which end.
    std::string_view leading = intPart;
    while (!leading.empty() && leading.front() == '0') leading.remove_prefix(1);
    // Counted from the leading nonzero digit: 1234 gives 3, while 0.001 has two zeros after the
    // point and gives -3.
    long long magnitude = 0;
    if (!leading.empty()) {
        magnitude = static_cast<long long>(leading.size()) - 1;
    } else {
        std::size_t zeros = 0;
        while (zeros < fracPart.size() && fracPart[zeros] == '0') ++zeros;
        magnitude = -static_cast<long long>(zeros) - 1;
    }
    long long exponent = 0;
    for (char c : expPart) {
        // Stops growing once it reaches 1'000'000'000, so a very long exponent cannot overflow;
        // the digit test also skips the sign, which is applied below.
        if (IsDigit(c) && exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
    }
    if (!expPart.empty() && expPart.front() == '-') exponent = -exponent;
    // 1e-400 gives 0 - 400, below 0, and reads as zero with its sign kept; 1e400 gives 400 and
    // throws.
    if (magnitude + exponent < 0) return negative ? -0.0f : 0.0f;
    throw OverflowError("Value was either too large or too small for a Single.");
}

}  // namespace Tarnwick::Utils::Config
