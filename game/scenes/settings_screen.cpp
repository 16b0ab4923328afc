#include "game/scenes/settings_screen.h"

#include <stdexcept>
#include <string>

#include "engine/core/scene.h"
#include "engine/graphics/render_pipeline.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/config/button_audio_changer.h"
#include "game/config/button_con_var_bool_changer.h"
#include "game/config/button_con_var_toggle.h"
#include "game/config/shadow_change_quality.h"
#include "game/config/volume_change.h"
#include "game/ui/button_vibrate.h"
#include "game/ui/ui_manager.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Tarnwick::Utils::Helpers::UI::UIManager;
namespace Audio = Tarnwick::Utils::Helpers::Audio;

// Anchors and pivots.
constexpr Vec2 kTop{0.5f, 0}, kTopRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kCentre{0.5f, 0.5f},
    kBottom{0.5f, 1};

constexpr Color kGearFace{0.08f, 0.11f, 0.20f, 0.55f};  // the HUD's panel colour
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kPanel{0.13f, 0.18f, 0.30f, 0.97f};
constexpr Color kPanelRim{0.36f, 0.48f, 0.74f, 1};
constexpr Color kWell{0.05f, 0.07f, 0.12f, 1};  // switch tracks and empty boxes
constexpr Color kOn{0.33f, 0.84f, 0.47f, 1};
constexpr Color kKnobOff{0.55f, 0.58f, 0.66f, 1};
constexpr Color kSwitchFace{0.25f, 0.55f, 0.95f, 1};
constexpr Color kWideFace{0.30f, 0.40f, 0.62f, 1};
constexpr Color kBackFace{1, 0.55f, 0.16f, 1};
constexpr int kSortOrder = 5;  // over the HUD, under the completion popup

// The panel's rows: a title on the left, the control on the right.
constexpr Vec2 kPanelSize{640, 1080};
constexpr float kFirstRow = 150, kRowStep = 110;
constexpr Vec2 kRowSize{560, 90};
constexpr Vec2 kSwitchSize{150, 72};
constexpr float kLabelSize = 44;

const char* const kGearGlyph = "\xE2\x9A\x99";  // U+2699 GEAR

GameObject& Element(GameObject& parent, const std::string& name) {
    auto& o = parent.CreateChild(name);
    o.AddComponent<engine::RectTransform>();
    return o;
}

// A fixed-size element whose `pivot` sits `position` from the parent's `anchor` point.
GameObject& Placed(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position,
                   Vec2 size) {
    auto& o = Element(parent, name);
    o.GetComponent<engine::RectTransform>()->Place(anchor, pivot, position, size);
    return o;
}

GameObject& Stretched(GameObject& parent, const std::string& name, float inset) {
    auto& o = Element(parent, name);
    o.GetComponent<engine::RectTransform>()->Stretch(inset, inset, inset, inset);
    return o;
}

