/*
 * Assembles the consent window on the HUD canvas and hands its parts to the scripts that run it.
 * The opening animation is registered first under its shared name, then the dim, panel, texts and
 * two buttons are built, and the popup script receives handles to the buttons and the tutorial.
 * The window is returned still switched off; a separate scene object holds its handle to open it.
 */
#include "game/scenes/privacy_popup.h"

#include <memory>

#include "content/service_keys.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/graphics/animator.h"
#include "game/scenes/palette.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/loaded_scene_script.h"
#include "game/ui/popup_effect.h"
#include "game/ui/popup_privacy.h"

namespace Scenes {

namespace {

using engine::GameObject;

// The popups' opening: the dim fades in while the panel grows past its size and settles.
std::shared_ptr<engine::AnimatorController> MakePopupEffect() {
    // The track names must match the window's children "Dim" and "Panel" built below. The dim ends
    // at alpha 0.6, the value its picture is built with; the panel goes from half size to 1.08 at
    // 0.2 and back to exactly 1 at 0.3.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = PopupEffect::kOpeningState;
    clip->Track("Dim").alpha = {{0, 0}, {0.25f, Palette::kWindowDim.a}};
    clip->Track("Panel").scale = {{0, {0.5f, 0.5f, 1}}, {0.2f, {1.08f, 1.08f, 1}}, {0.3f, {1, 1, 1}}};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = PopupEffect::kControllerName;
    controller->AddState("Idle").AddState(PopupEffect::kOpeningState, clip);
    return controller;
}

}  // namespace

GameObject& AddPrivacyPopup(GameObject& hudCanvas, const content::UiArt& art,
                            engine::Handle<GameObject> tutorial) {
    engine::Resources::Register<engine::AnimatorController>(PopupEffect::kControllerName, MakePopupEffect);

    auto& window = Element(hudCanvas, "Popup_Privacy");
    // Built switched off, so the components wake up with their fields set.
    window.SetActive(false);
    // The dim takes every press the panel does not: nothing of the game is touched before consent.
    Picture(Element(window, "Dim"), nullptr, Palette::kWindowDim).raycastTarget = true;
    auto& panel = Placed(window, "Panel", kCentre, kCentre, {0, 0}, {620, 760});
    Picture(panel, art.panel, Palette::kWindowPanel).raycastTarget = true;
    Label(Placed(panel, "Title", kTop, kTop, {0, 40}, {560, 90}), "Your Privacy", 60);
    auto& body = Label(Placed(panel, "Body", kTop, kTop, {0, 150}, {540, 290}),
                       "We use analytics and ads to improve the game and keep it free. Please read our "
                       "privacy policy and accept it to start cleaning.",
                       36);
    body.wrap = true;
    body.color = Palette::kPopupBody;

    auto& popup = window.AddComponent<Popup_Privacy>();
    // Offsets run downwards, so negative ones lift from the panel's bottom: Accept covers 50 to
    // 160 and this button 180 to 290, which leaves 30 clear under the body text.
    auto& read = Placed(panel, "Button_ReadPrivacy", kBottom, kBottom, {0, -180}, {440, 110});
    popup.ReadPrivacy = AddButton(read, art, Palette::kViewFace, "Read Policy", 46).handle<engine::Button>();
    auto& accept = Placed(panel, "Button_AcceptPrivacy", kBottom, kBottom, {0, -50}, {440, 110});
    popup.AcceptPrivacy = AddButton(accept, art, Palette::kGoFace, "Accept", 50).handle<engine::Button>();
    popup.Tutorial = std::move(tutorial);
    popup.PrivacyURL = content::ServiceKeys::Get().privacyPolicyUrl;
    window.AddComponent<engine::Animator>();
    window.AddComponent<PopupEffect>();

    // Kept off the window, since a script on a switched-off object would not wake to open it.
    auto& opener = hudCanvas.scene()->CreateObject("LoadedSceneScript");
    opener.AddComponent<LoadedSceneScript>().WindowPrivacy = window.handle();
    return window;
}

}  // namespace Scenes
