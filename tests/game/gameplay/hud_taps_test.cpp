// The heads-up display over a whole level, drawn on a recording canvas: what the bar and the
// popup show, taps on the skip button and the popup, and fingers kept off the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/canvas_2d.h"
#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using testing_support::LevelTest;
using testing_support::Masks;

// Keeps what one frame asked for; text boxes are half as wide as tall per character.
class RecordingCanvas : public engine::Canvas2D {
public:
    struct Text {
        std::string text;
        Rect box;
        Color color;
    };

    void DrawRect(Rect pixels, Color) override { rects.push_back(pixels); }
    Vec2 DrawText(std::string_view text, Vec2 bottomLeft, int sizePixels, Color color) override {
        const Vec2 size = MeasureText(text, sizePixels);
        texts.push_back({std::string(text), {bottomLeft.x, bottomLeft.y, size.x, size.y}, color});
        return size;
    }
    Vec2 MeasureText(std::string_view text, int sizePixels) override {
        return {static_cast<float>(text.size() * sizePixels) * 0.5f, static_cast<float>(sizePixels)};
    }

    std::optional<Text> Find(const std::string& text) const {
        return FindIf([&](const std::string& t) { return t == text; });
    }
    template <class F>
    std::optional<Text> FindIf(F&& matches) const {
        auto it = std::ranges::find_if(texts, [&](const Text& t) { return matches(t.text); });
        return it == texts.end() ? std::nullopt : std::optional<Text>(*it);
    }
    // Rectangles that cross the height `y`, widest first.
    std::vector<Rect> Across(float y) const {
        std::vector<Rect> out;
        std::ranges::copy_if(rects, std::back_inserter(out),
                             [&](Rect r) { return r.yMin() <= y && y < r.yMax(); });
        std::ranges::sort(out, std::ranges::greater{}, &Rect::width);
        return out;
    }

    std::vector<Rect> rects;
    std::vector<Text> texts;
};

Vec2 Centre(Rect r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool Inside(Rect outer, Rect inner) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}

class HudTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::Canvas2D::Attach(*engine, canvas);
    }
    void TearDown() override {
        engine::Canvas2D::Detach(*engine);
        LevelTest::TearDown();
    }

    // One frame, recording only what it draws.
    void DrawnFrame() {
        canvas = {};
        Frames(1);
    }
    // Cleaned far enough for the skip button, the machine parked off the carpet.
    void ShowButton() {
        CleanStage();
        PutCarrierOffCarpet();
        Frames(1);
        ASSERT_TRUE(level->ButtonShown());
    }
    void Tap(Vec2 at) {
        fingers->FingerDown(0, at);
        Frames(1);
        fingers->FingerUp(0, at);
        Frames(1);
    }
    void EndCarpet() {
        for (int i = 0; i < 3; ++i) level->OnClick();
        ASSERT_TRUE(popup().IsOpen());
    }

    RecordingCanvas canvas;
};

struct BarCase {
    int spots;  // stamp spots cleaned along the first rows of the mask; -1: the whole stage
};

class HudBarTest : public HudTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HudBarTest, BarPercentCounterLevelAndStarShowTheStage) {
    BuildLevel(false, Masks::Small);
    if (GetParam().spots < 0) CleanStage();
    for (int i = 0; i < GetParam().spots; ++i) {
        PutCarrierOnPixel({8.f + 16.f * static_cast<float>(i % 12), 8.f + 16.f * static_cast<float>(i / 12)});
        Frames(1);
    }
    PutCarrierOffCarpet();
    Frames(1);
    DrawnFrame();

    const float percent = cleaner().GetPercent();
    auto shown = canvas.FindIf([](const std::string& t) { return t.ends_with(" %"); });
    ASSERT_TRUE(shown);
    EXPECT_NEAR(std::stof(shown->text), percent * 100, 1.f) << "whole percents, rounded down";
    EXPECT_TRUE(canvas.Find("LEVEL 1"));
    EXPECT_TRUE(canvas.Find("1/3"));
    // Behind the percent: the full-width panel, the bar, then its fill.
    std::vector<Rect> across = canvas.Across(Centre(shown->box).y);
    ASSERT_GE(across.size(), percent > 0 ? 3u : 2u);
    if (percent > 0) {
        EXPECT_NEAR(across[2].width / across[1].width, percent, 0.02f);
    }
    auto star = canvas.Find("\u2605");
    ASSERT_TRUE(star);
    const bool lit = percent >= 0.995f;
    EXPECT_EQ(star->color.g > star->color.b + 0.3f, lit) << "a lit star is gold";
}

