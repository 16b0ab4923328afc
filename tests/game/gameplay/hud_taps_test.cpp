// The heads-up display over a whole level, on the interface toolkit: what the bars, labels and
// star show, presses on the skip and collect buttons through the input queue, the praise text's
// effect and the hints as they are drawn, fingers kept off the machine, and the scene dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene_dump.h"
#include "engine/ui/image.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/ui_draw_list.h"
#include "game/ui/ui_manager.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::UiQuad;
using engine::Vec2;
using testing_support::LevelTest;
using testing_support::Masks;

using testing_support::Centre;
using testing_support::ScreenRect;

class HudTest : public LevelTest {
protected:
    // Cleaned far enough for the skip button, the machine parked off the carpet.
    void ShowButton() {
        CleanStage();
        PutCarrierOffCarpet();
        Frames(1);
        ASSERT_TRUE(level->ButtonShown());
    }
    GameObject& SkipButton() { return *level->hud.Button; }
    GameObject& CollectButton() { return popup().Button1x->gameObject(); }
    engine::Text& CashText() {
        const GameObject* pill = level->hud.CarpetUI->gameObject().Find("TopBar")->Find("Cash");
        EXPECT_TRUE(pill) << "the cash pill is in the top bar";
        return *pill->Find("CashLabel")->GetComponent<engine::Text>();
    }
    // The drawn quads of the coin picture: the cash label's coin and the burst's.
    std::vector<UiQuad> CoinQuads() {
        const auto& coin = engine::Text::DefaultSpriteSheet().at(0);
        std::vector<UiQuad> quads;
        std::ranges::copy_if(Drawn(), std::back_inserter(quads),
                             [&](const UiQuad& q) { return q.texture == coin->texture && q.color.a > 0; });
        return quads;
    }
    static Vec2 ReferenceCentre(const UiQuad& q) { return engine::ScreenToReference(Centre(q.screen)); }

    // This frame's quads as the renderer would draw them.
    std::vector<UiQuad> Drawn() {
        std::vector<UiQuad> quads;
        engine::BuildUiDrawList(*engine, glyphs, quads);
        return quads;
    }
    // The drawn quads of one picture.
    std::vector<UiQuad> DrawnPicture(const GameObject& o) {
        const auto& sprite = o.GetComponent<engine::Image>()->sprite;
        EXPECT_TRUE(sprite) << o.name << " has a picture";
        std::vector<UiQuad> quads;
        std::ranges::copy_if(Drawn(), std::back_inserter(quads),
                             [&](const UiQuad& q) { return sprite && q.texture == sprite->texture; });
        return quads;
    }
    // The drawn glyphs of the praise text, told apart from the white labels by its colour.
    std::vector<UiQuad> DrawnPraise() {
        const engine::Color gold = level->hud.Bonus->Text->color;
        std::vector<UiQuad> quads;
        std::ranges::copy_if(Drawn(), std::back_inserter(quads), [&](const UiQuad& q) {
            return q.texture == glyphs.atlas && q.color.r == gold.r && q.color.g == gold.g &&
                   q.color.b == gold.b;
        });
        return quads;
    }

    ui_test::FakeGlyphs glyphs;
};

struct BarCase {
    // With 60, the spots fill five rows of twelve.
    int spots;  // stamp spots cleaned along the first rows of the mask; -1: the whole stage
};

class HudBarTest : public HudTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HudBarTest, BarsCounterLevelAndStarShowTheStage) {
    BuildLevel(false, Masks::Small);
    if (GetParam().spots < 0) CleanStage();
    for (int i = 0; i < GetParam().spots; ++i) {
        const int row = i / 12, column = i % 12;
        PutCarrierOnPixel({8.f + 16.f * static_cast<float>(column), 8.f + 16.f * static_cast<float>(row)});
        Frames(1);
    }
    PutCarrierOffCarpet();
    Frames(1);

    const float percent = cleaner().GetPercent();
    const UICarpet& ui = *level->hud.CarpetUI;
    EXPECT_FLOAT_EQ(ui.Fillbar->fillAmount, percent);
    EXPECT_FLOAT_EQ(ui.Fillbar2->fillAmount, percent);
    EXPECT_TRUE(ui.Fillbar->filled && ui.Fillbar2->filled);
    EXPECT_EQ(level->hud.LevelCounter->text, "LEVEL 1");
    EXPECT_EQ(ui.ProgressText->text, "1/3");
    EXPECT_EQ(ui.StarImage->color == engine::Color::White(), percent >= 0.995f);
}

