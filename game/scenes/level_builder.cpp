#include "game/scenes/level_builder.h"

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/graphics/animator.h"
#include "game/economy/cash_anim.h"
#include "game/gameplay/audio_management.h"
#include "game/scenes/debug_panel.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/privacy_popup.h"
#include "game/scenes/settings_screen.h"
#include "game/scenes/shop_screen.h"
#include "game/ui/loading_screen.h"
#include "game/ui/ui_manager.h"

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

// The coin burst draws over the completion popup it flies out of, and so over the windows too:
// a window opened while it flies (the shop right after Collect) ends it, so the window covers
// the game cleanly. The cash label counts on underneath.
void FinishCoinBurstUnderWindows(engine::Scene& scene) {
    if (auto* stack = Tarnwick::Utils::Helpers::UI::UIManager::Instance(&scene))
        stack->OnWindowOpened.Subscribe([](engine::GameObject& window) {
            if (CashAnim* burst = CashAnim::Instance(window.scene())) burst->Finish();
        });
}

}  // namespace

CarpetManagement& AddLevelController(engine::Scene& scene, const World& world,
                                     const content::ContentSounds& sounds, const GameOptions& options) {
    const Hud hud = BuildHud(scene);
    AddSettingsScreen(hud.ui->gameObject(), hud.art);
    AddShopButton(hud.ui->gameObject(), hud.art);
    FinishCoinBurstUnderWindows(scene);
    if (options.debugPanel) AddDebugPanel(scene, hud.art);
    // The HUD is the canvas the loading screen reveals; the privacy popup goes over all of it.
    hud.ui->gameObject().SetTag(LoadingScreen::kMainCanvasTag);
    AddPrivacyPopup(hud.ui->gameObject(), hud.art, hud.idleHint);
    // The end show's animators live beside the HUD, not on its canvas.
    auto& show = scene.CreateObject("EndShow");

    auto& m = scene.CreateObject("CarpetManagement").AddComponent<CarpetManagement>();
    m.audioManagement = AddStageMusic(scene, sounds);
    m.baseRoundTexture = world.masks.roundedTemplate;
    m.Stage1Round = world.roundBurst;
    m.Stage1Round2 = world.roundBurstExtra;
    m.Bonus = hud.bonus;
    m.ParticlesEnd = world.endBursts;
    for (const auto& tool : world.tools) m.Particles.push_back({tool.particles, tool.machine, tool.brush});
    m.BlankTextures.assign(world.masks.blank.begin(), world.masks.blank.end());
    m.BlueTextures.assign(world.masks.blue.begin(), world.masks.blue.end());
    m.DirtEmiter = world.dirtBurst;
    m.DirtEmiter2 = world.dirtBurstExtra;
    m.CarpetUI = hud.ui;
    m.Generator = world.generator;
    m.CleanMachine = world.carrier;
    m.LevelCounter = hud.levelCounter;
    m.Button = hud.skipButton;
    m.ButtonText = hud.skipCaption;
    m.Tutorial = hud.idleHint;
    m.DestroyedObjectRadius = world.suctionRadius;
    m.Stage3Particle = world.endSparkle;
    m.Stage3Animator = AddShow(show, "Stage3Blind", "endoflvl3Blind").handle<engine::Animator>();
    m.Stage3AnimatorSprite = AddShow(show, "EndSprite", "EndCarpetAnim").handle<engine::Animator>();
    m.Stage3AnimatorSpriteRound = AddShow(show, "EndSpriteRound", "EndCarpetAnim").handle<engine::Animator>();
    m.Garbage = world.garbage;
    m.TutObject = hud.rollerTutorial;
    hud.dirtHints->Management = m.handle<CarpetManagement>();
    return m;
}

}  // namespace Scenes
