#include "game/scenes/hud_builder.h"

#include <cmath>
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
#include "engine/ui/reference_space.h"
#include "game/economy/cash_anim.h"
#include "game/economy/cash_label.h"
#include "game/gameplay/popup_complete.h"
#include "game/scenes/palette.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/hide_if_clicked.h"
#include "game/ui/ui_manager.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::GameObject;

constexpr int kPopupSortOrder = 10;      // over the HUD and whatever the HUD grows
constexpr int kCoinBurstSortOrder = 20;  // over the popup it flies out of

// The bar's row of the top bar: the completion bar, the cash pill and the star. The row under
// the bar stays free for the testing panel.
constexpr engine::Vec2 kBarPosition{32, 114}, kBarSize{400, 60};
// Bar, pill and star stand 12 units apart and share a centre line: the bar ends at 32 + 400 = 432
// and the pill runs from 444 to 626, with the star at 638. The centre is 114 + 30 = 106 + 38 =
// 144. The coin's place below assumes a sprite as wide as the font size at the label's left edge,
// which gives 444 + 14 + 20 = 478 across and 144 down.
constexpr engine::Vec2 kCashPosition{444, 106}, kCashSize{182, 76};
constexpr float kCashInset = 14, kCashFontSize = 40;
// Where the cash label's coin sits on the screen (the top bar is at the top left).
constexpr engine::Vec2 kCashCoin{kCashPosition.x + kCashInset + kCashFontSize / 2,
                                 kCashPosition.y + kCashSize.y / 2};
// The popup's panel, centred on the screen, and its reward line, where the coins burst from.
constexpr engine::Vec2 kPanelSize{620, 780};
// Measured from the panel's top. These place the reward line and also feed the centre below, so
// move the line here and not in BuildPopup.
constexpr float kIncomeTop = 335, kIncomeHeight = 80;
// Holds only while the panel sits exactly in the middle of the screen. Vertically the terms come
// to -390 + 335 + 40 = -15, that is, 15 units above the screen's centre.
constexpr engine::Vec2 kIncomeCentre{
    engine::kReferenceWidth / 2,
    (engine::kReferenceHeight - kPanelSize.y) / 2 + kIncomeTop + kIncomeHeight / 2};
// Used for the clip's tracks, the coin objects and the spacing round the ring, which have to
// agree.
constexpr int kCoins = 12;

// Each state is a name, a clip and the state that follows it. A null clip gives a resting state
// that moves nothing, and an empty next names no follower.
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
    // Offsets from where the hand was placed. The last key repeats the first, so the loop runs on
    // without a jump.
    clip->position = {{0, {-90, 0, 0}}, {0.9f, {90, 0, 0}}, {1.8f, {-90, 0, 0}}};
    return clip;
}

std::shared_ptr<engine::AnimationClip> NudgeClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Nudge";
    clip->loop = true;
    // Y grows downwards: the arrow dips from 10 above its place to 20 below it and is back after
    // one second.
    clip->position = {{0, {0, -10, 0}}, {0.5f, {0, 20, 0}}, {1, {0, -10, 0}}};
    return clip;
}

// Pops in, floats up and fades; its key frames show and hide the praise.
std::shared_ptr<engine::AnimationClip> TextEffectClip(const char* label) {
    // Ends the rise and the fade and also times HideAll, so the praise is hidden just as it
    // reaches zero alpha.
    constexpr float kEnd = 1.3f;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "text_effect";
    // The label has to be the name of the child that carries the text, as BuildPraise passes it.
    auto& text = clip->Track(label);
    text.scale = {{0, {0.3f, 0.3f, 1}}, {0.16f, {1.2f, 1.2f, 1}}, {0.26f, {1, 1, 1}}};
    text.position = {{0, {0, 0, 0}}, {0.45f, {0, 0, 0}}, {kEnd, {0, -140, 0}}};
    text.alpha = {{0, 1}, {0.6f, 1}, {kEnd, 0}};
    // The events fetch BonusAnim from the animated object without a null check, so the animator
    // and BonusAnim must sit on the same object.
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
    clip->Track("Dim").alpha = {{0, 0}, {0.25f, Palette::kWindowDim.a}};
    clip->Track("Panel").scale = {{0, {0.5f, 0.5f, 1}}, {0.2f, {1.08f, 1.08f, 1}}, {0.3f, {1, 1, 1}}};
    return clip;
}

