// The cleaning stages in a whole level: the stamp on the mask, counting, the finish, the
// roller, skipping and the hints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/gameplay/cleaning_rules.h"
#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using engine::Color32;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using testing_support::LevelTest;
using testing_support::Masks;
using testing_support::Vec2i;

constexpr Color32 kDirty{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

int CountDirty(const engine::Texture& mask) {
    return static_cast<int>(std::count_if(mask.Pixels().begin(), mask.Pixels().end(),
                                          [](Color32 c) { return c.r == 0 && c.b != 255; }));
}

class CleanerStageTest : public LevelTest {
protected:
    // A frame off the carpet, so the next hit starts a new stroke.
    void BreakStroke() {
        PutCarrierOffCarpet();
        Frames(1);
    }

    // What one stamp at `hit` does to `pixels`, a copy of the current mask: brush (0, 0) goes on
    // the window's first pixel, shifted onto the mask where the window starts before it, cut off
    // where it ends after it; every lit brush pixel writes white with its red as alpha, also over
    // pixels cleaned before, and the blue surround stays.
    void StampModel(std::vector<Color32>& pixels, Vec2i hit) {
        const auto& mask = *cleaner().CurrentMask();
        const auto& brush = *level->world.Particles[cleaner().GetStage()].Brush;
        const int hx = brush.width() / 2, hy = brush.height() / 2;
        const int c0 = std::max(0, hit.x - hx), r0 = std::max(0, hit.y - hy);
        const int maxI = std::min(mask.width(), hit.x + brush.width() - hx);
        const int maxJ = std::min(mask.height(), hit.y + brush.height() - hy);
        for (int y = r0; y < maxJ; ++y)
            for (int x = c0; x < maxI; ++x) {
                const std::uint8_t red = brush.Row(y - r0)[x - c0].r;
                Color32& p = pixels[y * mask.width() + x];
                if (red && !(p.r == 0 && p.b == 255)) p = Color32{255, 255, 255, red};
            }
    }
    void ExpectMask(const std::vector<Color32>& want, const char* what) {
        const auto& mask = *cleaner().CurrentMask();
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                ASSERT_EQ(mask.Row(y)[x], want[y * mask.width() + x])
                    << "pixel " << x << "," << y << ": " << what;
    }
    std::vector<Color32> MaskPixels() {
        const auto& mask = *cleaner().CurrentMask();
        return {mask.Pixels().begin(), mask.Pixels().end()};
    }

    void ExpectStampAt(Vec2i hit, std::vector<Color32> before) {
        StampModel(before, hit);
        ExpectMask(before, ("stamp at " + std::to_string(hit.x) + "," + std::to_string(hit.y)).c_str());
    }
};

class StampEdgeTest : public CleanerStageTest, public ::testing::WithParamInterface<Vec2> {};

TEST_P(StampEdgeTest, BrushShiftsOntoTheLeftAndBottomEdgesAndIsCutAtTheRightAndTop) {
    BuildLevel();
    BreakStroke();
    const auto& mask = *cleaner().CurrentMask();
    const std::vector<Color32> before(mask.Pixels().begin(), mask.Pixels().end());
    PutCarrierOnPixel(GetParam());
    const Vec2i hit = HitPixel();
    Frames(1);
    ExpectStampAt(hit, before);
    EXPECT_EQ(cleaner().CleanedPixels(), 250000 - CountDirty(*cleaner().CurrentMask()));
}

INSTANTIATE_TEST_SUITE_P(Edges, StampEdgeTest,
                         ::testing::Values(Vec2{3, 250}, Vec2{250, 3}, Vec2{496, 250}, Vec2{250, 496},
                                           Vec2{2, 2}, Vec2{250, 250}));

TEST_F(CleanerStageTest, KeptCountMatchesARecountAfterTenThousandStamps) {
    BuildLevel();
    // Back and forth across the left of the carpet, far enough each frame for gap filling:
    // 200 pixels with a 64-pixel brush is 1 + 13 stamps a frame.
    int stamps = 0;
    for (int frame = 0; stamps < 10000; ++frame) {
        const float y = 20.f + static_cast<float>(frame % 460);
        PutCarrierOnPixel({frame % 2 ? 20.f : 220.f, y});
        Frames(1);
        stamps += frame == 0 ? 1 : 14;
    }
    const auto& mask = *cleaner().CurrentMask();
    EXPECT_EQ(cleaner().CleanedPixels(), 250000 - CountDirty(mask));
    EXPECT_TRUE(std::equal(mask.Pixels().begin(), mask.Pixels().end(), cleaner().Table().begin()));
    EXPECT_EQ(cleaner().GetStage(), 0);
}

TEST_F(CleanerStageTest, OnlyTheStampedRectangleIsUploadedOncePerFrameWithAHit) {
    BuildLevel();
    BreakStroke();
    auto& mask = *cleaner().CurrentMask();
    const auto uploads = mask.UploadCount(), bytes = mask.UploadedBytes();
    PutCarrierOnPixel({100, 100});
    const Vec2i from = HitPixel();
    Frames(1);
    PutCarrierOnPixel({300, 100});  // gap filled with thirteen more stamps, still one upload
    const Vec2i to = HitPixel();
    Frames(1);
    ASSERT_EQ(from.y, to.y);
    EXPECT_EQ(mask.UploadCount(), uploads + 2);
    // The first frame a 64 x 64 window; the second the union of the stroke's windows.
    const auto strokeWidth = static_cast<std::uint64_t>(to.x - from.x + 64);
    EXPECT_EQ(mask.UploadedBytes() - bytes, (64u * 64 + strokeWidth * 64) * 4);
    PutCarrierOffCarpet();
    Frames(1);
    EXPECT_EQ(mask.UploadCount(), uploads + 2);
}

TEST_F(CleanerStageTest, GapsAreFilledAndAMissBreaksTheChain) {
    BuildLevel();
    BreakStroke();
    const auto& mask = *cleaner().CurrentMask();
    PutCarrierOnPixel({100, 250});
    Frames(1);
    PutCarrierOnPixel({400, 250});
    Frames(1);
    for (int x = 100; x <= 400; ++x) EXPECT_EQ(mask.Row(250)[x].r, 255) << x;

    // A slanted stroke: after the stamp at the hit, floor(d / (brush width / 2) x 2) + 1 more
    // from it back to the previous hit, the last two on that hit.
    BreakStroke();
    std::vector<Color32> want = MaskPixels();
    PutCarrierOnPixel({120, 380});
    const Vec2i from = HitPixel();
    Frames(1);
    PutCarrierOnPixel({370, 460});
    const Vec2i to = HitPixel();
    Frames(1);
    StampModel(want, from);
    StampModel(want, to);
    const Vec2 a(static_cast<float>(to.x), static_cast<float>(to.y)),
        b(static_cast<float>(from.x), static_cast<float>(from.y));
    const float s = static_cast<float>(level->world.Particles[0].Brush->width()) * 0.5f;
    const int count = static_cast<int>(std::floor(Vec2::Distance(a, b) / s * 2));
    ASSERT_GE(count, 8);
    for (int i = 1; i <= count + 1; ++i) {
        const Vec2 p = a + (b - a) * std::clamp(static_cast<float>(i) / static_cast<float>(count), 0.f, 1.f);
        StampModel(want, {static_cast<int>(p.x), static_cast<int>(p.y)});
    }
    ExpectMask(want, "slanted stroke");

    PutCarrierOnPixel({100, 100});
    Frames(1);
    PutCarrierOffCarpet();
    Frames(1);
    PutCarrierOnPixel({400, 100});
    Frames(1);
    EXPECT_EQ(mask.Row(100)[250], kDirty);
}

TEST_F(CleanerStageTest, RestampingCountsOnlyNewPixelsButRewritesTheAlphaOfCleanOnes) {
    BuildLevel();
    PutCarrierOnPixel({250, 250});
    Frames(1);
    const int first = cleaner().CleanedPixels();
    auto& mask = *cleaner().CurrentMask();
    // What a stamp leaves is rewritten, not counted, by the next one on the same spot.
    std::vector<Color32> touched(mask.Pixels().begin(), mask.Pixels().end());
    Frames(1);
    EXPECT_EQ(cleaner().CleanedPixels(), first);
    EXPECT_TRUE(std::equal(touched.begin(), touched.end(), mask.Pixels().begin()));
    EXPECT_GT(first, 2000);

    // A third of a brush aside: the new stamp's core lies over the old one's fading rim, so the
    // pixels cleaned before take the new brush's red as their alpha.
    BreakStroke();
    const std::vector<Color32> before = MaskPixels();
    PutCarrierOnPixel({270, 262});
    const Vec2i hit = HitPixel();
    Frames(1);
    ExpectStampAt(hit, before);
    int rewritten = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        rewritten += before[i].r != 0 && mask.Pixels()[i].a != before[i].a;
    EXPECT_GT(rewritten, 100);
    EXPECT_EQ(cleaner().CleanedPixels(), 250000 - CountDirty(mask));
}

TEST_F(CleanerStageTest, BlueSurroundNeverChangesNorCounts) {
    BuildLevel(/*rounded=*/true);
    ASSERT_TRUE(level->IsRounded());
    const auto& mask = *cleaner().CurrentMask();
    const std::vector<Color32> before(mask.Pixels().begin(), mask.Pixels().end());
    for (Vec2 p : {Vec2{10, 10}, Vec2{40, 250}, Vec2{250, 490}, Vec2{480, 480}, Vec2{250, 250}}) {
        PutCarrierOnPixel(p);
        Frames(1);
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].r == 0 && before[i].b == 255) {
            ASSERT_EQ(mask.Pixels()[i], before[i]) << i;
        }
    EXPECT_EQ(cleaner().CleanedPixels(), CountDirty(*world->level.baseRoundTexture) - CountDirty(mask));
}

