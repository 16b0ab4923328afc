#pragma once
// The burst of coins (or tokens) played when a reward is paid: ShowAnim plays the "Coins"
// state ("TokenAnim" for the token burst), whose key frames show the parts, fly them and hide
// them again. A scene's coin burst is Instance(scene), its token burst InstanceTokens(scene).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/graphics/animator.h"

class CashAnim : public engine::Component {
public:
    static constexpr const char* kCoinsState = "Coins";
    static constexpr const char* kTokensState = "TokenAnim";
    // The resting state the burst returns to when it is cut short.
    static constexpr const char* kIdleState = "Idle";

    // The coin burst and token burst of `scene`; nullptr while it has none (a destroyed burst
    // reads as none), or for no scene.
    static CashAnim* Instance(const engine::Scene* scene) { return engine::FindInScene<CashAnim>(scene); }
    static CashAnim* InstanceTokens(const engine::Scene* scene) {
        return engine::FindInScene<CashAnim, TokenBurst>(scene);
    }

    std::vector<engine::Handle<engine::GameObject>> gameObjects;  // the parts of the burst
    bool isTokens = false;                                        // scene data: this is the token burst
    engine::Handle<engine::Animator> animator;                    // its own animation

    // Once, when created: becomes its scene's Instance (InstanceTokens when isTokens), takes its animator
    // and hides the parts.
    void Awake() override;

    // Plays the burst from its start (a burst already playing starts over).
    void ShowAnim();
    // Ends a burst at once: the parts hide and the animation rests (a window opened over it).
    void Finish();
    // Called by the animation at its key frames.
    void ShowAll() { SetAllActive(true); }
    void HideAll() { SetAllActive(false); }

private:
    // The token burst's name in the scene's registry, beside the coin burst.
    struct TokenBurst {};

    void SetAllActive(bool active);
};
