#include "game/scenes/loading_scene.h"

#include <tuple>

#include "content/loading_art.h"
#include "content/ui_art.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "game/scenes/palette.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/loading_screen.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::GameObject;

constexpr int kSortOrder = 100;  // over every canvas the game scene brings

// The game's name in two lines, over a soft shadow.
void AddTitle(GameObject& canvas) {
    auto& title = Placed(canvas, "Title", kTop, kTop, {0, 90}, {700, 270});
    for (const auto& [name, offset, color] :
         {std::tuple{"Shadow", 6.f, Palette::kTitleShadow}, {"Name", 0.f, Palette::kTitle}}) {
        auto& line = Element(title, name);
        RectOf(line).Stretch(offset, offset, -offset, -offset);
        auto& text = Label(line, "Carpet\nCleaner", 120);
        text.color = color;
    }
}

void AddBars(GameObject& canvas, LoadingScreen& screen) {
    auto& back = Placed(canvas, "FillbarBack", kBottom, kBottom, {0, -190}, {560, 44});
    Picture(back, nullptr, Palette::kLoadingBarBack);
    auto& fill = Element(back, "Fillbar");
    RectOf(fill).Stretch(5, 5, 5, 5);
    auto& shine = Element(back, "Fillbar2");
    RectOf(shine).Stretch(5, 5, 5, 24);
    for (auto [o, color, field] : {std::tuple{&fill, Palette::kOnFill, &screen.fillbar},
                                   std::tuple{&shine, Palette::kBarShine, &screen.fillbar2}}) {
        auto& image = Picture(*o, nullptr, color);
        image.filled = true;
        image.fillAmount = 0;
        *field = image.handle<engine::Image>();
    }
    Label(Placed(canvas, "Caption", kBottom, kBottom, {0, -110}, {560, 60}), "Loading...", 40).color =
        Palette::kCaption;
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
    const content::LoadingArt art = content::BuildLoadingArt();
    // Built switched off, so the screen wakes up with its bars set.
    auto& canvas = scene.CreateObject("LoadingCanvas");
    canvas.SetActive(false);
    canvas.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    auto& screen = canvas.AddComponent<LoadingScreen>();
    // The picture takes every press, so nothing of the game behind it is touched.
    Picture(Element(canvas, "Backdrop"), art.backdrop, Color::White()).raycastTarget = true;
    Picture(Placed(canvas, "Rug", {0.5f, 0.52f}, kCentre, {0, 0}, {600, 600}), art.rug, Color::White());
    AddTitle(canvas);
    AddBars(canvas, screen);
    canvas.SetActive(true);
}

}  // namespace Scenes
