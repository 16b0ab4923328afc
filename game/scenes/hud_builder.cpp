#include "game/scenes/hud_builder.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "content/ui_art.h"
#include "engine/core/scene.h"
#include "engine/graphics/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/popup_complete.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/hide_if_clicked.h"
#include "game/ui/ui_manager.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kBarPanel{0.08f, 0.11f, 0.20f, 0.55f};
constexpr Color kBarBack{0.03f, 0.05f, 0.10f, 0.85f};
constexpr Color kBarFill{0.33f, 0.84f, 0.47f, 1};
constexpr Color kBarShine{0.66f, 0.96f, 0.74f, 0.9f};
constexpr Color kStarUnlit{0.40f, 0.43f, 0.52f, 0.85f};
constexpr Color kSkipFace{1, 0.55f, 0.16f, 1};
constexpr Color kHintYellow{1, 0.86f, 0.30f, 1};
constexpr Color kPraise{1, 0.86f, 0.25f, 1};
constexpr Color kCollectFace{0.30f, 0.78f, 0.40f, 1};
constexpr int kPopupSortOrder = 10;  // over the HUD and whatever the HUD grows

std::shared_ptr<engine::AnimatorController> Controller(std::initializer_list<engine::AnimatorState> states) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const auto& s : states) controller->AddState(s.name, s.clip, s.next);
    return controller;
}

// Back and forth along the arrow, as a finger sweeping the carpet.
std::shared_ptr<engine::AnimationClip> SwipeClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Swipe";
    clip->loop = true;
    clip->position = {{0, {-90, 0, 0}}, {0.9f, {90, 0, 0}}, {1.8f, {-90, 0, 0}}};
    return clip;
}

std::shared_ptr<engine::AnimationClip> NudgeClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Nudge";
    clip->loop = true;
    clip->position = {{0, {0, -10, 0}}, {0.5f, {0, 20, 0}}, {1, {0, -10, 0}}};
    return clip;
}

// Pops in, floats up and fades; its key frames show and hide the praise.
std::shared_ptr<engine::AnimationClip> TextEffectClip(const char* label) {
    constexpr float kEnd = 1.3f;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "text_effect";
    auto& text = clip->Track(label);
    text.scale = {{0, {0.3f, 0.3f, 1}}, {0.16f, {1.2f, 1.2f, 1}}, {0.26f, {1, 1, 1}}};
    text.position = {{0, {0, 0, 0}}, {0.45f, {0, 0, 0}}, {kEnd, {0, -140, 0}}};
    text.alpha = {{0, 1}, {0.6f, 1}, {kEnd, 0}};
    clip->events = {
        {0, [](GameObject& o) { o.GetComponent<BonusAnim>()->ShowAll(); }},
        {kEnd, [](GameObject& o) { o.GetComponent<BonusAnim>()->HideAll(); }},
    };
    return clip;
}

// The window's pop-in: the dim fades in while the panel grows past its size and settles.
std::shared_ptr<engine::AnimationClip> PopInClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "EndLvl";
    clip->Track("Dim").alpha = {{0, 0}, {0.25f, kWindowDim.a}};
    clip->Track("Panel").scale = {{0, {0.5f, 0.5f, 1}}, {0.2f, {1.08f, 1.08f, 1}}, {0.3f, {1, 1, 1}}};
    return clip;
}

void BuildTopBar(GameObject& canvas, const content::UiArt& art, UICarpet& ui, Hud& hud) {
    auto& bar = Element(canvas, "TopBar");
    RectOf(bar).anchorMax = {1, 0};
    RectOf(bar).offsetMax = {0, 200};
    Picture(bar, nullptr, kBarPanel);

    auto& level = Placed(bar, "LevelCounter", kTopLeft, kTopLeft, {32, 28}, {330, 64});
    hud.levelCounter = Label(level, "LEVEL 1", 46, engine::HorizontalAlignment::Left).handle<engine::Text>();
    auto& progress = Placed(bar, "ProgressText", kTop, kTop, {0, 28}, {180, 64});
    ui.ProgressText = Label(progress, "1/3", 46).handle<engine::Text>();

    auto& back = Placed(bar, "FillbarBack", kTopLeft, kTopLeft, {32, 114}, {588, 60});
    Picture(back, nullptr, kBarBack);
    auto& fill = Element(back, "Fillbar");
    RectOf(fill).Stretch(6, 6, 6, 6);
    auto& fillImage = Picture(fill, nullptr, kBarFill);
    auto& shine = Element(back, "Fillbar2");
    RectOf(shine).Stretch(6, 6, 6, 32);
    auto& shineImage = Picture(shine, nullptr, kBarShine);
    for (auto* image : {&fillImage, &shineImage}) {
        image->filled = true;
        image->fillAmount = 0;
    }
    ui.Fillbar = fillImage.handle<engine::Image>();
    ui.Fillbar2 = shineImage.handle<engine::Image>();

    auto& star = Placed(bar, "StarImage", kTopLeft, kTopLeft, {638, 104}, {80, 80});
    auto& starImage = Picture(star, art.star, kStarUnlit);
    starImage.preserveAspect = true;
    ui.StarImage = starImage.handle<engine::Image>();
}

void BuildSkipButton(GameObject& canvas, const content::UiArt& art, UICarpet& ui, Hud& hud) {
    auto& skip = Placed(canvas, "Button_Skip", kBottom, kBottom, {0, -60}, {340, 104});
    ui.NextStage =
        AddButton(skip, art, kSkipFace, "Next Stage", 42, &hud.skipCaption).handle<engine::Button>();
    skip.SetActive(false);
    hud.skipButton = skip.handle();
}