// The player's cash in a pill between the bar and the star, counting to each new balance.
void BuildCashLabel(GameObject& bar, const content::UiArt& art) {
    auto& pill = Placed(bar, "Cash", kTopLeft, kTopLeft, kCashPosition, kCashSize);
    Picture(pill, art.button, Palette::kHudBarBack);
    auto& label = Element(pill, "CashLabel");
    RectOf(label).Stretch(kCashInset, 0, kCashInset, 0);
    Label(label, "", kCashFontSize, engine::HorizontalAlignment::Left);
    label.AddComponent<Tarnwick::Utils::Player::CashLabel>();
}

void BuildTopBar(GameObject& canvas, const content::UiArt& art, UICarpet& ui, Hud& hud) {
    auto& bar = Element(canvas, "TopBar");
    RectOf(bar).anchorMax = {1, 0};
    RectOf(bar).offsetMax = {0, 200};
    Picture(bar, nullptr, Palette::kHudFace);

    auto& level = Placed(bar, "LevelCounter", kTopLeft, kTopLeft, {32, 28}, {330, 64});
    hud.level.LevelCounter =
        Label(level, "LEVEL 1", 46, engine::HorizontalAlignment::Left).handle<engine::Text>();
    auto& progress = Placed(bar, "ProgressText", kTop, kTop, {0, 28}, {180, 64});
    ui.ProgressText = Label(progress, "1/3", 46).handle<engine::Text>();

    auto& back = Placed(bar, "FillbarBack", kTopLeft, kTopLeft, kBarPosition, kBarSize);
    Picture(back, nullptr, Palette::kHudBarBack);
    auto& fill = Element(back, "Fillbar");
    RectOf(fill).Stretch(6, 6, 6, 6);
    auto& fillImage = Picture(fill, nullptr, Palette::kOnFill);
    auto& shine = Element(back, "Fillbar2");
    RectOf(shine).Stretch(6, 6, 6, 32);
    auto& shineImage = Picture(shine, nullptr, Palette::kBarShine);
    for (auto* image : {&fillImage, &shineImage}) {
        image->filled = true;
        image->fillAmount = 0;
    }
    ui.Fillbar = fillImage.handle<engine::Image>();
    ui.Fillbar2 = shineImage.handle<engine::Image>();

    auto& star = Placed(bar, "StarImage", kTopLeft, kTopLeft, {638, 104}, {80, 80});
    auto& starImage = Picture(star, art.star, Palette::kStarUnlit);
    starImage.preserveAspect = true;
    ui.StarImage = starImage.handle<engine::Image>();
    BuildCashLabel(bar, art);
}

void BuildSkipButton(GameObject& canvas, const content::UiArt& art, UICarpet& ui, Hud& hud) {
    auto& skip = Placed(canvas, "Button_Skip", kBottom, kBottom, {0, -60}, {340, 104});
    ui.NextStage = AddButton(skip, art, Palette::kLeaveFace, "Next Stage", 42, &hud.level.ButtonText)
                       .handle<engine::Button>();
    skip.SetActive(false);
    hud.level.Button = skip.handle();
}

