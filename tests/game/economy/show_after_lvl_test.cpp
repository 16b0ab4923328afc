// ShowAfterLvl: objects hidden until the player's level (the carpet counted from 1) reaches
// theirs, then shown for good.
#include "game/economy/show_after_lvl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/config/settings.h"
#include "tests/support/settings_fixture.h"

namespace {

using Tarnwick::Utils::Helpers::UI::ShowAfterLvl;

class ShowAfterLvlTest : public testing_support::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        settings().LoadDefaults();
    }
    void TearDown() override {
        engine_.reset();
        SettingsTest::TearDown();
    }

    engine::GameObject& Gated(std::int32_t level, const std::string& name = "Gated") {
        auto& o = scene.CreateObject(name);
        o.AddComponent<ShowAfterLvl>(level);
        return o;
    }
    // The level is the carpet counted from 1: the game moves it by moving the carpet.
    void ReachLevel(std::int32_t level) { settings().setValue("player_carpet", level - 1); }
    std::size_t Followers() { return settings().getConVar("player_lvl").OnValueChange.Count(); }
    void Frame() { engine.Step(1.f / 60.f); }

private:
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();

protected:
    engine::Engine& engine = *engine_;
    engine::Scene& scene = engine.CreateScene("gates");
};

TEST_F(ShowAfterLvlTest, HiddenUntilTheLevelIsReachedThenShownForGood) {
    engine::GameObject& o = Gated(3);
    EXPECT_FALSE(o.activeSelf());
    ReachLevel(2);
    Frame();
    EXPECT_FALSE(o.activeSelf());
    ReachLevel(3);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(Followers(), 0u);
    Frame();
    EXPECT_EQ(o.GetComponent<ShowAfterLvl>(), nullptr) << "removed after the frame";
    ReachLevel(1);
    Frame();
    EXPECT_TRUE(o.activeSelf());
}

// At or past its level when created, a gate goes and leaves the object as it was placed.
TEST_F(ShowAfterLvlTest, AGateAlreadyPassedRemovesItselfAtCreation) {
    struct Case {
        std::int32_t gate, level;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 7}}) {
        SCOPED_TRACE("level " + std::to_string(c.gate) + " at level " + std::to_string(c.level));
        ReachLevel(c.level);
        engine::GameObject& o = Gated(c.gate);
        EXPECT_TRUE(o.activeSelf());
        EXPECT_EQ(Followers(), 0u);
        Frame();
        EXPECT_EQ(o.GetComponent<ShowAfterLvl>(), nullptr);
        EXPECT_TRUE(o.activeSelf());
    }
}

TEST_F(ShowAfterLvlTest, EachGateFollowsTheLevelOnItsOwn) {
    engine::GameObject& two = Gated(2, "Two");
    engine::GameObject& three = Gated(3, "Three");
    engine::GameObject& five = Gated(5, "Five");
    EXPECT_EQ(Followers(), 3u);
    ReachLevel(3);
    EXPECT_TRUE(two.activeSelf());
    EXPECT_TRUE(three.activeSelf());
    EXPECT_FALSE(five.activeSelf());
    EXPECT_EQ(Followers(), 1u);
    Frame();
    ReachLevel(6);
    EXPECT_TRUE(five.activeSelf());
    EXPECT_EQ(Followers(), 0u);
}

TEST_F(ShowAfterLvlTest, AGatedObjectDestroyedWhileHiddenStopsFollowing) {
    engine::GameObject& o = Gated(3);
    engine.Destroy(o);
    Frame();
    EXPECT_EQ(Followers(), 0u);
    EXPECT_NO_THROW(ReachLevel(3));
}

// Without the variable the gate can do nothing: the error is logged and the object stays shown.
TEST_F(ShowAfterLvlTest, WithoutTheLevelVariableTheObjectStaysAsPlaced) {
    Tarnwick::Utils::Config::Settings::ResetForTests();
    engine::Log::Capture log;
    engine::GameObject& o = Gated(3);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Not found ConVar : player_lvl"});
    Frame();
    EXPECT_TRUE(o.activeSelf());
}

}  // namespace
