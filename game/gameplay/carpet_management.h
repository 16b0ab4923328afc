#pragma once
// The level controller: runs one carpet from its creation to the completion popup. It builds
// the carpet and its garbage, drives the Cleaner every frame and physics step, shows the
// completion, "Great", "Perfect" and the star, offers the skip button from 95 %, counts the
// stars, plays the end show and, when the popup closes, advances the level and builds the next
// carpet. It also resets the shared dirt masks between carpets and when it is disabled. The skip
// button is an interface button: it acts on a click (a press released over it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/particle_emitter.h"
#include "engine/graphics/texture.h"
#include "engine/ui/text.h"
#include "game/gameplay/carpet_package.h"
#include "game/gameplay/cleaner.h"
#include "game/gameplay/particles_stage.h"

class AudioManagement;
class BonusAnim;
class CarpetGenerator;
class GarbageManagement;
class UICarpet;

class CarpetManagement : public engine::Component {
public:
    template <class T>
    using Ref = engine::Handle<T>;

    Ref<AudioManagement> audioManagement;       // stage music
    engine::TexturePtr baseRoundTexture;        // template of the rounded mask: black inside, blue around
    Ref<engine::ParticleEmitter> Stage1Round;   // dust burst of a rounded carpet
    Ref<engine::ParticleEmitter> Stage1Round2;  // extra dust burst of a rounded carpet
    Ref<engine::Text> LevelCounter;             // the level label, "LEVEL " + level
    Ref<BonusAnim> Bonus;                       // praise text effect
    std::vector<Ref<engine::ParticleEmitter>> ParticlesEnd;  // bursts at the end of a carpet
    // The four cleaning tools: one per stage by its index, then the roller of square carpets
    // (CleaningRules::kRollerTool).
    std::vector<ParticlesStage> Particles;
    std::vector<engine::TexturePtr> BlankTextures;  // masks of the square carpets' dirt layers
    std::vector<engine::TexturePtr>
        BlueTextures;                             // masks of the rounded carpets' dirt layers (blue surround)
    Ref<engine::ParticleEmitter> DirtEmiter;      // dust burst of a square carpet
    Ref<engine::ParticleEmitter> DirtEmiter2;     // extra dust burst of a square carpet
    std::unique_ptr<Cleaner> cleaner;             // the cleaning state machine, built at start
    Ref<UICarpet> CarpetUI;                       // the heads-up display
    Ref<CarpetGenerator> Generator;               // builds the carpets
    Ref<engine::GameObject> CleanMachine;         // the carrier the player moves; the ray starts here
    Ref<engine::GameObject> Button;               // the skip button, with an engine::Button
    Ref<engine::Text> ButtonText;                 // caption of the skip button
    Ref<engine::GameObject> Tutorial;             // the idle hint (hand and arrow), shown by StartTut
    float DestroyedObjectRadius = 0;              // suction radius of the first stage
    Ref<engine::ParticleEmitter> Stage3Particle;  // played at the end of a carpet
    Ref<engine::Animator> Stage3Animator;         // the end-of-level blind
    Ref<engine::Animator> Stage3AnimatorSprite;   // end sprite of a square carpet
    Ref<engine::Animator> Stage3AnimatorSpriteRound;  // end sprite of a rounded carpet
    Ref<GarbageManagement> Garbage;                   // garbage on the carpet
    CarpetPackage currentCarpet;                      // the carpet being played
    bool isStageActive = false;                       // a carpet is being cleaned
    bool great = false;                               // "Great" already shown in this stage
    bool perfect = false;                             // "Perfect" already shown in this stage
    std::int32_t stars = 0;                           // stars earned on the current carpet
    std::vector<engine::Color32> textureBlue;         // pixels of baseRoundTexture, copied at start
    Ref<engine::GameObject> TutObject;                // the roller tutorial, the Cleaner's `Tut`

    // Before the first frame: builds the first carpet and the Cleaner, which starts stage 0, and
    // listens to the skip button's clicks.
    void Start() override;
    // Every frame while a carpet is active: the Cleaner's step, the bar, button, praise and star.
    void Update() override;
    // Every physics step while a carpet is active: the first stage's suction.
    void FixedUpdate() override;
    // When disabled (leaving the scene included): resets the shared masks.
    void OnDisable() override { CleanTextures(); }

    // The completion popup closes: advances the level, shows it on the level label and builds
    // the next carpet (only the first two while a carpet is still active).
    void NewCarpet();
    // A stage ended (by the Cleaner or the skip button); `star` earns a star.
    void NextStage(bool star);
    // The last stage ended: the end show and the completion popup.
    void EndCarpet();
    void ShowButton() { SetActive(Button, true); }
    void HideButton() { SetActive(Button, false); }
    bool ButtonShown() const { return Button && Button->activeSelf(); }
    // The skip button's click.
    void OnClick();
    // Shows the idle hint.
    void StartTut() { SetActive(Tutorial, true); }
    std::int32_t GetBluePixels() const;
    bool IsRounded() const { return currentCarpet.isRounded; }

private:
    void FollowCompletion(float percent);
    void CreateNewStage();
    void CleanTextures();
    void EmitDust();
    void ShowEndAnimation();
    void UpdateDescription();
    void SetLevelCounter();
    void SetButtonText(const char* caption);
    static void SetActive(const Ref<engine::GameObject>& obj, bool active);
};