INSTANTIATE_TEST_SUITE_P(Cleaning, HudBarTest, ::testing::Values(BarCase{0}, BarCase{60}, BarCase{-1}));

struct TapCase {
    bool buttonShown;
    bool onButton;  // else just above it
    int stageAfter;
};

class SkipTapTest : public HudTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SkipTapTest, OnlyATapOnTheShownButtonSkipsTheStage) {
    BuildLevel(false, Masks::Small);
    if (GetParam().buttonShown) ShowButton();
    const Rect button = CarpetManagement::ButtonRect();
    Tap(GetParam().onButton ? Centre(button) : Vec2{Centre(button).x, button.yMax() + 20});
    EXPECT_EQ(cleaner().GetStage(), GetParam().stageAfter);
}

INSTANTIATE_TEST_SUITE_P(Taps, SkipTapTest,
                         ::testing::Values(TapCase{true, true, 1}, TapCase{true, false, 0},
                                           TapCase{false, true, 0}));

TEST_F(HudTest, ShownButtonIsDrawnWithItsCaptionWhereItTakesTaps) {
    BuildLevel(false, Masks::Small);
    ShowButton();
    DrawnFrame();
    auto caption = canvas.Find("Next Stage");
    ASSERT_TRUE(caption);
    EXPECT_TRUE(Inside(CarpetManagement::ButtonRect(), caption->box));
}

TEST_F(HudTest, PopupShowsTitleStarsAndWaitsForATapThatStartsTheNextCarpet) {
    BuildLevel(false, Masks::Small);
    CleanStage();
    EndCarpet();  // the first stage was clean: a star at least
    Frames(60);
    DrawnFrame();
    ASSERT_TRUE(popup().IsOpen());
    EXPECT_TRUE(canvas.Find("Level 1 Completed!"));
    EXPECT_TRUE(canvas.Find("Tap to collect"));
    const auto gold = std::ranges::count_if(canvas.texts, [](const RecordingCanvas::Text& t) {
        return t.text == "\u2605" && t.color.g > t.color.b + 0.3f;
    });
    EXPECT_GT(popup().Stars, 0);
    EXPECT_EQ(gold, popup().Stars);

    Tap({100, 1200});
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_EQ(settings().getInt("player_carpet"), 1);
    EXPECT_TRUE(level->isStageActive);
    EXPECT_EQ(cleaner().GetStage(), 0);
}

TEST_F(HudTest, HeadlessNothingIsDrawnAndThePopupStillCollects) {
    engine::Canvas2D::Detach(*engine);
    BuildLevel();
    EndCarpet();
    Frames(1);
    EXPECT_TRUE(canvas.rects.empty());
    Tap({375, 667});
    EXPECT_FALSE(popup().IsOpen());
}

// A finger already down drags the machine; where it is decides whether the machine follows.
struct DragCase {
    bool popupOpen;
    bool overButton;  // the drag happens inside the skip button, else in the screen's middle
    bool moves;
};

class DragTest : public HudTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, MachineIgnoresFingersOverTheButtonAndUnderThePopup) {
    BuildLevel(false, Masks::Small);
    ShowButton();
    PutCarrierOnPixel({100, 100});  // within the machine's bounds
    const Rect button = CarpetManagement::ButtonRect();
    // Pressing on the button would press it: the finger slides onto it instead.
    const Vec2 from = GetParam().overButton ? Vec2{button.x + 20, Centre(button).y} : Vec2{375, 667};
    fingers->FingerDown(0, from + Vec2{0, button.height});
    Frames(1);
    fingers->FingerMove(0, from);
    Frames(1);
    if (GetParam().popupOpen) EndCarpet();
    const engine::Vec3 before = carrier().position();
    for (int i = 1; i <= 5; ++i) {
        fingers->FingerMove(0, from + Vec2{8.f * static_cast<float>(i), 0});
        Frames(1);
    }
    EXPECT_EQ(engine::Vec3::Distance(before, carrier().position()) > 0.01f, GetParam().moves);
    EXPECT_EQ(input->IsPointerOverUI(0), !GetParam().moves);
    EXPECT_EQ(popup().IsOpen(), GetParam().popupOpen) << "a held finger does not collect";
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{false, false, true}, DragCase{false, true, false},
                                           DragCase{true, false, false}));

}  // namespace
