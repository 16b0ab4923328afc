#pragma once
// Floating-point std::to_chars/std::from_chars. The browser build's standard library
// (emscripten's libc++) has only the integer ones, so there the same results come from a
// portable form built on printf/strtod; elsewhere these are the standard calls. The portable
// form is compiled everywhere, so its results can be checked against the standard library's.
#include <charconv>

namespace engine {

namespace portable_chars {
// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter.
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
// Fixed notation with `precision` digits after the point, exactly rounded.
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision);
// std::chars_format::general: an optional '-', digits with an optional point and exponent, or
// inf, infinity, nan, nan(chars) in any case; no '+', no spaces, no hex.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
}  // namespace portable_chars

#ifdef __EMSCRIPTEN__
using portable_chars::FromChars;
using portable_chars::ToChars;
using portable_chars::ToCharsFixed;
#else
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}
#endif

}  // namespace engine
