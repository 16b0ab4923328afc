// The rings over the last dirt of a stage, as the scene dump shows them: they come once the
// stage reads 90 % and the finger has rested for 3 s, largest spot first, each where its spot
// lies on the screen; they fade when the finger moves or their spot is cleaned, never show on
// the roller stage, and the setting takes them away in the frame it is switched off.
#include "game/gameplay/dirt_hints.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene_dump.h"
#include "engine/graphics/camera.h"
#include "game/gameplay/cleaning_rules.h"
#include "tests/game/gameplay/carpet_management_fixture.h"
#include "tests/support/dump_reading.h"

namespace {

using engine::Vec2;

class DirtHintsTest : public testing_support::LevelTest {
protected:
    DirtHints& hints() {
        DirtHints* found = nullptr;
        engine->ForEachLive<DirtHints>([&](DirtHints& h) { found = &h; });
        EXPECT_NE(found, nullptr);
        return *found;
    }
    std::string Dump() {
        std::ostringstream out;
        engine::DumpScene(*engine, out);
        return out.str();
    }
    // The DirtHint lines of the dump that say [active].
    int ActiveRingsInDump() {
        std::istringstream in(Dump());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find(" DirtHint [active]") != std::string::npos;
        return n;
    }
    // A finger that goes down on the carpet, moves a little and is lifted.
    void Wiggle() {
        fingers->FingerDown(0, {300, 700});
        Frames(1);
        fingers->FingerMove(0, {310, 705});
        Frames(1);
        fingers->FingerUp(0, {310, 705});
        Frames(1);
    }

    struct Island {
        Vec2 centre;
        float radius;  // stamps keep this far, plus the brush's reach, from the centre
    };
    // The first stage of the shipped masks cleaned all over but round three islands of dirt,
    // largest first: about 93 %.
    const std::vector<Island> kIslands{{{120, 120}, 50}, {{380, 150}, 35}, {{250, 380}, 20}};
    static constexpr float kReach = 40;  // a little more than the vacuum brush's half width

    // Stamps on a grid over the mask wherever `keep` says, off the carpet between runs so no gap
    // is filled across what is kept.
    void StampWhere(const std::function<bool(Vec2)>& stamp, engine::PixelRect area) {
        const int step = level->world.Particles[cleaner().GetStage()].Brush->width() / 4;
        for (int y = area.y0; y < area.y1; y += step) {
            PutCarrierOffCarpet();
            Frames(1);
            for (int x = area.x0; x < area.x1; x += step) {
                const Vec2 p(static_cast<float>(x), static_cast<float>(y));
                if (!stamp(p)) {
                    PutCarrierOffCarpet();
                } else {
                    PutCarrierOnPixel(p);
                }
                Frames(1);
            }
        }
        PutCarrierOffCarpet();
        Frames(1);
    }
    void CleanAroundIslands() {
        const auto& mask = *cleaner().CurrentMask();
        StampWhere(
            [&](Vec2 p) {
                for (const Island& i : kIslands)
                    if (Vec2::Distance(p, i.centre) < i.radius + kReach) return false;
                return true;
            },
            {8, 8, mask.width(), mask.height()});
    }
    void CleanIsland(const Island& island) {
        const int r = static_cast<int>(island.radius + kReach);
        const auto c = island.centre;
        StampWhere([&](Vec2 p) { return Vec2::Distance(p, c) < island.radius + kReach; },
                   {static_cast<int>(c.x) - r, static_cast<int>(c.y) - r, static_cast<int>(c.x) + r,
                    static_cast<int>(c.y) + r});
    }
    bool OnIsland(testing_support::Vec2i pixel, const Island& island) {
        return Vec2::Distance({static_cast<float>(pixel.x), static_cast<float>(pixel.y)}, island.centre) <
               island.radius;
    }

    static constexpr int kRestFrames = 180;  // 3 s
    // The mask pixel the camera sees through the middle of ring `i`.
    testing_support::Vec2i PixelUnderRing(std::size_t i) {
        const engine::Rect r = testing_support::ScreenRect(*hints().Rings[i]);
        const engine::Camera* camera = engine::Camera::Main(*engine);
        const engine::Ray ray = camera->ScreenPointToRay(testing_support::Centre(r));
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::Raycast(*engine, ray.origin, ray.direction, hit, 100,
                                             engine::Layers::GetMask({"DirtyObject"})));
        const auto& mask = *cleaner().CurrentMask();
        return {static_cast<int>(hit.textureCoord.x * mask.width()),
                static_cast<int>(hit.textureCoord.y * mask.height())};
    }
};

TEST_F(DirtHintsTest, NoneBelowNinetyPercent) {
    BuildLevel();
    CleanStage(0.85f);
    Frames(kRestFrames);
    EXPECT_EQ(ActiveRingsInDump(), 0);
}

TEST_F(DirtHintsTest, RingsComeOnceTheFingerHasRestedThreeSecondsOverTheLargestSpots) {
    BuildLevel();
    CleanAroundIslands();
    ASSERT_GE(cleaner().GetPercent(), 0.9f);
    ASSERT_LT(cleaner().GetPercent(), 0.995f);
    Wiggle();
    Frames(kRestFrames - 2);
    EXPECT_EQ(ActiveRingsInDump(), 0) << "the finger rested under 3 s";
    Frames(2);
    EXPECT_EQ(ActiveRingsInDump(), 3);
    for (std::size_t i = 0; i < kIslands.size(); ++i) {
        SCOPED_TRACE(i);
        // Largest first, and each ring stands over its island as the camera sees the carpet.
        EXPECT_TRUE(OnIsland(PixelUnderRing(i), kIslands[i]));
        EXPECT_EQ(hints().SpotOf(i).mask, cleaner().Spots().Spots()[i]);
    }
    EXPECT_GT(hints().Rings[0]->GetComponent<engine::RectTransform>()->WorldRect().width,
              hints().Rings[2]->GetComponent<engine::RectTransform>()->WorldRect().width)
        << "a larger spot, a larger ring";
}

