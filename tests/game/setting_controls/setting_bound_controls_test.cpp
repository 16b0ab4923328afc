// The controls bound to settings, built on interface objects and pressed through the input
// queue and the interface's event system: the switches, the toggle, the audio-source
// controller, the volume slider and the shadow-quality button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/config/con_var_binding.h"
#include "game/setting_controls/audio_source_controller.h"
#include "game/setting_controls/button_audio_changer.h"
#include "game/setting_controls/button_con_var_bool_changer.h"
#include "game/setting_controls/button_con_var_toggle.h"
#include "game/setting_controls/shadow_change_quality.h"
#include "game/setting_controls/volume_change.h"
#include "tests/support/interface_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using namespace Tarnwick::Utils::Config;
using namespace Tarnwick::Utils::Helpers::Audio;
using ::testing::ElementsAre;

// kBuilt differs from both other colours, so an image still showing it was never touched by the
// control under test.
const Color kOn{0, 1, 0, 1}, kOff{1, 0, 0, 1}, kBuilt{0, 0, 1, 1};

// Helpers that build one control each on a fresh object and remember its label, toggle or audio
// source. The pointers refer to the latest one built, so a test that builds several in turn must
// clear them after destroying the old objects. Each helper places the widget before the control,
// because the control looks for it when it is added.
class BoundControls : public testing_support::InterfaceTest {
protected:
    // Counts the change events of `name` from now on.
    int& Events(const std::string& name) {
        // The counter is handed out by reference and also captured by the listener, so it must
        // never move. Changes made before this call are not counted, which is why tests store
        // their starting value first.
        int& n = events_.emplace_back(0);
        settings().getConVar(name).OnValueChange.Subscribe(
            [&n](ConVar&, const ConVarValue&, const ConVarValue&) { ++n; });
        return n;
    }
    // A button with a label child, as the settings screen has them.
    GameObject& LabelledButton(const std::string& name) {
        GameObject& o = ButtonAt(name, {100, 100, 300, 100});
        label = &ImageAt("Label", {0, 0, 300, 100}, &o).AddComponent<engine::Text>("built");
        // Lets a press over the text fall through to the button's image beneath it.
        label->raycastTarget = false;
        o.GetComponent<engine::Image>()->color = kBuilt;
        return o;
    }
    Button_AudioChanger& AudioChanger(const std::string& conVar) {
        GameObject& o = LabelledButton("Button_" + conVar);
        // The object with its label has to exist first, because the lambda takes a handle to the
        // label while filling in the settings.
        auto& c = o.AddComponent<Button_AudioChanger>([&] {
            Button_AudioChanger s;
            s.ConVarName = conVar;
            s.TextEnabled = "On";
            s.TextDisabled = "Off";
            s.TextButton = label->handle<engine::Text>();
            return s;
        }());
        return c;
    }
    // Sets an image and two colours but no text, so a test can check that the label keeps the text
    // it was built with.
    Button_ConVarBoolChanger& BoolChanger(const std::string& conVar) {
        GameObject& o = LabelledButton("Button_" + conVar);
        Button_ConVarBoolChanger s;
        s.ConVarName = conVar;
        s.Enabled = kOn;
        s.Disabled = kOff;
        s.image = o.GetComponent<engine::Image>()->handle<engine::Image>();
        return o.AddComponent<Button_ConVarBoolChanger>(s);
    }
    Button_ConVarToggle& ToggleFor(const std::string& conVar) {
        GameObject& o = ImageAt("Toggle_" + conVar, {100, 100, 100, 100});
        // The toggle must be there before the control that drives it; a control that finds none
        // logs an error and does nothing.
        toggle = &o.AddComponent<engine::Toggle>();
        Button_ConVarToggle s;
        s.ConVarName = conVar;
        return o.AddComponent<Button_ConVarToggle>(s);
    }
    AudioSourceController& ControllerFor(const std::string& conVar, float volume = 0.7f) {
        GameObject& o = scene.CreateObject("Music");
        source = &o.AddComponent<engine::AudioSource>();
        // Set before the controller is added, because the controller remembers the volume it finds
        // as the level to return to.
        source->settings.volume = volume;
        return o.AddComponent<AudioSourceController>(conVar);
    }
    GameObject& Clickable() const {
        return toggle                         ? toggle->gameObject()
               : label->gameObject().parent() ? *label->gameObject().parent()
                                              : canvas;
    }