void BuildIdleHint(GameObject& canvas, const content::UiArt& art, Hud& hud) {
    // Below the middle of the screen, where the machine waits: the hint shows what to do
    // without hiding what to do it with.
    auto& hint = Placed(canvas, "Tutorial", kCentre, kCentre, {0, 330}, {380, 300});
    hint.AddComponent<HideIfClicked>();
    Picture(Placed(hint, "Arrow", kTop, kTop, {0, 0}, {260, 154}), art.arrowRight, Palette::kHintArrow);
    auto& hand = Placed(hint, "Hand", kBottom, kBottom, {0, 0}, {150, 150});
    Picture(hand, art.hand, Color::White());
    hand.AddComponent<engine::Animator>(Controller({{"Swipe", SwipeClip(), {}}}));
    hint.SetActive(false);
    hud.level.Tutorial = hint.handle();
}

// Under the rest of the HUD, so the bars and buttons stay readable over a ring.
void BuildDirtHints(GameObject& canvas, const content::UiArt& art, Hud& hud) {
    auto& hints = Element(canvas, "DirtHints");
    auto& component = hints.AddComponent<DirtHints>();
    for (std::size_t i = 0; i < 3; ++i) {
        auto& ring = Placed(hints, "DirtHint", kTopLeft, kCentre, {0, 0},
                            {DirtHints::kMinDiameter, DirtHints::kMinDiameter});
        Picture(ring, art.ring, component.RingColor);
        ring.SetActive(false);
        component.Rings.push_back(ring.handle());
    }
    hud.dirtHints = component.handle<DirtHints>();
}

void BuildRollerTutorial(GameObject& canvas, const content::UiArt& art, Hud& hud) {
    auto& tutorial = Placed(canvas, "RollerTutorial", kCentre, kCentre, {0, 40}, {260, 330});
    auto& arrow = Placed(tutorial, "Arrow", kTop, kTop, {0, 0}, {140, 236});
    Picture(arrow, art.arrowDown, Palette::kHintArrow);
    arrow.AddComponent<engine::Animator>(Controller({{"Nudge", NudgeClip(), {}}}));
    Label(Placed(tutorial, "Push", kBottom, kBottom, {0, 0}, {260, 80}), "Push", 60);
    tutorial.SetActive(false);
    hud.level.TutObject = tutorial.handle();
}

void BuildPraise(GameObject& canvas, Hud& hud) {
    auto& praise = Placed(canvas, "BonusAnim", {0.5f, 0.32f}, kCentre, {0, 0}, {700, 180});
    auto& text = Label(Element(praise, "BonusText"), "", 110);
    text.color = Palette::kPraise;
    // Gold letters alone are lost over a light fringe or floor: a dark edge keeps them readable.
    text.outlineColor = Palette::kPraiseEdge;
    text.outlineWidth = 5;
    praise.AddComponent<engine::Animator>(
        Controller({{"Idle", nullptr, {}}, {"text_effect", TextEffectClip("BonusText"), "Idle"}}));
    auto& bonus = praise.AddComponent<BonusAnim>();
    bonus.gameObjects = {text.gameObject().handle()};
    bonus.Text = text.handle<engine::Text>();
    hud.level.Bonus = bonus.handle<BonusAnim>();
}

// The window after the first collection, when the popup's startGift is set: a gift's progress
// (scene content the game does not write) and a button that closes it.
GameObject& BuildGiftWindow(GameObject& canvas, const content::UiArt& art, Popup_Complete& popup) {
    auto& window = Element(canvas, "PopupGift");
    window.AddComponent<engine::Canvas>().sortOrder = kPopupSortOrder;
    Picture(Element(window, "Dim"), nullptr, Palette::kWindowDim).raycastTarget = true;
    auto& panel = Placed(window, "Panel", kCentre, kCentre, {0, 0}, {560, 520});
    Picture(panel, art.panel, Palette::kWindowPanel).raycastTarget = true;
    Label(Placed(panel, "Title", kTop, kTop, {0, 40}, {500, 90}), "Gift box", 56);
    auto& back = Placed(panel, "GiftFillbarBack", kTop, kTop, {0, 170}, {440, 56});
    Picture(back, nullptr, Palette::kHudBarBack);
    auto& fill = Element(back, "GiftFillbar");
    RectOf(fill).Stretch(6, 6, 6, 6);
    auto& fillImage = Picture(fill, nullptr, Palette::kGiftFill);
    fillImage.filled = true;
    fillImage.fillAmount = 0;
    popup.GiftFillbar = fillImage.handle<engine::Image>();
    popup.GiftPercent =
        Label(Placed(panel, "GiftPercent", kTop, kTop, {0, 240}, {440, 70}), "0%", 48).handle<engine::Text>();
    auto& ok = Placed(panel, "Button_GiftClose", kBottom, kBottom, {0, -50}, {300, 100});
    AddButton(ok, art, Palette::kPlainFace, "OK", 46).onClick.Subscribe([button = ok.handle()] {
        using Tarnwick::Utils::Helpers::UI::UIManager;
        if (auto* windows = button ? UIManager::Instance(button->scene()) : nullptr) windows->GoBack();
    });
    window.SetActive(false);
    return window;
}