INSTANTIATE_TEST_SUITE_P(Cleaning, HudBarTest, ::testing::Values(BarCase{0}, BarCase{60}, BarCase{-1}));

// The HUD keeps the top right corner for the settings gear: nothing but the bar's full-width
// backdrop and the gear is drawn there.
TEST_F(HudTest, TopRightCornerIsLeftToTheSettingsGear) {
    BuildLevel(false, Masks::Small);
    ShowButton();
    const GameObject* gear = level->hud.CarpetUI->gameObject().Find("Button_Settings");
    ASSERT_NE(gear, nullptr);
    const Rect gearRect = ScreenRect(*gear);
    const Rect corner = engine::ReferenceRectToScreen({engine::kReferenceWidth - 120, 0, 120, 100});
    const float screenWidth = engine::ReferenceRectToScreen({0, 0, engine::kReferenceWidth, 1}).width;
    for (const UiQuad& q : Drawn()) {
        if (q.screen.width >= screenWidth) continue;
        if (q.screen.xMin() >= gearRect.xMin() && q.screen.xMax() <= gearRect.xMax() &&
            q.screen.yMin() >= gearRect.yMin() && q.screen.yMax() <= gearRect.yMax())
            continue;
        EXPECT_FALSE(q.screen.xMax() > corner.xMin() && q.screen.yMax() > corner.yMin())
            << "a quad at " << q.screen.x << ", " << q.screen.y << " reaches into the corner";
    }
}

// A click is a press and a lift both on the shown button.
struct PressCase {
    bool buttonShown;
    bool downOnButton, upOnButton;  // else just above it
    // The stage index after the lift: 1 when the click counted, 0 when it did not.
    int stageAfter;
};

class SkipPressTest : public HudTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SkipPressTest, OnlyAClickOnTheShownButtonSkipsTheStage) {
    BuildLevel(false, Masks::Small);
    if (GetParam().buttonShown) ShowButton();
    // The rectangle can be read while the button is hidden, which lets the last case press exactly
    // where it would be.
    const Rect button = ScreenRect(SkipButton());
    const Vec2 on = Centre(button), above{on.x, button.yMax() + 30};
    Press(GetParam().downOnButton ? on : above);
    Lift(GetParam().upOnButton ? on : above);
    EXPECT_EQ(cleaner().GetStage(), GetParam().stageAfter);
}

// In order: a full click, a lift beside the button, a press beside it, and a full click while it
// is hidden. Only the first may skip.
INSTANTIATE_TEST_SUITE_P(Presses, SkipPressTest,
                         ::testing::Values(PressCase{true, true, true, 1}, PressCase{true, true, false, 0},
                                           PressCase{true, false, true, 0}, PressCase{false, true, true, 0}));

TEST_F(HudTest, SkipButtonIsDrawnAtTheBottomWithItsCaption) {
    BuildLevel(false, Masks::Small);
    ShowButton();
    EXPECT_EQ(SkipButton().name, "Button_Skip");
    const Rect button = ScreenRect(SkipButton());
    EXPECT_LT(button.yMax(), engine::ReferenceToScreen({0, engine::kReferenceHeight * 0.8f}).y);
    EXPECT_FALSE(DrawnPicture(SkipButton()).empty());
    level->OnClick();
    level->OnClick();
    EXPECT_EQ(level->hud.ButtonText->text, "End carpet");
}

