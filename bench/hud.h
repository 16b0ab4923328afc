#pragma once
// The HUD-sized interface tree the interface benchmarks measure (about 30 elements, a few texts
// of about 20 glyphs): a top bar with the level, the cash and two buttons; a bottom bar with the
// stage's fill bars, star, progress and skip button; a banner; and, with `popup`, the completion
// popup with its stars, reward, buttons and a toggle.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace bench {

inline engine::GameObject& Element(engine::GameObject& parent, const char* name, engine::Rect r) {
    auto& o = parent.CreateChild(name);
    o.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    return o;
}

inline engine::Image& Picture(engine::GameObject& parent, const char* name, engine::Rect r,
                              engine::Color color) {
    auto& image = Element(parent, name, r).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

inline engine::Text& Label(engine::GameObject& parent, const char* name, engine::Rect r, std::string text,
                           float size = 36) {
    auto& t = Element(parent, name, r).AddComponent<engine::Text>(std::move(text));
    t.fontSize = size;
    t.alignment = engine::HorizontalAlignment::Center;
    t.verticalAlignment = engine::VerticalAlignment::Middle;
    return t;
}

inline void ButtonWithLabel(engine::GameObject& parent, const char* name, engine::Rect r, const char* text) {
    auto& b = Picture(parent, name, r, {0.95f, 0.6f, 0.1f, 1}).gameObject();
    b.AddComponent<engine::Button>();
    Label(b, "Label", {0, 0, r.width, r.height}, text).raycastTarget = false;
}

inline void BuildHud(engine::Scene& scene, bool popup = true) {
    constexpr engine::Color kBar{0, 0, 0, 0.4f}, kStar{1, 0.85f, 0.2f, 1}, kFill{0.3f, 0.8f, 0.3f, 1};
    auto coin =
        engine::Sprite::Create(std::make_shared<engine::Texture>(32, 32, engine::Color32{250, 200, 40, 255}));
    engine::Text::SetDefaultSpriteSheet({coin});
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    engine::GameObject& top = Picture(canvas, "TopBar", {0, 0, 750, 140}, kBar).gameObject();
    Label(top, "Level", {20, 20, 300, 60}, "LEVEL 12");
    Label(top, "Cash", {400, 20, 330, 60}, "<sprite=0> 1,250,000");
    ButtonWithLabel(top, "Button_Settings", {660, 80, 70, 50}, "...");
    ButtonWithLabel(top, "Button_Shop", {20, 80, 120, 50}, "SHOP");

    engine::GameObject& bottom = Picture(canvas, "Hud", {0, 1144, 750, 190}, kBar).gameObject();
    Picture(bottom, "BarBack", {40, 26, 600, 56}, {0.2f, 0.2f, 0.2f, 1});
    for (const char* name : {"Fillbar", "Fillbar2"}) {
        auto& fill = Picture(bottom, name, {45, 31, 590, 46}, kFill);
        fill.filled = true;
        fill.fillAmount = 0.6f;
    }
    Picture(bottom, "StarImage", {650, 18, 72, 72}, kStar);
    Label(bottom, "ProgressText", {560, 100, 150, 60}, "2/3");
    ButtonWithLabel(bottom, "Button_Skip", {275, 100, 200, 80}, "Next Stage");
    Picture(canvas, "Banner", {0, 1234, 750, 100}, {0.1f, 0.1f, 0.1f, 1}).raycastTarget = false;

    if (!popup) return;
    engine::GameObject& box =
        Picture(canvas, "Popup_Complete", {75, 300, 600, 700}, {0.15f, 0.2f, 0.35f, 1}).gameObject();
    Label(box, "Title", {0, 30, 600, 80}, "Carpet complete! Well done", 44);
    for (int i = 0; i < 3; ++i) Picture(box, "Star", {120.f + i * 130, 140, 100, 100}, kStar);
    Label(box, "Reward", {0, 280, 600, 70}, "<sprite=0> 12,500 earned today", 40).wrap = true;
    ButtonWithLabel(box, "Button_Collect", {50, 560, 230, 90}, "Collect");
    ButtonWithLabel(box, "Button_Collect5", {320, 560, 230, 90}, "Collect x5");
    ButtonWithLabel(box, "Button_Close", {530, 10, 60, 60}, "X");
    auto& sound = Picture(box, "Sound", {50, 420, 80, 80}, {1, 1, 1, 1}).gameObject();
    auto& check = Picture(sound, "Check", {10, 10, 60, 60}, {0.3f, 0.8f, 0.3f, 1}).gameObject();
    sound.AddComponent<engine::Toggle>().graphic = check.handle();
}

}  // namespace bench