Popup_Complete& BuildPopup(GameObject& canvas, const content::UiArt& art) {
    auto& window = Element(canvas, "Popup_Complete");
    window.AddComponent<engine::Canvas>().sortOrder = kPopupSortOrder;
    // The dim takes every press the panel does not, so nothing behind the popup is touched.
    Picture(Element(window, "Dim"), nullptr, Palette::kWindowDim).raycastTarget = true;
    auto& panel = Placed(window, "Panel", kCentre, kCentre, {0, 0}, kPanelSize);
    Picture(panel, art.panel, Palette::kWindowPanel).raycastTarget = true;

    auto& popup = window.AddComponent<Popup_Complete>();
    auto& titleText =
        Label(Placed(panel, "Title", kTop, kTop, {0, 36}, {580, 120}), "Level 1 Completed!", 50);
    titleText.wrap = true;
    popup.Title = titleText.handle<engine::Text>();

    // Three dim slots; the earned stars light up over them.
    auto& stars = Placed(panel, "Stars", kTop, kTop, {0, 165}, {480, 150});
    for (int i = 0; i < 3; ++i) {
        const std::string slotName = "StarSlot" + std::to_string(i + 1);
        auto& slot = Placed(stars, slotName, kTopLeft, kTopLeft, {165.f * i, 0}, {150, 150});
        Picture(slot, art.star, Palette::kStarUnlit).preserveAspect = true;
        auto& star = Element(slot, "Star" + std::to_string(i + 1));
        Picture(star, art.star, Color::White()).preserveAspect = true;
        popup.Stars.push_back(star.handle());
    }

    auto& income = Placed(panel, "Income", kTop, kTop, {0, kIncomeTop}, {560, kIncomeHeight});
    popup.Income = Label(income, "Reward: <sprite=0> 110", 54).handle<engine::Text>();

    auto& video = Placed(panel, "Button5x", kTop, kTop, {0, 450}, {440, 124});
    popup.Button5x = AddButton(video, art, Palette::kGoFace, "Collect x5", 52).handle<engine::Button>();
    auto& once = Placed(panel, "Button1x", kTop, kTop, {0, 604}, {320, 100});
    popup.Button1x = AddButton(once, art, Palette::kPlainFace, "Collect", 44).handle<engine::Button>();

    window.AddComponent<engine::Animator>(
        Controller({{"NormalState_Complete", nullptr, {}}, {"EndLvl", PopInClip(), {}}}));
    window.SetActive(false);
    popup.PopupGift = BuildGiftWindow(canvas, art, popup).handle();
    return popup;
}

// Where coin `i` of the burst flies out to, around the reward line.
engine::Vec2 BurstOffset(int i) {
    constexpr float kTurn = 6.2831853f;
    // The half step keeps coins off the axes: with 12 coins they stand at 15, 45, 75 degrees and
    // so on. The radius cycles through 140, 185 and 230 to break up the ring, and the height is
    // flattened to 0.8. Coin 0 goes to about (135, 29).
    const float angle = kTurn * (static_cast<float>(i) + 0.5f) / kCoins;
    const float radius = 140 + 45 * static_cast<float>(i % 3);
    return {std::cos(angle) * radius, std::sin(angle) * radius * 0.8f};
}

