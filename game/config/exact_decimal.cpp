#include "game/config/exact_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/float_chars.h"

namespace Tarnwick::Utils::Config {
namespace {

constexpr int kExactPlaces = 149;  // the smallest float, 2^-149, needs every one of them

bool IsOdd(char digit) {
    return (digit - '0') % 2 == 1;
}

// Adds one to the last digit, carrying; all nines gain a leading one.
void Increment(std::string& digits) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) {
        ++digits[i - 1];
    } else {
        digits.insert(digits.begin(), '1');
    }
}

}  // namespace

ExactDecimal ExactDecimal::Of(float value) {
    if (!std::isfinite(value)) throw std::invalid_argument("ExactDecimal: the value is not a finite number");
    std::array<char, 200> buf{};  // sign, 39 whole digits, point, 149 fraction digits
    const auto r = engine::ToCharsFixed(buf.data(), buf.data() + buf.size(), value, kExactPlaces);
    std::string_view text(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    ExactDecimal d;
    d.negative_ = text.front() == '-';
    if (d.negative_) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    d.digits_ = std::string(text.substr(0, point));
    d.digits_ += text.substr(point + 1);
    d.scale_ = text.size() - point - 1;
    // Trailing zeros after the point carry nothing; dropping them keeps the digits short.
    while (d.scale_ > 0 && d.digits_.back() == '0') {
        d.digits_.pop_back();
        --d.scale_;
    }
    d.Normalise();
    return d;
}

bool ExactDecimal::IsZero() const {
    return digits_.find_first_not_of('0') == std::string::npos;
}

std::string ExactDecimal::Whole() const {
    return digits_.substr(0, digits_.size() - scale_);
}

int ExactDecimal::Exponent() const {
    const std::size_t first = digits_.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return static_cast<int>(digits_.size() - scale_) - static_cast<int>(first) - 1;
}

std::string ExactDecimal::SignificantDigits() const {
    const std::size_t first = digits_.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    const std::size_t last = digits_.find_last_not_of('0');
    return digits_.substr(first, last - first + 1);
}

void ExactDecimal::ShiftPointLeft(int n) {
    scale_ += static_cast<std::size_t>(n);
    Normalise();
}

void ExactDecimal::Round(int places, bool halfToEven) {
    const long scale = static_cast<long>(scale_);
    if (places >= scale) {
        digits_.append(static_cast<std::size_t>(places - scale), '0');
        scale_ = static_cast<std::size_t>(places);
        return;
    }
    const auto drop = static_cast<std::size_t>(scale - places);
    // At least one digit stays in front of the dropped ones (it may be a zero).
    if (digits_.size() <= drop) digits_.insert(0, drop + 1 - digits_.size(), '0');
    const std::string tail = digits_.substr(digits_.size() - drop);
    std::string kept = digits_.substr(0, digits_.size() - drop);
    const bool beyondHalf = tail.find_first_not_of('0', 1) != std::string::npos;
    bool up = tail[0] >= '5';
    if (halfToEven && tail[0] == '5' && !beyondHalf) up = IsOdd(kept.back());
    if (up) Increment(kept);
    if (places < 0) {
        kept.append(static_cast<std::size_t>(-places), '0');
        scale_ = 0;
    } else {
        scale_ = static_cast<std::size_t>(places);
    }
    digits_ = std::move(kept);
    Normalise();
}

void ExactDecimal::Normalise() {
    // One whole digit at least, and no zeros in front of the first one that counts.
    if (digits_.size() <= scale_) digits_.insert(0, scale_ + 1 - digits_.size(), '0');
    const std::size_t wholeDigits = digits_.size() - scale_;
    std::size_t zeros = 0;
    while (zeros + 1 < wholeDigits && digits_[zeros] == '0') ++zeros;
    digits_.erase(0, zeros);
}

}  // namespace Tarnwick::Utils::Config
