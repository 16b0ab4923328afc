// Which graphic and which handler a point finds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Back canvas (sortOrder 0):
//   Panel (100,100 400x400) image, no handler
//     Button (150,150 100x100) image + button
//       Label (150,150 100x30) text: catches the pointer for the button
//       Badge (200,200 50x50) image, not a raycast target
//     Under (300,300 100x100), Over (350,350 100x100): overlapping siblings
// Front canvas (sortOrder 1, created first): Cover (400,600 100x100)
struct Tree : ui_test::UiScene {
    Tree() {
        // Front is created first, so creation order alone would put Back on top; its higher
        // sortOrder has to win.
        GameObject& front = MakeCanvas("Front", 1);
        ImageChild(front, "Cover", {400, 600, 100, 100});
        back = &MakeCanvas("Back", 0);
        panel = &ImageChild(*back, "Panel", {100, 100, 400, 400});
        // Child rects are relative to the parent: 50 inside a panel at 100 puts the button at 150.
        button = &ImageChild(*panel, "Button", {50, 50, 100, 100});
        button->AddComponent<engine::Button>();
        auto& label = Child(*button, "Label", {0, 0, 100, 30});
        label.AddComponent<engine::Text>("Play");
        ImageChild(*button, "Badge", {50, 50, 50, 50}).GetComponent<engine::Image>()->raycastTarget = false;
        ImageChild(*panel, "Under", {200, 200, 100, 100});
        over = &ImageChild(*panel, "Over", {250, 250, 100, 100});
    }
    GameObject* back = nullptr;
    GameObject* panel = nullptr;
    GameObject* button = nullptr;
    GameObject* over = nullptr;
};

// A canvas over Front, copied from a template: Copy (400,600 50x50) image.
void CopyOverCover(Tree& t) {
    // Sort order 2 puts the copy above Front's 1. Copy spans 400 to 450 across, so a point at 410
    // finds it, while one at 460 falls past it to Cover.
    const auto original = GameObject::CreateTemplate("Copy canvas");
    original->AddComponent<engine::Canvas>().sortOrder = 2;
    Tree::ImageChild(*original, "Copy", {400, 600, 50, 50});
    engine::Instantiate(*original, t.scene);
}

// One point to probe in a fresh Tree, after an optional change to it. The name becomes part of the
// test's name, so it must be unique and free of spaces and punctuation.
struct HitCase {
    const char* name;
    Vec2 at;              // reference pixels
    const char* graphic;  // object of the graphic hit; "" for none
    const char* handler;  // object Raycast answers; "" for none
    std::function<void(Tree&)> change = nullptr;
};

// Graphic and handler are expected separately: a graphic still catches the point when neither it
// nor a parent has an enabled handler, as with the disabled button. A rect excludes its far edge:
// Panel runs across from 100 to 100 + 400, so x = 500 misses it.
const HitCase kCases[] = {
    {"APlainPanelCatchesButHandlesNothing", {120, 120}, "Panel", ""},
    {"AChildGraphicPassesThePressUpToItsButton", {160, 160}, "Label", "Button"},
    {"ANonRaycastImagePassesThrough", {210, 210}, "Button", "Button"},
    {"OfOverlappingSiblingsTheLastDrawnWins", {375, 375}, "Over", ""},
    {"TheEarlierSiblingOutsideTheOverlap", {320, 320}, "Under", ""},
    {"NothingOutsideEveryRect", {600, 50}, "", ""},
    {"TheRightAndBottomEdgesAreOutside", {500, 300}, "", ""},
    {"AnInactiveSubtreeIsNotHit", {160, 160}, "", "", [](Tree& t) { t.panel->SetActive(false); }},
    {"ADisabledGraphicIsNotHit",
     {375, 375},
     "Under",
     "",
     [](Tree& t) { t.over->GetComponent<engine::Image>()->SetEnabled(false); }},
    {"ADisabledButtonHandlesNothing",
     {210, 210},
     "Button",
     "",
     [](Tree& t) { t.button->GetComponent<engine::Button>()->SetEnabled(false); }},
    {"TheHigherSortOrderIsTriedFirst",
     {450, 650},
     "Cover",
     "",
     [](Tree& t) {
         // Has the same rect as Cover but sits on the canvas with sortOrder 0, so it must lose.
         t.ImageChild(*t.back, "Beneath", {400, 600, 100, 100});
     }},
    {"ADisabledCanvasIsNotHit",
     {450, 650},
     "Beneath",
     "",
     [](Tree& t) {
         // Gives the point something to find once Front, which would otherwise answer with Cover,
         // is switched off.
         t.ImageChild(*t.back, "Beneath", {400, 600, 100, 100});
         t.scene.FindRoot("Front")->GetComponent<engine::Canvas>()->SetEnabled(false);
     }},
    {"OfEqualSortOrdersTheLaterCanvasIsOnTop",
     {450, 650},
     "Later",
     "",
     [](Tree& t) {
         // Shares sortOrder 1 with Front, which leaves the order of creation to decide.
         t.ImageChild(t.MakeCanvas("Later canvas", 1), "Later", {400, 600, 100, 100});
     }},
    {"AScaledElementIsHitWhereItIsDrawn",
     {90, 90},
     "Panel",
     "",
     [](Tree& t) {
         // Changing the pivot leaves the unscaled rect in place. Scaling about its centre (300,
         // 300) turns the half-width of 200 into 220, so the panel now starts at 80 and takes in
         // the point at 90.
         t.panel->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
         t.panel->transform().SetLocalScale({1.1f, 1.1f, 1});
     }},
    {"ACopiedTreeIsHitAsItsTemplate", {410, 610}, "Copy", "", &CopyOverCover},
    {"ACopiedTreeKeepsItsTemplatesPlace", {460, 660}, "Cover", "", &CopyOverCover},
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, FindsTheTopmostRaycastTarget) {
    Tree t;
    // A case without a change holds an empty function, which tests false and must not be called.
    if (GetParam().change) GetParam().change(t);
    // The cases are written in reference pixels, while the event system is asked in screen
    // coordinates.
    const Vec2 screen = ui_test::UiScene::Screen(GetParam().at);
    const engine::Graphic* g = t.events.RaycastGraphic(screen);
    // A miss becomes an empty name, so it compares like any other result.
    EXPECT_EQ(g ? g->gameObject().name : "", GetParam().graphic);
    const GameObject* h = t.events.Raycast(screen);
    EXPECT_EQ(h ? h->name : "", GetParam().handler);
}

INSTANTIATE_TEST_SUITE_P(UiEventSystem, HitTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