void BuildIdleHint(GameObject& canvas, const content::UiArt& art, Hud& hud) {
    auto& hint = Placed(canvas, "Tutorial", kCentre, kCentre, {0, 60}, {380, 300});
    hint.AddComponent<HideIfClicked>();
    Picture(Placed(hint, "Arrow", kTop, kTop, {0, 0}, {260, 154}), art.arrowRight, kHintYellow);
    auto& hand = Placed(hint, "Hand", kBottom, kBottom, {0, 0}, {150, 150});
    Picture(hand, art.hand, Color::White());
    hand.AddComponent<engine::Animator>(Controller({{"Swipe", SwipeClip(), {}}}));
    hint.SetActive(false);
    hud.idleHint = hint.handle();
}

void BuildRollerTutorial(GameObject& canvas, const content::UiArt& art, Hud& hud) {
    auto& tutorial = Placed(canvas, "RollerTutorial", kCentre, kCentre, {0, 40}, {260, 330});
    auto& arrow = Placed(tutorial, "Arrow", kTop, kTop, {0, 0}, {140, 236});
    Picture(arrow, art.arrowDown, kHintYellow);
    arrow.AddComponent<engine::Animator>(Controller({{"Nudge", NudgeClip(), {}}}));
    Label(Placed(tutorial, "Push", kBottom, kBottom, {0, 0}, {260, 80}), "Push", 60);
    tutorial.SetActive(false);
    hud.rollerTutorial = tutorial.handle();
}

void BuildPraise(GameObject& canvas, Hud& hud) {
    auto& praise = Placed(canvas, "BonusAnim", {0.5f, 0.32f}, kCentre, {0, 0}, {700, 180});
    auto& text = Label(Element(praise, "BonusText"), "", 110);
    text.color = kPraise;
    praise.AddComponent<engine::Animator>(
        Controller({{"Idle", nullptr, {}}, {"text_effect", TextEffectClip("BonusText"), "Idle"}}));
    auto& bonus = praise.AddComponent<BonusAnim>();
    bonus.gameObjects = {text.gameObject().handle()};
    bonus.Text = text.handle<engine::Text>();
    hud.bonus = bonus.handle<BonusAnim>();
}

Popup_Complete& BuildPopup(GameObject& canvas, const content::UiArt& art) {
    auto& window = Element(canvas, "Popup_Complete");
    window.AddComponent<engine::Canvas>().sortOrder = kPopupSortOrder;
    // The dim takes every press the panel does not, so nothing behind the popup is touched.
    Picture(Element(window, "Dim"), nullptr, kWindowDim).raycastTarget = true;
    auto& panel = Placed(window, "Panel", kCentre, kCentre, {0, 0}, {600, 540});
    Picture(panel, art.panel, kWindowPanel).raycastTarget = true;

    auto& popup = window.AddComponent<Popup_Complete>();
    auto& title = Placed(panel, "Title", kTop, kTop, {0, 40}, {560, 130});
    auto& titleText = Label(title, "Level 1 Completed!", 50);
    titleText.wrap = true;
    popup.Title = titleText.handle<engine::Text>();

    // Three dim slots; the earned stars light up over them.
    auto& stars = Placed(panel, "Stars", kTop, kTop, {0, 180}, {480, 150});
    for (int i = 0; i < 3; ++i) {
        const std::string slotName = "StarSlot" + std::to_string(i + 1);
        auto& slot = Placed(stars, slotName, kTopLeft, kTopLeft, {165.f * i, 0}, {150, 150});
        Picture(slot, art.star, kStarUnlit).preserveAspect = true;
        auto& star = Element(slot, "Star" + std::to_string(i + 1));
        Picture(star, art.star, Color::White()).preserveAspect = true;
        popup.Stars.push_back(star.handle());
    }

    auto& collect = Placed(panel, "Button_Collect", kBottom, kBottom, {0, -50}, {360, 110});
    popup.Button1x = AddButton(collect, art, kCollectFace, "Collect", 48).handle<engine::Button>();
    window.AddComponent<engine::Animator>(
        Controller({{"NormalState_Complete", nullptr, {}}, {"EndLvl", PopInClip(), {}}}));
    window.SetActive(false);
    return popup;
}

}  // namespace

Hud BuildHud(engine::Scene& scene) {
    Hud hud;
    hud.art = content::BuildUiArt();
    const content::UiArt& art = hud.art;
    engine::Text::SetDefaultSpriteSheet({art.coin});

    // Built switched off, so the components wake up with their fields set.
    auto& canvas = scene.CreateObject("CarpetUI");
    canvas.SetActive(false);
    canvas.AddComponent<engine::Canvas>();
    // The window stack the popup opens and closes through.
    canvas.AddComponent<Tarnwick::Utils::Helpers::UI::UIManager>();
    auto& ui = canvas.AddComponent<UICarpet>();
    hud.ui = ui.handle<UICarpet>();
    BuildTopBar(canvas, art, ui, hud);
    BuildSkipButton(canvas, art, ui, hud);
    BuildIdleHint(canvas, art, hud);
    BuildRollerTutorial(canvas, art, hud);
    BuildPraise(canvas, hud);
    ui.PopupComplete = BuildPopup(canvas, art).handle<Popup_Complete>();
    canvas.SetActive(true);
    return hud;
}

}  // namespace Scenes