TEST_F(HudTest, PopupCollectsOnlyWithItsCollectButtonAndStartsTheNextCarpet) {
    BuildLevel(false, Masks::Small);
    CleanStage();
    EndCarpet();
    auto* windows = Tarnwick::Utils::Helpers::UI::UIManager::Instance(scene);
    ASSERT_TRUE(windows);
    ASSERT_EQ(windows->screens.size(), 1u);
    EXPECT_EQ(windows->screens.back().get(), &popup().gameObject());
    EXPECT_EQ(popup().Title->text, "Level 1 Completed!");
    EXPECT_EQ(CollectButton().name, "Button1x");

    Tap(engine::ReferenceToScreen({60, 200}));  // on the dim, outside the panel
    ASSERT_TRUE(popup().IsOpen());
    EXPECT_EQ(settings().getInt("player_carpet"), 0);
    Tap(Centre(ScreenRect(CollectButton())));
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_TRUE(windows->screens.empty());
    EXPECT_EQ(settings().getInt("player_carpet"), 1);
    EXPECT_TRUE(level->isStageActive);
    EXPECT_EQ(cleaner().GetStage(), 0);
    Frames(5);
    std::ostringstream dump;
    engine::DumpScene(*engine, dump);
    EXPECT_NE(dump.str().find("LevelCounter [active] "), std::string::npos);
    EXPECT_NE(dump.str().find("rect=(32, 28, 330, 64) visible text=\"LEVEL 2\""), std::string::npos)
        << "the label names the carpet now played, as its popup will";
}

TEST_F(HudTest, CashLabelShowsTheBalanceWithTheCoinAndCountsUpToTheReward) {
    BuildLevel(false, Masks::Small);
    EXPECT_EQ(CashText().text, "<sprite=0> 100");
    EXPECT_EQ(CoinQuads().size(), 1u) << "the label's coin";
    EndCarpet();
    TapOn(CollectButton());
    std::vector<int> shown;
    // Stops once the label reaches 210, or after 60 frames, one second, so a label that gets stuck
    // fails the check below instead of hanging the test.
    for (int frame = 0; frame < 60 && CashText().text != "<sprite=0> 210"; ++frame) {
        Frames(1);
        // Cuts off the sprite tag and its space so that only the number is parsed.
        shown.push_back(std::stoi(CashText().text.substr(std::string("<sprite=0> ").size())));
    }
    EXPECT_EQ(CashText().text, "<sprite=0> 210");
    // A jump straight to 210 would end the loop after one frame with a single entry. Equal
    // neighbours are fine for the sorted check, so the label may pause but not fall.
    EXPECT_GT(shown.size(), 5u) << "counts, not jumps";
    EXPECT_TRUE(std::ranges::is_sorted(shown));
}

// From the reward line the coins burst out, then fly one after another into the label's coin.
TEST_F(HudTest, CoinBurstFliesFromTheRewardLineIntoTheCashLabel) {
    BuildLevel(false, Masks::Small);
    const std::vector<UiQuad> label = CoinQuads();
    ASSERT_EQ(label.size(), 1u);
    const Vec2 cashCoin = ReferenceCentre(label[0]);
    EndCarpet();
    // Measured while the popup is still open, because the tap on the collect button closes it.
    const Vec2 rewardLine = engine::ScreenToReference(Centre(ScreenRect(popup().Income->gameObject())));
    TapOn(CollectButton());

    // Leaves out the label's own coin, known by its place within one unit and its unchanged width.
    // A flying coin that has arrived there still counts as long as its width differs.
    auto flying = [&] {
        std::vector<Vec2> coins;
        for (const UiQuad& q : CoinQuads())
            if (Vec2::Distance(ReferenceCentre(q), cashCoin) > 1 || q.screen.width != label[0].screen.width)
                coins.push_back(ReferenceCentre(q));
        return coins;
    };
    const auto first = flying();
    ASSERT_EQ(first.size(), 12u);
    for (Vec2 c : first) EXPECT_LT(Vec2::Distance(c, rewardLine), 40) << "they start at the reward line";
    // Extremes over the whole flight: widest proves the burst away from the reward line, closest
    // the arrival at the label. The large start value gives way to the first distance measured.
    float widest = 0, closest = 1e9f;
    int frames = 0;
    // The cap of 120 frames only ends a flight that never finishes; the real limit is the 70
    // frames checked below, about 1.17 seconds.
    for (; frames < 120 && !flying().empty(); ++frames) {
        for (Vec2 c : flying()) {
            widest = std::max(widest, Vec2::Distance(c, rewardLine));
            closest = std::min(closest, Vec2::Distance(c, cashCoin));
        }
        Frames(1);
    }
    EXPECT_GT(widest, 120) << "they burst out";
    EXPECT_LT(closest, 10) << "they reach the label's coin";
    EXPECT_LT(frames, 70) << "gone within about a second";
    EXPECT_EQ(CoinQuads().size(), 1u);
}

