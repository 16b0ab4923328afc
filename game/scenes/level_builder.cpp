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
    // Hidden only after the animator is attached, so the object has to be switched on before its
    // show can be seen.
    o.SetActive(false);
    return animator;
}

// Puts the clips and two audio sources on one component. Each source has a child object of its
// own, so the music and the camera source can play independently of each other.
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

// The stage music (a root "AudioManagement") and the end show's animators under `endShow`.
CarpetShow AddCarpetShow(engine::Scene& scene, engine::GameObject& endShow,
                         const content::ContentSounds& sounds) {
    CarpetShow show;
    show.audioManagement = AddStageMusic(scene, sounds);
    show.Stage3Animator = AddShow(endShow, "Stage3Blind", "endoflvl3Blind").handle<engine::Animator>();
    show.Stage3AnimatorSprite = AddShow(endShow, "EndSprite", "EndCarpetAnim").handle<engine::Animator>();
    show.Stage3AnimatorSpriteRound =
        AddShow(endShow, "EndSpriteRound", "EndCarpetAnim").handle<engine::Animator>();
    return show;
}

}  // namespace

CarpetManagement& AddLevelController(engine::Scene& scene, const World& world,
                                     const content::ContentSounds& sounds, const GameOptions& options) {
    const Hud hud = BuildHud(scene);
    engine::GameObject& canvas = hud.level.CarpetUI->gameObject();
    AddSettingsScreen(canvas, hud.art);
    AddShopButton(canvas, hud.art);
    FinishCoinBurstUnderWindows(scene);
    if (options.debugPanel) AddDebugPanel(scene, hud.art);
    // The HUD is the canvas the loading screen reveals; the privacy popup goes over all of it.
    canvas.SetTag(LoadingScreen::kMainCanvasTag);
    AddPrivacyPopup(canvas, hud.art, hud.level.Tutorial);
    // The end show's animators live beside the HUD, not on its canvas. The controller's object
    // stays between the end show's and the music's, where the scene has always had it.
    auto& endShow = scene.CreateObject("EndShow");
    auto& controller = scene.CreateObject("CarpetManagement");
    auto& m = controller.AddComponent<CarpetManagement>(world.level, hud.level,
                                                        AddCarpetShow(scene, endShow, sounds));
    hud.dirtHints->Management = m.handle<CarpetManagement>();
    return m;
}

}  // namespace Scenes
