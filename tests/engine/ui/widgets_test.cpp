// Toggle, slider, input field and the selectable look, driven by presses and by code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using engine::Color;
using engine::GameObject;

namespace {

class Widgets : public ui_test::UiFixture {
public:
    // The scene owns the canvas object; the fixture just refers to it.
    Widgets() : canvas(MakeCanvas("Canvas")) {}
    GameObject& canvas;
};

// ---------------------------------------------------------------- toggle

class ToggleTest : public Widgets {
public:
    // The check mark is a child placed at {10, 10} inside the toggle, so it covers 110 to 190 on
    // both axes while the toggle covers 100 to 200. That leaves a 10 px border where a press hits
    // the toggle itself.
    ToggleTest() {
        GameObject& o = ImageChild(canvas, "Toggle", {100, 100, 100, 100});
        check = &ImageChild(o, "Check", {10, 10, 80, 80});
        toggle = &o.AddComponent<engine::Toggle>();
        toggle->graphic = check->handle();
        toggle->onValueChanged.Subscribe([this](bool on) { heard.push_back(on); });
    }
    GameObject* check = nullptr;
    engine::Toggle* toggle = nullptr;
    std::vector<bool> heard;
};

TEST_F(ToggleTest, StartsOffWithItsGraphicHidden) {
    // The graphic was assigned after the component was added, so a frame runs before its
    // visibility is read.
    Frames();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->activeSelf());
}

TEST_F(ToggleTest, AClickFlipsAndNotifies) {
    Tap({150, 150});  // on the check mark: it has no handler, the toggle below it takes the press
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->activeSelf());
    // Inside the toggle's 100 to 200 but outside the check mark's 110 to 190, so this press lands
    // on the toggle's own image.
    Tap({105, 105});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, FromCodeNotifiesOnlyChangesAndOnlyWhenAsked) {
    // No frame runs in this test: the graphic has to follow within the call itself. The first
    // three calls leave the list empty, two because the value stays the same and one because it
    // asks for silence.
    toggle->SetIsOn(false);  // unchanged
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->activeSelf());
    toggle->SetIsOn(true);  // unchanged
    EXPECT_TRUE(heard.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(check->activeSelf());
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresClicks) {
    toggle->interactable = false;
    Tap({150, 150});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(heard.empty());
}

// ---------------------------------------------------------------- slider

class SliderTest : public Widgets {
public:
    // The track spans x 100 to 500, so a press at x gives (x - 100) / 400. Fill and handle get no
    // placement here; the slider drives them through their anchors.
    SliderTest() {
        GameObject& o = ImageChild(canvas, "Slider", {100, 300, 400, 40});
        fill = &o.CreateChild("Fill").AddComponent<engine::RectTransform>();
        handle = &o.CreateChild("Handle").AddComponent<engine::RectTransform>();
        slider = &o.AddComponent<engine::Slider>();
        slider->fillRect = fill->handle<engine::RectTransform>();
        slider->handleRect = handle->handle<engine::RectTransform>();
        slider->onValueChanged.Subscribe([this](float v) { heard.push_back(v); });
    }
    engine::RectTransform* fill = nullptr;
    engine::RectTransform* handle = nullptr;
    engine::Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, APressSetsTheValueAndTheFingerDragsIt) {
    Down({200, 320});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Move({204, 320});  // within the drag threshold: a slider follows at once
    EXPECT_FLOAT_EQ(slider->value(), 0.26f);
    Move({400, 500});  // off the slider, still held
    // (400 - 100) / 400 is 0.75. The y of 500 is far below the track, which ends at 340, so while
    // held just the x counts.
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Move({900, 500});
    Up({900, 500});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // x 900 would give 2 and is clamped to 1. The lift at the same place leaves the value at 1, so
    // it adds no fifth entry.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.26f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(fill->WorldRect().width, 400);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 1);
}

TEST_F(SliderTest, FromCodeItClampsAndNotifiesOnlyChanges) {
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(fill->WorldRect().width, 200);
    // Both handle anchors take the value, which keeps the handle at one point of the track instead
    // of stretching it. The fill grows through its right anchor: half of 400 is 200.
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(7);
    slider->SetValue(-1);
    slider->SetValue(-2);
    // Four calls, two notifications: 0.5 was already set silently, 7 clamps to 1, -1 clamps to 0,
    // and -2 clamps to the 0 already there. Listeners hear the clamped value, not the one passed
    // in.
    EXPECT_EQ(heard, (std::vector<float>{1, 0}));
}

TEST_F(SliderTest, ANonInteractableSliderStaysPut) {
    slider->interactable = false;
    // Both ways in are tried, the press and the drag that follows it; either would have moved the
    // value off its initial 0.
    Down({200, 320});
    Move({300, 320});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(heard.empty());
}

// ---------------------------------------------------------------- input field