TEST_F(CleanerStageTest, CompletionIsShareOfNinetyNinePercentAndNeverAboveOne) {
    // The roller counts whole columns; a mask with 2,500 pixels already clean leaves exactly
    // 0.99 N to count.
    BuildWorld();
    std::vector<Color32> pixels(250000, kDirty);
    std::fill(pixels.begin(), pixels.begin() + 2500, Color32{255, 255, 255, 255});
    world->level.BlankTextures[2]->SetPixels(pixels);
    Frames(1);
    level->OnClick();
    level->OnClick();
    ASSERT_EQ(cleaner().GetStage(), 2);
    for (float x = -17.6f; x > -30.1f && cleaner().CleanedPixels() < 247500; x -= 0.2f) {
        carrier().SetPosition({x, 1.31f, 6.54f});
        Frames(1);
    }
    ASSERT_EQ(cleaner().CleanedPixels(), 247500);
    EXPECT_EQ(cleaner().GetPercent(), 1.f);
    EXPECT_EQ(CountDirty(*cleaner().CurrentMask()), 0);
}

TEST_F(CleanerStageTest, FinishStartsTheFrameAfterNinetyNineAndAHalfPercent) {
    BuildLevel(false, Masks::Small);
    CleanStage();
    // The finish test of the next frame starts the two seconds; they end 120 frames later.
    Frames(120);
    EXPECT_EQ(cleaner().GetStage(), 0);
    Frames(1);
    EXPECT_EQ(cleaner().GetStage(), 1);
    EXPECT_EQ(level->stars, 1);
    EXPECT_FALSE(level->currentCarpet.Stage1);  // a finished layer is destroyed
}

