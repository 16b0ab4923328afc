#include "game/scenes/settings_screen.h"

#include <stdexcept>
#include <string>

#include "engine/core/scene.h"
#include "engine/graphics/render_pipeline.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/scenes/palette.h"
#include "game/scenes/reset_progress_button.h"
#include "game/scenes/ui_parts.h"
#include "game/setting_controls/button_audio_changer.h"
#include "game/setting_controls/button_con_var_bool_changer.h"
#include "game/setting_controls/button_con_var_toggle.h"
#include "game/setting_controls/shadow_change_quality.h"
#include "game/setting_controls/volume_change.h"
#include "game/ui/button_vibrate.h"
#include "game/ui/show_version.h"
#include "game/ui/ui_manager.h"

namespace Scenes {

namespace {

using content::UiArt;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Tarnwick::Utils::Config::Settings;
using Tarnwick::Utils::Helpers::UI::UIManager;
namespace Audio = Tarnwick::Utils::Helpers::Audio;

// The panel's rows: a title on the left, the control on the right. The panel hangs below the
// HUD's two rows (level and cash end at 182), so it covers none of them by half; its nine rows
// end clear of the Back button.
constexpr Vec2 kPanelSize{640, 1120};
constexpr float kPanelDrop = 89;  // its top at 196
constexpr float kFirstRow = 132, kRowStep = 92;
constexpr Vec2 kRowSize{560, 80};
constexpr Vec2 kSwitchSize{150, 72};
constexpr float kLabelSize = 44;

const char* const kGearGlyph = "\xE2\x9A\x99";  // U+2699 GEAR

GameObject& Stretched(GameObject& parent, const std::string& name, float inset) {
    auto& o = Element(parent, name);
    RectOf(o).Stretch(inset, inset, inset, inset);
    return o;
}

float RowTop(int index) {
    return kFirstRow + kRowStep * static_cast<float>(index);
}

GameObject& Row(GameObject& panel, const std::string& title, int index) {
    auto& row = Placed(panel, "Row_" + title, kTop, kTop, {0, RowTop(index)}, kRowSize);
    Label(Placed(row, "Label", kLeft, kLeft, {0, 0}, {300, kRowSize.y}), title, kLabelSize,
          engine::HorizontalAlignment::Left);
    return row;
}

// `inset` from the row's right edge.
GameObject& RowControl(GameObject& row, const std::string& name, Vec2 size, float inset = 0) {
    return Placed(row, name, kRight, kRight, {-inset, 0}, size);
}

// Shows its switch's "on" part exactly while a bool setting is true: the look of a switch
// driven by a button component, which knows nothing of the picture.
class SwitchFace : public engine::Cloneable<SwitchFace> {
public:
    std::string ConVarName;
    engine::Handle<GameObject> on;

