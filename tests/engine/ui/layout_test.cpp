/*
 * Checks how anchors, pivots, offsets, scale and local position combine into an element's rect on
 * the canvas. Each case in the table builds a small tree under a new canvas and returns one
 * object, whose computed frame is compared with a rect worked out by hand. The reference canvas is
 * 750 x 1334 with y growing downwards, and the expected numbers rest on that size. A separate test
 * covers reading and setting the anchored position.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;

namespace {

struct LayoutCase {
    const char* name;
    // Builds under the canvas and returns the object to measure.
    std::function<GameObject&(GameObject& canvas)> build;
    // In reference pixels of the canvas, not relative to the parent.
    Rect expected;
};

// Places a child so that its unscaled rect is r whatever the pivot. Place wants the pivot's
// position, hence the added share of the size: x 100, width 200 and pivot 0.5 give 200, and the
// left edge is again 200 - 100 = 100.
RectTransform& At(GameObject& parent, const char* name, Rect r, engine::Vec2 pivot = {0, 0}) {
    auto& rt = parent.CreateChild(name).AddComponent<RectTransform>();
    rt.Place({0, 0}, pivot, {r.x + pivot.x * r.width, r.y + pivot.y * r.height}, {r.width, r.height});
    return rt;
}

const LayoutCase kLayoutCases[] = {
    {"PlacedAtTheBottomRightCorner",
     [](GameObject& c) -> GameObject& {
         auto& o = c.CreateChild("o");
         // The pivot, here the bottom right corner, lands at (750 - 10, 1334 - 20) = (740, 1314);
         // taking off the size gives (640, 1264).
         o.AddComponent<RectTransform>().Place({1, 1}, {1, 1}, {-10, -20}, {100, 50});
         return o;
     },
     {640, 1264, 100, 50}},
    {"CentredOnItsPivot",
     [](GameObject& c) -> GameObject& {
         auto& o = c.CreateChild("o");
         o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 90});
         return o;
     },
     {275, 622, 200, 90}},
    {"StretchedWithInsets",
     [](GameObject& c) -> GameObject& {
         auto& o = c.CreateChild("o");
         // The insets go left, top, right, bottom: the width is 750 - 10 - 30 = 710 and the height
         // 1334 - 20 - 40 = 1274.
         o.AddComponent<RectTransform>().Stretch(10, 20, 30, 40);
         return o;
     },
     {10, 20, 710, 1274}},
    {"StretchedAcrossTheBottom",
     [](GameObject& c) -> GameObject& {
         auto& o = c.CreateChild("o");
         auto& rt = o.AddComponent<RectTransform>();
         rt.anchorMin = {0, 1};
         rt.anchorMax = {1, 1};
         // Each offset counts from its own anchor. The top is 1334 - 100 = 1234, and the right
         // edge is 750 - 20 = 730.
         rt.offsetMin = {20, -100};
         rt.offsetMax = {-20, 0};
         return o;
     },
     {20, 1234, 710, 100}},
    {"NestedStretchInsideAPlacedParent",
     [](GameObject& c) -> GameObject& {
         auto& parent = At(c, "parent", {100, 200, 400, 300}).gameObject();
         auto& o = parent.CreateChild("o");
         o.AddComponent<RectTransform>().Stretch(10, 10, 10, 10);
         return o;
     },
     {110, 210, 380, 280}},
    {"NestedAtTheParentsTopRight",
     [](GameObject& c) -> GameObject& {
         auto& parent = At(c, "parent", {100, 200, 400, 300}).gameObject();
         auto& o = parent.CreateChild("o");
         // The parent's right edge is at 100 + 400 = 500, so a width of 50 starts at 450.
         o.AddComponent<RectTransform>().Place({1, 0}, {1, 0}, {0, 0}, {50, 50});
         return o;
     },
     {450, 200, 50, 50}},
    {"WithoutARectTransformFillsItsParent",
     [](GameObject& c) -> GameObject& {
         return At(c, "parent", {100, 200, 400, 300}).gameObject().CreateChild("plain");
     },
     {100, 200, 400, 300}},
    {"ScaledAroundACentredPivot",
     [](GameObject& c) -> GameObject& {
         auto& o = At(c, "o", {100, 100, 200, 100}, {0.5f, 0.5f}).gameObject();
         // The centre (200, 150) stays put while the size doubles to 400 x 200, which moves the
         // corner to (0, 50).
         o.transform().SetLocalScale({2, 2, 1});
         return o;
     },
     {0, 50, 400, 200}},
    {"ScaledAroundATopLeftPivot",
     [](GameObject& c) -> GameObject& {
         auto& o = At(c, "o", {100, 100, 200, 100}).gameObject();
         o.transform().SetLocalScale({0.5f, 0.5f, 1});
         return o;
     },
     {100, 100, 100, 50}},
    {"ChildScaledWithItsParentAroundTheParentsPivot",
     [](GameObject& c) -> GameObject& {
         auto& parent = At(c, "parent", {100, 100, 200, 100}, {0.5f, 0.5f}).gameObject();
         parent.transform().SetLocalScale({2, 2, 1});
         auto& o = parent.CreateChild("o");
         // Unscaled, the child covers the left 100 of the parent's 200. The parent's scale doubles
         // that to 200 and carries the corner to (0, 50).
         o.AddComponent<RectTransform>().Stretch(0, 0, 100, 0);
         return o;
     },
     {0, 50, 200, 200}},
    {"LocalPositionMovesRightAndDown",
     [](GameObject& c) -> GameObject& {
         auto& o = At(c, "o", {100, 100, 200, 100}).gameObject();
         // Positive y moves down, so -20 lifts the top from 100 to 80.
         o.transform().SetLocalPosition({30, -20, 0});
         return o;
     },
     {130, 80, 200, 100}},
    {"ChildFollowsItsParentsDisplacement",
     [](GameObject& c) -> GameObject& {
         auto& parent = At(c, "parent", {100, 100, 200, 100}).gameObject();
         parent.transform().SetLocalPosition({30, 40, 0});
         return At(parent, "o", {10, 10, 20, 20}).gameObject();
     },
     {140, 150, 20, 20}},
    {"DisplacementInsideAScaledParentIsScaled",
     [](GameObject& c) -> GameObject& {
         auto& parent = At(c, "parent", {0, 0, 100, 100}).gameObject();
         parent.transform().SetLocalScale({2, 2, 1});
         auto& o = At(parent, "o", {10, 10, 20, 20}).gameObject();
         // The shift is applied before the parent's scale: (10 + 5) x 2 = 30 across and 10 x 2 =
         // 20 down.
         o.transform().SetLocalPosition({5, 0, 0});
         return o;
     },
     {30, 20, 40, 40}},
    {"TheCanvasPlacementIsIgnored",
     [](GameObject& c) -> GameObject& {
         // Neither value may reach the child, whose rect is measured in the canvas's own space.
         c.transform().SetLocalPosition({500, 500, 0});
         c.transform().SetLocalScale({3, 3, 3});
         return At(c, "o", {10, 10, 20, 20}).gameObject();
     },
     {10, 10, 20, 20}},
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, WorldRectInReferencePixels) {
    engine::Engine e;
    auto& canvas = e.CreateScene("ui").CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& o = GetParam().build(canvas);
    const Rect r = engine::FrameOf(o).world();
    const Rect want = GetParam().expected;
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.width, want.width, 1e-3f);
    EXPECT_NEAR(r.height, want.height, 1e-3f);
    // The plain child has no RectTransform, so only FrameOf can measure it. Where there is one,
    // both ways must agree exactly, without the tolerance above.
    if (auto* rt = o.GetComponent<RectTransform>()) {
        EXPECT_EQ(rt->WorldRect(), r);
    }
}

INSTANTIATE_TEST_SUITE_P(RectTransform, Layout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(RectTransformAnchoredPosition, IsThePlacedPositionAndMovesWithoutResizing) {
    engine::Engine e;
    auto& canvas = e.CreateScene("ui").CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& placed = canvas.CreateChild("placed").AddComponent<RectTransform>();
    placed.Place({0.5f, 1}, {0.5f, 1}, {0, -60}, {340, 104});
    EXPECT_EQ(placed.AnchoredPosition(), (engine::Vec2{0, -60}));
    placed.SetAnchoredPosition({0, -170});
    // The bottom edge sits 170 above the canvas's, and the left one is 375 - 340 / 2 = 205. The
    // size is unchanged.
    EXPECT_EQ(placed.WorldRect(), (Rect{205, 1334 - 170 - 104, 340, 104}));

    // Stretched anchors: the pivot's distance from the anchors' reference point.
    auto& stretched = canvas.CreateChild("stretched").AddComponent<RectTransform>();
    stretched.Stretch(10, 20, 30, 40);
    // Set after Stretch, the new pivot keeps the edges and changes only the point that the
    // anchored position describes, now the bottom left corner.
    stretched.pivot = {0, 1};
    EXPECT_EQ(stretched.AnchoredPosition(), (engine::Vec2{10, -40}));
    stretched.SetAnchoredPosition({0, 0});
    // With that corner moved onto the canvas's, the top is 1334 - 1274 = 60. The stretched size
    // survives the move.
    EXPECT_EQ(stretched.WorldRect(), (Rect{0, 60, 710, 1274}));
}

}  // namespace
