/*
 * Writes a praise text and toggles the parts of its effect through handles checked on each use, so
 * a missing label, animator or part is skipped.
 */
#include "game/gameplay/bonus_anim.h"

#include <string>

void BonusAnim::Awake() {
    if (auto* own = GetComponent<engine::Animator>()) animator = own->handle<engine::Animator>();
    HideAll();
}

void BonusAnim::ShowAnim(std::string_view text) {
    if (auto* label = Text.get()) label->text = std::string(text);
    if (auto* a = animator.get(); a && a->HasState("text_effect")) a->Play("text_effect");
}

void BonusAnim::SetAllActive(bool active) {
    for (const auto& part : gameObjects)
        if (auto* o = part.get()) o->SetActive(active);
}
