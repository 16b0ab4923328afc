#pragma once
// "Button_RemoveSave" for the settings panel: a red bar reading "Hold to reset progress" whose
// face fills from the left while it is held; held for three seconds it deletes the save, its
// caption says so, and the game quits.
#include "content/ui_art.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace Scenes {

// Placed by its top centre `position` from the top of `panel`.
engine::GameObject& AddResetProgressButton(engine::GameObject& panel, const content::UiArt& art,
                                           engine::Vec2 position, engine::Vec2 size);

}  // namespace Scenes
