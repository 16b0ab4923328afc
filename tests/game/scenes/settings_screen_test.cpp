// The settings window on a HUD canvas, pressed through the input queue: the gear opens it
// through the window stack and Back closes it; each control shows its saved setting and writes
// the player's change into it, and from there into the save.
#include "game/scenes/settings_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/application.h"
#include "engine/graphics/render_pipeline.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/setting_controls/button_con_var_bool_changer.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vibration.h"
#include "services/local_android.h"
#include "tests/support/interface_fixture.h"

namespace {

using engine::GameObject;
using Tarnwick::Utils::Helpers::UI::UIManager;

// The on/off controls of the window. Some are driven by a Toggle component and some by a button,
// so checks over the whole list must go through ShowsOn; SwitchOn works only for the names that
// begin with Toggle_.
constexpr const char* kSwitches[] = {"Button_sound_enabled", "Toggle_music_enabled",
                                     "Toggle_vibration_enabled", "Button_notifications_enabled",
                                     "Toggle_dirt_hints_enabled"};

// Replaces the Android bridge with a local one that records its calls. The screen is not built in
// SetUp: each test calls Build itself, so it can first store settings or place a window stack that
// the screen must find when it is built.
class SettingsScreenTest : public testing_support::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // The fixture keeps its own pointer to the instance it installs, because Vibrations reads
        // the recorded calls from it later.
        os = std::make_shared<services::android::LocalAndroid>(26);
        services::android::AndroidBridge::SetInstance(os);
    }
    void TearDown() override {
        // The interface is torn down while the local bridge is still installed; only then is the
        // process-wide instance cleared, so the next test does not inherit it.
        InterfaceTest::TearDown();
        services::android::AndroidBridge::SetInstance(nullptr);
    }

    // Builds the screen and runs its first frame.
    void Build() {
        screen = Scenes::AddSettingsScreen(canvas, content::BuildUiArt());
        Frames();
    }
    void Open() { Tap(*screen.gear); }
    bool IsOpen() const { return screen.window->activeInHierarchy(); }

    // A control of the window, by its name (the controls are in rows of the panel).
    GameObject& Control(const std::string& name) const {
        // Looks among the panel's own children first, then one level down in each row. A name
        // found in neither place throws with that name in the message, so a renamed control ends
        // the test with a clear reason and not with a null dereference.
        GameObject& panel = *screen.window->Find("Panel");
        if (GameObject* o = panel.Find(name)) return *o;
        for (const auto& row : panel.children())
            if (GameObject* o = row->Find(name)) return *o;
        throw std::runtime_error("no control " + name);
    }
    std::string Caption(const std::string& control) const {
        return Control(control).Find("Caption")->GetComponent<engine::Text>()->text;
    }
    bool SwitchOn(const std::string& control) const {
        return Control(control).GetComponent<engine::Toggle>()->isOn();
    }
    // Whether an on/off control shows its "on" part: the one look of all four, whatever
    // component drives each.
    bool ShowsOn(const std::string& control) const { return Control(control).Find("On")->activeSelf(); }
    // Writes the settings out first and then reads them back from the database, so the rows are
    // what is really stored and not what is held in memory. Calling it therefore has the side
    // effect of a save. Looking up a name that was not stored yields an empty string, which fails
    // the comparison with True or False.
    std::map<std::string, std::string> SavedRows() {
        settings().DumpConVars();
        std::map<std::string, std::string> rows;
        for (const auto& [name, value] : database().GetConVars()) rows[name] = value;
        return rows;
    }
    int Vibrations() const {
        int n = 0;
        // The comparison gives 0 or 1, so the sum is the number of recorded vibrate calls since
        // SetUp.
        for (const auto& call : os->Calls()) n += call.member == "vibrate";
        return n;
    }

    Scenes::SettingsScreen screen;
    std::shared_ptr<services::android::LocalAndroid> os;
};

// The stack is created before the screen, so the test can tell whether the screen adopts it or
// adds one of its own.
TEST_F(SettingsScreenTest, TheGearInTheTopRightOpensTheWindowAndBackClosesIt) {
    auto& earlier = scene.CreateObject("UIManager").AddComponent<UIManager>();
    Build();
    EXPECT_EQ(UIManager::Instance(&scene), &earlier) << "a live window stack is used, not a second one";
    const engine::Rect gear = screen.gear->GetComponent<engine::RectTransform>()->WorldRect();
    // The interface is 750 units wide and the gear keeps 32 from the right edge, so its right side
    // is at 718.
    EXPECT_FLOAT_EQ(gear.xMax(), 750 - 32);
    EXPECT_FLOAT_EQ(gear.y, 22);
    EXPECT_FALSE(IsOpen());

    Open();
    EXPECT_TRUE(IsOpen());
    ASSERT_EQ(earlier.screens.size(), 1u);
    EXPECT_EQ(earlier.screens.back().get(), screen.window.get());
    // The dim round the panel takes the presses, so nothing behind the window is touched.
    const engine::Graphic* hit = events.RaycastGraphic(engine::ReferenceToScreen({20, 1300}));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), screen.window->Find("Dim"));
    // The tap lands where the gear is drawn, but the dim lies above it. The stack still holding
    // one screen shows that the window was not pushed a second time.
    Tap(*screen.gear);  // under the dim
    EXPECT_EQ(earlier.screens.size(), 1u);

    Tap(Control("Button_Back"));
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(earlier.screens.empty());
    Open();
    EXPECT_TRUE(IsOpen()) << "opens again";
}

