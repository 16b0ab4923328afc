#pragma once
// The carpet HUD on its canvas: the level and stage labels, the completion bars, the player's
// cash and the star along the top (the top right corner is left free for the settings gear),
// the skip button at the bottom, the rings of the dirt hints under all of it, the idle hint, the roller
// tutorial, the praise text, the completion popup with its gift window, and the coin burst that flies from
// the popup's reward line into the cash label (each a canvas of its own over the HUD). It also makes the coin
// sprite 0 of every text.
#include "content/ui_art.h"
#include "engine/core/handle.h"
#include "game/gameplay/bonus_anim.h"
#include "game/gameplay/carpet_parts.h"
#include "game/gameplay/dirt_hints.h"
#include "game/gameplay/ui_carpet.h"

namespace engine {
class Scene;
}

namespace Scenes {

struct Hud {
    // What the level controller is given of the HUD: the UICarpet on the HUD canvas "CarpetUI",
    // "LEVEL N", the skip button "Button_Skip" (hidden) and its caption, the idle hint "Tutorial"
    // (hidden; hides at a touch), "RollerTutorial" (hidden) and the praise text's effect.
    CarpetHud level;
    engine::Handle<DirtHints> dirtHints;  // the rings over the last dirt, under the rest
    content::UiArt art;                   // its pictures, for the windows over it
};

Hud BuildHud(engine::Scene& scene);

}  // namespace Scenes
