// What BuildUiDrawList gives: order, placement on the screen, fill, visibility and colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_draw_list.h"
#include "ui_fixture.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Rect;

namespace {

// Images tell themselves apart by their red channel (its tenths).
class DrawList : public ui_test::UiFixture {
public:
    // The id ends up in the red channel as id / 10, so ids from 1 to 9 stay apart within the 0 to
    // 1 range. Alpha is 1 and the default rect has an area, so a quad missing from the list was
    // left out because of what the test changed.
    Image& Add(GameObject& parent, const char* name, float id, Rect r = {0, 0, 10, 10}) {
        Image& img = *ImageChild(parent, name, r).GetComponent<Image>();
        img.color = {id / 10, 1, 1, 1};
        return img;
    }
    std::vector<engine::UiQuad> Build() {
        // The vector starts with one stale quad, so a builder that appended would make the sizes
        // and orders below one entry too long.
        std::vector<engine::UiQuad> quads{{}};  // replaced, not appended to
        engine::BuildUiDrawList(engine, glyphs, quads);
        return quads;
    }
    std::vector<int> Order() {
        std::vector<int> ids;
        // A tenth has no exact float value, so half is added before the cast cuts off the
        // fraction; a product just under 3 still reads as 3.
        for (const auto& q : Build()) ids.push_back(static_cast<int>(q.color.r * 10 + 0.5f));
        return ids;
    }
};

// Front is created first but has the higher sortOrder, so Back's tree comes first: 1, 2, then A's
// child 3 before A's sibling 4. Front and Same share sortOrder 2 and follow as 9 and 8.
TEST_F(DrawList, CanvasesBySortOrderThenEachTreeParentsFirst) {
    GameObject& front = MakeCanvas("Front", 2);
    Add(front, "Top", 9);
    GameObject& back = MakeCanvas("Back", 0);
    Image& panel = Add(back, "Panel", 1);
    Add(panel.gameObject(), "A", 2);
    Add(*panel.gameObject().Find("A"), "A1", 3);
    Add(panel.gameObject(), "B", 4);
    Add(MakeCanvas("Same", 2), "Later", 8);  // equal sortOrder: creation order
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 9, 8}));
}

TEST_F(DrawList, InactiveObjectsDisabledGraphicsAndDisabledCanvasesAreHidden) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& a = Add(canvas, "A", 1);
    Add(a.gameObject(), "A1", 2);
    Image& b = Add(canvas, "B", 3);
    Add(b.gameObject(), "B1", 4);
    // Deactivating the object takes out 1 and its child 2, while disabling only the Image
    // component takes out 3 and leaves its child 4.
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    EXPECT_EQ(Order(), (std::vector<int>{4}));  // a disabled graphic hides itself, not its children
    canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_TRUE(Order().empty());
}

TEST_F(DrawList, AFilledImageDrawsItsLeftPart) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto texture = std::make_shared<engine::Texture>(200, 100);
    Image& bar = Add(canvas, "Bar", 1, {100, 200, 400, 40});
    // The sprite covers half of the 200 x 100 texture, from y 50 up, hence v 0.5 and height 0.5. A
    // fill of 0.25 cuts the width from 400 to 100 and the u range from 1 to 0.25 alike, so the
    // picture is cropped and not squeezed.
    bar.sprite = engine::Sprite::Create(texture, {0, 50, 200, 50}, {0.5f, 0.5f});
    bar.filled = true;
    bar.fillAmount = 0.25f;
    auto quads = Build();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].screen, (Rect{100, 1334 - 240, 100, 40}));
    EXPECT_EQ(quads[0].texture, texture);
    EXPECT_EQ(quads[0].uv, (Rect{0, 0.5f, 0.25f, 0.5f}));
    bar.fillAmount = 0;
    EXPECT_TRUE(Build().empty());
    bar.fillAmount = 3;  // clamped
    EXPECT_EQ(Build()[0].screen.width, 400);
}

TEST_F(DrawList, PlacedOnAScaledScreenWithTheSpritesShapeKept) {
    // Half of the 750 x 1334 reference size, so each expected length is halved. Screen y counts
    // from the bottom: the plain image ends at 240 from the top and so starts at (1334 - 240) / 2
    // = 547.
    engine::Application::SetScreenSize(375, 667);
    GameObject& canvas = MakeCanvas("Canvas");
    Image& plain = Add(canvas, "Plain", 1, {100, 200, 50, 40});
    Image& icon = Add(canvas, "Icon", 2, {100, 200, 200, 100});
    icon.sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(10, 10));
    icon.preserveAspect = true;
    auto quads = Build();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].screen, (Rect{50, (1334 - 240) * 0.5f, 25, 20}));
    EXPECT_EQ(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].uv, (Rect{0, 0, 1, 1}));
    EXPECT_EQ(plain.color, quads[0].color);
    EXPECT_EQ(quads[1].screen, (Rect{(100 + 50) * 0.5f, (1334 - 300) * 0.5f, 50, 50}));  // 100 x 100, centred
}

TEST_F(DrawList, ColoursCarryTheSelectableStateAndTransparentQuadsAreLeftOut) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& button = Add(canvas, "Button", 1, {0, 0, 100, 100});
    button.color = {0.5f, 1, 1, 0.8f};
    auto& s = button.gameObject().AddComponent<engine::Selectable>();
    s.interactable = false;
    Add(canvas, "Ghost", 2).color.a = 0;
    Frames();
    auto quads = Build();
    ASSERT_EQ(quads.size(), 1u);
    // The non-interactable state multiplies the colour channels by 0.6 and alpha by 0.5, on top of
    // the image's own colour: red 0.5 becomes 0.3 and alpha 0.8 becomes 0.4.
    EXPECT_EQ(quads[0].color, (Color{0.5f * 0.6f, 0.6f, 0.6f, 0.8f * 0.5f}));
}

}  // namespace