class InputFieldTest : public Widgets {
public:
    // The field writes to one Text and shows the other as a hint while it is empty. The
    // "Elsewhere" image gives the tests something to press outside the field, which ends at y 560.
    InputFieldTest() {
        GameObject& o = ImageChild(canvas, "Name", {100, 500, 400, 60});
        shown = &o.CreateChild("Text").AddComponent<engine::Text>();
        hint = &o.CreateChild("Placeholder").AddComponent<engine::Text>("Your name");
        field = &o.AddComponent<engine::InputField>();
        field->textComponent = shown->handle<engine::Text>();
        field->placeholder = hint->handle<engine::Text>();
        field->onValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Subscribe([this](const std::string& s) { ends.push_back(s); });
        ImageChild(canvas, "Elsewhere", {100, 700, 100, 100});
    }
    // The scene goes after these records; its teardown ends the edit, which must not reach them.
    ~InputFieldTest() override {
        field->onValueChanged.Clear();
        field->onEndEdit.Clear();
    }
    // The text waits in Input until a frame runs, so the field has handled all of it when this
    // returns.
    void Type(std::string_view text) {
        input.AddText(text);
        Frames();
    }
    engine::Text* shown = nullptr;
    engine::Text* hint = nullptr;
    engine::InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypedTextReachesOnlyAFocusedField) {
    // Typed with no field focused, this is dropped and not kept for later: the first change heard
    // after the tap is "hé", without it.
    Type("lost");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());
    Tap({150, 520});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(input.textInputWanted());
    Type("h\xC3\xA9");  // "hé"
    // Characters and backspaces are applied in order: "hé" becomes "héllo", then loses two and
    // ends as "hél". Listeners hear one change for the whole batch, with its final text.
    Type("llo\b\b");
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
    EXPECT_EQ(shown->text, "h\xC3\xA9l");
    EXPECT_FALSE(hint->enabled());
    Type("\b\b");  // the two-byte character goes whole
    EXPECT_EQ(field->text(), "h");
    // The line break ends the edit and does not become part of the text.
    Type("\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input.textInputWanted());
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9", "h\xC3\xA9l", "h"}));
    EXPECT_EQ(ends, std::vector<std::string>{"h"});
}

TEST_F(InputFieldTest, TheLimitCountsCharacters) {
    field->characterLimit = 3;
    Tap({150, 520});
    // Four accented characters of two bytes each, then x. The first three fill the limit although
    // they take six bytes, and the rest is refused.
    Type("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x");
    EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
    // y and z are refused at the full limit, so the backspace takes the last accented character
    // and leaves two.
    Type("yz\b");  // what did not fit was never there to delete
    EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9");
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditButOneOnTheFieldDoesNot) {
    Tap({150, 520});
    Type("ab");
    Down({160, 520});
    EXPECT_TRUE(field->isFocused());
    Up({160, 520});
    // Going down is enough to end the edit; no lift is needed. The single entry in ends also shows
    // that the earlier press on the field did not end it.
    Down({150, 750});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"ab"});
}

TEST_F(InputFieldTest, DisablingAFocusedFieldEndsTheEdit) {
    Tap({150, 520});
    field->SetEnabled(false);
    // Ends within the call, with no frame in between, and reports the text even though it is empty
    // and was never changed.
    EXPECT_EQ(ends, std::vector<std::string>{""});
    EXPECT_FALSE(input.textInputWanted());
}

TEST_F(InputFieldTest, FromCodeWithAndWithoutNotifying) {
    field->SetTextWithoutNotify("quiet");
    EXPECT_EQ(shown->text, "quiet");
    // Same text as the silent call before it, so listeners hear nothing.
    field->SetText("quiet");
    field->SetText("loud");
    EXPECT_EQ(changes, std::vector<std::string>{"loud"});
    field->interactable = false;
    Tap({150, 520});
    EXPECT_FALSE(field->isFocused());
}

// ---------------------------------------------------------------- the selectable look

TEST_F(Widgets, TheTargetGraphicShowsPressedAndDisabled) {
    GameObject& o = ImageChild(canvas, "Button", {100, 100, 100, 100});
    GameObject& art = ImageChild(o, "Art", {0, 0, 100, 100});
    // With the art out of hit testing, the press lands on the button's own image, while the art is
    // still what changes its look.
    art.GetComponent<engine::Image>()->raycastTarget = false;
    auto& s = o.AddComponent<engine::Selectable>();
    s.targetGraphic = art.GetComponent<engine::Image>()->handle<engine::Graphic>();
    const engine::Graphic& look = *art.GetComponent<engine::Image>();
    Frames();
    EXPECT_EQ(look.stateColor(), s.colors.normal);
    Down({150, 150});
    EXPECT_EQ(look.stateColor(), s.colors.pressed);
    Move({600, 900});  // held off the widget: still pressed
    EXPECT_EQ(look.stateColor(), s.colors.pressed);
    Up({600, 900});
    EXPECT_EQ(look.stateColor(), s.colors.normal);
    s.interactable = false;
    // interactable is a plain field that tells nobody when it is set, so the look catches up on
    // the next frame.
    Frames();
    EXPECT_EQ(look.stateColor(), s.colors.disabled);
    // The state colour has to reach the colour that is drawn, not just be stored beside it.
    EXPECT_EQ(look.drawColor(), (Color{0.6f, 0.6f, 0.6f, 0.5f}));
    EXPECT_EQ(o.GetComponent<engine::Image>()->stateColor(), Color::White());  // not the target
}

}  // namespace
