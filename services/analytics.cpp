/*
 * Writes each analytics call as a JSON record appended to one file through AppendRecord. Events
 * are checked before anything is written, so a refused one leaves no record. The calls share
 * initialized_, which Initialize sets and the event methods read to fill "queued"; an early event
 * is written at once and only marked.
 */
#include "services/analytics.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/float_chars.h"
#include "services/service_files.h"

namespace services {
namespace {

constexpr const char* kFile = "analytics.jsonl";

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    throw std::invalid_argument("unknown progression status " + std::to_string(static_cast<int>(status)));
}

// The float's shortest decimal form as a JSON number: 0.1f is written 0.1, not 0.100000001.
double ShortestDecimal(float value) {
    // The characters are not null-terminated, so end marks where the text stops. Widening 0.1f
    // directly would carry its rounding error into the double; going through the text "0.1" gives
    // the double nearest to 0.1.
    char text[32];
    auto* end = engine::ToChars(text, text + sizeof text, value).ptr;
    double result = 0;
    engine::FromChars(text, end, result);
    return result;
}

void CheckParts(const std::vector<std::string>& parts) {
    if (parts.empty() || parts.size() > 3)
        throw std::invalid_argument("a progression event takes one to three parts, not " +
                                    std::to_string(parts.size()));
    // Safe to call front() only after the size check above. Later parts may be empty: {"Level0",
    // ""} passes.
    if (parts.front().empty()) throw std::invalid_argument("the first part of a progression event is empty");
}

}  // namespace

template <>
std::shared_ptr<Analytics> ServiceSlot<Analytics>::MakeLocal() {
    return std::make_shared<LocalAnalytics>();
}

void LocalAnalytics::Initialize() {
    // Recorded before the flag is set, so the first call writes repeat false and later ones true.
    AppendRecord(kFile, {{"kind", "initialize"}, {"repeat", initialized_}});
    initialized_ = true;
}

void LocalAnalytics::AddProgressionEvent(const ProgressionEvent& event) {
    CheckParts(event.parts);
    nlohmann::ordered_json record = {
        {"kind", "progression"}, {"status", StatusName(event.status)}, {"parts", event.parts}};
    // Tests presence, not value: a score of 0 is still written.
    if (event.score) record["score"] = *event.score;
    record["queued"] = !initialized_;
    AppendRecord(kFile, std::move(record));
}

void LocalAnalytics::AddDesignEvent(const DesignEvent& event) {
    if (event.identifier.empty()) throw std::invalid_argument("a design event needs an identifier");
    nlohmann::ordered_json record = {{"kind", "design"}, {"identifier", event.identifier}};
    if (event.value) record["value"] = ShortestDecimal(*event.value);
    record["queued"] = !initialized_;
    AppendRecord(kFile, std::move(record));
}

}  // namespace services