// The assertion before Build matters: it proves that no stack existed, so the one found afterwards
// came from building the screen.
TEST_F(SettingsScreenTest, WithoutAWindowStackTheScreenMakesOne) {
    ASSERT_EQ(UIManager::Instance(&scene), nullptr);
    Build();
    ASSERT_NE(UIManager::Instance(&scene), nullptr);
    Open();
    EXPECT_TRUE(IsOpen());
}

// Starts from stored values that differ from what a tap will produce, then taps every control once
// and some of them twice. After each round it checks the look, the live effect and the stored
// rows, so a control that changes only one of the three is caught.
TEST_F(SettingsScreenTest, EachControlShowsItsSettingAndATapChangesItAndTheSave) {
    // Saved before the game started: all off, shadows at Medium.
    for (const char* name : {"sound_enabled", "music_enabled", "vibration_enabled", "notifications_enabled",
                             "dirt_hints_enabled"})
        settings().setValue(name, false);
    // Quality 1 is Medium, as the caption and the pipeline checked below confirm. It has to be
    // stored before Build, which is when the screen applies it.
    settings().setValue("shadow_quality", 1);
    Build();
    EXPECT_EQ(engine::RenderPipeline::Current().name, engine::RenderPipelineSettings::Medium().name)
        << "the saved quality is drawn before the window is ever opened";
    Open();
    for (const char* control : kSwitches) EXPECT_FALSE(ShowsOn(control)) << control;
    // Off, every track is the same colour too, whichever component colours it.
    const auto track = [&](const char* control) {
        // The colour is read from the image on the control itself. The music toggle serves as the
        // reference for the others, so the test does not depend on which colour the art uses.
        return Control(control).GetComponent<engine::Image>()->color;
    };
    for (const char* control : kSwitches) EXPECT_EQ(track(control), track("Toggle_music_enabled")) << control;
    EXPECT_FALSE(SwitchOn("Toggle_music_enabled"));
    EXPECT_FALSE(SwitchOn("Toggle_vibration_enabled"));
    EXPECT_FALSE(SwitchOn("Toggle_dirt_hints_enabled"));
    EXPECT_EQ(Caption("Button_shadow_quality"), "Shadows: Medium");
    // The window is open by now and has displayed the values. A control that wrote its own initial
    // state on being shown would have changed this row.
    EXPECT_EQ(SavedRows()["music_enabled"], "False") << "showing the values wrote nothing";

    // One tap each turns the five switches from off to on and moves the shadows from 1 to 2, that
    // is from Medium to High.
    for (const char* control :
         {"Button_sound_enabled", "Toggle_music_enabled", "Toggle_vibration_enabled",
          "Button_notifications_enabled", "Toggle_dirt_hints_enabled", "Button_shadow_quality"})
        Tap(Control(control));
    for (const char* control : kSwitches) EXPECT_TRUE(ShowsOn(control)) << control;
    EXPECT_TRUE(SwitchOn("Toggle_music_enabled"));
    EXPECT_EQ(Caption("Button_shadow_quality"), "Shadows: High");
    EXPECT_EQ(engine::RenderPipeline::Current().name, engine::RenderPipelineSettings::HighNoGrading().name)
        << "this device cannot grade";
    auto rows = SavedRows();
    for (const char* name : {"sound_enabled", "music_enabled", "vibration_enabled", "notifications_enabled",
                             "dirt_hints_enabled"})
        EXPECT_EQ(rows[name], "True") << name;
    EXPECT_EQ(rows["shadow_quality"], "2");

    // A second tap on three of the controls. Sound is left alone and must stay on, which shows
    // that the switches do not affect each other, and the quality wraps from 2 back to 0.
    Tap(Control("Toggle_music_enabled"));
    Tap(Control("Button_shadow_quality"));
    Tap(Control("Button_notifications_enabled"));
    EXPECT_FALSE(ShowsOn("Toggle_music_enabled"));
    EXPECT_FALSE(ShowsOn("Button_notifications_enabled"));
    EXPECT_TRUE(ShowsOn("Button_sound_enabled"));
    rows = SavedRows();
    EXPECT_EQ(rows["notifications_enabled"], "False");
    EXPECT_EQ(rows["music_enabled"], "False");
    EXPECT_EQ(rows["shadow_quality"], "0");
    EXPECT_EQ(Caption("Button_shadow_quality"), "Shadows: Low");
}

