#pragma once
// The level controller: runs one carpet from its creation to the completion popup. It builds
// the carpet and its garbage, drives the Cleaner every frame and physics step, shows the
// completion, "Great", "Perfect" and the star, offers the skip button from 95 %, counts the
// stars, plays the end show and, when the popup closes, advances the level and builds the next
// carpet. It also resets the shared dirt masks between carpets and when it is disabled. The skip
// button is an interface button: it acts on a click (a press released over it). What it drives
// it is given whole when created (game/gameplay/carpet_parts.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "game/gameplay/carpet_package.h"
#include "game/gameplay/carpet_parts.h"
#include "game/gameplay/cleaner.h"

class CarpetManagement : public engine::Component {
public:
    template <class T>
    using Ref = engine::Handle<T>;

    // Takes what the scene built for it; throws std::invalid_argument naming every piece left out.
    CarpetManagement(CarpetWorld world, CarpetHud hud, CarpetShow show);

    CarpetWorld world;                         // generator, garbage, carrier, tools, masks, bursts
    CarpetHud hud;                             // bars, labels, skip button, praise, hints
    CarpetShow show;                           // stage music, end-of-carpet animators
    std::unique_ptr<Cleaner> cleaner;          // the cleaning state machine, built at start
    CarpetPackage currentCarpet;               // the carpet being played
    bool isStageActive = false;                // a carpet is being cleaned
    bool great = false;                        // "Great" already shown in this stage
    bool perfect = false;                      // "Perfect" already shown in this stage
    std::int32_t stars = 0;                    // stars earned on the current carpet
    std::vector<engine::Color32> textureBlue;  // pixels of world.baseRoundTexture, copied at start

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
    void ShowButton() { SetActive(hud.Button, true); }
    void HideButton() { SetActive(hud.Button, false); }
    bool ButtonShown() const { return hud.Button && hud.Button->activeSelf(); }
    // The skip button's click.
    void OnClick();
    // Shows the idle hint.
    void StartTut() { SetActive(hud.Tutorial, true); }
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
