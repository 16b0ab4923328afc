/*
 * Registers a scene's coin or token burst, starts its animation on request and switches its parts
 * on and off together.
 */
#include "game/economy/cash_anim.h"

void CashAnim::Awake() {
    engine::SceneRegistry& registry = gameObject().scene()->registry();
    if (isTokens)
        registry.Set<CashAnim, TokenBurst>(*this);
    else
        registry.Set(*this);
    if (auto* own = GetComponent<engine::Animator>()) animator = own->handle<engine::Animator>();
    HideAll();
}

void CashAnim::ShowAnim() {
    const char* state = isTokens ? kTokensState : kCoinsState;
    if (auto* a = animator.get(); a && a->HasState(state)) a->Play(state);
}

void CashAnim::SetAllActive(bool active) {
    for (const auto& part : gameObjects)
        if (auto* o = part.get()) o->SetActive(active);
}

void CashAnim::Finish() {
    if (auto* a = animator.get(); a && a->HasState(kIdleState) && !a->IsInState(kIdleState))
        a->Play(kIdleState);
    // A burst cut short may miss the key frame that hides its parts, so they are hidden here,
    // animator or not.
    HideAll();
}
