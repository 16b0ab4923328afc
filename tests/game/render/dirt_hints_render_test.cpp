// What a person sees of the dirt hints, drawn offscreen: once the built-in player has left the
// first stage nearly clean and the finger rests, pale rings stand round the spots it missed,
// brighter than the carpet along their band and leaving what is inside them as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "game/config/settings.h"
#include "game/gameplay/dirt_hints.h"
#include "tests/game/render/game_screen_fixture.h"

namespace {

using engine::Color32;
using engine::Vec2;

int Brightness(Color32 c) {
    return c.r + c.g + c.b;
}

class DirtHintsRenderTest : public testing_support::GameScreenTest {
protected:
    DirtHints& hints() {
        DirtHints* found = nullptr;
        engine.ForEachLive<DirtHints>([&](DirtHints& h) { found = &h; });
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static Color32 At(const engine::Screenshot& image, Vec2 reference) {
        const Vec2 s = engine::ReferenceToScreen(reference);
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

}  // namespace

TEST_F(DirtHintsRenderTest, RingsStandRoundTheMissedSpotsWithoutHidingThem) {
    PlayWhile([&] { return level->cleaner->GetPercent() < 0.985f; });
    engine::RunFrameLoop(engine, platform, 4 * 60);  // the finger rests
    const int shown = hints().Shown();
    ASSERT_GT(shown, 0);
    const engine::Screenshot rings = renderer->Capture();
    Tarnwick::Utils::Config::Settings::Instance().setValue("dirt_hints_enabled", false);
    engine::RunFrameLoop(engine, platform, 1);
    ASSERT_EQ(hints().Shown(), 0);
    const engine::Screenshot plain = renderer->Capture();
    if (const char* keep = std::getenv("CARPET_KEEP_SHOTS")) {
        engine::WritePng(rings, std::string(keep) + "/dirt-hints.png");
        engine::WritePng(plain, std::string(keep) + "/dirt-hints-off.png");
    }
    Tarnwick::Utils::Config::Settings::Instance().setValue("dirt_hints_enabled", true);

    for (int i = 0; i < shown; ++i) {
        SCOPED_TRACE(i);
        const engine::Rect r = engine::FrameOf(*hints().Rings[static_cast<std::size_t>(i)]).world();
        const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        const Vec2 band{r.width / 2 * 104 / 128, r.height / 2 * 104 / 128};  // the ring picture's radius
        int brighter = 0;
        for (const Vec2 d : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
            const Vec2 p = centre + Vec2(d.x * band.x, d.y * band.y);
            if (p.x < 0 || p.y < 0 || p.x >= engine::kReferenceWidth || p.y >= engine::kReferenceHeight)
                continue;
            brighter += Brightness(At(rings, p)) > Brightness(At(plain, p)) + 90;
        }
        EXPECT_GE(brighter, 2) << "the band lights the carpet under it";
        EXPECT_TRUE(testing_support::Near(At(rings, centre), At(plain, centre), 16))
            << "the middle stays open";
    }
}
