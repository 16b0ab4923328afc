// BannerPosition: the banner's height on this screen, and the element lifted above the banner
// as each banner is announced.
#include "game/ads/banner_position.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/ads/ads_fixture.h"

namespace ads_test {
namespace {

using Tarnwick::Utils::Ads::BannerPosition;

class ScreenOf {
public:
    ScreenOf(float dpi, int height)
        : dpi_(engine::Application::ScreenDpi()),
          width_(engine::Application::ScreenWidth()),
          height_(engine::Application::ScreenHeight()) {
        engine::Application::SetScreenDpi(dpi);
        engine::Application::SetScreenSize(width_, height);
    }
    ~ScreenOf() {
        engine::Application::SetScreenDpi(dpi_);
        engine::Application::SetScreenSize(width_, height_);
    }

private:
    float dpi_;
    int width_, height_;
};

TEST(BannerPositionHeight, FollowsTheScreensDensityAndHeight) {
    struct Case {
        float dpi;
        int height;
        int expected;
    };
    const Case cases[] = {
        {320, 1920, 125},  // scale 2, 90 tall
        {240, 800, 107},   // 1.5 rounds to 2; 32 tall
        {400, 2400, 100},  // 2.5 rounds to 2, the even neighbour
        {320, 1280, 104},  // 50 tall
        {320, 1334, 100},  // the reference screen
        {480, 1200, 107},  // scale 3, 1200 is at most 3 x 400: 32 tall
        {96, 720, 93},     // a desktop display: scale 1, 50 tall
        {0, 1920, 0},      // no density reported
        {320, 0, 0},       // no screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.height << " px");
        ScreenOf screen(c.dpi, c.height);
        EXPECT_EQ(BannerPosition::GetHeight(), c.expected);
    }
}

class BannerPositionTest : public AdsTest {
protected:
    // An element 60 px above the bottom of a canvas, with a BannerPosition.
    engine::RectTransform& Element(const char* name) {
        auto& o = canvas.CreateChild(name);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.Place({0.5f, 1}, {0.5f, 1}, {30, -60}, {340, 104});
        o.AddComponent<BannerPosition>();
        return rect;
    }

    engine::GameObject& canvas = [this]() -> engine::GameObject& {
        auto& o = scene.CreateObject("Canvas");
        o.AddComponent<engine::Canvas>();
        return o;
    }();
    ScreenOf screen{320, 1334};  // a banner 100 tall
};

TEST_F(BannerPositionTest, EachBannerAnnouncedLiftsTheElementByItsHeightAndTheGap) {
    engine::RectTransform& early = Element("Early");  // made before any manager, on the null one
    AdsManagement& ads = LiveManager();
    engine::RectTransform& live = Element("Live");
    EXPECT_EQ(early.AnchoredPosition(), (engine::Vec2{30, -60}));

    units->banner->Load();
    Frames();
    for (auto* rect : {&early, &live}) EXPECT_EQ(rect->AnchoredPosition(), (engine::Vec2{30, -170}));
    EXPECT_EQ(live.WorldRect().height, 104) << "moved, not resized";

    ads.SubscribeBannerAdShowed([] {});
    units->banner->Load();
    Frames();
    EXPECT_EQ(live.AnchoredPosition(), (engine::Vec2{30, -280})) << "again by the same amount";
}

TEST_F(BannerPositionTest, AnElementMadeOnceTheBannerShowsIsLiftedAtOnce) {
    LiveManager();
    units->banner->Load();
    Frames();
    EXPECT_EQ(Element("Late").AnchoredPosition(), (engine::Vec2{30, -170}));
}

}  // namespace
}  // namespace ads_test
