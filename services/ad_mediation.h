#pragma once
// The ad-mediation SDK, as far as the ad manager reaches it: the pause notification. The ad
// units add their own operations and callbacks (initialisation per format, banner and
// interstitial loads, shows) when they land.
//
// Rules every implementation keeps:
// - NotifyPaused returns at once, never throws and answers nothing: the SDK stops its timers
//   and refreshes while the application is in the background (true) and resumes them (false).
//
// The local stand-in appends every call to services/ads.jsonl, one JSON object a line:
//   {"kind":"pause","paused":true,...}
#include <memory>

#include "services/service_slot.h"

namespace services {

class AdMediation : public ServiceSlot<AdMediation> {
public:
    virtual ~AdMediation() = default;

    virtual void NotifyPaused(bool paused) = 0;
};

// Records into services/ads.jsonl what the game tells the SDK.
class LocalAdMediation : public AdMediation {
public:
    void NotifyPaused(bool paused) override;
};

// The local stand-in: LocalAdMediation.
template <>
std::shared_ptr<AdMediation> ServiceSlot<AdMediation>::MakeLocal();

}  // namespace services
