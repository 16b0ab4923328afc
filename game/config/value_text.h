#pragma once
// The invariant text form of configuration values: how they are written to the save database
// and parsed back. It never depends on the process locale, so a save written under one locale
// reads back under any other ("True", "250.5", "1.234568E+07", "-5").
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Tarnwick::Utils::Config {

// A configuration variable's tagged value: no value, or exactly one of the five kinds' types.
using ConVarValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string>;

// The parser's format error: the text is not a value of the requested type.
class FormatError : public std::invalid_argument {
public:
    explicit FormatError(const std::string& message) : std::invalid_argument(message) {}
};

// The parser's overflow error: the text is a number, but outside the requested type's range.
class OverflowError : public std::out_of_range {
public:
    explicit OverflowError(const std::string& message) : std::out_of_range(message) {}
};

// "True" or "False".
std::string BoolToText(bool value);
// Decimal digits with a leading '-' for negative values.
std::string IntToText(std::int64_t value);
// General form with at most 7 significant digits, the float's exact decimal value rounded with
// halves away from zero (1048576.5 gives "1048577"); exponent form ("1.234568E+07", "1E-05") when
// the decimal exponent after rounding is 7 or more, or -5 or less. "NaN", "Infinity", "-Infinity".
std::string FloatToText(float value);
// The text form of any tagged value; no value gives the empty text.
std::string ValueToText(const ConVarValue& value);

// "True" or "False" in any letter case, surrounding white space ignored. Else FormatError.
bool ParseBool(std::string_view text);
// Optional sign and decimal digits, surrounding white space ignored. FormatError or OverflowError.
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
// Optional sign, digits with an optional '.', optional exponent, surrounding white space
// ignored; also "NaN", "Infinity", "-Infinity". No thousands separators: "250,5" is refused
// rather than misread as 2505. FormatError, or OverflowError beyond the float range.
float ParseFloat(std::string_view text);

}  // namespace Tarnwick::Utils::Config
