// The saved-value parsers on any text: each parses or throws its own error, and what a value is
// written as reads back as that value (a float to its 7 significant digits).
#include <cmath>
#include <limits>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "game/config/value_text.h"

namespace {

namespace Config = Tarnwick::Utils::Config;

// Within the 7 significant digits of the text form, or the smallest denormal step.
bool Close(float read, float written) {
    if (std::isnan(written)) return std::isnan(read);
    if (std::isinf(written)) return read == written;
    const float error = std::fabs(read - written);
    return error <= std::fabs(written) * 1e-6f || error <= std::numeric_limits<float>::denorm_min();
}

template <class Parse>
void ParseOrRefuse(Parse parse) {
    try {
        parse();
    } catch (const Config::FormatError&) {
    } catch (const Config::OverflowError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ParseOrRefuse([&] {
        const bool b = Config::ParseBool(text);
        FUZZ_CHECK(Config::ParseBool(Config::BoolToText(b)) == b);
    });
    ParseOrRefuse([&] {
        const std::int32_t i = Config::ParseInt32(text);
        FUZZ_CHECK(Config::ParseInt32(Config::IntToText(i)) == i);
    });
    ParseOrRefuse([&] {
        const std::int64_t i = Config::ParseInt64(text);
        FUZZ_CHECK(Config::ParseInt64(Config::IntToText(i)) == i);
    });
    ParseOrRefuse([&] {
        const float f = Config::ParseFloat(text);
        const std::string written = Config::FloatToText(f);
        FUZZ_CHECK(Close(Config::ParseFloat(written), f));
        FUZZ_CHECK(Config::ValueToText(Config::ConVarValue{f}) == written);
    });
    return 0;
}
