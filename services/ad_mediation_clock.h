#pragma once
// Drives the local ad SDK from the frame loop: at the start of every frame it tells the SDK the
// unscaled seconds played so far, so the SDK's callbacks come due on the frames' own time
// (simulated headless, recorded in a replay) and are delivered before any component runs.
#include <memory>

#include "engine/core/system.h"
#include "services/local_ad_mediation.h"

namespace services {

class AdMediationClock : public engine::System {
public:
    explicit AdMediationClock(std::shared_ptr<LocalAdMediation> sdk) : sdk_(std::move(sdk)) {}

    void BeginFrame() override;
    LocalAdMediation& sdk() const { return *sdk_; }

private:
    std::shared_ptr<LocalAdMediation> sdk_;
};

}  // namespace services