    engine::Text* label = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::AudioSource* source = nullptr;

private:
    // A deque, because adding at the end leaves references to its earlier elements valid. A vector
    // could move its elements and leave the listeners writing to freed memory.
    std::deque<int> events_;
};

// ---------------------------------------------------------------- lookups

TEST_F(BoundControls, LookupsNameTheMissingVariableOrTheWrongKind) {
    // Comparing addresses shows that the typed lookup returns the registry's own variable and not
    // a copy, so a listener or a write through either reaches the same object.
    EXPECT_EQ(&FindConVarBool("music_enabled"), &settings().getConVar("music_enabled"));
    EXPECT_EQ(&FindConVarInteger("shadow_quality"), &settings().getConVar("shadow_quality"));
    // An unknown name is reported as invalid_argument and a variable of another kind as bad_cast.
    // The flag says which of the two each case expects.
    struct Case {
        std::function<void()> find;
        std::string message;
        bool badCast;
    } cases[] = {
        {[] { FindConVarBool("nope"); }, "Not found ConVar : nope", false},
        {[] { FindConVarBool("player_carpet"); }, "Invalid cast: ConVar player_carpet isn't a ConVarBool",
         true},
        {[] { FindConVarBool("interstitial"); }, "Invalid cast: ConVar interstitial isn't a ConVarBool",
         true},
        {[] { FindConVarInteger("music_enabled"); },
         "Invalid cast: ConVar music_enabled isn't a ConVarInteger", true},
    };
    for (const auto& c : cases) {
        // Each handler checks both the flag and the full message, so the right text in the wrong
        // kind of exception still fails. An exception of some other type escapes and fails the
        // test too.
        try {
            c.find();
            ADD_FAILURE() << "no error: " << c.message;
        } catch (const std::bad_cast& e) {
            EXPECT_TRUE(c.badCast);
            EXPECT_EQ(e.what(), c.message);
        } catch (const std::invalid_argument& e) {
            EXPECT_FALSE(c.badCast);
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// Runs four kinds of control against three bad names, twelve combinations in all. For each one it
// checks that there is a single log line, that no listener was added, and that a tap changes
// neither the variable nor the look.
TEST_F(BoundControls, AControlOnAMissingOrWrongVariableLogsOnceAndStaysInert) {
    struct Name {
        std::string conVar, message;
    } names[] = {
        {"nope", "Not found ConVar : nope"},
        {"player_carpet", "Invalid cast: ConVar player_carpet isn't a ConVarBool"},
        {"interstitial", "Invalid cast: ConVar interstitial isn't a ConVarBool"},
    };
    using Make = std::function<engine::Component&(const std::string&)>;
    // The helpers return different types, so each is wrapped to return the common component base
    // and can be called from one loop.
    const std::pair<const char*, Make> controls[] = {
        {"Button_AudioChanger",
         [this](const std::string& n) -> engine::Component& { return AudioChanger(n); }},
        {"Button_ConVarBoolChanger",
         [this](const std::string& n) -> engine::Component& { return BoolChanger(n); }},
        {"Button_ConVarToggle", [this](const std::string& n) -> engine::Component& { return ToggleFor(n); }},
        {"AudioSourceController",
         [this](const std::string& n) -> engine::Component& { return ControllerFor(n); }},
    };
    for (const auto& [kind, make] : controls) {
        for (const auto& name : names) {
            SCOPED_TRACE(std::string(kind) + " on " + name.conVar);
            // Walks over a copy of the child list, because destroying a child removes it from the
            // list being walked. The pointers cleared next would otherwise refer to objects that
            // are gone, and the checks below use them to tell which kind of control was built.
            for (auto& child : std::vector(canvas.children())) engine.DestroyImmediate(*child);
            label = nullptr;
            toggle = nullptr;
            source = nullptr;
            // For the name that does not exist there is nothing to read, and asking the registry
            // for it would fail, so a default value and a count of 0 stand in.
            const ConVarValue before =
                name.conVar == "nope" ? ConVarValue() : settings().getConVar(name.conVar).getValue();
            // The registry's own listeners (the level follows the carpet) stay the only ones.
            const std::size_t listeners =
                name.conVar == "nope" ? 0 : settings().getConVar(name.conVar).OnValueChange.Count();
            // Capturing starts before the control is built, because the message is logged while it
            // is being added.
            engine::Log::Capture log;
            GameObject& control = make(name.conVar).gameObject();
            EXPECT_THAT(log.Lines(), ElementsAre(name.message));
            if (name.conVar != "nope") {
                EXPECT_EQ(settings().getConVar(name.conVar).OnValueChange.Count(), listeners);
            }
            // An audio source has nothing to tap. With no variable to follow, it is simply left
            // enabled, and the rest of the checks do not apply.
            if (source) {
                EXPECT_TRUE(source->enabled());
                continue;
            }
            // No display, and a tap changes nothing.
            Tap(control);
            if (name.conVar != "nope") {
                EXPECT_EQ(settings().getConVar(name.conVar).getValue(), before);
            }
            if (label) {
                EXPECT_EQ(label->text, "built");
                EXPECT_EQ(control.GetComponent<engine::Image>()->color, kBuilt);
            }
            if (toggle) {
                EXPECT_TRUE(toggle->isOn());  // flipped by the tap: the toggle itself still works
            }
            // The tap must not log the error a second time: the control gave up when it was built
            // and does not try again on each press.
            EXPECT_EQ(log.Lines().size(), 1u);
        }
    }
}

// The variable is a valid one, so the missing widget is the only thing that can go wrong. Each
// message names the component, the object and what it lacks.
TEST_F(BoundControls, AControlWithoutItsWidgetSaysWhichItNeeds) {
    engine::Log::Capture log;
    Button_AudioChanger changer;
    changer.ConVarName = "music_enabled";
    scene.CreateObject("Bare").AddComponent<Button_AudioChanger>(changer);
    Button_ConVarToggle bound;
    bound.ConVarName = "music_enabled";
    scene.CreateObject("Bare").AddComponent<Button_ConVarToggle>(bound);
    scene.CreateObject("Bare").AddComponent<AudioSourceController>("music_enabled");
    EXPECT_THAT(log.Lines(), ElementsAre("Button_AudioChanger on Bare: its object has no Button",
                                         "Button_ConVarToggle on Bare: its object has no Toggle",
                                         "AudioSourceController on Bare: its object has no AudioSource"));
    // A control that cannot work must not stay subscribed, or later changes would call into one
    // that has no widget to update.
    EXPECT_FALSE(settings().getConVar("music_enabled").OnValueChange.HasSubscribers());
}

// ---------------------------------------------------------------- switches

TEST_F(BoundControls, AudioChangerShowsTheValueAndEachClickFlipsIt) {
    // Counting starts before the control is built, so a write made while it is being set up would
    // show as an event.
    int& events = Events("music_enabled");
    auto& changer = AudioChanger("music_enabled");
    EXPECT_EQ(label->text, "On");
    // The control holds a pointer to the registry's variable, so its clicks change the same object
    // that the rest of the game reads.
    EXPECT_EQ(changer.AudioON, &settings().getConVar("music_enabled"));
    EXPECT_EQ(events, 0);
    Tap(changer.gameObject());
    EXPECT_FALSE(settings().getBool("music_enabled"));
    EXPECT_EQ(label->text, "Off");
    EXPECT_EQ(events, 1);
    Tap(changer.gameObject());
    EXPECT_TRUE(settings().getBool("music_enabled"));
    EXPECT_EQ(label->text, "On");
    EXPECT_EQ(events, 2);
}

// Starts from off, so the first colour comes from the stored value, and two taps go through both
// colours. The image had kBuilt before, which means kOff was set when the control was added.
TEST_F(BoundControls, BoolChangerColoursItsImageByTheValue) {
    settings().setValue("vibration_enabled", false);
    int& events = Events("vibration_enabled");
    auto& changer = BoolChanger("vibration_enabled");
    const engine::Image& image = *changer.image;
    EXPECT_EQ(image.color, kOff);
    Tap(changer.gameObject());
    EXPECT_TRUE(settings().getBool("vibration_enabled"));
    EXPECT_EQ(image.color, kOn);
    Tap(changer.gameObject());
    EXPECT_EQ(image.color, kOff);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(label->text, "built");  // the label is not its business
}

TEST_F(BoundControls, ToggleShowsTheSavedValueWithoutWritingItBackThenWritesEachChange) {
    // Both starting values are needed: whichever state a new toggle has by default, one of the two
    // passes has to change it to match the setting, and that is the change that could be written
    // back by mistake.
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        for (auto& child : std::vector(canvas.children())) engine.DestroyImmediate(*child);
        settings().setValue("notifications_enabled", saved);
        // Each pass has its own counter, subscribed after the starting value was stored, so that
        // write is not counted.
        int& events = Events("notifications_enabled");
        ToggleFor("notifications_enabled");
        EXPECT_EQ(toggle->isOn(), saved);
        // Extra frames give a late write-back the chance to happen before the count is checked.
        Frames(2);
        EXPECT_EQ(events, 0);
        Tap(toggle->gameObject());
        EXPECT_EQ(toggle->isOn(), !saved);
        EXPECT_EQ(settings().getBool("notifications_enabled"), !saved);
        EXPECT_EQ(events, 1);
        // The setting follows the toggle's change however it came about, so a change from code
        // counts as one more event, just like a tap.
        toggle->SetIsOn(saved);  // from code, as another screen would
        EXPECT_EQ(settings().getBool("notifications_enabled"), saved);
        EXPECT_EQ(events, 2);
    }
}

// ---------------------------------------------------------------- audio source

TEST_F(BoundControls, AudioSourceFollowsItsVariable) {
    settings().setValue("sound_enabled", false);
    auto& controller = ControllerFor("sound_enabled", 0.7f);
    EXPECT_FALSE(source->enabled());
    // The starting volume is recorded even though the source begins disabled. Without it there
    // would be no level to return to once the variable becomes true.
    EXPECT_FLOAT_EQ(controller.startVolume, 0.7f);

    settings().setValue("sound_enabled", true);
    EXPECT_TRUE(source->enabled());
    EXPECT_FLOAT_EQ(source->settings.volume, 0.7f);
    settings().setValue("sound_enabled", false);
    EXPECT_TRUE(source->enabled());  // silenced, not switched off
    EXPECT_FLOAT_EQ(source->settings.volume, 0);
    settings().setValue("sound_enabled", true);
    // The volume returns to the remembered 0.7, not to the 0 that the source had just before.
    EXPECT_FLOAT_EQ(source->settings.volume, 0.7f);
}

TEST_F(BoundControls, AudioSourceStartsEnabledWhenItsVariableIsTrue) {
    source = nullptr;
    ControllerFor("music_enabled");
    EXPECT_TRUE(source->enabled());
}

// The controller adds one listener and must remove it again; otherwise a later change of the
// variable would call into a destroyed object.
TEST_F(BoundControls, AudioSourceControllerLetsGoOfItsVariableWhenDestroyed) {
    ConVar& sound = settings().getConVar("sound_enabled");
    const auto before = sound.OnValueChange.Count();
    auto& controller = ControllerFor("sound_enabled");
    EXPECT_EQ(sound.OnValueChange.Count(), before + 1);
    engine.Destroy(controller.gameObject());
    // The destruction is given a frame to be carried out before the listeners are counted.
    Frames();
    EXPECT_EQ(sound.OnValueChange.Count(), before);
    engine::Log::Capture log;
    settings().setValue("sound_enabled", false);
    EXPECT_TRUE(log.Lines().empty());
}

// ---------------------------------------------------------------- volume

TEST_F(BoundControls, VolumeSliderShowsAndSetsTheMasterVolumeAtOnce) {
    // Set before the slider exists and different from the slider's own starting value of 0, so the
    // checks can tell which side took its value from the other.
    audio.SetMasterVolume(0.25f);
    GameObject& o = ImageAt("Volume", {100, 300, 400, 40});
    auto& slider = o.AddComponent<engine::Slider>();
    o.AddComponent<VolumeChange>();
    EXPECT_EQ(slider.value(), 0);  // not before its first frame
    Frames();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // Showing the volume must not send the slider's initial 0 back to the audio engine.
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.25f);

    // The slider starts at 100 and is 400 wide, so pressing at 400 gives (400 - 100) / 400 = 0.75,
    // and moving to 200 gives 0.25. The far end is at 500, so 600 is held at 1. Each step is
    // checked before the finger lifts, because the volume must follow the drag.
    Down({400, 320});  // three quarters across
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.75f);
    Move({200, 320});
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.25f);
    Move({600, 320});  // past the end
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
    Up({600, 320});
}

