#pragma once
// Builds the world of the game scene from content: the camera, the carpet generator with its
// templates and rooms, the garbage spots and templates, the cleaning machine's carrier with its
// machines and effects, and the finger control that moves it. The level controller drives it
// through the handles returned.
#include <array>
#include <vector>

#include "content/art.h"
#include "content/game_data.h"
#include "content/masks.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_emitter.h"
#include "engine/graphics/texture.h"
#include "game/gameplay/carpet_generator.h"
#include "game/gameplay/carpet_list.h"
#include "game/gameplay/cleaning_rules.h"
#include "game/gameplay/garbage_management.h"
#include "game/gameplay/player_controller.h"

namespace engine {
class Scene;
}

namespace Scenes {

// One cleaning tool, in the order vacuum, washer, polisher, roller.
struct WorldTool {
    std::vector<engine::Handle<engine::GameObject>> particles;  // effects shown while its stage runs
    engine::Handle<engine::GameObject> machine;                 // its model on the carrier
    engine::TexturePtr brush;                                   // stamped into the dirt mask
};

struct World {
    engine::Handle<engine::Camera> camera;            // the main camera
    engine::Handle<engine::Animator> cameraAnimator;  // plays "StageComplete"
    engine::Handle<CarpetList> carpets;               // the configured cycle of carpets
    engine::Handle<CarpetGenerator> generator;        // builds each carpet under `carpetRoot`
    engine::Handle<engine::GameObject> carpetRoot;    // parent of the generated carpet objects
    engine::Handle<GarbageManagement> garbage;        // trash and breakables on the spots
    engine::Handle<engine::GameObject> carrier;       // "CleanMachine": the ray starts here
    engine::Handle<PlayerController> player;          // moves the carrier
    // Shared dirt masks: blank ones on the square templates' layers, blue ones on the rounded
    // templates' layers, and the pristine rounded mask they are reset from.
    content::DirtMasks masks;
    std::array<WorldTool, CleaningRules::kToolCount> tools;  // vacuum, washer, polisher, roller
    std::vector<engine::Handle<engine::GameObject>>
        vacuums;  // the vacuum models to choose from (first in tools[0])
    engine::Handle<engine::ParticleEmitter> dirtBurst;               // dust burst of a square carpet
    engine::Handle<engine::ParticleEmitter> dirtBurstExtra;          // its extra burst
    engine::Handle<engine::ParticleEmitter> roundBurst;              // dust burst of a rounded carpet
    engine::Handle<engine::ParticleEmitter> roundBurstExtra;         // its extra burst
    std::vector<engine::Handle<engine::ParticleEmitter>> endBursts;  // confetti at the end of a carpet
    engine::Handle<engine::ParticleEmitter> endSparkle;              // played at the end of a carpet
    float suctionRadius = 0;                                         // first-stage suction round the carrier
};

// Four vacuums that differ only in paint, for scenes without a shop catalogue.
const std::vector<engine::Color>& DefaultVacuumPaints();

// Names the game's layers, then builds the world into `scene`, with one vacuum model per paint
// (the shop's machines, in catalogue order). The settings registry must hold "player_carpet"
// (the generator binds it when created).
World BuildWorld(engine::Scene& scene, const content::GameData& data, const content::ContentArt& art,
                 const std::vector<engine::Color>& vacuumPaints = DefaultVacuumPaints());

}  // namespace Scenes