TEST_F(SettingsScreenTest, TheSliderSetsTheMasterVolumeWhichIsNotSaved) {
    Build();
    Open();
    GameObject& slider = Control("Slider_volume");
    EXPECT_FLOAT_EQ(slider.GetComponent<engine::Slider>()->value(), audio.masterVolume());
    const engine::Rect r = slider.GetComponent<engine::RectTransform>()->WorldRect();
    // A press a quarter of the way along the track sets the value directly, without a drag, so the
    // volume becomes 0.25.
    Tap(engine::Vec2{r.x + r.width / 4, r.y + r.height / 2});
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.25f);
    // Checks every stored name for the substring, so the volume would be noticed under any setting
    // name that contains it.
    for (const auto& [name, value] : SavedRows())
        EXPECT_THAT(name, ::testing::Not(::testing::HasSubstr("volume")));
}

// At full volume the knob is centred on the end of the track, so part of it lies outside the
// slider's own rectangle. A press there has to start a drag just as one on the track does.
TEST_F(SettingsScreenTest, TheVolumeKnobTakesTheFingerOverItsWholeDrawnArea) {
    Build();
    Open();
    GameObject& slider = Control("Slider_volume");
    ASSERT_FLOAT_EQ(slider.GetComponent<engine::Slider>()->value(), 1) << "full volume to start with";
    const engine::Rect track = slider.GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect knob = slider.Find("Handle")->GetComponent<engine::RectTransform>()->WorldRect();
    ASSERT_GT(knob.xMax(), track.xMax()) << "at full volume half the knob lies beyond the track";
    // Grabbed by its outer half and drawn to the middle of the track.
    const engine::Vec2 grab{knob.x + knob.width * 0.85f, knob.y + knob.height / 2};
    Down(grab);
    Move({track.x + track.width / 2, grab.y});
    Up({track.x + track.width / 2, grab.y});
    EXPECT_NEAR(audio.masterVolume(), 0.5f, 0.01f);
}

// The same button is held twice: once with the finger leaving part way, which must do nothing, and
// once for the full time. The first part must leave the save in place, since the second part
// checks that the file disappears.
TEST_F(SettingsScreenTest, HoldToResetIsCancelledByAFingerThatSlidesOffAndSaysSoWhenItResets) {
    Build();
    Open();
    // Stores the settings so that there is a file on disk to delete; without it the later check
    // that the file is gone would prove nothing.
    settings().DumpConVars();
    const std::string saved = database().DatabasePath();
    ASSERT_TRUE(std::filesystem::exists(saved));
    GameObject& reset = Control("Button_RemoveSave");
    const auto& fill = *reset.Find("Fill")->GetComponent<engine::Image>();
    const engine::Rect r = reset.GetComponent<engine::RectTransform>()->WorldRect();

    // Slid off after a second, then held on for four more: nothing happens.
    Down(Centre(reset));
    Frames(60);
    // Sixty frames are one second of the three that a reset takes, so the fill should be near a
    // third.
    EXPECT_GT(fill.fillAmount, 0.3f);
    // The vertical axis runs downwards, so subtracting 60 from the top edge puts the finger above
    // the button.
    Move({r.x + r.width / 2, r.y - 60});
    EXPECT_EQ(fill.fillAmount, 0) << "the fill empties as the finger leaves";
    Move({r.x + r.width / 2, r.y + r.height / 2});  // and back: the hold does not resume
    // These 240 frames are four seconds, longer than a whole hold. If coming back resumed or
    // restarted the count, the save would be gone by the end of them.
    Frames(240);
    Up(Centre(reset));
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(Caption("Button_RemoveSave"), "Hold to reset progress");

    // Held three seconds: the save goes, the caption says so, and a moment later the game quits.
    Down(Centre(reset));
    // Three seconds are 180 frames; the one extra frame keeps the check clear of rounding at the
    // limit.
    Frames(181);
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_EQ(Caption("Button_RemoveSave"), "Progress reset. Closing...");
    EXPECT_FALSE(engine::Application::QuitRequested()) << "the line stands long enough to read";
    // About a second and a half more. The quit was not yet requested right after the reset, so the
    // delay must end somewhere within these 95 frames.
    Frames(95);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(SettingsScreenTest, TheTestButtonBuzzesOnlyWhileTheVibrationSwitchIsOn) {
    Build();
    Open();
    Tap(Control("Button_TestVibration"));
    EXPECT_EQ(Vibrations(), 1);
    // Vibration starts switched on, as the first buzz shows. The count staying at 1 after this tap
    // and the next means that neither turning the switch off nor the test button then vibrates.
    Tap(Control("Toggle_vibration_enabled"));
    Tap(Control("Button_TestVibration"));
    EXPECT_EQ(Vibrations(), 1);
}

// The object has no canvas, and the builder answers with a logic_error instead of creating a
// window that could not be drawn or pressed.
TEST_F(SettingsScreenTest, ItNeedsACanvasToStandOn) {
    GameObject& bare = scene.CreateObject("NotACanvas");
    EXPECT_THROW(Scenes::AddSettingsScreen(bare, content::BuildUiArt()), std::logic_error);
}

}  // namespace