// ---------------------------------------------------------------- shadows

class ShadowButton : public BoundControls {
protected:
    // Settings told apart by name alone.
    static engine::RenderPipelineSettings Named(std::string name) {
        engine::RenderPipelineSettings settings;
        settings.name = std::move(name);
        return settings;
    }
    // The pipeline in use belongs to the whole process, not to the scene, so it is put back to a
    // known one for the tests that follow.
    void TearDown() override {
        BoundControls::TearDown();
        engine::RenderPipeline::Use(engine::RenderPipelineSettings::Low());
    }
    // Sets the shader level before adding the control, which decides then whether the device can
    // grade colours. The pipeline is first set to one named none, so a test can see whether the
    // control applied one of its own.
    ShadowChangeQuality& Make(int shaderLevel) {
        engine::Application::SetGraphicsShaderLevel(shaderLevel);
        engine::RenderPipeline::Use(Named("none"));
        GameObject& o = LabelledButton("Button_Shadows");
        ShadowChangeQuality s;
        // The position in each list is the stored quality: 0 is low, 1 medium and 2 high.
        s.ColorGrading = {Named("graded low"), Named("graded medium"), Named("graded high")};
        s.NoColorGrading = {Named("low"), Named("medium"), Named("high")};
        s.ChangeQuality = o.GetComponent<engine::Button>()->handle<engine::Button>();
        s.Text = label->handle<engine::Text>();
        return o.AddComponent<ShadowChangeQuality>(s);
    }
    static std::string Pipeline() { return engine::RenderPipeline::Current().name; }
    std::int32_t Quality() { return settings().getInt("shadow_quality"); }
};

