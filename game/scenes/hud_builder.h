#pragma once
// The carpet HUD on its canvas: the level and stage labels, the completion bars, the player's
// cash and the star along the top (the top right corner is left free for the settings gear),
// the skip button at the bottom, the rings of the dirt hints under all of it, the idle hint, the roller
// tutorial, the praise text, the completion popup with its gift window, and the coin burst that flies from
// the popup's reward line into the cash label (each a canvas of its own over the HUD). It also makes the coin
// sprite 0 of every text.
#include "content/ui_art.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/gameplay/bonus_anim.h"
#include "game/gameplay/dirt_hints.h"
#include "game/gameplay/ui_carpet.h"

namespace engine {
class Scene;
}

namespace Scenes {

// What the level controller is given of the HUD.
struct Hud {
    engine::Handle<UICarpet> ui;                        // on the HUD canvas "CarpetUI"
    engine::Handle<engine::Text> levelCounter;          // "LEVEL N"
    engine::Handle<engine::GameObject> skipButton;      // "Button_Skip", hidden
    engine::Handle<engine::Text> skipCaption;           // its caption
    engine::Handle<engine::GameObject> idleHint;        // "Tutorial", hidden; hides at a touch
    engine::Handle<engine::GameObject> rollerTutorial;  // "RollerTutorial", hidden
    engine::Handle<BonusAnim> bonus;                    // the praise text's effect
    engine::Handle<DirtHints> dirtHints;                // the rings over the last dirt, under the rest
    content::UiArt art;                                 // its pictures, for the windows over it
};

Hud BuildHud(engine::Scene& scene);

}  // namespace Scenes