TEST_F(CleanerStageTest, RollerFinishesPastItsLineWhateverTheCompletion) {
    BuildLevel();
    level->OnClick();
    level->OnClick();
    ASSERT_EQ(cleaner().GetStage(), 2);
    carrier().SetPosition({-29.6f, 1.31f, 6.54f});
    Frames(200);
    EXPECT_EQ(cleaner().GetStage(), 2);
    carrier().SetPosition({-29.7f, 1.31f, 6.54f});
    Frames(1);
    EXPECT_LT(cleaner().GetPercent(), 0.995f);
    Frames(120);
    EXPECT_EQ(cleaner().GetStage(), 3);
    EXPECT_TRUE(popup().IsOpen());
}

TEST_F(CleanerStageTest, RollerClearsWholeColumnsFromSixteenBeforeItsHitToThirtyOneAfter) {
    BuildLevel();
    level->OnClick();
    level->OnClick();
    ASSERT_EQ(cleaner().GetStage(), 2);
    const auto& mask = *cleaner().CurrentMask();
    // The middle, then windows cut by the left and the right edge.
    for (Vec2 at : {Vec2{250, 100}, Vec2{5, 400}, Vec2{490, 250}}) {
        std::vector<Color32> want = MaskPixels();
        PutCarrierOnPixel(at);
        const Vec2i hit = HitPixel();
        Frames(1);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = std::max(0, hit.x - 16); x < std::min(mask.width(), hit.x + 32); ++x)
                want[y * mask.width() + x] = kWhite;
        ExpectMask(want, ("roller at column " + std::to_string(hit.x)).c_str());
        BreakStroke();
    }
}