// With -1 stored no choice has been made yet, so the control picks one. A device that cannot grade
// gets 0 and one that can gets 2; the cases 44 and 45 fix the exact shader level where that
// changes.
TEST_F(ShadowButton, TheFirstChoiceFollowsWhatTheDeviceCanGrade) {
    struct Case {
        int shaderLevel;
        bool grading;
        std::int32_t chosen;
        const char* pipeline;
    } cases[] = {{0, false, 0, "low"},
                 {44, false, 0, "low"},
                 {45, true, 2, "graded high"},
                 {50, true, 2, "graded high"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shaderLevel);
        settings().setValue("shadow_quality", -1);
        std::vector<std::pair<ConVarValue, ConVarValue>> changes;
        // Records the old and new value of every change, so the check below can demand a single
        // step from -1 to the chosen quality with nothing in between.
        const auto id =
            settings()
                .getConVar("shadow_quality")
                .OnValueChange.Subscribe(
                    [&](ConVar&, const ConVarValue& o, const ConVarValue& n) { changes.emplace_back(o, n); });
        auto& control = Make(c.shaderLevel);
        EXPECT_EQ(control.ColorGrading_Enabled, c.grading);
        EXPECT_EQ(Quality(), c.chosen);
        EXPECT_THAT(changes, ElementsAre(std::pair(ConVarValue(std::int32_t{-1}), ConVarValue(c.chosen))));
        EXPECT_EQ(Pipeline(), c.pipeline);
        EXPECT_EQ(label->text, "built");  // written at the first click
        // The listener refers to a list that ends with this pass of the loop, and the next pass
        // begins by setting the variable again, so it has to be removed here.
        settings().getConVar("shadow_quality").OnValueChange.Unsubscribe(id);
    }
}

