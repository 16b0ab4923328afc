/*
 * Turns JSON into the settings of the ad formats, driven by a table of formats and the keys each
 * one takes. Parse and Read both hand the document to Behaviour, which goes down through
 * ReadFormat to ReadKey; these throw at the first thing they cannot accept. The two entry points
 * catch that, log it and return a fresh AdBehaviour, so nothing read before the fault survives.
 */
#include "services/ad_behaviour.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "services/service_files.h"

namespace services {
namespace {

// A few keys per format; more than this is not one of ours.
constexpr std::size_t kMaxBehaviourBytes = 1 << 20;

// One key of a format: where it goes and the values it takes.
struct Key {
    const char* name;
    // A member pointer, so that ReadKey can fill the same field of whichever format it is given.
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

// The range words are only printed, never compared with accepts, so the two must be changed
// together.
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
    // Built once, on the first call, and kept, since Behaviour holds pointers into it. A key
    // absent from a format's list is refused there: show_seconds under banner is an error.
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
    // The type test must come first: get<double> on a string throws nlohmann's own exception,
    // which is not a runtime_error and would pass the handlers in Parse and Read. A banner fill of
    // 1.5 is a number but fails IsChance, giving "banner.fill must be a number from 0 to 1, not
    // ...".
    if (!value.is_number() || !key.accepts(value.get<double>()))
        throw std::runtime_error(where + "." + key.name + " must be a number " + key.range + ", not " +
                                 engine::QuotedJson(value));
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
            throw std::runtime_error(std::string(format.name) + " has no key '" + engine::Quoted(name) +
                                     "' (it takes " + KeyNames(format.keys) + ")");
        // Binds as out.*(format.behaviour), the part of out that belongs to this format.
        ReadKey(*key, value, format.name, out.*format.behaviour);
    }
}

AdBehaviour Behaviour(const nlohmann::json& document) {
    if (!document.is_object())
        throw std::runtime_error("must hold an object of banner, interstitial, rewarded");
    // Starts from the defaults, and only keys present overwrite them: {"banner": {"fill": 0.5}}
    // leaves rewarded.showSeconds at 15.
    AdBehaviour behaviour;
    for (const auto& [name, value] : document.items()) {
        const Format* format = nullptr;
        for (const Format& f : Formats())
            if (name == f.name) format = &f;
        if (!format)
            throw std::runtime_error("has no format '" + engine::Quoted(name) +
                                     "' (it takes banner, interstitial, rewarded)");
        ReadFormat(*format, value, behaviour);
    }
    return behaviour;
}

}  // namespace

AdBehaviour AdBehaviour::Parse(const std::string& text, const std::string& source) {
    try {
        return Behaviour(engine::ParseJson(text, source));
    } catch (const engine::FileReadError& e) {
        // This message is logged as it stands, while those thrown by the checks above do not name
        // the source, so the next handler puts it in front.
        engine::Log::Error(std::string(e.what()) + "; the ads behave as by default");
    } catch (const std::runtime_error& e) {
        engine::Log::Error(source + ": " + e.what() + "; the ads behave as by default");
    }
    return {};
}

AdBehaviour AdBehaviour::Read() {
    const auto path = ServiceFilePath("ads.json");
    try {
        return Behaviour(engine::ReadJsonFile(path, kMaxBehaviourBytes));
    } catch (const engine::FileReadError& e) {
        // A missing file is normal and gives the defaults silently; other read errors are logged.
        if (!e.Missing()) engine::Log::Error(std::string(e.what()) + "; the ads behave as by default");
    } catch (const std::runtime_error& e) {
        engine::Log::Error(path.string() + ": " + e.what() + "; the ads behave as by default");
    }
    return {};
}

}  // namespace services
