#include "game/scenes/level_builder.h"

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/graphics/animator.h"
#include "game/gameplay/audio_management.h"
#include "game/gameplay/bonus_anim.h"
#include "game/gameplay/popup_complete.h"
#include "game/gameplay/ui_carpet.h"

namespace Scenes {

namespace {

// An animator whose controller has `state` after an idle one; its object starts hidden.
engine::Animator& AddShow(engine::GameObject& parent, const char* name, const char* state) {
    auto& o = parent.CreateChild(name);
    auto states = std::make_shared<engine::AnimatorController>();
    states->AddState("Idle").AddState(state);
    auto& animator = o.AddComponent<engine::Animator>(states);
    o.SetActive(false);
    return animator;
}

engine::Handle<engine::GameObject> AddHidden(engine::GameObject& parent, const char* name) {
    auto& o = parent.CreateChild(name);
    o.SetActive(false);
    return o.handle();
}

engine::Handle<AudioManagement> AddStageMusic(engine::Scene& scene, const content::ContentSounds& sounds) {
    auto& musicObject = scene.CreateObject("AudioManagement");
    auto& music = musicObject.AddComponent<AudioManagement>();
    music.Stage1_Start = sounds.stageOpening;
    music.Stage1_Continue = sounds.stageContinuation;
    music.Stage3_Continue = sounds.stageThird;
    music.Stage3_Alt = sounds.rollerTick;
    music.LevelEnd = sounds.carpetJingle;
    music.source =
        musicObject.CreateChild("Music").AddComponent<engine::AudioSource>().handle<engine::AudioSource>();
    music.cameraSource =
        musicObject.CreateChild("Jingle").AddComponent<engine::AudioSource>().handle<engine::AudioSource>();
    return music.handle<AudioManagement>();
}

}  // namespace

CarpetManagement& AddLevelController(engine::Scene& scene, const World& world,
                                     const content::ContentSounds& sounds) {
    auto& hud = scene.CreateObject("CarpetUI");
    auto& ui = hud.AddComponent<UICarpet>();
    auto& popupObject = hud.CreateChild("PopupComplete");
    ui.PopupComplete = popupObject.AddComponent<Popup_Complete>().handle<Popup_Complete>();
    popupObject.SetActive(false);
    auto& bonus = hud.CreateChild("BonusAnim").AddComponent<BonusAnim>();

    auto& m = scene.CreateObject("CarpetManagement").AddComponent<CarpetManagement>();
    m.audioManagement = AddStageMusic(scene, sounds);
    m.baseRoundTexture = world.masks.roundedTemplate;
    m.Stage1Round = world.roundBurst;
    m.Stage1Round2 = world.roundBurstExtra;
    m.Bonus = bonus.handle<BonusAnim>();
    m.ParticlesEnd = world.endBursts;
    for (const auto& tool : world.tools) m.Particles.push_back({tool.particles, tool.machine, tool.brush});
    m.BlankTextures.assign(world.masks.blank.begin(), world.masks.blank.end());
    m.BlueTextures.assign(world.masks.blue.begin(), world.masks.blue.end());
    m.DirtEmiter = world.dirtBurst;
    m.DirtEmiter2 = world.dirtBurstExtra;
    m.CarpetUI = ui.handle<UICarpet>();
    m.Generator = world.generator;
    m.CleanMachine = world.carrier;
    m.Button = AddHidden(hud, "ButtonNextStage");
    m.ButtonText = "Next Stage";
    m.Tutorial = AddHidden(hud, "Tutorial");
    m.DestroyedObjectRadius = world.suctionRadius;
    m.Stage3Particle = world.endSparkle;
    m.Stage3Animator = AddShow(hud, "Stage3Blind", "endoflvl3Blind").handle<engine::Animator>();
    m.Stage3AnimatorSprite = AddShow(hud, "EndSprite", "EndCarpetAnim").handle<engine::Animator>();
    m.Stage3AnimatorSpriteRound = AddShow(hud, "EndSpriteRound", "EndCarpetAnim").handle<engine::Animator>();
    m.Garbage = world.garbage;
    m.TutObject = AddHidden(hud, "RollerTutorial");
    return m;
}

}  // namespace Scenes