TEST_F(ShadowButton, ClicksCycleLowMediumHighOnTheLabelTheSettingAndTheRenderer) {
    settings().setValue("shadow_quality", 0);
    int& events = Events("shadow_quality");
    auto& control = Make(0);
    EXPECT_EQ(events, 0);  // a choice already made is not written again
    EXPECT_EQ(Pipeline(), "low");
    // Label, setting and renderer are joined into one string per click, so a failure shows which
    // of them fell out of step.
    std::vector<std::string> seen;
    // Four clicks from Low give 1, 2, 0, 1, which covers the whole cycle and the step after the
    // wrap. Four events mean that each click writes the setting once.
    for (int i = 0; i < 4; ++i) {
        Tap(control.gameObject());
        seen.push_back(label->text + " / " + std::to_string(Quality()) + " / " + Pipeline());
    }
    EXPECT_THAT(seen, ElementsAre("Shadows: Medium / 1 / medium", "Shadows: High / 2 / high",
                                  "Shadows: Low / 0 / low", "Shadows: Medium / 1 / medium"));
    EXPECT_EQ(events, 4);
}

// The counterpart for a device at level 45: both the starting quality and the one after the click
// must come from the graded list, including across the wrap from 2 to 0.
TEST_F(ShadowButton, AGradingDeviceClicksThroughTheGradedSettings) {
    settings().setValue("shadow_quality", 2);
    auto& control = Make(45);
    EXPECT_EQ(Pipeline(), "graded high");
    Tap(control.gameObject());
    EXPECT_EQ(Quality(), 0);
    EXPECT_EQ(Pipeline(), "graded low");
}