    void OnEnable() override { Show(); }
    // Every frame while the window is open: a tap changes the setting before this runs.
    void Update() override { Show(); }

private:
    void Show() const {
        if (GameObject* part = on.get()) part->SetActive(Settings::Instance().getBool(ConVarName));
    }
};

// The one look of every on/off setting: a dark track with the knob on the left, covered by
// the green track with the knob on the right while on. Returns the "on" part.
GameObject& SwitchLook(GameObject& o, const UiArt& art) {
    Picture(o, art.button, Palette::kWell).raycastTarget = true;
    constexpr Vec2 kKnob{kSwitchSize.y - 14, kSwitchSize.y - 14};
    Picture(Placed(o, "KnobOff", kLeft, kLeft, {7, 0}, kKnob), art.panel, Palette::kKnobOff);
    auto& on = Stretched(o, "On", 0);
    Picture(on, art.button, Palette::kOnFill);
    Picture(Placed(on, "Knob", kRight, kRight, {-7, 0}, kKnob), art.panel, Color::White());
    return on;
}

void AddSwitchFace(GameObject& o, const std::string& conVar, GameObject& on) {
    auto& face = o.AddComponent<SwitchFace>();
    face.ConVarName = conVar;
    face.on = on.handle();
}

// A switch driven by a button that flips the setting (Button_AudioChanger, without a label).
void AddButtonSwitch(GameObject& row, const UiArt& art, const std::string& conVar) {
    auto& o = RowControl(row, "Button_" + conVar, kSwitchSize);
    auto& on = SwitchLook(o, art);
    o.AddComponent<engine::Button>();
    o.AddComponent<Audio::Button_AudioChanger>().ConVarName = conVar;
    AddSwitchFace(o, conVar, on);
}

// A switch driven by a toggle (Button_ConVarToggle).
void AddSwitch(GameObject& row, const UiArt& art, const std::string& conVar) {
    auto& o = RowControl(row, "Toggle_" + conVar, kSwitchSize);
    auto& on = SwitchLook(o, art);
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.graphic = on.handle();
    o.AddComponent<Audio::Button_ConVarToggle>().ConVarName = conVar;
}

// A switch driven by a button that colours its track (Button_ConVarBoolChanger).
void AddColouredSwitch(GameObject& row, const UiArt& art, const std::string& conVar) {
    auto& o = RowControl(row, "Button_" + conVar, kSwitchSize);
    auto& on = SwitchLook(o, art);
    o.AddComponent<engine::Button>();
    auto& changer = o.AddComponent<Audio::Button_ConVarBoolChanger>();
    changer.ConVarName = conVar;
    changer.Enabled = Palette::kOnFill;
    changer.Disabled = Palette::kWell;
    changer.image = o.GetComponent<engine::Image>()->handle<engine::Image>();
    AddSwitchFace(o, conVar, on);
}

void AddVolumeSlider(GameObject& row, const UiArt& art) {
    constexpr float kHandle = 48;
    // Inset by half the handle, which overhangs the ends of the track.
    auto& o = RowControl(row, "Slider_volume", {300, 64}, kHandle / 2);
    Picture(o, nullptr, Color::Clear()).raycastTarget = true;  // the whole height takes the finger
    auto& track = Element(o, "Track");
    RectOf(track).Stretch(0, 24, 0, 24);
    Picture(track, nullptr, Palette::kWell);
    auto& fill = Element(o, "Fill");
    RectOf(fill).Stretch(0, 24, 0, 24);
    Picture(fill, nullptr, Palette::kOnFill);
    auto& handle = Placed(o, "Handle", {0, 0.5f}, kCentre, {0, 0}, {kHandle, kHandle});
    // The knob's whole drawn area takes the finger, its half beyond the track's ends included
    // (where it sits at full or no volume).
    Picture(handle, art.panel, Color::White()).raycastTarget = true;
    auto& slider = o.AddComponent<engine::Slider>();
    slider.fillRect = RectOf(fill).handle<engine::RectTransform>();
    slider.handleRect = RectOf(handle).handle<engine::RectTransform>();
    o.AddComponent<VolumeChange>();
}

// Low, Medium, High; High grades the picture where the device can.
ShadowChangeQuality& AddShadowButton(GameObject& panel, const UiArt& art, int row) {
    auto& o = Placed(panel, "Button_shadow_quality", kTop, kTop, {0, RowTop(row)}, kRowSize);
    engine::Handle<engine::Text> caption;
    auto& button = AddButton(o, art, Palette::kPlainFace, "Shadows", kLabelSize, &caption);
    auto& shadows = o.AddComponent<ShadowChangeQuality>();
    using engine::RenderPipelineSettings;
    shadows.ColorGrading = {RenderPipelineSettings::Low(), RenderPipelineSettings::Medium(),
                            RenderPipelineSettings::High()};
    shadows.NoColorGrading = {RenderPipelineSettings::Low(), RenderPipelineSettings::Medium(),
                              RenderPipelineSettings::HighNoGrading()};
    shadows.ChangeQuality = button.handle<engine::Button>();
    shadows.Text = caption;
    return shadows;
}

void AddTestVibrationButton(GameObject& panel, const UiArt& art, int row) {
    auto& o = Placed(panel, "Button_TestVibration", kTop, kTop, {0, RowTop(row)}, kRowSize);
    AddButton(o, art, Palette::kPlainFace, "Test Vibration", kLabelSize);
    o.AddComponent<Button_Vibrate>();
}

// The running version, small in the panel's top right corner.
void AddVersionLabel(GameObject& panel) {
    auto& o = Placed(panel, "Version", kTopRight, kTopRight, {-28, 20}, {220, 34});
    Label(o, "v{0}", 26, engine::HorizontalAlignment::Right).color = Palette::kVersion;
    o.AddComponent<ShowVersion>();
}

GameObject& BuildWindow(GameObject& hudCanvas, const UiArt& art) {
    auto& window = Element(hudCanvas, "SettingsScreen");
    // Built switched off, so the controls wake up with their fields set.
    window.SetActive(false);
    window.AddComponent<engine::Canvas>().sortOrder = kWindowSortOrder;
    // The dim takes every press the controls do not, so nothing behind the window is touched.
    Picture(Element(window, "Dim"), nullptr, Palette::kWindowDim).raycastTarget = true;
    auto& panel = Placed(window, "Panel", kCentre, kCentre, {0, kPanelDrop}, kPanelSize);
    Picture(panel, art.panel, Palette::kWindowPanel);
    Label(Placed(panel, "Title", kTop, kTop, {0, 36}, {kRowSize.x, 90}), "Settings", 64);

    AddButtonSwitch(Row(panel, "Sound", 0), art, "sound_enabled");
    AddSwitch(Row(panel, "Music", 1), art, "music_enabled");
    AddSwitch(Row(panel, "Vibration", 2), art, "vibration_enabled");
    AddColouredSwitch(Row(panel, "Notifications", 3), art, "notifications_enabled");
    AddSwitch(Row(panel, "Hints", 4), art, Tarnwick::Utils::Config::Keys::kDirtHintsEnabled);
    AddVolumeSlider(Row(panel, "Volume", 5), art);
    auto& shadows = AddShadowButton(panel, art, 6);
    AddTestVibrationButton(panel, art, 7);
    AddResetProgressButton(panel, art, {0, RowTop(8)}, kRowSize);
    AddVersionLabel(panel);
    AddBackButton(panel, art, "Button_Back");

    window.SetActive(true);
    // The button writes its label from the first click on; until then it says what is in use.
    if (auto* label = shadows.Text.get(); label && shadows.shadowQuality)
        label->text = ShadowChangeQuality::LabelFor(shadows.shadowQuality->getInt());
    window.SetActive(false);
    return window;
}

GameObject& AddGear(GameObject& hudCanvas, const UiArt& art, GameObject& window) {
    auto& gear = Placed(hudCanvas, "Button_Settings", kTopRight, kTopRight, {-32, 22}, {76, 76});
    Picture(gear, art.panel, Palette::kHudFace).raycastTarget = true;
    Label(Element(gear, "Icon"), kGearGlyph, 62);
    gear.AddComponent<engine::Button>().onClick.Subscribe([w = window.handle()] {
        if (auto* stack = w ? UIManager::Instance(w->scene()) : nullptr) stack->OpenWindow(*w);
    });
    return gear;
}

}  // namespace

SettingsScreen AddSettingsScreen(engine::GameObject& hudCanvas, const content::UiArt& art) {
    if (!hudCanvas.scene() || !hudCanvas.GetComponent<engine::Canvas>())
        throw std::logic_error("AddSettingsScreen: " + hudCanvas.name + " is no canvas in a scene");
    EnsureWindowStack(*hudCanvas.scene());
    auto& window = BuildWindow(hudCanvas, art);
    auto& gear = AddGear(hudCanvas, art, window);
    return {gear.handle(), window.handle()};
}

}  // namespace Scenes