// The burst draws over the popup, so over windows too: a window opened while the coins fly
// (the gear tapped at once after Collect) ends it, and the label still counts to the reward.
TEST_F(HudTest, AWindowOpenedWhileTheCoinsFlyEndsTheBurst) {
    BuildLevel(false, Masks::Small);
    ASSERT_EQ(CoinQuads().size(), 1u);
    EndCarpet();
    TapOn(CollectButton());
    ASSERT_GT(CoinQuads().size(), 1u) << "the coins fly";
    TapOn(*level->hud.CarpetUI->gameObject().Find("Button_Settings"));
    EXPECT_EQ(CoinQuads().size(), 1u) << "only the label's coin is left";
    Frames(90);
    EXPECT_EQ(CoinQuads().size(), 1u) << "the burst does not come back";
    EXPECT_EQ(CashText().text, "<sprite=0> 210");
}

// The praise pops in, floats up the screen, fades and goes; "Perfect" plays it again.
struct PraiseCase {
    float cleanTo;
    const char* text;
};

class PraiseTest : public HudTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(PraiseTest, PraiseIsDrawnPoppingInFloatingUpAndFadingOut) {
    BuildLevel(false, Masks::Small);
    CleanStage(GetParam().cleanTo);
    PutCarrierOffCarpet();
    EXPECT_EQ(level->hud.Bonus->Text->text, GetParam().text);
    auto first = DrawnPraise();
    ASSERT_FALSE(first.empty()) << "shown the frame it is earned";
    // Each letter has a dark edge, so the gold reads over a light fringe or floor.
    const engine::Color edge = level->hud.Bonus->Text->outlineColor;
    EXPECT_LT(edge.r + edge.g + edge.b, 0.6f);
    EXPECT_EQ(std::ranges::count_if(Drawn(),
                                    [&](const UiQuad& q) {
                                        return q.texture == glyphs.atlas && q.color.r == edge.r &&
                                               q.color.g == edge.g && q.color.b == edge.b;
                                    }),
              static_cast<std::ptrdiff_t>(first.size() * 8));
    const float startHeight = first.front().screen.height;
    const float startTop = first.front().screen.yMax();
    float tallest = startHeight, highest = startTop, faintest = 1;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        const auto quads = DrawnPraise();
        if (quads.empty()) break;
        tallest = std::max(tallest, quads.front().screen.height);
        highest = std::max(highest, quads.front().screen.yMax());
        faintest = std::min(faintest, quads.front().color.a);
    }
    EXPECT_GT(tallest, startHeight * 2) << "pops in from small";
    EXPECT_GT(highest, startTop + 50) << "floats up";
    EXPECT_LT(faintest, 0.3f) << "fades out";
    EXPECT_TRUE(DrawnPraise().empty()) << "gone after its effect";
    EXPECT_FALSE(level->hud.Bonus->Text->gameObject().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Praise, PraiseTest,
                         ::testing::Values(PraiseCase{0.95f, "Great"}, PraiseCase{0.995f, "Perfect"}));

TEST_F(HudTest, IdleHintIsAHandAndArrowThatGoAtTheFirstTouch) {
    BuildLevel(false, Masks::Small);
    GameObject& hint = *level->hud.Tutorial;
    ASSERT_TRUE(hint.activeInHierarchy()) << "the opening hint";
    EXPECT_EQ(DrawnPicture(*hint.Find("Hand")).size(), 1u);
    EXPECT_EQ(DrawnPicture(*hint.Find("Arrow")).size(), 1u);
    // It leaves the machine in sight: nothing of it within a machine's reach of the machine.
    const engine::Vec3 machine = world->camera->WorldToScreenPoint(carrier().position());
    for (const char* part : {"Hand", "Arrow"}) {
        Rect r = ScreenRect(*hint.Find(part));
        constexpr float kMachineReach = 70;  // screen pixels round the machine's centre
        r = {r.x - kMachineReach, r.y - kMachineReach, r.width + 2 * kMachineReach,
             r.height + 2 * kMachineReach};
        EXPECT_FALSE(r.Contains({machine.x, machine.y})) << part << " covers the machine";
    }
    Tap(engine::ReferenceToScreen({100, 400}));
    EXPECT_FALSE(hint.activeInHierarchy());
    EXPECT_TRUE(DrawnPicture(*hint.Find("Hand")).empty());
}