// A surround in the roller's way (the shipped square masks have none) stays as it is and is
// never counted.
TEST_F(CleanerStageTest, TheRollerLeavesASurroundAloneAndUncounted) {
    BuildWorld();
    constexpr Color32 kOutside{0, 0, 255, 255};
    std::vector<Color32> pixels(250000, kDirty);
    std::fill(pixels.begin(), pixels.begin() + 500 * 20, kOutside);  // the first twenty rows
    world->level.BlankTextures[2]->SetPixels(pixels);
    Frames(1);
    level->OnClick();
    level->OnClick();
    ASSERT_EQ(cleaner().GetStage(), 2);
    const auto& mask = *cleaner().CurrentMask();
    PutCarrierOnPixel({250, 250});
    Frames(1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 500; ++x) ASSERT_EQ(mask.Row(y)[x], kOutside) << x << ", " << y;
    EXPECT_EQ(CountDirty(mask), 250000 - 500 * 20 - 48 * 480);
    EXPECT_EQ(cleaner().CleanedPixels(), 48 * 480);
}

TEST_F(CleanerStageTest, SkipDuringTheFinishCancelsIt) {
    // An uncancelled finish would end the carpet a second time two seconds after the button.
    BuildLevel();
    level->OnClick();
    level->OnClick();
    carrier().SetPosition({-29.7f, 1.31f, 6.54f});
    Frames(1);
    level->OnClick();
    EXPECT_TRUE(popup().IsOpen());
    Frames(200);
    EXPECT_EQ(cleaner().GetStage(), 2);
    EXPECT_TRUE(level->currentCarpet.Stage3);
}

struct TenthCase {
    int blankSize;  // the blank mask that fixes the class-wide pixel count
    int events;
};

class RollerTenthTest : public LevelTest, public ::testing::WithParamInterface<TenthCase> {};

TEST_P(RollerTenthTest, TenthStepEventOnlyWhereATenthIsWhole) {
    BuildWorld();
    const int size = GetParam().blankSize;
    const auto shipped = level->world.BlankTextures.front();
    level->world.BlankTextures.front() = std::make_shared<engine::Texture>(size, size, kDirty);
    Frames(1);
    level->OnClick();
    level->OnClick();
    int events = 0;
    cleaner().OnStageChange.Subscribe([&](std::int32_t s) { events += s == 4; });
    for (float x = -17.6f; x > -30.1f; x -= 0.2f) {
        carrier().SetPosition({x, 1.31f, 6.54f});
        Frames(1);
    }
    EXPECT_EQ(events, GetParam().events);
    // Put the shipped mask back: the controller resets its masks, all of one size, on teardown.
    level->world.BlankTextures.front() = shipped;
}

INSTANTIATE_TEST_SUITE_P(MaskSizes, RollerTenthTest,
                         ::testing::Values(TenthCase{500, 10}, TenthCase{512, 0}));

TEST_F(CleanerStageTest, SkippingLeavesTheFirstLayerOffTheRayAndDestroysTheSecond) {
    BuildLevel();
    auto first = level->currentCarpet.Stage1, second = level->currentCarpet.Stage2;
    level->OnClick();
    Frames(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->layer(), 0);
    level->OnClick();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(cleaner().GetStage(), 2);
    EXPECT_EQ(level->stars, 0);
}

