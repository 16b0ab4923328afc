#pragma once
// The privacy-consent popup "Popup_Privacy" on the HUD canvas, over everything else of the HUD,
// with "Button_ReadPrivacy" and "Button_AcceptPrivacy", and the LoadedSceneScript that opens it
// when the game scene starts. Accepting shows `tutorial`. The popup opens with the shared
// "PopupEffect" animation, which this registers with the resources.
#include "content/ui_art.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Scenes {

// Builds both on `hudCanvas` (an active object with a Canvas in a scene); the popup starts hidden.
engine::GameObject& AddPrivacyPopup(engine::GameObject& hudCanvas, const content::UiArt& art,
                                    engine::Handle<engine::GameObject> tutorial);

}  // namespace Scenes