TEST_F(HudTest, RollerTutorialIsDrawnInTheRollerStage) {
    BuildLevel(false, Masks::Small);
    GameObject& tutorial = *level->hud.TutObject;
    EXPECT_TRUE(DrawnPicture(*tutorial.Find("Arrow")).empty());
    level->OnClick();
    level->OnClick();
    Frames(1);
    ASSERT_TRUE(tutorial.activeInHierarchy());
    EXPECT_EQ(DrawnPicture(*tutorial.Find("Arrow")).size(), 1u);
}

// A drag moves the machine unless it began on a widget or the popup covers the screen.
struct DragCase {
    // "side" (the left edge, beside the popup's panel), "hint" (over the idle hint) or "button"
    const char* from;
    // The popup opens after the press, with the finger already down.
    bool popupOpen;
    bool moves;
};

class DragTest : public HudTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, MachineIgnoresDragsFromWidgetsAndUnderThePopup) {
    BuildLevel(false, Masks::Small);
    ShowButton();
    PutCarrierOnPixel({100, 100});  // within the machine's bounds
    const std::string from = GetParam().from;
    if (from == "hint") level->StartTut();
    Frames(1);
    const Vec2 start = from == "button" ? Centre(ScreenRect(SkipButton()))
                       : from == "hint" ? Centre(ScreenRect(*level->hud.Tutorial))
                                        : engine::ReferenceToScreen({40, 900});
    Press(start);
    if (GetParam().popupOpen) EndCarpet();
    const engine::Vec3 before = carrier().position();
    // Upwards, off the button at once.
    for (int i = 1; i <= 5; ++i) {
        fingers->FingerMove(0, start + Vec2{0, 40.f * static_cast<float>(i)});
        Frames(1);
    }
    EXPECT_EQ(engine::Vec3::Distance(before, carrier().position()) > 0.01f, GetParam().moves);
    EXPECT_EQ(input->IsPointerOverUI(0), !GetParam().moves);
    Lift(start + Vec2{0, 200});
    EXPECT_EQ(popup().IsOpen(), GetParam().popupOpen) << "a drag does not collect";
    if (!GetParam().popupOpen) {
        EXPECT_EQ(cleaner().GetStage(), 0) << "a drag off the button does not skip";
    }
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{"side", false, true}, DragCase{"hint", false, true},
                                           DragCase{"button", false, false}, DragCase{"side", true, false}));

TEST_F(HudTest, SceneDumpListsEveryInterfaceElement) {
    BuildLevel(false, Masks::Small);
    std::ostringstream dump;
    engine::DumpScene(*engine, dump);
    for (const char* element :
         {"CarpetUI", "LevelCounter", "ProgressText", "Fillbar", "Fillbar2", "StarImage", "Button_Skip",
          "Tutorial", "RollerTutorial", "BonusText", "Popup_Complete", "Title", "Income", "Button5x",
          "Button1x", "PopupGift", "CashLabel", "CashAnim"}) {
        // The space before and the bracket after make the whole name match, so "Fillbar" is not
        // satisfied by the entry for "Fillbar2".
        const auto at = dump.str().find(std::string(" ") + element + " [");
        ASSERT_NE(at, std::string::npos) << element;
        // Cuts the dump from the name to the end of its line, so a "ui=" belonging to a later
        // element cannot pass for this one.
        const std::string line = dump.str().substr(at, dump.str().find('\n', at) - at);
        EXPECT_NE(line.find(" ui="), std::string::npos) << line;
    }
    EXPECT_NE(dump.str().find("ui=Text rect=(32, 28, 330, 64) visible text=\"LEVEL 1\""), std::string::npos)
        << dump.str();
    // The skip button starts hidden but still interactable, so being hidden is what must keep
    // clicks from it at the start of a stage.
    EXPECT_NE(dump.str().find("ui=Button rect=(205, 1170, 340, 104) hidden interactable text=\"Next Stage\""),
              std::string::npos);
}

}  // namespace