TEST_F(ShadowButton, AStoredQualityThatNamesNoneIsChosenAgainAsOnAFirstStart) {
    // The first value just past the highest quality, one further out, and a negative one other
    // than the usual -1. All three must be treated as no choice, which on a grading device means
    // 2.
    for (std::int32_t stored : {3, 5, -2}) {
        SCOPED_TRACE(stored);
        for (auto& child : std::vector(canvas.children())) engine.DestroyImmediate(*child);
        settings().setValue("shadow_quality", stored);
        auto& control = Make(45);
        EXPECT_EQ(Quality(), 2);
        EXPECT_EQ(Pipeline(), "graded high");
        Tap(control.gameObject());
        EXPECT_EQ(Quality(), 0) << "the button works from there on";
        EXPECT_EQ(label->text, "Shadows: Low");
        EXPECT_EQ(Pipeline(), "graded low");
    }
}

// Here the stored quality is valid but the list is too short: two entries cover only 0 and 1. The
// stored value is kept, unlike one that names no quality, and the mistake is logged.
TEST_F(ShadowButton, SettingsThatDoNotCoverTheStoredQualityAreAnErrorAndTheButtonStaysInert) {
    settings().setValue("shadow_quality", 2);
    engine::Application::SetGraphicsShaderLevel(0);
    engine::RenderPipeline::Use(Named("none"));
    GameObject& o = LabelledButton("Button_Shadows");
    ShadowChangeQuality s;
    s.NoColorGrading = {Named("low"), Named("medium")};  // a screen built short
    s.ChangeQuality = o.GetComponent<engine::Button>()->handle<engine::Button>();
    s.Text = label->handle<engine::Text>();
    engine::Log::Capture log;
    o.AddComponent<ShadowChangeQuality>(s);
    EXPECT_THAT(log.Lines(), ElementsAre("shadow_quality 2 has no render-pipeline settings (2 given)"));
    // Still the marker set above, so no pipeline was applied in place of the missing one.
    EXPECT_EQ(Pipeline(), "none");
    Tap(o);
    EXPECT_EQ(Quality(), 2);
    EXPECT_EQ(label->text, "built");
}

// Fixes which number stands for which name. The numbers are what the save holds, so changing their
// order would give players with an existing save a different quality.
TEST_F(ShadowButton, QualityNamesAreTheEnumerationsOwn) {
    EXPECT_EQ(ShadowChangeQuality::QualityName(0), "Low");
    EXPECT_EQ(ShadowChangeQuality::QualityName(1), "Medium");
    EXPECT_EQ(ShadowChangeQuality::QualityName(2), "High");
    EXPECT_EQ(static_cast<int>(ShadowChangeQuality::ShadowQuality::High), 2);
}

}  // namespace
