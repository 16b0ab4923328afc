// The interface's part of the scene dump.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/scene_dump.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace {

// The whole dump is compared as one string, so a change to the spacing, field order or rounding of
// a single line fails here. Each element below adds one special case to it.
TEST(UiDump, EveryElementCarriesItsTypeRectVisibilityTextAndFill) {
    ui_test::UiScene s;
    auto& canvas = s.MakeCanvas("Canvas");
    // The fractions show that rects print as whole pixels: 100.4 becomes 100 and 200.6 becomes
    // 201. Button_Next's top is 200.6 + 920 = 1120.6, printed as 1121.
    auto& popup = s.Child(canvas, "Popup", {100.4f, 200.6f, 550, 700});
    auto& next = s.ImageChild(popup, "Button_Next", {175, 920, 200, 90});
    next.AddComponent<engine::Button>();
    // The label has no RectTransform, so it takes the button's whole rect. The button's own line
    // repeats the label's text, with the inner quotes escaped.
    next.CreateChild("Label").AddComponent<engine::Text>("Next \"Stage\"");
    auto& sound = s.ImageChild(popup, "Sound", {0, 0, 80, 80});
    sound.AddComponent<engine::Toggle>().interactable = false;
    // Disabling the image alone makes the toggle's line say hidden, although its object stays
    // active.
    sound.GetComponent<engine::Image>()->SetEnabled(false);
    auto& name = s.Child(popup, "Name", {0, 100, 300, 60});
    // The field's line carries this value, not the text of its Hint child.
    name.AddComponent<engine::InputField>().SetTextWithoutNotify("Ann");
    name.CreateChild("Hint").AddComponent<engine::Text>("Your name");
    auto& bar = s.ImageChild(popup, "Bar", {10, 600, 400, 40});
    bar.GetComponent<engine::Image>()->filled = true;
    // Printed to three decimals, as 0.422. The images not marked as filled get no fill entry.
    bar.GetComponent<engine::Image>()->fillAmount = 0.4216f;
    auto& gone = s.Child(canvas, "Gone", {0, 0, 10, 10});
    gone.AddComponent<engine::Text>("two\nlines");
    // An inactive object is still dumped, as hidden, and its line break is escaped so that the
    // entry stays on one line.
    gone.SetActive(false);

    std::ostringstream out;
    engine::DumpScene(s.engine, out);
    EXPECT_EQ(
        out.str(),
        "Scene ui\n"
        "  Canvas [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : Canvas"
        " ui=Canvas rect=(0, 0, 750, 1334) visible\n"
        "    Popup [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : RectTransform"
        " ui=Rect rect=(100, 201, 550, 700) visible\n"
        "      Button_Next [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : RectTransform, Image, "
        "Button"
        " ui=Button rect=(275, 1121, 200, 90) visible interactable text=\"Next \\\"Stage\\\"\"\n"
        "        Label [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : Text"
        " ui=Text rect=(275, 1121, 200, 90) visible text=\"Next \\\"Stage\\\"\"\n"
        "      Sound [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : RectTransform, Image "
        "(disabled),"
        " Toggle ui=Toggle rect=(100, 201, 80, 80) hidden not-interactable\n"
        "      Name [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : RectTransform, InputField"
        " ui=InputField rect=(100, 301, 300, 60) visible interactable text=\"Ann\"\n"
        "        Hint [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : Text"
        " ui=Text rect=(100, 301, 300, 60) visible text=\"Your name\"\n"
        "      Bar [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : RectTransform, Image"
        " ui=Image rect=(110, 801, 400, 40) visible fill=0.422\n"
        "    Gone [inactive] layer=Default tag=Untagged at (0.00, 0.00, 0.00) : RectTransform, Text"
        " ui=Text rect=(0, 0, 10, 10) hidden text=\"two\\nlines\"\n"
        "Scene DontDestroyOnLoad\n");
}

}  // namespace
