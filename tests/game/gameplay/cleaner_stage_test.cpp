// The cleaning stages in a whole level: the stamp on the mask, counting, the finish, the
// roller, skipping and the hints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using engine::Color32;
using engine::Vec2;
using testing_support::LevelTest;
using testing_support::Masks;
using testing_support::Vec2i;

constexpr Color32 kDirty{0, 0, 0, 255};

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

    // The stamp the cleaning lays at `hit`: brush (0, 0) goes on the window's first pixel,
    // shifted onto the mask where the window starts before it, cut off where it ends after it.
    void ExpectStampAt(Vec2i hit, const std::vector<Color32>& before) {
        const auto& mask = *cleaner().CurrentMask();
        const auto& brush = *level->Particles[0].Brush;
        const int hx = brush.width() / 2, hy = brush.height() / 2;
        const int c0 = std::max(0, hit.x - hx), r0 = std::max(0, hit.y - hy);
        const int maxI = std::min(mask.width(), hit.x + brush.width() - hx);
        const int maxJ = std::min(mask.height(), hit.y + brush.height() - hy);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const bool inside = x >= c0 && x < maxI && y >= r0 && y < maxJ;
                const std::uint8_t red = inside ? brush.Row(y - r0)[x - c0].r : 0;
                const Color32 want = red ? Color32{255, 255, 255, red} : before[y * mask.width() + x];
                ASSERT_EQ(mask.Row(y)[x], want)
                    << "pixel " << x << "," << y << " hit " << hit.x << "," << hit.y;
            }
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

    PutCarrierOnPixel({100, 100});
    Frames(1);
    PutCarrierOffCarpet();
    Frames(1);
    PutCarrierOnPixel({400, 100});
    Frames(1);
    EXPECT_EQ(mask.Row(100)[250], kDirty);
}

TEST_F(CleanerStageTest, SecondStampCountsNothingButRewritesAlpha) {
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
    EXPECT_EQ(cleaner().CleanedPixels(), CountDirty(*world->masks.roundedTemplate) - CountDirty(mask));
}

TEST_F(CleanerStageTest, CompletionIsShareOfNinetyNinePercentAndNeverAboveOne) {
    // The roller counts whole columns; a mask with 2,500 pixels already clean leaves exactly
    // 0.99 N to count.
    BuildWorld();
    std::vector<Color32> pixels(250000, kDirty);
    std::fill(pixels.begin(), pixels.begin() + 2500, Color32{255, 255, 255, 255});
    world->masks.blank[2]->SetPixels(pixels);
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
    const auto shipped = level->BlankTextures.front();
    level->BlankTextures.front() = std::make_shared<engine::Texture>(size, size, kDirty);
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
    level->BlankTextures.front() = shipped;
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
    EXPECT_EQ(cleaner().CurrentMask(), world->masks.blank[1]);
}

TEST_F(CleanerStageTest, IdleHintAfterFiveQuietSecondsUnlessAFingerIsDown) {
    settings().setValue("accepted_privacy", true);
    BuildLevel();
    auto& hint = *level->Tutorial;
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

}  // namespace