TEST_F(CleanerStageTest, ThrowingStageListenerIsLoggedAndTheStageStillStarts) {
    BuildLevel();
    int later = 0;
    cleaner().OnStageChange.Subscribe([](std::int32_t) { throw std::runtime_error("listener broke"); });
    cleaner().OnStageChange.Subscribe([&](std::int32_t) { ++later; });
    engine::Log::Capture log;
    level->OnClick();
    EXPECT_EQ(cleaner().GetStage(), 1);
    EXPECT_THAT(log.Lines(), ::testing::Contains(::testing::HasSubstr("listener broke")));
    EXPECT_EQ(later, 0);
    EXPECT_EQ(cleaner().CurrentMask(), world->level.BlankTextures[1]);
}

TEST_F(CleanerStageTest, IdleHintAfterFiveQuietSecondsUnlessAFingerIsDown) {
    settings().setValue("accepted_privacy", true);
    BuildLevel();
    auto& hint = *level->hud.Tutorial;
    ASSERT_TRUE(hint.activeSelf());  // the opening hint
    PutCarrierOffCarpet();
    auto quiet = [&](double seconds) {
        hint.SetActive(false);
        engine::WallClock::Advance(seconds);
        Frames(2);  // the frame clock shows the new second from the frame after
        return hint.activeSelf();
    };
    EXPECT_TRUE(quiet(5));
    EXPECT_FALSE(quiet(4));  // the count started again at the hint
    EXPECT_TRUE(quiet(1));

    fingers->FingerDown(0, {300, 300});
    EXPECT_FALSE(quiet(5));  // a finger down restarts the count without the hint
    EXPECT_FALSE(quiet(4));
    fingers->FingerUp(0, {300, 300});
    Frames(1);
    EXPECT_TRUE(quiet(1));

    level->OnClick();
    level->OnClick();  // the roller stage never hints
    EXPECT_FALSE(quiet(5));
}

TEST_F(CleanerStageTest, FirstStagePullsDebrisWithinItsRadiusAndSwallowsWhatReachesTheMachine) {
    BuildLevel();
    auto alive = [&] {
        std::vector<engine::Handle<engine::GameObject>> pieces;
        for (auto* piece : engine::Physics::OverlapSphere(*engine, carrier().position(), 50,
                                                          engine::Layers::GetMask({"Destroyed"})))
            pieces.push_back(piece->gameObject().handle());
        return pieces;
    };
    auto floorOf = [](const engine::GameObject& o) {
        const Vec3 p = o.transform().position();
        return Vec2{p.x, p.z};
    };
    auto putCarrierAt = [&](Vec2 floor) {
        carrier().SetPosition({floor.x, carrier().position().y, floor.y});
    };
    const float radius = level->world.DestroyedObjectRadius;
    ASSERT_GT(radius, 1.5f);

    // Over a piece: swallowed at the next physics step.
    auto pieces = alive();
    ASSERT_GE(pieces.size(), 3u);
    auto swallowed = pieces.front();
    putCarrierAt(floorOf(*swallowed));
    Frames(2);
    EXPECT_FALSE(swallowed);

    // Within the radius but out of swallowing reach: pulled towards the machine.
    auto pulled = alive().front();
    const Vec2 machine = floorOf(*pulled) + Vec2{0, 0.5f * (1 + radius)};
    putCarrierAt(machine);
    const float before = Vec2::Distance(floorOf(*pulled), machine);
    Frames(3);
    EXPECT_TRUE(!pulled || Vec2::Distance(floorOf(*pulled), machine) < before - 0.01f);

    // Later stages swallow nothing.
    level->OnClick();
    auto kept = alive().front();
    putCarrierAt(floorOf(*kept));
    Frames(3);
    EXPECT_TRUE(kept);
}

