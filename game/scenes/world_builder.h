#pragma once
// Builds the world of the game scene from content: the camera, the carpet generator with its
// templates and rooms, the garbage spots and templates, the cleaning machine's carrier with its
// machines and effects, and the finger control that moves it. The level controller drives it
// through the handles returned in `World::level`.
#include <vector>

#include "content/art.h"
#include "content/game_data.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/math/color.h"
#include "game/gameplay/carpet_generator.h"
#include "game/gameplay/carpet_list.h"
#include "game/gameplay/carpet_parts.h"
#include "game/gameplay/garbage_management.h"
#include "game/gameplay/player_controller.h"

namespace engine {
class Scene;
}

namespace Scenes {

struct World {
    engine::Handle<engine::Camera> camera;            // the main camera
    engine::Handle<engine::Animator> cameraAnimator;  // plays "StageComplete"
    engine::Handle<CarpetList> carpets;               // the configured cycle of carpets
    engine::Handle<engine::GameObject> carpetRoot;    // parent of the generated carpet objects
    engine::Handle<PlayerController> player;          // moves the carrier (`level.CleanMachine`)
    std::vector<engine::Handle<engine::GameObject>>
        vacuums;  // the vacuum models to choose from (the first is `level.Particles[0].Machine`)
    // What the level controller is given of the world: the generator building each carpet under
    // `carpetRoot`, the garbage, the carrier with its tools (vacuum, washer, polisher, roller),
    // the shared dirt masks (blank ones on the square templates' layers, blue ones on the rounded
    // templates', and the pristine rounded mask they are reset from) and the bursts.
    CarpetWorld level;
};

// Four vacuums that differ only in paint, for scenes without a shop catalogue.
const std::vector<engine::Color>& DefaultVacuumPaints();

// Names the game's layers, then builds the world into `scene`, with one vacuum model per paint
// (the shop's machines, in catalogue order). The settings registry must hold "player_carpet"
// (the generator binds it when created).
World BuildWorld(engine::Scene& scene, const content::GameData& data, const content::ContentArt& art,
                 const std::vector<engine::Color>& vacuumPaints = DefaultVacuumPaints());

}  // namespace Scenes
