#pragma once
// The registry with its defaults, the frame clock at a fixed second, and a bare scene to put a
// player account (and labels) in. The engine goes before the registry does.
#include <memory>

#include "engine/core/engine.h"
#include "game/config/settings.h"
#include "game/config/timestamp_frame.h"
#include "game/economy/player_account.h"
#include "tests/support/settings_fixture.h"

namespace testing_support {

class AccountTest : public SettingsTest {
protected:
    static constexpr std::int32_t kNow = 1'798'027'501;  // the frame clock's second
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        SettingsTest::SetUp();
        settings().LoadDefaults();
        TimestampFrame::TimestampSecond = kNow;
    }
    void TearDown() override {
        engine_.reset();
        SettingsTest::TearDown();
    }

    // A new account on its own object; it reads the registry as it is now.
    Tarnwick::Utils::Player::PlayerAccount& CreateAccount(float cash = 100, float gold = 50) {
        settings().setValue("player_cash", cash);
        settings().setValue("player_gold", gold);
        return scene.CreateObject("Account").AddComponent<Tarnwick::Utils::Player::PlayerAccount>();
    }
    float Setting(const char* name) { return settings().getFloat(name); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

private:
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();

protected:
    engine::Engine& engine = *engine_;
    engine::Scene& scene = engine.CreateScene("account");
};

}  // namespace testing_support
