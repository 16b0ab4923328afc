#include "services/ad_behaviour.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "services/service_files.h"

namespace services {
namespace {

// One key of a format: where it goes and the values it takes.
struct Key {
    const char* name;
    double AdFormatBehaviour::*field;
    bool (*accepts)(double);
    const char* range;  // the values accepted, in words
};

bool IsChance(double v) {
    return v >= 0 && v <= 1;
}
// Durations stay below a billion seconds: longer ones would overflow the frame counts and
// millisecond times they turn into.
constexpr double kLongestSeconds = 1e9;
bool IsDuration(double v) {
    return v >= 0 && v < kLongestSeconds;
}
bool IsPositiveDuration(double v) {
    return v > 0 && v < kLongestSeconds;
}

const Key kFill{"fill", &AdFormatBehaviour::fill, IsChance, "from 0 to 1"};
const Key kLoadSeconds{"load_seconds", &AdFormatBehaviour::loadSeconds, IsDuration,
                       "from 0 up to, not including, 1000000000"};
const Key kShowSeconds{"show_seconds", &AdFormatBehaviour::showSeconds, IsPositiveDuration,
                       "above 0 and below 1000000000"};
const Key kWatchToEnd{"watch_to_end", &AdFormatBehaviour::watchToEnd, IsChance, "from 0 to 1"};

struct Format {
    const char* name;
    AdFormatBehaviour AdBehaviour::*behaviour;
    std::vector<Key> keys;
};

const std::vector<Format>& Formats() {
    static const std::vector<Format> formats{
        {"banner", &AdBehaviour::banner, {kFill, kLoadSeconds}},
        {"interstitial", &AdBehaviour::interstitial, {kFill, kLoadSeconds, kShowSeconds}},
        {"rewarded", &AdBehaviour::rewarded, {kFill, kLoadSeconds, kShowSeconds, kWatchToEnd}},
    };
    return formats;
}

std::string KeyNames(const std::vector<Key>& keys) {
    std::string names;
    for (const Key& k : keys) names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

void ReadKey(const Key& key, const nlohmann::json& value, const std::string& where, AdFormatBehaviour& out) {
    if (!value.is_number() || !key.accepts(value.get<double>()))
        throw std::runtime_error(where + "." + key.name + " must be a number " + key.range + ", not " +
                                 value.dump());
    out.*key.field = value.get<double>();
}

void ReadFormat(const Format& format, const nlohmann::json& object, AdBehaviour& out) {
    if (!object.is_object())
        throw std::runtime_error(std::string(format.name) + " must be an object of " + KeyNames(format.keys));
    for (const auto& [name, value] : object.items()) {
        const Key* key = nullptr;
        for (const Key& k : format.keys)
            if (name == k.name) key = &k;
        if (!key)
            throw std::runtime_error(std::string(format.name) + " has no key '" + name + "' (it takes " +
                                     KeyNames(format.keys) + ")");
        ReadKey(*key, value, format.name, out.*format.behaviour);
    }
}

AdBehaviour ParseOrThrow(const std::string& text) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        const std::string message = e.what();
        const auto end = message.find("] ");
        throw std::runtime_error("is not valid JSON: " +
                                 (end == std::string::npos ? message : message.substr(end + 2)));
    }
    if (!document.is_object())
        throw std::runtime_error("must hold an object of banner, interstitial, rewarded");
    AdBehaviour behaviour;
    for (const auto& [name, value] : document.items()) {
        const Format* format = nullptr;
        for (const Format& f : Formats())
            if (name == f.name) format = &f;
        if (!format)
            throw std::runtime_error("has no format '" + name +
                                     "' (it takes banner, interstitial, rewarded)");
        ReadFormat(*format, value, behaviour);
    }
    return behaviour;
}

}  // namespace

AdBehaviour AdBehaviour::Parse(const std::string& text, const std::string& source) {
    try {
        return ParseOrThrow(text);
    } catch (const std::runtime_error& e) {
        engine::Log::Error(source + ": " + e.what() + "; the ads behave as by default");
        return {};
    }
}

AdBehaviour AdBehaviour::Read() {
    const auto path = ServiceFilePath("ads.json");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path);
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        engine::Log::Error(path.string() + ": cannot be read; the ads behave as by default");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

}  // namespace services
