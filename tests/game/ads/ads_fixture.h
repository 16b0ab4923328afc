#pragma once
// An engine with a game scene on top of the settings registry with its defaults, fake ad units,
// requesters that write down what they hear, and an empty main-thread queue. The engine goes
// before the registry does, and its ad managers with it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/mediation_ads_management.h"
#include "game/ads/reward_ad_request.h"
#include "services/ad_mediation.h"
#include "tests/game/ads/fake_ad_units.h"
#include "tests/support/settings_fixture.h"

namespace ads_test {

// Writes down each answer: "watched" or "closed"; throws from an answer when told to.
class Requester : public Tarnwick::Utils::Ads::RewardAdRequest {
public:
    std::vector<std::string> heard;
    bool throws = false;

    void OnAdWatched() override { Hear("watched"); }
    void OnAdClosed() override { Hear("closed"); }

private:
    void Hear(const std::string& answer) {
        heard.push_back(answer);
        if (throws) throw std::runtime_error("requester failed on " + answer);
    }
};

class AdsTest : public testing_support::SettingsTest {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    // Frames that take a new manager past the moment it makes its units.
    static constexpr int kFramesToUnits = 125;

    void SetUp() override {
        SettingsTest::SetUp();
        settings().LoadDefaults();
    }
    void TearDown() override {
        engine_.reset();
        services::AdMediation::SetInstance(nullptr);
        SettingsTest::TearDown();
    }

    // A manager on a root object of its own in `where`, making `units`.
    static AdsManagement& AddManager(engine::Scene& where, std::shared_ptr<FakeUnits> with) {
        auto& manager = where.CreateObject("AdsManagement").AddComponent<AdsManagement>();
        manager.unitFactory = std::move(with);
        return manager;
    }
    // The manager live with its units made.
    AdsManagement& LiveManager() {
        AdsManagement& manager = AddManager(scene, units);
        Frames(kFramesToUnits);
        return manager;
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Steps `n` frames and lists the answers `r` heard as "frame:answer", counting frames from 1;
    // answers already heard before the first step are listed as frame 0.
    std::vector<std::string> AnswersOver(int n, const Requester& r) {
        std::vector<std::string> answers;
        std::size_t seen = 0;
        for (int frame = 0; frame <= n; ++frame) {
            if (frame > 0) Frames();
            for (; seen < r.heard.size(); ++seen)
                answers.push_back(std::to_string(frame) + ":" + r.heard[seen]);
        }
        return answers;
    }

    engine::Log::Capture log;
    std::shared_ptr<FakeUnits> units = std::make_shared<FakeUnits>();

private:
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();

protected:
    engine::Engine& engine = *engine_;
    engine::Scene& scene = engine.CreateScene("game");
};

}  // namespace ads_test