// The coins pop out of the reward line, hang there a moment, then fly one after another into
// the cash label's coin and vanish there.
std::shared_ptr<engine::AnimationClip> CoinsClip() {
    constexpr float kBurst = 0.16f, kHold = 0.22f, kFlight = 0.4f, kStagger = 0.025f;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = CashAnim::kCoinsState;
    // Track positions are offsets from where a coin was placed, the centre of the reward line,
    // hence the difference and not the screen position.
    const engine::Vec2 target = kCashCoin - kIncomeCentre;
    float end = 0;
    for (int i = 0; i < kCoins; ++i) {
        // Each coin leaves 0.025 s after the one before: the first arrives at 0.22 + 0.4 = 0.62 s,
        // the last at 0.22 + 0.275 + 0.4 = 0.895 s.
        const float wait = kStagger * static_cast<float>(i), arrive = kHold + wait + kFlight;
        const engine::Vec2 out = BurstOffset(i);
        auto& coin = clip->Track("Coin" + std::to_string(i + 1));
        coin.position = {{0, {0, 0, 0}},
                         {kBurst, {out.x, out.y, 0}},
                         {kHold + wait, {out.x, out.y, 0}},
                         {arrive, {target.x, target.y, 0}}};
        // Shrinking starts at kHold for all coins alike, so the later ones are already getting
        // smaller while they wait.
        coin.scale = {
            {0, {0.3f, 0.3f, 1}}, {kBurst, {1.15f, 1.15f, 1}}, {kHold, {1, 1, 1}}, {arrive, {0.6f, 0.6f, 1}}};
        coin.alpha = {{0, 1}, {arrive - 0.02f, 1}, {arrive + 0.04f, 0}};
        // Keeps the value of the last coin, the latest to arrive: 0.945 s, just after its fade
        // ends at 0.935 s. HideAll therefore cuts no coin short.
        end = arrive + 0.05f;
    }
    clip->events = {
        {0, [](GameObject& o) { o.GetComponent<CashAnim>()->ShowAll(); }},
        {end, [](GameObject& o) { o.GetComponent<CashAnim>()->HideAll(); }},
    };
    return clip;
}

// The coin burst of the scene (CashAnim::Instance), a canvas of its own over the popup.
void BuildCoinBurst(GameObject& canvas, const content::UiArt& art) {
    auto& burst = Element(canvas, "CashAnim");
    burst.AddComponent<engine::Canvas>().sortOrder = kCoinBurstSortOrder;
    burst.AddComponent<engine::Animator>(Controller(
        {{CashAnim::kIdleState, nullptr, {}}, {CashAnim::kCoinsState, CoinsClip(), CashAnim::kIdleState}}));
    auto& coins = burst.AddComponent<CashAnim>();
    for (int i = 0; i < kCoins; ++i) {
        auto& coin =
            Placed(burst, "Coin" + std::to_string(i + 1), kTopLeft, kCentre, kIncomeCentre, {64, 64});
        Picture(coin, art.coin, Color::White()).preserveAspect = true;
        coins.gameObjects.push_back(coin.handle());
    }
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
    hud.level.CarpetUI = ui.handle<UICarpet>();
    BuildDirtHints(canvas, art, hud);
    BuildTopBar(canvas, art, ui, hud);
    BuildSkipButton(canvas, art, ui, hud);
    BuildIdleHint(canvas, art, hud);
    BuildRollerTutorial(canvas, art, hud);
    BuildPraise(canvas, hud);
    ui.PopupComplete = BuildPopup(canvas, art).handle<Popup_Complete>();
    BuildCoinBurst(canvas, art);
    canvas.SetActive(true);
    return hud;
}

}  // namespace Scenes
