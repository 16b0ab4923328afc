// The testing panel over the HUD: clear of the HUD's controls, and under the windows that open
// over the HUD, so a window's dim still takes every press.
#include "game/scenes/debug_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "game/economy/player_account.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/settings_screen.h"
#include "tests/support/interface_fixture.h"

namespace {

using engine::GameObject;

// Builds the HUD with its settings window and the testing panel in one scene, so the tests can
// compare rectangles and send taps through the real input path. The account is made last, and one
// run of frames follows so that the components have started before a test looks at them.
class DebugPanelTest : public testing_support::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        const Scenes::Hud hud = Scenes::BuildHud(scene);
        hudCanvas = &hud.level.CarpetUI->gameObject();
        settingsScreen = Scenes::AddSettingsScreen(*hudCanvas, hud.art);
        Scenes::AddDebugPanel(scene, hud.art);
        account = &scene.CreateObject("Account").AddComponent<Tarnwick::Utils::Player::PlayerAccount>();
        Frames();
    }

    GameObject& Panel() { return *scene.FindRoot("DebugPanel")->Find("Panel"); }
    GameObject& OnPanel(const std::string& name) { return *Panel().Find(name); }
    static engine::Rect RectOf(const GameObject& o) {
        return o.GetComponent<engine::RectTransform>()->WorldRect();
    }
    // The comparisons are strict, so rectangles that merely share an edge do not count as
    // overlapping.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    }

    GameObject* hudCanvas = nullptr;
    Scenes::SettingsScreen settingsScreen;
    Tarnwick::Utils::Player::PlayerAccount* account = nullptr;
};

TEST_F(DebugPanelTest, ClearOfTheHudsControls) {
    const engine::Rect panel = RectOf(Panel());
    for (const char* control : {"TopBar", "Button_Settings", "Button_Skip"}) {
        SCOPED_TRACE(control);
        const GameObject* o = hudCanvas->Find(control);
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(Overlap(panel, RectOf(*o)));
    }
}

// The same button is tapped twice at the same place. With the window open the cash stays at 100;
// once the window is hidden the tap adds 1000, giving 1100. The second tap proves that the first
// one failed because of the window and not because the button was dead.
TEST_F(DebugPanelTest, AnOpenWindowCoversThePanel) {
    GameObject& fixed = OnPanel("Button_AddCashFixed");
    Tap(*settingsScreen.gear);
    ASSERT_TRUE(settingsScreen.window->activeInHierarchy());
    Tap(fixed);
    EXPECT_EQ(account->Cash(), 100.0f) << "the settings window's dim took the press";
    settingsScreen.window->SetActive(false);
    Tap(fixed);
    EXPECT_EQ(account->Cash(), 1100.0f);
}

}  // namespace
