#include "game/scenes/ad_screen_builder.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "game/scenes/palette.h"
#include "game/scenes/ui_parts.h"

namespace Scenes {

namespace {

using engine::GameObject;
using Tarnwick::Utils::Ads::AdScreen;

constexpr int kSortOrder = 100;  // over every window of the game

// A small yellow "Ad" mark, as test ads carry.
void Badge(GameObject& parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float text) {
    auto& badge = Placed(parent, "Badge", anchor, anchor, position, size);
    Picture(badge, nullptr, Palette::kAdBadge);
    Label(Element(badge, "Caption"), "Ad", text).color = Palette::kAdInk;
}

void BuildBanner(GameObject& canvas, AdScreen& screen) {
    // Placed at its height when a banner loads; a banner takes the presses that land on it.
    auto& strip = Placed(canvas, "Banner", kBottom, kBottom, {0, 0}, {750, 100});
    Picture(strip, nullptr, Palette::kBannerFace).raycastTarget = true;
    Picture(Placed(strip, "Rule", kTop, kTop, {0, 0}, {750, 2}), nullptr, Palette::kBannerRule);
    Badge(strip, kLeft, {20, 0}, {56, 36}, 26);
    auto& line = Element(strip, "Line");
    RectOf(line).Stretch(92, 0, 190, 0);
    auto& text = Label(line, "", 30, engine::HorizontalAlignment::Left);
    text.color = Palette::kAdInk;
    screen.bannerLine = text.handle<engine::Text>();
    // What a banner asks of the player, for the look of it.
    // 130 wide at the right end, as tall as the strip less 18 above and below.
    auto& open = Element(strip, "Open");
    auto& openRect = RectOf(open).Stretch(0, 18, 20, 18);
    openRect.anchorMin = {1, 0};
    openRect.offsetMin = {-150, 18};
    Picture(open, nullptr, Palette::kCallToAction);
    Label(Element(open, "Caption"), "Open", 30);
    strip.SetActive(false);
    screen.banner = strip.handle();
}

void BuildFullScreen(GameObject& canvas, AdScreen& screen) {
    // The ad covers the game and takes every press; a tap anywhere on it is a click.
    auto& overlay = Element(canvas, "FullScreenAd");
    Picture(overlay, nullptr, Palette::kAdOverlay).raycastTarget = true;
    screen.adButton = overlay.AddComponent<engine::Button>().handle<engine::Button>();

    // The ad's frame: its mark, kind and placement along the top, the picture, the countdown.
    auto& video = Placed(overlay, "Video", kCentre, kCentre, {0, 0}, {690, 1060});
    Picture(video, nullptr, Palette::kAdVideo);
    Badge(video, kTopLeft, {40, 40}, {84, 52}, 34);
    auto& title = Label(Placed(video, "Title", kTop, kTop, {0, 150}, {650, 90}), "", 64);
    screen.title = title.handle<engine::Text>();
    auto& placement = Label(Placed(video, "Placement", kTop, kTop, {0, 240}, {650, 50}), "", 32);
    placement.color = Palette::kAdPale;
    screen.placement = placement.handle<engine::Text>();
    auto& picture = Placed(video, "Picture", kCentre, kCentre, {0, 60}, {600, 500});
    Picture(picture, nullptr, Palette::kAdVideoLight);
    Label(Element(picture, "Play"), "\xE2\x96\xB6", 240).color = Palette::kAdPale;
    auto& countdown = Label(Placed(video, "Countdown", kBottom, kBottom, {0, -70}, {650, 80}), "", 48);
    countdown.color = Palette::kAdBadge;
    screen.countdown = countdown.handle<engine::Text>();

    auto& close = Placed(video, "Button_CloseAd", kTopRight, kTopRight, {-24, 24}, {88, 88});
    Picture(close, nullptr, Palette::kAdCloseFace).raycastTarget = true;
    Label(Element(close, "Caption"), "\xE2\x9C\x95", 52);
    screen.closeButton = close.AddComponent<engine::Button>().handle<engine::Button>();
    overlay.SetActive(false);
    screen.fullScreen = overlay.handle();
}

}  // namespace

AdScreen& BuildAdScreen(engine::Scene& scene) {
    // Built switched off, so the screen wakes up with its parts set.
    auto& root = scene.CreateObject("AdScreen");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    auto& screen = root.AddComponent<AdScreen>();
    BuildBanner(root, screen);
    BuildFullScreen(root, screen);
    root.SetActive(true);
    scene.engine().DontDestroyOnLoad(root);
    return screen;
}

}  // namespace Scenes
