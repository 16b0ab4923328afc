#pragma once
// The exact decimal value of a float, as digits to round by hand. to_chars and printf round only
// the binary value and only halves to even; saved texts and money on screen need other rules,
// applied to the decimal digits themselves (a value that reads 1.005 is a half). Every finite
// float has a finite expansion: at most 39 digits before the point and 149 after it.
#include <string>

namespace Tarnwick::Utils::Config {

class ExactDecimal {
public:
    // The exact value of a finite float; -0 reads as 0. std::invalid_argument for NaN or infinity.
    static ExactDecimal Of(float value);

    bool IsZero() const;
    // True for values below zero; a value that rounded to zero is not negative.
    bool Negative() const { return negative_ && !IsZero(); }
    // The digits before the point: at least one, no leading zeros.
    std::string Whole() const;
    // The digits after the point: as many as the last rounding asked for.
    std::string Fraction() const { return digits_.substr(digits_.size() - scale_); }
    // The power of ten of the first non-zero digit (1234.5 gives 3, 0.05 gives -2; 0 for zero).
    int Exponent() const;
    // The digits from the first non-zero one, without trailing zeros ("12345" for 1234.5, "0" for 0).
    std::string SignificantDigits() const;

    // Divides by 10^n (n >= 0).
    void ShiftPointLeft(int n);
    // To `places` digits after the point; a negative count rounds to tens, hundreds and so on.
    // A value with fewer digits after the point gains zeros.
    void RoundHalfToEven(int places) { Round(places, true); }
    void RoundHalfAwayFromZero(int places) { Round(places, false); }

private:
    void Round(int places, bool halfToEven);
    void Normalise();

    bool negative_ = false;
    std::string digits_ = "0";  // the value is digits_ × 10^-scale_, without its sign
    std::size_t scale_ = 0;     // digits_ always holds more digits than scale_
};

}  // namespace Tarnwick::Utils::Config