class StageStartTest : public CleanerStageTest, public ::testing::WithParamInterface<bool> {
protected:
    // The tools' models and effects that are switched on, by name.
    std::vector<std::string> Shown() {
        std::vector<std::pair<std::string, engine::GameObject*>> all;
        for (std::size_t i = 0; i < world->vacuums.size(); ++i)
            all.emplace_back("vacuum" + std::to_string(i), world->vacuums[i].get());
        const char* names[] = {"", "washer", "polisher", "roller"};
        for (int t = 1; t < 4; ++t) all.emplace_back(names[t], world->level.Particles[t].Machine.get());
        for (const auto& tool : world->level.Particles)
            for (const auto& effect : tool.particles) all.emplace_back(effect->name, effect.get());
        std::vector<std::string> shown;
        for (const auto& [name, object] : all)
            if (object->activeSelf()) shown.push_back(name);
        return shown;
    }
    static void ExpectNear(Vec3 got, Vec3 want, const char* what) {
        EXPECT_LT(Vec3::Distance(got, want), 1e-4f)
            << what << ": " << got.x << ", " << got.y << ", " << got.z;
    }
    static void ExpectSameTurn(Quat got, Quat want, const char* what) {
        ExpectNear(got * Vec3::Forward(), want * Vec3::Forward(), what);
        ExpectNear(got * Vec3::Up(), want * Vec3::Up(), what);
    }
};

TEST_P(StageStartTest, EachStageShowsOnlyItsToolsAndPutsTheCarrierAndTheLayersInPlace) {
    const bool rounded = GetParam();
    BuildWorld(rounded);
    AddShop(/*selected=*/1);  // not the first vacuum, which is also the first tool's own model
    // The scene's start pose, turned so that the roller's mirrored yaw shows.
    carrier().SetRotation(Quat::Euler(0, 30, 0));
    const Vec3 start = carrier().position(), startTurn = carrier().eulerAngles();
    Frames(1);
    ASSERT_EQ(level->IsRounded(), rounded);
    const CarpetPackage carpet = level->currentCarpet;
    EXPECT_THAT(Shown(), ::testing::ElementsAre("vacuum1", "fx_suction"));
    EXPECT_NE(carpet.Stage2->transform().position().y, CleaningRules::kLayerHeight);
    EXPECT_FALSE(carpet.Stage3->activeSelf());

    // Each start puts the carrier back where the scene had it and keeps the player's turn.
    const Quat turned = Quat::Euler(0, 75, 0);
    carrier().SetPositionAndRotation(start + Vec3{-2, 0, 1}, turned);
    level->OnClick();
    EXPECT_THAT(Shown(), ::testing::ElementsAre("washer", "fx_foam"));
    ExpectNear(carrier().position(), start, "second stage");
    ExpectSameTurn(carrier().rotation(), turned, "second stage");
    EXPECT_FLOAT_EQ(carpet.Stage2->transform().position().y, CleaningRules::kLayerHeight);
    EXPECT_FALSE(carpet.Stage3->activeSelf());

    carrier().SetPositionAndRotation(start + Vec3{2, 0, -1}, turned);
    level->OnClick();
    ASSERT_EQ(cleaner().GetStage(), 2);
    if (rounded) {
        EXPECT_THAT(Shown(), ::testing::ElementsAre("polisher", "fx_steam"));
        ExpectNear(carrier().position(), start, "third stage");
        ExpectSameTurn(carrier().rotation(), turned, "third stage");
    } else {
        // The roller starts at its own pose, facing the mirror of the scene's start yaw.
        EXPECT_THAT(Shown(), ::testing::ElementsAre("roller", "fx_steam"));
        ExpectNear(carrier().position(), CleaningRules::kRollerStart, "roller stage");
        ExpectSameTurn(carrier().rotation(), Quat::Euler(startTurn.x, -startTurn.y, startTurn.z),
                       "roller stage");
    }
    ASSERT_TRUE(carpet.Stage3);
    EXPECT_TRUE(carpet.Stage3->activeSelf());
    EXPECT_FLOAT_EQ(carpet.Stage3->transform().position().y, CleaningRules::kLayerHeight);
    Frames(1);
    EXPECT_FALSE(carpet.Stage2);  // gone at the end of the frame
}

INSTANTIATE_TEST_SUITE_P(Kinds, StageStartTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rounded" : "Square"; });

}  // namespace
