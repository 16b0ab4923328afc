#pragma once
// The analytics SDK: one initialisation, progression events (a status and up to three parts,
// with an optional score) and design events (an identifier, with an optional value). Events are
// fire-and-forget: nothing is returned and nothing waits for delivery.
//
// Rules every implementation keeps:
// - Initialize may be called more than once (start-up and the loading screen both do); calls
//   after the first change nothing.
// - Events sent before Initialize are kept and delivered once the SDK starts, as the real SDK
//   queues them; none is lost.
// - A progression event with no parts or more than three, or an empty first part, and a design
//   event with an empty identifier are programmer errors: std::invalid_argument, nothing sent.
// - Delivery problems are the SDK's own and never reach the game.
//
// The local stand-in appends every call to services/analytics.jsonl, one JSON object a line:
//   {"kind":"initialize","repeat":false,...}
//   {"kind":"progression","status":"Start","parts":["Level0","carpet"],"queued":false,...}
//   {"kind":"progression","status":"Complete","parts":["LevelUP 0"],"score":0,"queued":false,...}
//   {"kind":"design","identifier":"Ad clicked  ","queued":false,...}
// "queued" marks events sent before Initialize.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/service_slot.h"

namespace services {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

struct ProgressionEvent {
    ProgressionStatus status;
    std::vector<std::string> parts;  // one to three, most general first ("Level0", "stage_1")
    std::optional<int> score;        // absent: the event carries no score
};

struct DesignEvent {
    std::string identifier;      // sent exactly as given, trailing spaces included
    std::optional<float> value;  // absent: the event carries no value
};

class Analytics : public ServiceSlot<Analytics> {
public:
    virtual ~Analytics() = default;

    virtual void Initialize() = 0;
    virtual void AddProgressionEvent(const ProgressionEvent& event) = 0;
    virtual void AddDesignEvent(const DesignEvent& event) = 0;
};

// Records into services/analytics.jsonl what the game sends.
class LocalAnalytics : public Analytics {
public:
    void Initialize() override;
    void AddProgressionEvent(const ProgressionEvent& event) override;
    void AddDesignEvent(const DesignEvent& event) override;

private:
    bool initialized_ = false;
};

// The local stand-in: LocalAnalytics.
template <>
std::shared_ptr<Analytics> ServiceSlot<Analytics>::MakeLocal();

}  // namespace services
