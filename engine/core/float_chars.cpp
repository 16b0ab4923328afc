#include "engine/core/float_chars.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine::portable_chars {

namespace {

// Text for strtod: the C locale's '.' replaced by the current locale's decimal point.
std::string ForStrtod(const char* first, const char* last) {
    std::string text(first, last);
    const char* point = std::localeconv()->decimal_point;
    if (const auto dot = text.find('.'); dot != std::string::npos && point && std::strcmp(point, ".") != 0)
        text.replace(dot, 1, point);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class T>
T Parse(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::copy(text.begin(), text.end(), first);
    return {first + text.size(), std::errc{}};
}

// The significant digits and the decimal exponent of the first of them, for the fewest digits
// that read back as `value` (finite, not zero, positive).
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    constexpr int kMost = std::numeric_limits<T>::max_digits10;
    char buffer[64];
    // printf writes the point strtod reads: both follow the current locale.
    for (int count = 1;; ++count) {
        std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, static_cast<double>(value));
        if (count == kMost || Parse<T>(buffer) == value) break;
    }
    // d[<point>ddd]e<sign>xx
    const char* e = std::strchr(buffer, 'e');
    digits.assign(1, buffer[0]);
    for (const char* p = buffer + 1; p < e; ++p)
        if (IsDigit(*p)) digits += *p;
    exponent = std::atoi(e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, sign + "nan");
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) return Put(first, last, sign + "0");
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const int count = static_cast<int>(digits.size());

    std::string scientific(1, digits[0]);
    if (count > 1) scientific.append(".").append(digits, 1);
    const int magnitude = std::abs(exponent);
    scientific += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number is written with all its digits, exactly (as printf's %.0f does).
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        fixed = whole;
    } else if (exponent >= 0)
        fixed.append(digits, 0, static_cast<std::size_t>(exponent) + 1)
            .append(".")
            .append(digits, static_cast<std::size_t>(exponent) + 1);
    else
        fixed.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    // The standard's rule: the shorter form, the fixed one on a tie.
    return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

// How many characters of [p, last) spell `word`, in any case; 0 unless all of them.
std::size_t Spells(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return 0;
    for (std::size_t i = 0; i < n; ++i)
        if ((p[i] | 0x20) != word[i]) return 0;
    return n;
}

template <class T>
std::from_chars_result ParseGeneral(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    if (std::size_t n = Spells(p, last, "infinity") ? 8 : Spells(p, last, "inf")) {
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {p + n, std::errc{}};
    }
    if (Spells(p, last, "nan")) {
        p += 3;
        // nan(chars): taken only when the bracket closes.
        if (p < last && *p == '(') {
            const char* q = p + 1;
            while (q < last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q < last && *q == ')') p = q + 1;
        }
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {p, std::errc{}};
    }
    int digits = 0;
    while (p < last && IsDigit(*p)) ++p, ++digits;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && IsDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && IsDigit(*q)) {
            while (q < last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    errno = 0;
    const T parsed = Parse<T>(ForStrtod(first, p).c_str());
    // Too large, or too small for even the smallest denormal: out of range, value untouched.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc{}};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, float value) {
    return Shortest(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, double value) {
    return Shortest(first, last, value);
}

std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision) {
    // Enough for every double's whole digits and for the 1074 places of the smallest one.
    static thread_local char text[1500];
    if (precision < 0 || precision > 1100) return {last, std::errc::value_too_large};
    const int size = std::snprintf(text, sizeof text, "%.*f", precision, value);
    if (size < 0 || size >= static_cast<int>(sizeof text)) return {last, std::errc::value_too_large};
    // The C locale's point, whatever the current locale's is.
    const char* point = std::localeconv()->decimal_point;
    const std::size_t pointSize = point ? std::strlen(point) : 0;
    std::string out;
    for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
        if (pointSize > 0 && std::strncmp(text + i, point, pointSize) == 0) {
            out += '.';
            i += pointSize - 1;
        } else {
            out += text[i];
        }
    }
    return Put(first, last, out);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return ParseGeneral(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return ParseGeneral(first, last, value);
}

}  // namespace engine::portable_chars
