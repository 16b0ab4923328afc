#pragma once
// The game's own analytics events: design events built from three parts and the progression
// event that closes a carpet. Fire-and-forget through the analytics SDK.
#include <optional>
#include <string>

class EventSender {
public:
    EventSender() = delete;

    // A design event named name + " " + name_1 + " " + param (an absent param gives empty text).
    static void SendEvent(const std::string& name, const std::string& name_1,
                          const std::optional<std::string>& param);
    // Progression Complete "LevelUP " + lvl with score lvl, sent when a carpet ends.
    static void SendEventLevelUP(int lvl);
};
