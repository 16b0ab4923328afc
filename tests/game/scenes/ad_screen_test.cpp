// The screen the local ad SDK shows its ads on: the banner strip, and the full-screen ad that
// holds the game's time and sound, counts down on unscaled time and ends by its time, by the
// close button or by a viewer who leaves halfway.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/ad_screen_builder.h"
#include "tests/support/interface_fixture.h"

namespace {

using services::AdFormat;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdScreenTest : public testing_support::InterfaceTest {
protected:
    // The base class goes first because it provides the scene the screen is built in; one frame
    // then runs so that each test starts from a settled screen.
    void SetUp() override {
        InterfaceTest::SetUp();
        screen = &Scenes::BuildAdScreen(scene);
        Frames();
    }

    // Shows an ad of `seconds` and writes down how it went.
    void Show(AdFormat format, double seconds, bool viewerStays = true) {
        // Each callback appends one word to `heard`, so a test can check which events came, how
        // often and in what order. The callbacks capture the fixture, which has to outlive the ad.
        screen->ShowFullScreen(
            {format, "DefaultRewardedVideo", seconds, viewerStays},
            {[this] { heard.emplace_back("clicked"); },
             [this](bool watched) { heard.emplace_back(watched ? "watched" : "closed"); }});
    }
    // Walks down from FullScreenAd one name at a time: "Video/Button_CloseAd" finds Video, then
    // Button_CloseAd inside it. An empty path gives FullScreenAd itself. A missing step ends the
    // loop with null and throws, so a renamed part fails with its path in the message.
    engine::GameObject& Part(const std::string& path) const {
        engine::GameObject* o = screen->gameObject().Find("FullScreenAd");
        for (std::size_t start = 0; o && start < path.size();) {
            const auto end = path.find('/', start);
            // For the last name `end` is npos; the count is then far too large and substr cuts it
            // to the rest of the path.
            o = o->Find(path.substr(start, end - start));
            start = end == std::string::npos ? path.size() : end + 1;
        }
        if (!o) throw std::runtime_error("the ad screen has no " + path);
        return *o;
    }
    std::string Countdown() const { return screen->countdown->text; }
    // Both halves count: an ad that stops the time but leaves the sound running is not holding the
    // game.
    bool Held() const { return engine::Time::timeScale() == 0 && audio.paused(); }

    Tarnwick::Utils::Ads::AdScreen* screen = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AdScreenTest, TheBannerStripTakesTheBannersHeightAtTheBottom) {
    EXPECT_FALSE(screen->banner->activeSelf());
    screen->ShowBanner("DefaultBanner");
    EXPECT_TRUE(screen->banner->activeInHierarchy());
    // 320 dpi on the 1334 px reference screen: a 50 dp banner, 100 reference pixels.
    EXPECT_EQ(screen->banner->GetComponent<engine::RectTransform>()->WorldRect(),
              (engine::Rect{0, 1234, 750, 100}));
    // The two escaped bytes are a middle dot in UTF-8. The space after them ends the hex escape,
    // which would otherwise swallow a following hex digit such as the D of DefaultBanner.
    EXPECT_EQ(screen->bannerLine->text, "Test ad \xC2\xB7 DefaultBanner");
}

TEST_F(AdScreenTest, AVideoHoldsTheGameCountsDownAndEndsWatchedWhenItsTimeIsUp) {
    const double gameTime = engine::Time::time();
    Show(AdFormat::RewardedVideo, 3);
    EXPECT_TRUE(screen->fullScreen->activeInHierarchy());
    EXPECT_EQ(screen->title->text, "Test video ad");
    EXPECT_EQ(screen->placement->text, "DefaultRewardedVideo");
    EXPECT_EQ(Countdown(), "Reward in 3 s");
    EXPECT_TRUE(Held());
    Frames(60);
    // 60 frames make one second, so 3 - 1 = 2 is left.
    EXPECT_EQ(Countdown(), "Reward in 2 s");
    engine::Time::SetTimeScale(1);  // a focus regained under the ad
    // 60 + 119 = 179 of the ad's 180 frames have run. A sixtieth of a second is left and still
    // reads as 1 s, since the countdown rounds up. Held() then shows that the ad stopped the time
    // again after the scale was set to 1 under it.
    Frames(119);
    EXPECT_EQ(Countdown(), "Reward in 1 s");
    EXPECT_TRUE(Held());
    EXPECT_THAT(heard, IsEmpty());
    // The tolerance lets through one frame of game time, about 0.017 s, but not two.
    EXPECT_NEAR(engine::Time::time(), gameTime, 0.02) << "the game's time stood still";

    Frames();
    EXPECT_THAT(heard, ElementsAre("watched"));
    EXPECT_FALSE(screen->fullScreen->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(audio.paused());
    // Another second passes to show that the end is reported once and not again on later frames.
    Frames(60);
    EXPECT_THAT(heard, ElementsAre("watched"));
}

TEST_F(AdScreenTest, TheCloseButtonOrAViewerWhoLeavesHalfwayEndItClosedEarly) {
    Show(AdFormat::RewardedVideo, 15);
    Frames(60);
    Tap(Part("Video/Button_CloseAd"));
    EXPECT_THAT(heard, ElementsAre("closed"));
    EXPECT_FALSE(Held());

    heard.clear();
    // The viewer leaves at half of 4 s, which is frame 120: nothing is heard after 119 frames, and
    // "closed" comes with the next.
    Show(AdFormat::Interstitial, 4, false);
    EXPECT_EQ(Countdown(), "Ad ends in 4 s");
    EXPECT_EQ(screen->title->text, "Test ad");
    Frames(119);
    EXPECT_THAT(heard, IsEmpty());
    Frames();
    EXPECT_THAT(heard, ElementsAre("closed"));
}

TEST_F(AdScreenTest, ATapOnTheAdIsAClickAndTheAdGoesOn) {
    Show(AdFormat::RewardedVideo, 15);
    Tap(Part("Video"));
    EXPECT_THAT(heard, ElementsAre("clicked"));
    EXPECT_TRUE(screen->IsShowingFullScreen());
}

TEST_F(AdScreenTest, InTheBackgroundTheCountdownStandsStill) {
    Show(AdFormat::Interstitial, 2);
    Frames(30);
    engine.SetApplicationPaused(true);
    // Ten seconds of paused frames take nothing off the ad. Of its 120 frames 30 ran before the
    // pause, so 1.5 s is left, shown as 2; 89 more leave it one frame short and the next ends it.
    Frames(600);
    EXPECT_EQ(Countdown(), "Ad ends in 2 s");
    engine.SetApplicationPaused(false);
    Frames(89);
    EXPECT_THAT(heard, IsEmpty());
    Frames();
    EXPECT_THAT(heard, ElementsAre("watched"));
}

TEST_F(AdScreenTest, AnAdShownOverAnotherEndsTheFirstClosedEarly) {
    Show(AdFormat::Interstitial, 5);
    Show(AdFormat::RewardedVideo, 5);
    EXPECT_THAT(heard, ElementsAre("closed"));
    // The first ad has ended by now, yet the game must still be held, this time for the second.
    EXPECT_TRUE(Held());
    EXPECT_EQ(screen->title->text, "Test video ad");
}

}  // namespace
