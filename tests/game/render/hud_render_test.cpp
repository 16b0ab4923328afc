// What a person sees of the HUD, drawn offscreen over the game: at the start the level label,
// the empty bar, the unlit star and the idle hint's hand and arrow; once the first stage is
// practically clean the full bar, the lit star, the skip button and the praise, the hint gone.
// Places come from the laid-out widgets, colours from what the scene gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/text.h"
#include "game/gameplay/bonus_anim.h"
#include "game/gameplay/ui_carpet.h"
#include "tests/game/render/game_screen_fixture.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Rect;
using engine::Screenshot;
using testing_support::Near;

// The screen pixel at fractions (fx, fy) of a widget's rect, fy measured down from its top.
struct Spot {
    int x, y;
};
Spot At(const GameObject& o, float fx, float fy) {
    const Rect r = engine::ReferenceRectToScreen(engine::FrameOf(o).world());
    return {static_cast<int>(r.x + r.width * fx), static_cast<int>(r.yMax() - r.height * fy)};
}

// Pixels of a widget's rect that `matches`.
int Count(const Screenshot& image, const GameObject& o, const std::function<bool(Color32)>& matches) {
    const Rect r = engine::ReferenceRectToScreen(engine::FrameOf(o).world());
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(image.height, static_cast<int>(r.yMax()));
         ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(image.width, static_cast<int>(r.xMax())); ++x)
            n += matches(image.At(x, y));
    return n;
}

Color32 Tinted(engine::Color tint, Color32 picture = {255, 255, 255, 255}) {
    return engine::Color{tint.r * picture.r / 255.f, tint.g * picture.g / 255.f, tint.b * picture.b / 255.f,
                         1}
        .To32();
}

bool Dark(Color32 c) {
    return c.r < 45 && c.g < 45 && c.b < 55;
}

class HudRenderTest : public testing_support::GameScreenTest {
protected:
    const UICarpet& ui() const { return *level->hud.CarpetUI; }
    static const GameObject& Of(const engine::Component& c) { return c.gameObject(); }
    static Color32 Pixel(const Screenshot& image, Spot s) { return image.At(s.x, s.y); }
    static void Keep(const Screenshot& image, const std::string& name) {
        if (const char* keep = std::getenv("CARPET_KEEP_SHOTS"))
            engine::WritePng(image, std::string(keep) + "/" + name);
    }
    int Praise(const Screenshot& image) const {
        const Color32 gold = level->hud.Bonus->Text->color.To32();
        return Count(image, Of(*level->hud.Bonus),
                     [&](Color32 c) { return testing_support::Within(c, gold, 12); });
    }
    static bool White(Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; }
};

TEST_F(HudRenderTest, HudShowsTheStageAsItGoes) {
    engine::RunFrameLoop(engine, platform, 60);
    const Screenshot start = renderer->Capture();
    Keep(start, "hud-start.png");
    const GameObject& hint = *level->hud.Tutorial;
    ASSERT_TRUE(hint.activeInHierarchy());
    const GameObject& arrow = *hint.Find("Arrow");
    const GameObject& hand = *hint.Find("Hand");
    const GameObject& fill = Of(*ui().Fillbar);
    const GameObject& star = Of(*ui().StarImage);
    const Color32 litStar{255, 232, 140, 255};  // the middle of the star picture

    EXPECT_GT(Count(start, Of(*level->hud.LevelCounter), White), 150) << "LEVEL 1";
    EXPECT_GT(Count(start, Of(*ui().ProgressText), White), 80) << "1/3";
    EXPECT_TRUE(Dark(Pixel(start, At(fill, 0.5f, 0.75f)))) << "the bar is empty";
    EXPECT_FALSE(Near(Pixel(start, At(star, 0.5f, 0.5f)), litStar, 40)) << "the star is unlit";
    EXPECT_TRUE(
        Near(Pixel(start, At(arrow, 0.45f, 0.5f)), Tinted(arrow.GetComponent<engine::Image>()->color), 12));
    EXPECT_TRUE(Near(Pixel(start, At(hand, 56 / 128.f, 40 / 128.f)), {250, 244, 236, 255}, 12))
        << "the finger";
    EXPECT_EQ(Praise(start), 0);
    const Spot skipFace = At(*level->hud.Button, 0.1f, 0.5f);
    const Color32 orange = Tinted(level->hud.Button->GetComponent<engine::Image>()->color);
    EXPECT_FALSE(Near(Pixel(start, skipFace), orange, 30)) << "no skip button yet";

    // The player's first touch takes the hint away.
    PlayWhile([&] { return level->cleaner->GetPercent() < 0.995f; });
    engine::RunFrameLoop(engine, platform, 12);  // the praise has popped in
    const Screenshot clean = renderer->Capture();
    Keep(clean, "hud-clean.png");
    EXPECT_TRUE(Near(Pixel(clean, At(fill, 0.9f, 0.75f)), Tinted(ui().Fillbar->color), 12))
        << "the bar is full";
    EXPECT_TRUE(Near(Pixel(clean, At(star, 0.5f, 0.5f)), litStar, 12)) << "the star is lit";
    EXPECT_TRUE(Near(Pixel(clean, skipFace), orange, 12)) << "the skip button";
    EXPECT_GT(Count(clean, *level->hud.Button, White), 150) << "its caption";
    EXPECT_GT(Praise(clean), 500) << "\"Perfect\"";
    EXPECT_FALSE(hint.activeInHierarchy());
    EXPECT_FALSE(
        Near(Pixel(clean, At(arrow, 0.45f, 0.5f)), Tinted(arrow.GetComponent<engine::Image>()->color), 12));
}

}  // namespace