// Only controls and the dim take presses; pictures and labels let them through to the dim.
engine::Image& Picture(GameObject& o, Color color) {
    auto& image = o.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(GameObject& o, std::string text, float size,
                    engine::HorizontalAlignment alignment = engine::HorizontalAlignment::Center) {
    auto& label = o.AddComponent<engine::Text>(std::move(text));
    label.fontSize = size;
    label.alignment = alignment;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    label.raycastTarget = false;
    return label;
}

// A button of `face` colour with a centred caption.
engine::Button& CaptionedButton(GameObject& o, Color face, const std::string& caption, float size) {
    Picture(o, face).raycastTarget = true;
    auto& button = o.AddComponent<engine::Button>();
    Label(Element(o, "Caption"), caption, size);
    return button;
}

engine::Text& CaptionOf(const GameObject& button) {
    return *button.Find("Caption")->GetComponent<engine::Text>();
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

// A button whose caption reads ON or OFF.
void AddOnOffButton(GameObject& row, const std::string& conVar) {
    auto& o = RowControl(row, "Button_" + conVar, kSwitchSize);
    CaptionedButton(o, kSwitchFace, "", 40);
    auto& changer = o.AddComponent<Audio::Button_AudioChanger>();
    changer.ConVarName = conVar;
    changer.TextEnabled = "ON";
    changer.TextDisabled = "OFF";
    changer.TextButton = CaptionOf(o).handle<engine::Text>();
}

// A sliding switch: a dark track with the knob on the left, covered by the green track with
// the knob on the right while on.
void AddSwitch(GameObject& row, const std::string& conVar) {
    auto& o = RowControl(row, "Toggle_" + conVar, kSwitchSize);
    Picture(o, kWell).raycastTarget = true;
    constexpr Vec2 kKnob{kSwitchSize.y - 12, kSwitchSize.y - 12};
    Picture(Placed(o, "KnobOff", kLeft, kLeft, {6, 0}, kKnob), kKnobOff);
    auto& on = Stretched(o, "On", 0);
    Picture(on, kOn);
    Picture(Placed(on, "Knob", kRight, kRight, {-6, 0}, kKnob), Color::White());
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.graphic = on.handle();
    o.AddComponent<Audio::Button_ConVarToggle>().ConVarName = conVar;
}

// A check box: filled green while on, empty while off.
void AddCheckBox(GameObject& row, const std::string& conVar) {
    auto& o = RowControl(row, "Button_" + conVar, {kSwitchSize.y, kSwitchSize.y});
    Picture(o, kWideFace).raycastTarget = true;
    auto& fill = Picture(Stretched(o, "Check", 8), kWell);
    o.AddComponent<engine::Button>();
    auto& changer = o.AddComponent<Audio::Button_ConVarBoolChanger>();
    changer.ConVarName = conVar;
    changer.Enabled = kOn;
    changer.Disabled = kWell;
    changer.image = fill.handle<engine::Image>();
}

void AddVolumeSlider(GameObject& row) {
    constexpr float kHandle = 48;
    // Inset by half the handle, which overhangs the ends of the track.
    auto& o = RowControl(row, "Slider_volume", {300, 64}, kHandle / 2);
    Picture(o, Color::Clear()).raycastTarget = true;  // the whole height takes the finger
    auto& track = Element(o, "Track");
    track.GetComponent<engine::RectTransform>()->Stretch(0, 24, 0, 24);
    Picture(track, kWell);
    auto& fill = Element(o, "Fill");
    fill.GetComponent<engine::RectTransform>()->Stretch(0, 24, 0, 24);
    Picture(fill, kOn);
    auto& handle = Placed(o, "Handle", {0, 0.5f}, kCentre, {0, 0}, {kHandle, kHandle});
    Picture(handle, Color::White());
    auto& slider = o.AddComponent<engine::Slider>();
    slider.fillRect = fill.GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
    slider.handleRect = handle.GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
    o.AddComponent<VolumeChange>();
}

// Low, Medium, High; High grades the picture where the device can.
ShadowChangeQuality& AddShadowButton(GameObject& panel, int row) {
    auto& o = Placed(panel, "Button_shadow_quality", kTop, kTop, {0, RowTop(row)}, kRowSize);
    auto& button = CaptionedButton(o, kWideFace, "Shadows", kLabelSize);
    auto& shadows = o.AddComponent<ShadowChangeQuality>();
    using engine::RenderPipelineSettings;
    shadows.ColorGrading = {RenderPipelineSettings::Low(), RenderPipelineSettings::Medium(),
                            RenderPipelineSettings::High()};
    shadows.NoColorGrading = {RenderPipelineSettings::Low(), RenderPipelineSettings::Medium(),
                              RenderPipelineSettings::HighNoGrading()};
    shadows.ChangeQuality = button.handle<engine::Button>();
    shadows.Text = CaptionOf(o).handle<engine::Text>();
    return shadows;
}

void AddTestVibrationButton(GameObject& panel, int row) {
    auto& o = Placed(panel, "Button_TestVibration", kTop, kTop, {0, RowTop(row)}, kRowSize);
    CaptionedButton(o, kWideFace, "Test Vibration", kLabelSize);
    o.AddComponent<Button_Vibrate>();
}

void AddBackButton(GameObject& panel) {
    auto& o = Placed(panel, "Button_Back", kBottom, kBottom, {0, -40}, {320, 110});
    CaptionedButton(o, kBackFace, "Back", 48).onClick.Subscribe([] {
        if (auto* stack = UIManager::Instance()) stack->GoBack();
    });
}

GameObject& BuildWindow(GameObject& hudCanvas) {
    auto& window = Element(hudCanvas, "SettingsScreen");
    // Built switched off, so the controls wake up with their fields set.
    window.SetActive(false);
    window.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    // The dim takes every press the controls do not, so nothing behind the window is touched.
    Picture(Element(window, "Dim"), kDim).raycastTarget = true;
    auto& panel = Placed(window, "Panel", kCentre, kCentre, {0, 0}, kPanelSize);
    Picture(panel, kPanelRim);
    Picture(Stretched(panel, "Face", 4), kPanel);
    Label(Placed(panel, "Title", kTop, kTop, {0, 36}, {kRowSize.x, 90}), "Settings", 64);

    AddOnOffButton(Row(panel, "Sound", 0), "sound_enabled");
    AddSwitch(Row(panel, "Music", 1), "music_enabled");
    AddSwitch(Row(panel, "Vibration", 2), "vibration_enabled");
    AddCheckBox(Row(panel, "Notifications", 3), "notifications_enabled");
    AddVolumeSlider(Row(panel, "Volume", 4));
    auto& shadows = AddShadowButton(panel, 5);
    AddTestVibrationButton(panel, 6);
    AddBackButton(panel);

    window.SetActive(true);
    // The button writes its label from the first click on; until then it says what is in use.
    if (auto* label = shadows.Text.get(); label && shadows.shadowQuality)
        label->text = ShadowChangeQuality::LabelFor(shadows.shadowQuality->getInt());
    window.SetActive(false);
    return window;
}

GameObject& AddGear(GameObject& hudCanvas, GameObject& window) {
    auto& gear = Placed(hudCanvas, "Button_Settings", kTopRight, kTopRight, {-32, 22}, {76, 76});
    Picture(gear, kGearFace).raycastTarget = true;
    Label(Element(gear, "Icon"), kGearGlyph, 62);
    gear.AddComponent<engine::Button>().onClick.Subscribe([w = window.handle()] {
        if (auto* stack = UIManager::Instance(); stack && w) stack->OpenWindow(*w);
    });
    return gear;
}

}  // namespace

SettingsScreen AddSettingsScreen(engine::GameObject& hudCanvas) {
    if (!hudCanvas.scene() || !hudCanvas.GetComponent<engine::Canvas>())
        throw std::logic_error("AddSettingsScreen: " + hudCanvas.name + " is no canvas in a scene");
    if (!UIManager::Instance()) hudCanvas.scene()->CreateObject("UIManager").AddComponent<UIManager>();
    auto& window = BuildWindow(hudCanvas);
    auto& gear = AddGear(hudCanvas, window);
    return {gear.handle(), window.handle()};
}

}  // namespace Scenes
