#pragma once
// What the level controller (CarpetManagement) is given by the scene, in three parts, each made
// whole by one builder: the world (game/scenes/world_builder.h), the HUD
// (game/scenes/hud_builder.h) and the stage music with the end show (game/scenes/level_builder.h).
// The controller takes all three when it is created and refuses, naming them, any piece left
// out, so a scene that forgets one fails while it is built rather than when the piece is used.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/particle_emitter.h"
#include "engine/graphics/texture.h"
#include "engine/ui/text.h"
#include "game/gameplay/particles_stage.h"

class AudioManagement;
class BonusAnim;
class CarpetGenerator;
class GarbageManagement;
class UICarpet;

// The carpet's world: where carpets come from, the carrier with its tools, the shared dirt masks
// and the bursts of dust and confetti.
struct CarpetWorld {
    engine::Handle<CarpetGenerator> Generator;        // builds the carpets
    engine::Handle<GarbageManagement> Garbage;        // garbage on the carpet
    engine::Handle<engine::GameObject> CleanMachine;  // the carrier the player moves; the ray starts here
    // The four cleaning tools: one per stage by its index, then the roller of square carpets
    // (CleaningRules::kRollerTool).
    std::vector<ParticlesStage> Particles;
    float DestroyedObjectRadius = 0;                // suction radius of the first stage
    engine::TexturePtr baseRoundTexture;            // template of the rounded mask: black inside, blue around
    std::vector<engine::TexturePtr> BlankTextures;  // masks of the square carpets' dirt layers
    std::vector<engine::TexturePtr>
        BlueTextures;  // masks of the rounded carpets' dirt layers (blue surround)
    engine::Handle<engine::ParticleEmitter> DirtEmiter;    // dust burst of a square carpet
    engine::Handle<engine::ParticleEmitter> DirtEmiter2;   // extra dust burst of a square carpet
    engine::Handle<engine::ParticleEmitter> Stage1Round;   // dust burst of a rounded carpet
    engine::Handle<engine::ParticleEmitter> Stage1Round2;  // extra dust burst of a rounded carpet
    std::vector<engine::Handle<engine::ParticleEmitter>> ParticlesEnd;  // bursts at the end of a carpet
    engine::Handle<engine::ParticleEmitter> Stage3Particle;             // played at the end of a carpet

    // The names of the pieces left out (empty when whole).
    std::vector<std::string> Missing() const;
};

// The heads-up display's pieces the controller drives.
struct CarpetHud {
    engine::Handle<UICarpet> CarpetUI;             // bars, stage counter, star, completion popup
    engine::Handle<engine::Text> LevelCounter;     // the level label, "LEVEL " + level
    engine::Handle<BonusAnim> Bonus;               // praise text effect
    engine::Handle<engine::GameObject> Button;     // the skip button, with an engine::Button
    engine::Handle<engine::Text> ButtonText;       // caption of the skip button
    engine::Handle<engine::GameObject> Tutorial;   // the idle hint (hand and arrow), shown by StartTut
    engine::Handle<engine::GameObject> TutObject;  // the roller tutorial, the Cleaner's `Tut`

    std::vector<std::string> Missing() const;
};

// The stage music and the end-of-carpet show.
struct CarpetShow {
    engine::Handle<AudioManagement> audioManagement;             // stage music
    engine::Handle<engine::Animator> Stage3Animator;             // the end-of-level blind
    engine::Handle<engine::Animator> Stage3AnimatorSprite;       // end sprite of a square carpet
    engine::Handle<engine::Animator> Stage3AnimatorSpriteRound;  // end sprite of a rounded carpet

    std::vector<std::string> Missing() const;
};