TEST_F(DirtHintsTest, AFingerDownAndStillCountsAsResting) {
    BuildLevel();
    CleanAroundIslands();
    fingers->FingerDown(0, {300, 700});
    Frames(1);
    fingers->FingerMove(0, {310, 705});
    Frames(kRestFrames + 1);  // the move's frame, then 3 s with the finger down and still
    EXPECT_EQ(ActiveRingsInDump(), 3);
}

TEST_F(DirtHintsTest, RingsFadeWhenTheFingerMovesAndComeBackAfterAnotherRest) {
    BuildLevel();
    CleanAroundIslands();
    Wiggle();
    Frames(kRestFrames + 30);  // shown, and faded in
    ASSERT_EQ(ActiveRingsInDump(), 3);
    Wiggle();
    EXPECT_EQ(ActiveRingsInDump(), 3) << "fading out, not gone at once";
    Frames(30);  // half a second
    EXPECT_EQ(ActiveRingsInDump(), 0);
    Frames(kRestFrames - 30);
    EXPECT_EQ(ActiveRingsInDump(), 3);
}

// The machine cleans the smallest island (moved by the test: no finger) and only its ring goes.
TEST_F(DirtHintsTest, ARingFadesWhenItsSpotIsCleaned) {
    BuildLevel();
    CleanAroundIslands();
    Wiggle();
    Frames(kRestFrames);
    ASSERT_EQ(hints().Shown(), 3);
    const MaskSpot first = hints().SpotOf(0).mask, second = hints().SpotOf(1).mask;
    CleanIsland(kIslands[2]);
    Frames(31);
    EXPECT_EQ(ActiveRingsInDump(), 2);
    EXPECT_EQ(hints().SpotOf(0).mask, first);
    EXPECT_EQ(hints().SpotOf(1).mask, second);
    EXPECT_FALSE(hints().Rings[2]->activeSelf());
}

TEST_F(DirtHintsTest, SwitchingTheSettingOffTakesThemAwayInThatFrame) {
    BuildLevel();
    CleanAroundIslands();
    Wiggle();
    Frames(kRestFrames);
    ASSERT_EQ(ActiveRingsInDump(), 3);
    settings().setValue("dirt_hints_enabled", false);
    Frames(1);
    EXPECT_EQ(ActiveRingsInDump(), 0);
    Frames(kRestFrames);
    EXPECT_EQ(ActiveRingsInDump(), 0) << "off stays off";
    settings().setValue("dirt_hints_enabled", true);
    Frames(kRestFrames + 1);
    EXPECT_EQ(ActiveRingsInDump(), 3);
}

// Through the settings screen, as a player does it: the tap on the switch takes the rings away
// in the frame it lands (a fade would take half a second), and the save says off.
TEST_F(DirtHintsTest, TheSettingsSwitchTakesThemAwayAtOnceAndIsSaved) {
    BuildLevel();
    CleanAroundIslands();
    engine::GameObject& hud = level->hud.CarpetUI->gameObject();
    TapOn(*hud.Find("Button_Settings"));
    engine::GameObject& toggle =
        *hud.Find("SettingsScreen")->Find("Panel")->Find("Row_Hints")->Find("Toggle_dirt_hints_enabled");
    Frames(kRestFrames + 30);
    ASSERT_EQ(ActiveRingsInDump(), 3) << "the finger has rested again";
    const engine::Vec2 on = testing_support::Centre(testing_support::ScreenRect(toggle));
    Press(on);
    EXPECT_EQ(ActiveRingsInDump(), 3) << "a finger going down only starts their fade";
    Lift(on);
    EXPECT_EQ(ActiveRingsInDump(), 0);
    EXPECT_FALSE(settings().getBool("dirt_hints_enabled"));
    settings().DumpConVars();
    std::string saved;
    for (const auto& [name, value] : database().GetConVars())
        if (name == "dirt_hints_enabled") saved = value;
    EXPECT_EQ(saved, "False");
}

// The roller's direction is its hint; a rounded carpet's third stage is brushed, and hinted.
class DirtHintsThirdStage : public DirtHintsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DirtHintsThirdStage, OnlyTheRollerStageHasNoRings) {
    const bool rounded = GetParam();
    BuildLevel(rounded, testing_support::Masks::Small);
    level->OnClick();
    level->OnClick();
    Frames(1);
    ASSERT_EQ(cleaner().GetStage(), CleaningRules::kThirdStage);
    // Column by column from the roller's side, so the roller's finish line comes last.
    const auto& mask = *cleaner().CurrentMask();
    for (int x = 0; x < mask.width() && cleaner().GetPercent() < 0.95f; x += 4)
        for (int y = 4; y < mask.height() && cleaner().GetPercent() < 0.95f; y += 24) {
            PutCarrierOnPixel({static_cast<float>(x), static_cast<float>(y)});
            Frames(1);
        }
    // The spots follow the roller's sweeps as they follow the brush's stamps.
    EXPECT_EQ(cleaner().Spots().Spots(),
              DirtSpots::FullScan({cleaner().Table().data(), mask.width(), mask.height()}));
    Frames(kRestFrames);
    ASSERT_EQ(cleaner().GetStage(), CleaningRules::kThirdStage);
    ASSERT_TRUE(level->isStageActive);
    EXPECT_EQ(hints().Shown() > 0, rounded);
}
INSTANTIATE_TEST_SUITE_P(SquareAndRounded, DirtHintsThirdStage, ::testing::Bool());

}  // namespace
